// The chart pictures behind the chart port: creation from files or drawn
// new (a bad file counts as missing), the plan layer's lines, eraser and
// wiping, the hints of both schedule charts, the speed charts' points,
// band removal and shift, and the normative chart's colours and leaders.
#include <gtest/gtest.h>

#include <fstream>

#include "charts/gdp.h"
#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/plan_pgd.h"
#include "charts/skorost.h"
#include "core/chart_port.h"
#include "core/convert.h"
#include "core/model.h"
#include "core/state_image.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "support/engine_fixture.h"
#include "support/maket.h"

namespace {

using platform::TColor;

constexpr TColor SERIJ = 0x808080;
constexpr TColor BELIJ = 0xFFFFFF;

// Stations 2, 3 (two tracks) and 4, gaps of 40 px.
maket::Maket Stanzii()
{
    maket::Maket m;
    m.kol_stanz = 5;
    m.kol_sekz = 20;
    m.masshtab = 10;
    m.puti = {{10, 0, 0, 2, 1, 0, 0}, {2, 0, 0, 3, 1, 0, 4}, {4, 0, 0, 3, 2, 0, 0}, {12, 0, 0, 4, 1, 0, 4}};
    return m;
}

class Grafiki : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Zagruzit(Stanzii());
    }
    void TearDown() override
    {
        install_chart_port(nullptr);
        Udalit_Grafiki();
        Engine_Test::TearDown();
    }
    void Zagruzit(const maket::Maket &m)
    {
        m.Zagruzit();
        Den = 1;
        Mesyaz = 5;
        Nazv_Stanz = {"Один", "Второй", "Третий&Бис", "Четвёртый"};
    }
    TRec_Buf_Dvij &Poezd(int nomer)
    {
        TRec_Buf_Dvij *p = Buf_Dvij.Add();
        p->vid_dvij = 1;
        p->nom_poezd = static_cast<uint16_t>(nomer);
        return *p;
    }
};

TEST_F(Grafiki, ExecutedChartFromItsFileOrDrawnNew)
{
    Masshtab_GID = 10;
    const int h = Vich_Visoti(0, 0);
    QImage svoj = platform::new_picture_bits(SHIRINA_GRAFIKA, h, 4);
    platform::set_index(svoj, 5, 5, platform::nearest_index(svoj, 0x0000FF));
    struct Sluchaj {
        const char *chto;
        std::string bajti;
        bool prochitan;
    };
    const QByteArray horoshij = platform::write_bmp(svoj);
    const QByteArray drugoj = platform::write_bmp(platform::new_picture_bits(SHIRINA_GRAFIKA, h + 11, 4));
    for (const Sluchaj &s : {Sluchaj{"its own picture", horoshij.toStdString(), true},
                             {"cut short", horoshij.left(horoshij.size() / 2).toStdString(), false},
                             {"another size", drugoj.toStdString(), false},
                             {"not a picture", "GID", false}}) {
        Buf_Dvij.Clear();
        TRec_Buf_Dvij &p = Poezd(2001);
        p.gid_sost = 2;
        p.gid_x = 700;
        p.gid_y = 142;
        work->write("GID.bmp", s.bajti);
        Sozdat_GID();
        ASSERT_EQ(Bitmap_GID.size(), QSize(SHIRINA_GRAFIKA, h)) << s.chto;
        ASSERT_EQ(Bitmap_PGD.size(), QSize(SHIRINA_GRAFIKA, h)) << s.chto;
        EXPECT_EQ(platform::colour_at(Bitmap_GID, 5, 5) == 0x0000FF, s.prochitan) << s.chto;
        // A chart drawn new has its rows, and the trains' lines start again.
        EXPECT_EQ(platform::colour_at(Bitmap_GID, 200, 80) == SERIJ, !s.prochitan) << s.chto;
        EXPECT_EQ(p.gid_x, s.prochitan ? 700 : 0) << s.chto;
        EXPECT_EQ(p.gid_sost, s.prochitan ? 2 : 0) << s.chto;
        EXPECT_EQ(Canvas_GID->picture(), &Bitmap_GID);
    }
}

