// The charts on the sample line: the geometry of its 12 station blocks, the
// blank charts and the normative chart drawn without a data fault, and the
// chart calls at their places in the step (time lines every 10 s, the plan
// layer wiped every fifth minute, the day change's partial redraws).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/dvadzat_poezdov.h"
#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "core/chart_port.h"
#include "core/main_loop.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/stops.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/ports.h"
#include "support/engine_fixture.h"
#include "support/loop_fixture.h"

namespace {

class Sample_Charts : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
    }
    void TearDown() override
    {
        install_chart_port(nullptr);
        Udalit_Grafiki();
        Engine_Test::TearDown();
    }
};

TEST_F(Sample_Charts, BlankChartsAndTheNormativeChartWithoutFaults)
{
    Sozdat_GID();
    Sozdat_GDP();
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    EXPECT_EQ(Oshibka_Zagruzki, 0);
    EXPECT_EQ(Bitmap_GID.height(), Vich_Visoti(0, 0));
    // The last block ends 61 px above the bottom; the normative chart's last
    // line too.
    EXPECT_EQ(Vich_Visoti(0, 0) - 61, Vich_Visoti(12, 7));
    EXPECT_EQ(Vich_Visoti(0, 4) - 61, Vich_Visoti(12, 5));
    // Blocks in the station order, each below the one before.
    for (int s = 2; s <= 12; ++s) {
        EXPECT_GT(Vich_Visoti(s, 6), Vich_Visoti(s - 1, 7)) << s;
        EXPECT_GT(Vich_Visoti(s, 5), Vich_Visoti(s - 1, 5)) << s;
    }
    // Passenger timetables are dotted red on the executed chart, and the
    // normative chart has lines of several colours.
    int krasnih = 0;
    for (int y = 0; y < Bitmap_GID.height(); ++y)
        for (int x = 120; x < 2712; ++x)
            krasnih += platform::colour_at(Bitmap_GID, x, y) == 0x0000FFu;
    EXPECT_GT(krasnih, 1000);
    std::vector<int> zveta(16, 0);
    for (int y = 0; y < Bitmap_GDP.height(); ++y)
        for (int x = 120; x < 2712; ++x)
            ++zveta[static_cast<size_t>(platform::index_at(Bitmap_GDP, x, y))];
    EXPECT_GT(zveta[static_cast<size_t>(platform::nearest_index(Bitmap_GDP, 0x0000FF))], 1000);
    EXPECT_GT(zveta[0], 1000);
}

