// The executed-movement recorder: passing, stopping, standing and
// departing lines, ticks, digits, number labels, midnight, the double line
// of empty sets, the lateness mark and the passing report.
#include <gtest/gtest.h>

#include "charts/geometriya.h"
#include "charts/recorder.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "support/engine_fixture.h"
#include "support/maket.h"

namespace {

using platform::TColor;

// Stations 2, 3 and 4 one above the other; station 3 has tracks 1
// (section 2) and 2 (section 4); the odd line runs 1 -> 2 -> 3.
maket::Maket Stanzii()
{
    maket::Maket m;
    m.kol_stanz = 5;
    m.kol_sekz = 20;
    m.masshtab = 10;
    m.sekz[1] = maket::Pryamaya(2, 0);
    m.sekz[2] = maket::Pryamaya(3, 1);
    m.sekz[3] = maket::Pryamaya(0, 2);
    m.puti = {{10, 0, 0, 2, 1, 0, 0}, {2, 0, 0, 3, 1, 0, 4}, {4, 0, 0, 3, 2, 0, 0}, {12, 0, 0, 4, 1, 0, 4}};
    // Passenger 801 is due at station 3 at 10:00.
    m.graf[1] = {{801, 0, 0, 0, 4, 0, 0, 2, 0, 950, 3, 1000, 1002, 4, 1030, 0}};
    return m;
}

class Recorder : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Stanzii().Zagruzit();
        Masshtab_GID = Slovo_Data(5);
        kartinka = platform::new_picture_bits(SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4);
        holst = std::make_unique<platform::Canvas>(&kartinka);
        Canvas_GID = holst.get();
        Ochistit(0xFFFFFF);
    }
    void TearDown() override
    {
        Canvas_GID = nullptr;
        Engine_Test::TearDown();
    }
    // The whole chart in one colour (the recorder leaves the brush clear).
    void Ochistit(TColor zvet)
    {
        holst->brush.color = zvet;
        holst->brush.style = platform::BrushStyle::Solid;
        holst->FillRect(0, 0, kartinka.width(), kartinka.height());
    }
    void Vremya(int ch, int m, int s = 0)
    {
        Chas = ch;
        Minuti = m;
        Sekundi = s;
    }
    TColor z(int x, int y) const { return platform::colour_at(kartinka, x, y); }
    int Skolko(TColor zvet, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                n += z(x, y) == zvet;
        return n;
    }
    TRec_Buf_Dvij Poezd(int nomer, int napr, int tip = 0)
    {
        TRec_Buf_Dvij p;
        p.vid_dvij = 1;
        p.nom_poezd = static_cast<uint16_t>(nomer);
        p.napr = static_cast<uint8_t>(napr);
        p.tip_sostav = static_cast<uint8_t>(tip);
        p.stanz_otpr = 1;
        p.stanz_nazn = 9;
        return p;
    }

    QImage kartinka;
    std::unique_ptr<platform::Canvas> holst;
};

TEST(Zvet_Sostava, ColoursByConsistType)
{
    const TColor ojid[14] = {0, 0x80, 0xFF, 0x800080, 0x8000, 0xFF0000, 0x800000,
                              0x8000, 0xFF0000, 0x800000, 0, 0x808000, 0xFFFF, 0};
    for (int t = 0; t < 14; ++t)
        EXPECT_EQ(Zvet_Sostava(t), ojid[t]) << t;
}

TEST_F(Recorder, Geometry)
{
    // Station 3's block: top 131, rows 104..126, lines 142 and 126.
    EXPECT_EQ(Vich_Visoti(2, 2), 131);
    EXPECT_EQ(Vich_Visoti(2, 3), 153);
    EXPECT_EQ(Vich_Visoti(2, 1), 142);
    EXPECT_EQ(Vich_Visoti(4, 1), 153);
}

TEST_F(Recorder, OddFreightPassingAStation)
{
    Vremya(10, 7);
    const int X = X_Vremeni(607);
    TRec_Buf_Dvij p = Poezd(2001, 1);
    p.gid_sost = 1;
    p.gid_x = static_cast<uint16_t>(X_Vremeni(600));
    p.gid_y = 91 + 12;
    p.sekz_gol = 3; // the head has left track 1 (section 2)
    p.skorost = 15;
    Ris_Nit_GID(p, 0, 0, 2);
    // The sloping line ends at the block's top, a stroke runs to its bottom.
    for (int y = 132; y < 153; ++y)
        EXPECT_EQ(z(X, y), 0u) << y;
    // The sloping line from the last point into the block's top.
    EXPECT_GT(Skolko(0, X_Vremeni(602), 131, X_Vremeni(606), 131 - 1 + 0) + Skolko(0, X_Vremeni(601), 131, X - 1, 130 + 1), 0);
    // The tick on track 1's line, left and right of the stroke.
    EXPECT_EQ(z(X - 4, 142), 0u);
    EXPECT_EQ(z(X + 2, 142), 0u);
    EXPECT_NE(z(X - 4, 147), 0u);
    // The digit 7 left of the stroke's lower end, the stub down-right.
    EXPECT_GT(Skolko(0, X - 9, 154, X - 3, 164), 4);
    EXPECT_EQ(z(X + 1, 157), 0u);
    EXPECT_EQ(p.gid_sost, 0);
    EXPECT_EQ(p.gid_x, X + 3);
    EXPECT_EQ(p.gid_y, 153 + 12);
    // Station 3 has a duty officer: the passing report.
    EXPECT_EQ(p.dokl_vid, 2);
    EXPECT_EQ(p.dokl_min, 7);
    EXPECT_GE(p.dokl_tajmer, 5);
}