TEST_F(Grafiki, PortGivesThePicturesAndDrawsThroughThem)
{
    EXPECT_TRUE(chart_port().Kartinka(TKartinka_Grafika::GID).isNull());
    Sozdat_GID();
    Sozdat_GDP();
    Ustanovit_Grafiki();
    EXPECT_EQ(chart_port().Kartinka(TKartinka_Grafika::GID).size(), Bitmap_GID.size());
    EXPECT_EQ(chart_port().Kartinka(TKartinka_Grafika::GDP).height(), Vich_Visoti(0, 4));
    const uint32_t v = Versiya_Kartinki(TKartinka_Grafika::GID);
    // Mode 1 clears the morning: a mark there goes, one in the evening stays.
    platform::set_index(Bitmap_GID, 500, 30, 0);
    platform::set_index(Bitmap_GID, 2500, 30, 0);
    chart_port().RisPustGIDiGDP(1);
    EXPECT_NE(platform::colour_at(Bitmap_GID, 500, 30), 0u);
    EXPECT_EQ(platform::colour_at(Bitmap_GID, 2500, 30), 0u);
    EXPECT_NE(Versiya_Kartinki(TKartinka_Grafika::GID), v);
    Chas = 10;
    Minuti = 7;
    chart_port().Linii_Vremeni();
    EXPECT_EQ(X_Linii_Vremeni, X_Vremeni(607));
}

TEST_F(Grafiki, ClearPGDWipesTheBandBehindNow)
{
    Sozdat_GID();
    struct Sluchaj {
        int chas;
        std::vector<std::pair<int, bool>> stolbzi; // column, wiped
    };
    for (const Sluchaj &s : {Sluchaj{1, {{0, true}, {192, true}, {193, false}, {2568, false}, {2569, true},
                                        {2831, true}}},
                             Sluchaj{12, {{1164, false}, {1165, true}, {1380, true}, {1381, false}}}}) {
        for (int y = 0; y < Bitmap_PGD.height(); y += 50)
            for (int x = 0; x < Bitmap_PGD.width(); ++x)
                platform::set_index(Bitmap_PGD, x, y, 0);
        Chas = s.chas;
        Minuti = 0;
        ClearPGD();
        for (auto [x, sterto] : s.stolbzi)
            EXPECT_EQ(platform::colour_at(Bitmap_PGD, x, 100), sterto ? BELIJ : SERIJ) << s.chas << " x " << x;
    }
}

TEST_F(Grafiki, PlanLineSnapsRubberBandLeavesNoTraceEraserErases)
{
    Sozdat_GID();
    const int liniya = Vich_Visoti(2, 1); // track I of station 3
    const auto seryh = [] {
        int n = 0;
        for (int y = 0; y < Bitmap_PGD.height(); ++y)
            for (int x = 0; x < Bitmap_PGD.width(); ++x)
                n += platform::index_at(Bitmap_PGD, x, y) == 0;
        return n;
    };
    PGD_Nachalo_Linii(500, liniya + 3);
    EXPECT_TRUE(PGD_Liniya);
    EXPECT_EQ(PGD_Nach, QPoint(500, liniya - 1));
    EXPECT_TRUE(PGD_Dvijenie_Linii(600, 230));
    int polosa = 0;
    for (int x = 547; x <= 552; ++x)
        polosa += platform::colour_at(Bitmap_PGD, x, 185) == SERIJ;
    EXPECT_GT(polosa, 0);
    EXPECT_TRUE(PGD_Dvijenie_Linii(560, 230));
    EXPECT_EQ(PGD_Kon_X, 560);
    EXPECT_EQ(PGD_Kon_Y, 230);
    EXPECT_TRUE(PGD_Otpuskanie());
    EXPECT_FALSE(PGD_Liniya);
    // The line from the snapped start to the last snapped end (its end
    // point left out) and nothing else: the first band and the piece to
    // the pointer left no trace.
    const int v_linii = seryh();
    EXPECT_EQ(v_linii, 230 - (liniya - 1));
    EXPECT_EQ(platform::colour_at(Bitmap_PGD, 500, liniya - 1), SERIJ);
    EXPECT_EQ(platform::colour_at(Bitmap_PGD, 500, liniya + 2), BELIJ);

    // The eraser along the line removes it there and leaves no square.
    PGD_Nachalo_Lastika(526, 170);
    for (int y = 170; y <= 200; ++y)
        PGD_Dvijenie_Lastika(526 + (y - 170) / 8, y);
    EXPECT_TRUE(PGD_Otpuskanie());
    EXPECT_FALSE(PGD_Lastik);
    EXPECT_LT(seryh(), v_linii - 20);
    for (int y = 170; y <= 200; ++y)
        for (int x = 521; x <= 534; ++x)
            ASSERT_EQ(platform::colour_at(Bitmap_PGD, x, y), BELIJ) << x << "," << y;
    EXPECT_FALSE(PGD_Otpuskanie());

    // A start near a standing train's line end begins one pixel above it.
    TRec_Buf_Dvij &p = Poezd(2001);
    p.gid_sost = 2;
    p.gid_x = 900;
    p.gid_y = 142;
    EXPECT_EQ(Prilip(903, 145), QPoint(900, 141));
    p.gid_sost = 0;
    EXPECT_EQ(Prilip(903, 145), QPoint(900, 142));
    EXPECT_EQ(Prilip(903, 400), QPoint(903, 400));
}

