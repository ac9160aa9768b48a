// The charts on the sample line: the geometry of its 12 station blocks, the
// blank charts and the normative chart drawn without a data fault, and the
// chart calls at their places in the step (time lines every 10 s, the plan
// layer wiped every fifth minute, the day change's partial redraws).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "core/chart_port.h"
#include "core/main_loop.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/stops.h"
#include "platform/bitmap.h"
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

} // namespace
