// The formation orders on the sample line: every order of the menu forms
// its train on its entry section at the position the line's kilometres
// give, and the line then runs a simulated minute without an error box.
#include <gtest/gtest.h>

#include <string>

#include "console/menu.h"
#include "core/buf_dvij.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/topology.h"
#include "tests/support/form_fixture.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"

namespace {

class Sample_Line_Orders : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        install_ui_port(&ui);
    }
    void TearDown() override
    {
        install_ui_port(nullptr);
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
    void Zagruzit()
    {
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(
            Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        Timer1_Vkl = true;
        for (int i = 0; i < 20; ++i) // switch groups normal, line directions set
            Shag_Modeli();
    }

    form_maket::Test_Ui ui;
};

// Boxes other than the voice channel's.
int Oshibki(const platform::ScriptedMessageBoxes &boxes)
{
    int n = 0;
    for (const auto &r : boxes.requests)
        n += r.caption != "Селектор";
    return n + static_cast<int>(boxes.error_texts.size());
}

TEST_F(Sample_Line_Orders, EveryOrderFormsItsTrainAndTheLineRunsOn)
{
    for (const TZakaz_Poezda &z : Zakazi_Poezdov()) {
        SCOPED_TRACE(z.punkt);
        Zagruzit();
        ports.boxes.requests.clear();
        Vipolnit_Zakaz(z);
        ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 1);
        ASSERT_EQ(Oshibki(ports.boxes), 0) << ports.boxes.requests[0].text;
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(0);
        const long sm = p.rasst_gol;
        long poz = 0; // kilometre x 10000 + decimetres
        switch (z.stanz) {
        case 1:
            ASSERT_TRUE(p.sekz_gol == 15 || p.sekz_gol == 19);
            poz = 913 * 10000L + Dlina_Sekz(1) + Dlina_Sekz(16) + 1000 + sm;
            if (p.sekz_gol == 19)
                poz += Dlina_Sekz(11) + Dlina_Sekz(14);
            break;
        case 12:
            ASSERT_EQ(p.sekz_gol, z.stanz_otpr == 12 ? 311 : 312);
            poz = 698 * 10000L + 8000 - sm - Dlina_Sekz(303) - Dlina_Sekz(310);
            if (p.sekz_gol == 312)
                poz -= Dlina_Sekz(311);
            break;
        default:
            ASSERT_EQ(p.sekz_gol, 322);
            poz = 782 * 10000L + 5300 + sm;
            break;
        }
        EXPECT_EQ(p.km * 10000L + p.dm, poz);
        EXPECT_LT(p.rasst_hv, Dlina_Sekz(p.sekz_gol));

        for (int i = 0; i < 600; ++i)
            Shag_Modeli();
        EXPECT_EQ(Oshibki(ports.boxes), 0)
            << (ports.boxes.requests.empty() ? ports.boxes.error_texts[0]
                                             : ports.boxes.requests.back().text);
    }
}

} // namespace