TEST_F(Grafiki, HintTextsAtTheEdgesOfRowsAndOfTheDay)
{
    Masshtab_GID = 10;
    const int l = Vich_Visoti(2, 1);
    const int verh = Vich_Visoti(2, 2);
    struct Sluchaj {
        int x, y;
        std::string tekst;
    };
    for (const Sluchaj &s : {
             Sluchaj{120, l, "0:00  ТретийБис  I-й путь"},
             {121, l + 5, "0:01  ТретийБис  I-й путь"},
             {2711, l - 5, "23:59  ТретийБис  I-й путь"},
             {2712, l, ""},
             {119, l, ""},
             {228, l + 11, "1:00  ТретийБис  2-й путь"},
             {228, verh - 4, "1:00  ТретийБис"},
             {228, verh - 6, ""},
             {228, 91, "1:00  Второй  I-й путь"},
         })
        EXPECT_EQ(Tekst_Podskazki_GID(s.x, s.y), s.tekst) << s.x << "," << s.y;

    TRec_Buf_Dvij &stoit = Poezd(2001);
    stoit.gid_sost = 2;
    stoit.gid_x = 600;
    stoit.gid_y = static_cast<uint16_t>(l);
    TRec_Buf_Dvij &edet = Poezd(2003);
    edet.gid_sost = 0;
    edet.gid_x = 800;
    edet.gid_y = 300;
    TRec_Buf_Dvij &vhodit = Poezd(2005);
    vhodit.gid_sost = 1;
    vhodit.gid_x = 1000;
    vhodit.gid_y = 300;
    const std::string m605 = Tekst_Podskazki_GID(605, l);
    EXPECT_EQ(m605.substr(m605.find('\r')), "\rпоезд № 2001");
    EXPECT_EQ(Tekst_Podskazki_GID(606, l).find('\r'), std::string::npos);
    EXPECT_EQ(Tekst_Podskazki_GID(806, 306), "поезд № 2003");
    EXPECT_EQ(Tekst_Podskazki_GID(807, 300), "");
    EXPECT_EQ(Tekst_Podskazki_GID(1000, 300), "");

    // The normative chart: within 9 px of a station line.
    const int y3 = Vich_Visoti(3, 5);
    EXPECT_EQ(Tekst_Podskazki_GDP(228, y3 - 9), "1:00  ТретийБис");
    EXPECT_EQ(Tekst_Podskazki_GDP(228, y3 + 10), "");
    EXPECT_EQ(Tekst_Podskazki_GDP(2712, y3), "");
}

TEST_F(Grafiki, StationNamesOnlyWithinTheNameTable)
{
    Masshtab_GID = 10;
    Nazv_Stanz = {"Один"};
    QImage k = platform::new_picture_bits(SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4);
    RisPustGIDiGDP(k, 0);
    EXPECT_EQ(Imya_Bloka_Stanz(0), "Один");
    EXPECT_EQ(Imya_Bloka_Stanz(1), "");
    EXPECT_EQ(Imya_Bloka_Stanz(-1), "");
    EXPECT_EQ(Imya_Stanz_Podskazki(0), "");
    EXPECT_EQ(Tekst_Podskazki_GID(228, Vich_Visoti(2, 1)), "1:00    I-й путь");
}