// The day change on the real charts: at 00:00 the finished day is kept as
// GID_01.bmp and the part before 21 h is drawn empty with the new date
// while yesterday's evening stays; at 03:00 the evening goes too, and the
// chart is then the empty chart of the new day, pixel for pixel.
TEST_F(Sample_Charts, TheDayChangeRedrawsThePartsOfTheExecutedChart)
{
    Nastr_Po_Umolch();
    Nastr_Upr[Nastr_Bajt::Sohr_Gid] = 1;
    Nastr_Upr[Nastr_Bajt::Vsego_File] = 2;
    Buf_Nastr.resize(Nastr_Bajt::Kol);
    Buf_Nastr[Nastr_Bajt::Vsego_File] = 2;
    Sohranyat = 1;
    Den = 31;
    Mesyaz = 12;
    Chas = 23;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Sozdat_GID();
    Ustanovit_Grafiki();
    // A line of yesterday in the morning, one in the evening.
    const int utro = platform::nearest_index(Bitmap_GID, 0x800080);
    for (int x = 400; x < 600; ++x)
        for (int y : {70, 150, 400}) {
            platform::set_index(Bitmap_GID, x, y, utro);
            platform::set_index(Bitmap_GID, x + 2000, y, utro);
        }
    const QImage vchera = Bitmap_GID.copy();

    Shag_Modeli();
    ASSERT_EQ(Chas * 3600 + Minuti * 60 + Sekundi, 0);
    ASSERT_EQ(Den * 100 + Mesyaz, 101);
    const QImage sohranen = platform::read_bmp_file("GID_01.bmp");
    ASSERT_EQ(sohranen.size(), vchera.size());
    QImage novij = platform::new_picture_bits(SHIRINA_GRAFIKA, Vich_Visoti(0, 0), 4);
    RisPustGIDiGDP(novij, 0);
    ASSERT_NE(novij.copy(0, 0, 2387, 69), vchera.copy(0, 0, 2387, 69)) << "the title shows the new date";
    int ne_tak = 0;
    for (int y = 0; y < vchera.height(); ++y)
        for (int x = 0; x < vchera.width(); ++x) {
            ne_tak += platform::colour_at(sohranen, x, y) != platform::colour_at(vchera, x, y);
            if (x < 2387)
                ne_tak += platform::colour_at(Bitmap_GID, x, y) != platform::colour_at(novij, x, y);
            else if (x >= 2390)
                ne_tak += platform::colour_at(Bitmap_GID, x, y) != platform::colour_at(vchera, x, y);
        }
    EXPECT_EQ(ne_tak, 0);
    EXPECT_EQ(platform::index_at(Bitmap_GID, 2500, 150), utro);

    Chas = 2;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Shag_Modeli();
    ASSERT_EQ(Chas, 3);
    for (int y = 0; y < novij.height(); ++y)
        for (int x = 0; x < novij.width(); ++x)
            ne_tak += platform::index_at(Bitmap_GID, x, y) != platform::index_at(novij, x, y);
    EXPECT_EQ(ne_tak, 0);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

// Records the chart calls of the step.
class Zapis_Port : public TChart_Port {
public:
    void Linii_Vremeni() override { vizovi.push_back("time lines " + Vremya()); }
    void ClearPGD() override { vizovi.push_back("ClearPGD " + Vremya()); }
    void RisPustGIDiGDP(int rejim) override { vizovi.push_back("empty " + std::to_string(rejim) + " " + Vremya()); }
    static std::string Vremya()
    {
        return std::to_string(Chas) + ":" + std::to_string(Minuti) + ":" + std::to_string(Sekundi) + "." +
               std::to_string(Desyatie);
    }
    std::vector<std::string> vizovi;
};

TEST_F(Sample_Charts, ChartCallsAtTheirPlacesInTheStep)
{
    Zapis_Port port;
    install_chart_port(&port);
    Chas = 23;
    Minuti = 59;
    Sekundi = 49;
    Desyatie = 9;
    for (int i = 0; i < 10 * 12; ++i)
        Shag_Modeli();
    EXPECT_EQ(port.vizovi, (std::vector<std::string>{"time lines 23:59:50.0", "empty 1 0:0:0.0", "time lines 0:0:0.0",
                                                     "ClearPGD 0:0:0.0"}));
    port.vizovi.clear();
    Chas = 2;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Shag_Modeli();
    EXPECT_EQ(port.vizovi, (std::vector<std::string>{"empty 2 3:0:0.0", "time lines 3:0:0.0", "ClearPGD 3:0:0.0"}));
    port.vizovi.clear();
    Chas = 10;
    Minuti = 6;
    Sekundi = 59;
    Desyatie = 9;
    Shag_Modeli();
    EXPECT_EQ(port.vizovi, (std::vector<std::string>{"time lines 10:7:0.0"}));
}

// A morning of the formation plan with the recorder on: the trains' lines
// appear on the executed chart and the recorder raises no fault.
class Sample_Charts_Run : public Engine_Test {
protected:
    void TearDown() override
    {
        Ostanovit_Model();
        install_chart_port(nullptr);
        Udalit_Grafiki();
        Engine_Test::TearDown();
    }
};

TEST_F(Sample_Charts_Run, TheRecorderDrawsTheTrainsOfAMorning)
{
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    Chasi_s_Polunochi();
    Den = 15;
    Mesyaz = 6;
    Nastr_Po_Umolch();
    Nastr_Upr[Nastr_Bajt::Avtom] = 1;
    Vkl_Ostanovki(true);
    platform::RandSeed(2027);
    Sozdat_GID();
    Ustanovit_Grafiki();
    const QImage pustoj = Bitmap_GID.copy();
    Pusk_s_Pauzoj(ports.ticks, 1000);
    for (long t = 0; t < 10L * 3600 * 6; ++t)
        Shag_Modeli();
    int izmeneno = 0;
    for (int y = 0; y < pustoj.height(); ++y)
        for (int x = 120; x < 2712; ++x)
            izmeneno += platform::index_at(pustoj, x, y) != platform::index_at(Bitmap_GID, x, y);
    EXPECT_GT(izmeneno, 2000);
    int s_liniej = 0;
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        s_liniej += Buf_Dvij.Items(i)->gid_x > 0;
    EXPECT_GT(s_liniej, 0);
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

// Twenty trains at x 500 with the speed charts drawn: the information lines
// that wait while a batch runs leave, at the end of every batch, the very
// picture that writing every line at once gives.
TEST_F(Sample_Charts, SpeedChartsAtX500AreThePictureOfEveryLineWritten)
{
    const auto pusk = [] {
        platform::RandSeed(1);
        Pusk_Modeli();
        Chas = 8;
        ASSERT_EQ(dvadzat_poezdov::Rasstanovka(), dvadzat_poezdov::Poezdov);
        Ustanovit_Grafiki();
        Sozdat_Speed();
    };
    pusk();
    // Batches of timer events, the speed raised again after any voice
    // message, for half an hour: the axis shifts several times.
    std::vector<QImage> posle_paketov;
    std::vector<long> desyatih;
    while (Desyatih() < 8 * 36000L + 18000) {
        Temp_Modeli = 499;
        ports.ticks.advance(100);
        Timer1Timer();
        if (posle_paketov.size() < 5 || Desyatih() >= 8 * 36000L + 18000) {
            posle_paketov.push_back(Bitmap_Speed.copy());
            desyatih.push_back(Desyatih());
        }
    }
    ASSERT_TRUE(ports.boxes.error_texts.empty());

    Sbros_Modeli();
    Udalit_Grafiki();
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    Bez_Plana();
    pusk();
    Timer1_Vkl = false; // steps by hand, every line written at once
    for (size_t i = 0; i < posle_paketov.size(); ++i) {
        while (Desyatih() < desyatih[i])
            Shag_Modeli();
        EXPECT_TRUE(Bitmap_Speed == posle_paketov[i]) << "after " << desyatih[i] << " tenths";
    }
}

} // namespace