TEST_F(Recorder, StoppingOnTheFullMinuteHasNoDigit)
{
    Vremya(10, 10);
    const int X = X_Vremeni(610);
    TRec_Buf_Dvij p = Poezd(2001, 1);
    p.gid_sost = 1;
    p.gid_x = static_cast<uint16_t>(X_Vremeni(600));
    p.gid_y = 130;
    p.sekz_gol = 4;
    Ris_Nit_GID(p, 2, 3, 0);
    EXPECT_EQ(p.gid_sost, 2);
    EXPECT_EQ(p.gid_x, X);
    EXPECT_EQ(p.gid_y, 153);
    for (int y = 132; y < 153; ++y)
        EXPECT_EQ(z(X, y), 0u) << y;
    EXPECT_EQ(Skolko(0, X + 1, 117, X + 12, 130), 0);
    // Not below the track's line.
    EXPECT_EQ(Skolko(0, X - 2, 156, X + 12, 167), 0);
}

TEST_F(Recorder, StandingNumberWaitsUntilTheLineIsLongerThanIt)
{
    for (int fon : {0, 1}) {
        Reset_Model();
        maket::Maket m = Stanzii();
        m.fon_grafika = fon;
        m.Zagruzit();
        Masshtab_GID = Slovo_Data(5);
        Canvas_GID = holst.get();
        Ochistit(Zvet_Fona_Grafika());
        TRec_Buf_Dvij p = Poezd(601, 1);
        p.gid_sost = 2;
        p.gid_x = static_cast<uint16_t>(X_Vremeni(600));
        p.gid_y = 142;
        p.sekz_gol = 2;
        p.gid_min = 3;
        Vremya(10, 4);
        Ris_Nit_GID(p, 1, 3, 0);
        EXPECT_EQ(p.gid_min, 4);
        EXPECT_EQ(p.gid_metka, 0) << fon;
        EXPECT_EQ(p.gid_x, X_Vremeni(604));
        EXPECT_EQ(z(X_Vremeni(602), 142), 0u);
        // Not at another second than 0.
        Vremya(10, 5, 30);
        Ris_Nit_GID(p, 1, 3, 0);
        EXPECT_EQ(p.gid_min, 4);
        p.gid_min = 13;
        Vremya(10, 14);
        Ris_Nit_GID(p, 1, 3, 0);
        EXPECT_EQ(p.gid_metka, 1) << fon;
        const int X = X_Vremeni(614);
        EXPECT_GT(Skolko(0, X - 23, 130, X - 2, 141), 10) << fon;
        // Then it counts the minutes.
        Vremya(10, 15);
        Ris_Nit_GID(p, 1, 3, 0);
        EXPECT_EQ(p.gid_metka, 2);
    }
}

TEST_F(Recorder, StandingOverMidnight)
{
    TRec_Buf_Dvij p = Poezd(601, 1);
    p.gid_sost = 2;
    p.gid_x = 2700;
    p.gid_y = 142;
    p.sekz_gol = 2;
    p.gid_metka = 5;
    Vremya(0, 0);
    Ris_Nit_GID(p, 1, 3, 0);
    EXPECT_EQ(z(2705, 142), 0u);
    EXPECT_EQ(z(2711, 142), 0u);
    EXPECT_EQ(z(80, 142), 0u);
    EXPECT_EQ(z(119, 142), 0u);
    EXPECT_NE(z(150, 142), 0u);
    EXPECT_GT(Skolko(0, 70, 130, 100, 141), 5);
    EXPECT_EQ(p.gid_metka, 1);
    EXPECT_EQ(p.gid_x, 120);
}