TEST_F(Grafiki, SpeedChartFromItsFileOrDrawnNew)
{
    Poezd(2001);
    Poezd(2003);
    Sekundi = 17;
    Sek_Graf_Skor = 700;
    QImage svoj = platform::new_picture_bits(SHIRINA_SKOROSTI, 250, 4);
    work->write("Speed.bmp", platform::write_bmp(svoj).toStdString());
    Sozdat_Speed();
    EXPECT_EQ(Sek_Graf_Skor, 700);
    EXPECT_EQ(Bitmap_Speed.size(), QSize(1008, 250));
    // A picture for another number of trains counts as missing.
    Poezd(2005);
    Sozdat_Speed();
    EXPECT_EQ(Bitmap_Speed.size(), QSize(1008, 360));
    EXPECT_EQ(Sek_Graf_Skor, 17 + 29);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 500, 110 * 2 + 120), SERIJ);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 500, 110 * 2 + 125), 0xC0C0C0u);
    // No train: 30 px with the labels only.
    Buf_Dvij.Clear();
    Sozdat_Speed();
    EXPECT_EQ(Bitmap_Speed.height(), 30);
}

TEST_F(Grafiki, SpeedPointsBandRemovalAndShift)
{
    for (int i = 0; i < 3; ++i)
        Poezd(2001 + 2 * i);
    Sozdat_Speed();
    Ustanovit_Grafiki();
    Sek_Graf_Skor = 400;
    chart_port().Tochka_Skorosti(2, 222, 167, 2);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 * 2 + 40), 0xFFFFu);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 * 2 + 60), BELIJ);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 * 2 + 123), 0xFF00u);
    chart_port().Tochka_Skorosti(1, 0, 0, 0);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 + 123), 0xFFu);

    // The second of three leaves: the third's band moves into row 1.
    chart_port().Udalit_Polosu_Skorosti(1, 3);
    EXPECT_EQ(Bitmap_Speed.height(), 250);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 + 40), 0xFFFFu);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 + 123), 0xFF00u);
    chart_port().Dobav_Polosu_Skorosti(3);
    EXPECT_EQ(Bitmap_Speed.height(), 360);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 400, 110 + 40), 0xFFFFu);
    EXPECT_EQ(platform::colour_at(Bitmap_Speed, 500, 110 * 2 + 120), SERIJ);

    // The shift acts at tenth 0 once the axis' end is reached.
    struct Sluchaj {
        int sek, desyatie;
        bool sdvig;
    };
    for (const Sluchaj s : {Sluchaj{989, 0, false}, {990, 5, false}, {990, 0, true}, {995, 0, true}}) {
        Sek_Graf_Skor = 900;
        chart_port().Tochka_Skorosti(0, 0, 222, 1);
        Sek_Graf_Skor = s.sek;
        Desyatie = s.desyatie;
        chart_port().Sdvig_Grafika_Skorosti();
        EXPECT_EQ(Sek_Graf_Skor, s.sdvig ? s.sek - 480 : s.sek) << s.sek;
        EXPECT_EQ(platform::colour_at(Bitmap_Speed, 420, 40) == BELIJ, s.sdvig) << s.sek;
        if (s.sdvig) {
            EXPECT_EQ(platform::colour_at(Bitmap_Speed, 900, 40), SERIJ); // the grid drawn new
        }
        Sozdat_Speed();
    }
}

TEST(Zvet_Nitki_GDP, ColoursOfEachTrainKind)
{
    struct Sluchaj {
        int fon, gruppa, nomer;
        TColor zvet;
    };
    Mas_Data.assign(10, 0);
    for (const Sluchaj s : {Sluchaj{1, 0, 951, 0x00FFFF}, {1, 1, 950, 0x0000FF}, {0, 1, 951, 0x0000FF},
                            {0, 2, 5101, 0x008080}, {1, 3, 5100, 0x808000}, {0, 2, 3001, 0x808000},
                            {0, 3, 3000, 0x000000}}) {
        Mas_Data[4] = static_cast<uint16_t>(s.fon);
        EXPECT_EQ(Zvet_Nitki_GDP(s.gruppa, s.nomer), s.zvet) << s.nomer;
    }
    Mas_Data.clear();
}

