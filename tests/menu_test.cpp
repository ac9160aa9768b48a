// The menu's formation orders (each forms its train on its entry section
// with its voice message, or refuses), the version text and the About box,
// and the band that a new train adds to the speed charts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/menu.h"
#include "core/buf_dvij.h"
#include "core/chart_port.h"
#include "core/errors.h"
#include "core/formation.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "tests/support/form_fixture.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/scripted.h"

namespace {

using Menu = form_maket::Form_Test;

// One menu order and the train it must produce. The expected messages show vid 4 as a single
// locomotive and vid 1 as a freight train; nazn 0 marks an order whose destination comes from a
// dialog.
struct Zakaz_Case {
    const char *punkt;
    int stanz, vid, napr, tip, otpr, nazn;
    int sekz;     // entry section on a clear line
    int skorost;  // entry speed, dm/s
};

// The orders as the menu gives them, with where each train enters a clear line.
const Zakaz_Case kZakazi[] = {
    {"N11", 1, 4, 1, 3, 1, 12, 15, 0},
    {"N12", 1, 1, 1, 0, 1, 19, 15, 0},
    {"N13", 1, 1, 1, 1, 1, 19, 15, 0},
    {"N14", 1, 1, 1, 4, 1, 19, 15, 0},
    {"N15", 1, 1, 1, 7, 1, 19, 15, 0},
    {"N16", 1, 1, 1, 8, 1, 19, 15, 0},
    {"N17", 1, 1, 1, 9, 1, 19, 15, 0},
    {"N21", 13, 4, 1, 3, 14, 12, 322, 181},
    {"N22", 13, 1, 1, 0, 14, 19, 322, 181},
    {"N23", 13, 1, 1, 1, 14, 19, 322, 181},
    {"N24", 13, 1, 1, 4, 14, 19, 322, 181},
    {"N25", 13, 1, 1, 7, 14, 19, 322, 181},
    {"N26", 13, 1, 1, 8, 14, 19, 322, 181},
    {"N27", 13, 1, 1, 9, 14, 19, 322, 181},
    {"N31", 12, 4, 0, 3, 12, 0, 311, 0},
    {"N32", 12, 1, 0, 0, 12, 0, 311, 0},
    {"N33", 12, 1, 0, 1, 19, 0, 312, 153},
    {"N34", 12, 1, 0, 4, 19, 0, 312, 153},
    {"N35", 12, 1, 0, 7, 19, 0, 312, 153},
    {"N36", 12, 1, 0, 5, 19, 0, 312, 153},
    {"N37", 12, 1, 0, 6, 19, 0, 312, 153},
};

TEST_F(Menu, EachOrderFormsItsTrainOnItsEntrySectionWithItsMessage)
{
    for (const Zakaz_Case &c : kZakazi) {
        SCOPED_TRACE(c.punkt);
        // Each order needs a clear line: a train left from the row before could hold the entry
        // section and would push the count past 1.
        Perezagruzit();
        ports.boxes.requests.clear();
        ui.sobitiya.clear();
        ui.menu_skrito = false;
        ui.otvet = 18;
        Vipolnit_Zakaz(*Zakaz_po_Punktu(c.punkt));

        ASSERT_EQ(Buf_Dvij.Count(), 1);
        const TRec_Buf_Dvij *p = Buf_Dvij.Items(0);
        EXPECT_EQ(p->sekz_gol, c.sekz);
        // The occupied state carries the direction: napr 1 gives state 1 (N11 on section 15), napr
        // 0 gives state 2 (N31 on section 311).
        EXPECT_EQ(Sost_Sekz[static_cast<size_t>(c.sekz)], 2 - c.napr);
        EXPECT_EQ(p->skorost, c.skorost);
        EXPECT_EQ(p->vid_dvij, c.vid);
        EXPECT_EQ(p->napr, c.napr);
        EXPECT_EQ(p->tip_sostav, c.tip);
        EXPECT_EQ(p->stanz_otpr, c.otpr);
        // A number of the kind's range for the direction.
        const int perv = c.vid == 4 ? (c.napr ? 4301 : 4302) : (c.napr ? 2901 : 2802);
        // Numbers go up in steps of 2, so the last is perv + 2 * (kol - 1): 4301 to 4319 for a
        // locomotive with napr 1, 2802 to 2850 for a freight train with napr 0.
        const int kol = c.vid == 4 ? 10 : 25;
        EXPECT_GE(p->nom_poezd, perv);
        EXPECT_LE(p->nom_poezd, perv + 2 * (kol - 1));
        EXPECT_EQ(p->nom_poezd % 2, perv % 2);

        // Борчан asks for the destination, after hiding the menu bar.
        if (c.nazn == 0) {
            // The whole log must equal this one entry, so a second dialog, or one opened while the
            // menu bar still shows, fails.
            EXPECT_EQ(ui.sobitiya, std::vector<std::string>{"dialog after menu hidden"});
            EXPECT_EQ(p->stanz_nazn, 18);
        } else {
            EXPECT_TRUE(ui.sobitiya.empty());
            EXPECT_EQ(p->stanz_nazn, c.nazn);
        }

        // Stays empty for stations 1 and 12, whose orders must raise no box. For station 13 the
        // length uses integer division: a dlina_sost of 7100 gives 50, the remainder being
        // dropped.
        std::string soobschenie;
        const std::string nom = std::to_string(p->nom_poezd);
        if (c.stanz == 13 && c.vid == 4)
            soobschenie = "На 1-м пути по Ельдагиру локомотив резервом №" + nom;
        else if (c.stanz == 13)
            soobschenie = "На 1-м пути по Ельдагиру грузовой состав №" + nom + "\r\rДлина " +
                          std::to_string(p->dlina_sost / 140) + " у.в., вес " +
                          std::to_string(p->ves * 100) + " т.";
        if (soobschenie.empty()) {
            EXPECT_TRUE(ports.boxes.requests.empty());
        } else {
            ASSERT_EQ(ports.boxes.requests.size(), 1u);
            EXPECT_EQ(ports.boxes.requests[0].text, soobschenie);
            EXPECT_EQ(ports.boxes.requests[0].caption, "Селектор");
        }
    }
}

TEST_F(Menu, EachOrderRefusesWhileItsEntryIsBusy)
{
    for (const Zakaz_Case &c : kZakazi) {
        SCOPED_TRACE(c.punkt);
        Perezagruzit();
        ports.boxes.requests.clear();
        std::string tekst = "Формирование невозможно, т.к. занят подход";
        if (c.stanz == 1) {
            Sost_Sekz[15] = Sost_Sekz[19] = 1;
        } else if (c.stanz == 12) {
            // Section 311 alone blocks every station 12 order, including N33 to N37, which enter
            // on 312 when the line is clear.
            Sost_Sekz[311] = 2;
        } else {
            Sost_Sekz[322] = Sost_Sekz[321] = 1;
            tekst = "Невозможно сформировать состав, т.к.\n\r2-й путь по Ельдагиру занят";
        }
        Vipolnit_Zakaz(*Zakaz_po_Punktu(c.punkt));
        EXPECT_EQ(Kol_Poezdov(Buf_Dvij), 0);
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        EXPECT_EQ(ports.boxes.requests[0].text, tekst);
        EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
        EXPECT_TRUE(Timer1_Vkl); // a refusal does not pause
        EXPECT_TRUE(ui.sobitiya.empty());
    }
}

TEST(MenuAbout, VersionText)
{
    // One hexadecimal digit per part, printed in decimal: 0x1A05 gives 1, 10, 0, 5. The first two
    // parts appear even when 0; after them only trailing zeros are dropped, so the inner 0 of
    // 0x1A05 stays.
    const struct {
        uint16_t versiya;
        const char *tekst;
    } cases[] = {{0x0822, "v 0.8.2.2"}, {0x0800, "v 0.8"}, {0x0820, "v 0.8.2"},
                 {0x1A05, "v 1.10.0.5"}, {0x0000, "v 0.0"}};
    for (const auto &c : cases)
        EXPECT_EQ(Tekst_Versii(c.versiya), c.tekst);
}

TEST(MenuAbout, AboutBox)
{
    platform::ScriptedPorts ports;
    // Versiya is a global that outlives this test, so its value is put back right after the call,
    // before an assertion can leave the test.
    const int32_t bilo = Versiya;
    Versiya = VERSIYA_SOSTOYANIYA;
    // Must be on before the call, or the later check that the box does not pause the simulation
    // would prove nothing.
    Timer1_Vkl = true;
    Pokaz_O_Programme();
    Versiya = bilo;
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    const platform::MessageBoxRequest &r = ports.boxes.requests[0];
    const std::string nachalo =
        "Симулятор пульта диспетчерской централизации \"Ирга\" участка\r"
        "Борчан - Каменноозерск-I Борчанского отделения Таёжной ЖД     \r\r"
        "v 0.8.2.2\r\r";
    EXPECT_EQ(r.text.substr(0, nachalo.size()), nachalo);
    EXPECT_GT(r.text.size(), nachalo.size()); // the credits follow
    EXPECT_EQ(r.caption, "   О программе");
    EXPECT_EQ(r.icon, platform::MbIcon::Information);
    EXPECT_EQ(r.buttons, platform::MbButtons::Ok);
    EXPECT_FALSE(r.system_modal);
    EXPECT_FALSE(r.has_owner);
    EXPECT_TRUE(Timer1_Vkl); // no error: the simulation is not paused
    Timer1_Vkl = false;
}

// A chart port that records the bands asked for.
class Zapis_Polos : public TChart_Port {
public:
    void Dobav_Polosu_Skorosti(int n) override { polosi.push_back(n); }
    std::vector<int> polosi;
};

TEST_F(Menu, EveryTrainPlacedAddsItsBandToTheSpeedCharts)
{
    Zapis_Polos port;
    // The port object lives on this test's stack, so it has to be uninstalled before the test
    // ends.
    install_chart_port(&port);
    Vipolnit_Zakaz(*Zakaz_po_Punktu("N12"));
    Formirovanie_Poezda(12, 1, 0, 0, 19, 1, 0, false, nullptr); // queued: no band
    Vipolnit_Zakaz(*Zakaz_po_Punktu("N21"));
    Sost_Sekz[15] = 1;
    Vipolnit_Zakaz(*Zakaz_po_Punktu("N13")); // refused: no band
    install_chart_port(nullptr);
    // N12 asks for band 1 and N21 for band 2: the queued train between them neither adds a band
    // nor uses up a number.
    EXPECT_EQ(port.polosi, (std::vector<int>{1, 2}));
}

TEST(SpeedBand, BandOfTheSecondTrain)
{
    const std::vector<TColor> palitra = {0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF};
    QImage kartina = platform::new_picture(1008, 250, palitra);
    // Index 3 is white, so a pixel the drawing has not touched can be told from the silver ground.
    kartina.fill(3);
    platform::Canvas c(&kartina);
    Ris_Polosu_Skorosti(c, 1008, 2);
    auto cvet = [&](int x, int y) { return platform::colour_at(kartina, x, y); };
    // The silver ground: rows 140..249 of the whole width.
    EXPECT_EQ(cvet(0, 139), 0xFFFFFFu);
    EXPECT_EQ(cvet(0, 140), 0xC0C0C0u);
    EXPECT_EQ(cvet(1007, 249), 0xC0C0C0u);
    EXPECT_EQ(cvet(1007, 145), 0xC0C0C0u);
    // Speed 0 at y 230, a line every 10 km/h up to y 150, from x 30 to 990.
    for (int y = 150; y <= 230; y += 10) {
        // One pixel stands for 1 km/h, so y 150 is 80 km/h. The points at 30 and 990 pin both ends
        // of each line, and 992 must be ground again.
        EXPECT_EQ(cvet(500, y), 0x808080u) << y;
        EXPECT_EQ(cvet(30, y), 0x808080u) << y;
        EXPECT_EQ(cvet(990, y), 0x808080u) << y;
        EXPECT_EQ(cvet(992, y), 0xC0C0C0u) << y;
    }
    EXPECT_EQ(cvet(500, 235), 0xC0C0C0u);
    EXPECT_EQ(cvet(500, 145), 0xC0C0C0u);
    // A line every minute from y 150 to 229.
    for (int x = 30; x <= 990; x += 60) {
        // Row 155 lies between two speed lines, so only a minute line can colour it. At 60 pixels
        // a minute, 30 to 990 covers 16 minutes.
        EXPECT_EQ(cvet(x, 155), 0x808080u) << x;
        EXPECT_EQ(cvet(x, 229), 0x808080u) << x;
        EXPECT_EQ(cvet(x, 145), 0xC0C0C0u) << x;
    }
    EXPECT_EQ(cvet(61, 155), 0xC0C0C0u);
    // The labels stand left of the lines, in black.
    bool chernij = false;
    // The columns end at 28, before the grid begins at 30; some black pixel is enough, no
    // particular digits are checked.
    for (int y = 140; y < 230; ++y)
        for (int x = 9; x < 29; ++x)
            chernij = chernij || cvet(x, y) == 0x000000u;
    EXPECT_TRUE(chernij);
}

} // namespace