TEST_F(Recorder, EmptySetsDrawASecondThinLine)
{
    struct Sluchaj {
        int tip;
        bool dvojnaya;
    };
    for (const Sluchaj s : {Sluchaj{8, true}, {7, true}, {9, true}, {0, false}, {5, false}}) {
        QImage k = platform::new_picture_bits(100, 100, 4);
        platform::Canvas c(&k);
        c.pen.width = 2;
        c.pen.color = Zvet_Sostava(s.tip);
        c.MoveTo(10, 50);
        Liniya_GID(c, 60, 50, s.tip);
        EXPECT_EQ(c.pen_pos, QPoint(60, 50));
        EXPECT_EQ(c.pen.width, 2);
        EXPECT_EQ(c.pen.color, Zvet_Sostava(s.tip));
        int maroon = 0;
        for (int x = 0; x < 100; ++x)
            maroon += platform::colour_at(k, x, 51) == 0x80;
        EXPECT_EQ(maroon > 40, s.dvojnaya) << s.tip;
        EXPECT_EQ(platform::colour_at(k, 30, 50), Zvet_Sostava(s.tip));
    }
}

TEST_F(Recorder, LateFromBeyondTheChartGetsTheLatenessMark)
{
    struct Sluchaj {
        int minuti;
        bool metka;
    };
    for (const Sluchaj s : {Sluchaj{3, true}, {2, false}}) {
        Ochistit(0xFFFFFF);
        Vremya(10, s.minuti);
        TRec_Buf_Dvij p = Poezd(801, 1, 2);
        p.vid_dvij = 2;
        p.gid_sost = 1;
        p.sekz_gol = 3;
        p.skorost = 20;
        Ris_Nit_GID(p, 0, 0, 2);
        const int X = X_Vremeni(600 + s.minuti);
        // Entry from beyond the chart: the number and a stroke 24 px above.
        EXPECT_GT(Skolko(0xFF, X - 36, 131 - 36, X - 6, 131 - 24), 10);
        EXPECT_EQ(Skolko(0xFFFF, X, 131 - 26, X + 30, 131 - 11) > 20, s.metka) << s.minuti;
    }
}

TEST_F(Recorder, TrainStaysRunningUntilItReachesATrack)
{
    TRec_Buf_Dvij p = Poezd(2001, 1);
    p.sekz_gol = 2;
    p.sekz_hv = 1;
    p.dlina_sost = 5000;
    p.skorost = 10;
    p.rasst_gol = 9000;
    Ris_Nit_GID(p, 1, 3, 2);
    EXPECT_EQ(p.gid_sost, 0);
    p.sekz_hv = 2;
    Ris_Nit_GID(p, 1, 3, 2);
    EXPECT_EQ(p.gid_sost, 1);
    // Moving with a green aspect and no stop near: nothing yet.
    Ris_Nit_GID(p, 1, 3, 2);
    EXPECT_EQ(p.gid_sost, 1);
    EXPECT_EQ(p.gid_x, 0);
}

// A head that ran past a station track within one second has a section off
// the tracks behind it, which has no row: the passing is not drawn (no line
// to the chart's bottom), and a departure draws only its standing line.
TEST_F(Recorder, ASectionWithoutAChartRowDrawsNothing)
{
    maket::Maket m = Stanzii();
    m.sekz[3] = maket::Pryamaya(5, 2);
    m.sekz[5] = maket::Pryamaya(0, 3);
    Reset_Model();
    m.Zagruzit();
    Masshtab_GID = Slovo_Data(5);
    Canvas_GID = holst.get();
    Ochistit(0xFFFFFF);
    ASSERT_EQ(Vich_Visoti(3, 1), 50);
    const auto narisovano = [this] {
        return kartinka.width() * kartinka.height() - Skolko(0xFFFFFF, 0, 0, kartinka.width() - 1,
                                                              kartinka.height() - 1);
    };
    Vremya(10, 7);
    const int X = X_Vremeni(607);

    TRec_Buf_Dvij p = Poezd(2001, 1);
    p.gid_sost = 1;
    p.gid_x = static_cast<uint16_t>(X_Vremeni(600));
    p.gid_y = 91 + 12;
    p.sekz_gol = 5;
    p.skorost = 250;
    Ris_Nit_GID(p, 0, 0, 2);
    EXPECT_EQ(p.gid_sost, 0);
    EXPECT_EQ(p.gid_x, X_Vremeni(600));
    EXPECT_EQ(p.gid_y, 91 + 12);
    EXPECT_EQ(narisovano(), 0);

    p.gid_sost = 2;
    p.gid_y = 142;
    p.gid_min = 7;
    Ris_Nit_GID(p, 0, 0, 2);
    EXPECT_EQ(p.gid_sost, 0);
    EXPECT_EQ(p.gid_min, 0);
    EXPECT_EQ(p.gid_x, X);
    EXPECT_EQ(p.gid_y, 142);
    EXPECT_EQ(z(X_Vremeni(603), 142), 0u);
    EXPECT_EQ(Skolko(0, 0, 0, kartinka.width() - 1, 139) + Skolko(0, 0, 145, kartinka.width() - 1, kartinka.height() - 1), 0);
}

} // namespace