// Each kind of train is drawn in its colour on the normative chart: every
// record runs from station 2 to station 4 within an hour of its own, and
// that hour's leg shows its colour and no other line colour.
TEST_F(Grafiki, NormativeChartDrawsEachTrainKindInItsColour)
{
    struct Sluchaj {
        int gruppa, nomer;
        TColor zvet;
    };
    const std::vector<Sluchaj> sluchai = {{1, 951, 0x00FFFF}, {1, 950, 0x0000FF}, {3, 5101, 0x008080},
                                          {3, 5100, 0x808000}, {3, 3001, 0x808000}, {3, 3000, 0x000000}};
    for (int fon : {1, 0}) {
        Reset_Model();
        maket::Maket m = Stanzii();
        m.fon_grafika = fon;
        for (size_t k = 0; k < sluchai.size(); ++k) {
            const uint16_t chas = static_cast<uint16_t>(100 * (1 + 2 * k));
            m.graf[static_cast<size_t>(sluchai[k].gruppa)].push_back(
                {static_cast<uint16_t>(sluchai[k].nomer), 0, 0, 0, 4, 0, 0, 2, 0, chas, 4,
                 static_cast<uint16_t>(chas + 100), 0});
        }
        Zagruzit(m);
        Masshtab_GID = 10;
        Sozdat_GDP();
        const int y2 = Vich_Visoti(2, 5);
        const int y4 = Vich_Visoti(4, 5);
        for (size_t k = 0; k < sluchai.size(); ++k) {
            TColor zvet = sluchai[k].zvet;
            if (fon == 0 && zvet == 0x00FFFF)
                zvet = 0x0000FF; // a passenger train above 950 is red on white
            const int x = X_Vremeni(60 * static_cast<int>(1 + 2 * k));
            int svoih = 0;
            int drugih = 0;
            for (int yy = y2 + 2; yy < y4 - 2; ++yy)
                for (int xx = x + 2; xx < x + 106; ++xx) {
                    const TColor z = platform::colour_at(Bitmap_GDP, xx, yy);
                    svoih += z == zvet;
                    for (const Sluchaj &d : sluchai)
                        drugih += z != zvet && z == d.zvet && z != 0 && !(fon == 0 && z == 0x00FFFF);
                }
            EXPECT_GT(svoih, y4 - y2) << "fon " << fon << " train " << sluchai[k].nomer;
            EXPECT_EQ(drugih, 0) << "fon " << fon << " train " << sluchai[k].nomer;
        }
        Udalit_Grafiki();
    }
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

// The normative chart's stops: standing over midnight at a later stop and
// at the first one, passing a station, and a line of one stop with each
// kind of end. Station lines: 2 at y 80, 3 at 120, 4 at 160.
TEST_F(Grafiki, NormativeChartStopsOverMidnightPassingAndOneStopLines)
{
    constexpr TColor K = 0x0000FF; // passenger, white background
    const auto sozdat = [this](int gruppa, std::vector<uint16_t> zapis) {
        Reset_Model();
        maket::Maket m = Stanzii();
        m.graf[static_cast<size_t>(gruppa)] = {std::move(zapis)};
        Zagruzit(m);
        Masshtab_GID = 10;
        Sozdat_GDP();
        EXPECT_TRUE(ports.boxes.error_texts.empty());
    };
    const auto krasnih = [](int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += platform::colour_at(Bitmap_GDP, x, y) == K;
        return n;
    };
    const auto linii = [&](int x, int y) { return krasnih(x, y - 1, x, y + 1) > 0; };
    // Odd 801 stands at station 3 from 23:55 (x 2703) to 00:10 (x 138):
    // the standing line to 2730, again from 111, the label on both sides.
    sozdat(1, {801, 0, 0, 0, 4, 0, 0, 2, 0, 2340, 3, 2355, 10, 4, 30, 0});
    ASSERT_EQ(Vich_Visoti(3, 5), 120);
    for (int x : {2704, 2715, 2729, 112, 125, 137})
        EXPECT_TRUE(linii(x, 120)) << x;
    for (int x : {2736, 2745, 104})
        EXPECT_FALSE(linii(x, 120)) << x;
    EXPECT_GT(krasnih(2715, 106, 2740, 117), 10);   // the label at (ax + 12, y - 12)
    EXPECT_GT(krasnih(60, 106, 135, 117), 10);      // and left of 00:10
    EXPECT_GT(krasnih(2704, 107, 2711, 118), 3);    // the arrival digit 5 above, odd train

    // At the first stop the line runs to 24:00 and from 00:00 on.
    sozdat(1, {803, 0, 0, 0, 4, 1, 0, 2, 2355, 10, 4, 30, 0});
    for (int x : {2704, 2711, 121, 137})
        EXPECT_TRUE(linii(x, 80)) << x;
    for (int x : {2720, 2740, 110})
        EXPECT_FALSE(linii(x, 80)) << x;

    // Even 806 passes station 3 at 10:17 (x 1231): no arrival digit and no
    // standing line; the departure digit 7 nine pixels left, above.
    sozdat(0, {806, 0, 0, 0, 2, 0, 0, 4, 0, 1000, 3, 0, 1017, 2, 1030, 0});
    EXPECT_GT(krasnih(1222, 107, 1229, 119), 3);
    EXPECT_EQ(krasnih(1232, 122, 1240, 133), 0);
    for (int x : {1238, 1245})
        EXPECT_FALSE(linii(x, 120)) << x;

    // One stop at station 3 from 10:05 (x 1209) to 10:15 (x 1227), entering
    // with a leader: the standing line, then by vid_kon nothing, the end
    // label, or the departure digit and the exit leader down to the right.
    struct Konez {
        uint16_t vk;
        bool metka, cifra, lider;
    };
    for (const Konez k : {Konez{0, false, false, false}, {1, true, false, false}, {2, false, true, true}}) {
        sozdat(1, {807, 0, 0, 0, 3, 2, k.vk, 3, 1005, 1015});
        EXPECT_TRUE(linii(1218, 120)) << k.vk;
        EXPECT_TRUE(linii(1201, 120 - 24)) << k.vk; // the entry leader of an odd train, from above
        EXPECT_EQ(krasnih(1220, 108, 1235, 116) > 5, k.metka) << k.vk;
        EXPECT_EQ(krasnih(1218, 121, 1224, 133) > 3, k.cifra) << k.vk;
        EXPECT_EQ(linii(1227 + 6, 120 + 18), k.lider) << k.vk;
    }
}

TEST_F(Grafiki, NormativeChartLinesLeadersAndMidnight)
{
    maket::Maket m = Stanzii();
    // Even freight 2001/2002 (black) entering at station 4 at 10:05, running up to
    // station 2 by 10:40 and leaving the section there.
    m.graf[2] = {{2001, 2002, 0, 0, 2, 2, 2, 4, 1005, 1010, 3, 1020, 1025, 2, 1040, 1043}};
    // Odd passenger 801 from station 2 at 23:50 to station 4 at 00:20.
    m.graf[1] = {{801, 0, 0, 0, 4, 0, 0, 2, 0, 2350, 4, 20, 0}};
    Zagruzit(m);
    Masshtab_GID = 10;
    Sozdat_GDP();
    const auto z = [](int x, int y) { return platform::colour_at(Bitmap_GDP, x, y); };
    const int y4 = Vich_Visoti(4, 5);
    const int y2 = Vich_Visoti(2, 5);
    const int x0 = X_Vremeni_hhmm(1005);
    EXPECT_EQ(x0, 1209);
    // The entry leader from (1209, y4) to (1197, y4 + 36), then to the left.
    EXPECT_EQ(z(1203, y4 + 18), 0u);
    EXPECT_EQ(z(1190, y4 + 36), 0u);
    // The standing line at station 4 and the digit 5 right of the arrival.
    EXPECT_EQ(z(1212, y4), 0u);
    int cifra = 0;
    for (int x = 1210; x < 1217; ++x)
        for (int y = y4 + 1; y < y4 + 13; ++y)
            cifra += z(x, y) == 0u;
    EXPECT_GT(cifra, 4);
    // The exit leader up and to the right of 10:43 at station 2.
    const int xd = X_Vremeni_hhmm(1043);
    EXPECT_EQ(z(xd + 6, y2 - 18), 0u);
    // The passenger line across midnight in red on both sides.
    EXPECT_EQ(z(2720, y2 + (Vich_Visoti(4, 5) - y2) * 26 / 54), 0x0000FFu);
    EXPECT_EQ(z(103, y2 + 1), 0x0000FFu);
    EXPECT_EQ(z(155, Vich_Visoti(4, 5) - 1), 0x0000FFu);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

} // namespace

namespace {

// The pictures are written as the chart files: 4 bits with the sixteen
// standard colours (the plan layer 1 bit, grey and white), of their sizes.
TEST_F(Grafiki, ChartFilesAreWrittenWithTheirSizesAndPalettes)
{
    Poezd(2001);
    Sozdat_GID();
    Sozdat_GDP();
    Sozdat_Speed();
    Ustanovit_Grafiki();
    struct Sluchaj {
        TKartinka_Grafika k;
        const char *imya;
        int w, h, bits;
        std::vector<TColor> palitra;
    };
    for (const Sluchaj &s : {
             Sluchaj{TKartinka_Grafika::GID, "GID.bmp", SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4,
                     platform::default_palette(4)},
             {TKartinka_Grafika::GDP, "GDP.bmp", SHIRINA_GRAFIKA, Vich_Visoti(0, 4), 4, platform::default_palette(4)},
             {TKartinka_Grafika::Speed, "Speed.bmp", SHIRINA_SKOROSTI, 140, 4, platform::default_palette(4)},
             {TKartinka_Grafika::PGD, "PGD.bmp", SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 1, {SERIJ, BELIJ}},
         }) {
        ASSERT_TRUE(Zapis_Kartinki(s.k, s.imya)) << s.imya;
        std::ifstream f(s.imya, std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_GT(b.size(), 54u) << s.imya;
        EXPECT_EQ(static_cast<uint8_t>(b[28]), s.bits) << s.imya;
        const QImage k = platform::read_bmp_file(s.imya);
        EXPECT_EQ(k.size(), QSize(s.w, s.h)) << s.imya;
        EXPECT_EQ(platform::palette_of(k), s.palitra) << s.imya;
    }
    // A written chart is read back as it was.
    platform::set_index(Bitmap_GDP, 50, 50, 9);
    ASSERT_TRUE(Zapis_Kartinki(TKartinka_Grafika::GDP, "GDP.bmp"));
    Sozdat_GDP();
    EXPECT_EQ(platform::index_at(Bitmap_GDP, 50, 50), 9);
}

} // namespace

namespace {

// The information line stands at (28, 110 r + 25) in the consist's colour
// on silver, and its trailing blanks paint over a longer line of before.
TEST_F(Grafiki, InformationLineOfARow)
{
    for (int i = 0; i < 2; ++i)
        Poezd(2001 + 2 * i);
    Sozdat_Speed();
    Ustanovit_Grafiki();
    TRec_Buf_Dvij p;
    p.nom_poezd = 2001;
    p.tip_sostav = 2; // passenger: red
    p.km = 700;
    chart_port().Info_Stroka_Skorosti(1, p);
    int krasnih = 0;
    for (int y = 110 + 25; y < 110 + 40; ++y)
        for (int x = 28; x < 1008; ++x)
            krasnih += platform::colour_at(Bitmap_Speed, x, y) == 0xFFu;
    EXPECT_GT(krasnih, 100);
    for (int x = 0; x < 1008; ++x)
        ASSERT_NE(platform::colour_at(Bitmap_Speed, x, 25 + 5), 0xFFu) << x;
    // A shorter line later: what the longer one left beyond it is gone.
    p.km = 7;
    p.do_ost = 0;
    chart_port().Info_Stroka_Skorosti(1, p);
    int posle = 0;
    for (int y = 110 + 25; y < 110 + 40; ++y)
        for (int x = 28; x < 1008; ++x)
            posle += platform::colour_at(Bitmap_Speed, x, y) == 0xFFu;
    EXPECT_LT(posle, krasnih);
}

// The information line names every field of the record in its order, the
// speed, the distance of the head and the delay padded to their widths.
TEST_F(Grafiki, InformationLineText)
{
    Sozdat_Speed();
    platform::Canvas c(&Bitmap_Speed);
    TRec_Buf_Dvij p;
    p.nom_poezd = 2001;
    p.vid_dvij = 1;
    p.napr = 1;
    p.rejim = 2;
    p.dlina_sost = 6505; // 650.5 m: ties go to even
    p.ves = 45;
    p.skorost = 25; // 9 km/h
    p.max_usk = 5;
    p.max_torm = 7;
    p.d_usk = 2;
    p.d_torm = 3;
    p.km = 712;
    p.dm = 4567;
    p.rasst_gol = 15;
    p.zaderjka = 150;
    p.stoyanka = 3723;
    p.tr_stoyanka = 1200;
    p.do_ost = 17;
    Kisti_Info_Stroki(c, p);
    const auto shirina = [&c](const std::string &t) { return c.TextWidth(t); };
    EXPECT_EQ(Tekst_Info_Stroki(c, p),
              "   № 2001   вид движ 1   напр 1   реж 2   длина 650   вес 4500   скор " +
                  Dopoln_Probelami(9, 2, shirina) +
                  "   max уск 5   max торм 7   d уск 2   d торм 3   км 712,4   гол " +
                  Dopoln_Probelami(2, 4, shirina) + "   задержка " + Dopoln_Probelami(150, 2, shirina) +
                  "   стоянка 1:02:03   тр ст 0:20:00   до ост. 17      ");
    // The padded numbers do take blanks at these widths.
    EXPECT_NE(Dopoln_Probelami(2, 4, shirina), "2");
}

// Within a batch the lines wait; each way of meeting a waiting line gives
// the picture that writing it at once gives: a wider line replacing it, a
// narrower one (which leaves part of it uncovered), the axis shifting
// under it, and a point drawn on it.
TEST_F(Grafiki, WaitingInformationLinesGiveThePictureOfLinesWrittenAtOnce)
{
    for (int i = 0; i < 3; ++i)
        Poezd(2001 + 2 * i);
    Sozdat_Speed();
    Ustanovit_Grafiki();
    const auto shagi = [] {
        TRec_Buf_Dvij p;
        p.nom_poezd = 2001;
        p.tip_sostav = 2;
        p.km = 7;
        chart_port().Info_Stroka_Skorosti(1, p);
        p.km = 60000; // wider
        chart_port().Info_Stroka_Skorosti(1, p);
        // The axis at its end shifts at tenth 0.
        Desyatie = 0;
        Sek_Graf_Skor = 990;
        chart_port().Sdvig_Grafika_Skorosti();
        chart_port().Info_Stroka_Skorosti(0, p);
        p.km = 7; // narrower: the wider one's end shows until written over
        p.nom_poezd = 3;
        chart_port().Info_Stroka_Skorosti(0, p);
        chart_port().Info_Stroka_Skorosti(1, p);
        chart_port().Info_Stroka_Skorosti(2, p);
        // A point of row 1 in row 1's line (y of 90 km/h is 110 + 30), one
        // of row 2 below its line.
        Sek_Graf_Skor = 60;
        chart_port().Tochka_Skorosti(1, 250, 10, 1);
        chart_port().Tochka_Skorosti(2, 10, 10, 2);
        p.tip_sostav = 1;
        chart_port().Info_Stroka_Skorosti(2, p);
        p.km = 9;
        chart_port().Info_Stroka_Skorosti(0, p);
    };
    const QImage nachalo = Bitmap_Speed.copy();
    shagi();
    const QImage srazu = Bitmap_Speed.copy();
    ASSERT_FALSE(srazu == nachalo);

    Bitmap_Speed = nachalo.copy();
    Ustanovit_Grafiki();
    chart_port().Nachalo_Paketa();
    shagi();
    // Whoever reads the picture meanwhile gets it whole.
    EXPECT_TRUE(chart_port().Kartinka(TKartinka_Grafika::Speed) == srazu);
    chart_port().Info_Stroka_Skorosti(1, TRec_Buf_Dvij{});
    chart_port().Konez_Paketa();
    const QImage v_pakete = Bitmap_Speed.copy();
    Bitmap_Speed = srazu.copy();
    chart_port().Info_Stroka_Skorosti(1, TRec_Buf_Dvij{});
    EXPECT_TRUE(v_pakete == Bitmap_Speed);
}

} // namespace
