// Section indication, switch display, the switch-position display, blinking
// and the owners of lamps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/bloki.h"
#include "console/lamps.h"
#include "core/direction.h"
#include "tests/support/maket.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"

namespace {

using maket::Maket;

// Lamps: section 5 has lamp 10 of its own (blinking entry 0); track 7 a row
// of five lamps 20..24, track 8 a row of one lamp 25, track 9 a row of none;
// line section 0 has block sections 10..12 with lamps 34..36 and arrows
// 30/31 (direction 0) and 32/33 (direction 1); switch section 15 of group 1
// at station 1 has common lamp 41 (blinking entry 1), plus 42, minus 43;
// switch section 16 of group 2 at station 1 common 44; switch section 17 at
// station 2 common 45.
Maket Maket_Sekzij()
{
    Maket m = maket::Maket_Pulta();
    m.sekz_lamp = {{5, 10}, {6, 11}, {5, 12}};
    m.puti = {{7, 20, 5, 1, 1, 1, 0}, {8, 25, 1, 1, 2, 1, 0}, {9, 26, 0, 1, 3, 1, 0}, {7, 60, 2, 1, 4, 1, 0}};
    m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 30, 32, 34, 36, 10}};
    m.mig_lamp = {10, 41};
    TRec_Data_Str s1;
    s1.sekz = 15;
    s1.gruppa = 1;
    s1.stanz = 1;
    s1.lamp_obsch = {41};
    s1.lamp_plus = {42};
    s1.lamp_minus = {43};
    TRec_Data_Str s2;
    s2.sekz = 16;
    s2.gruppa = 2;
    s2.stanz = 1;
    s2.lamp_obsch = {44};
    TRec_Data_Str s3;
    s3.sekz = 17;
    s3.gruppa = 2;
    s3.stanz = 2;
    s3.lamp_obsch = {45};
    m.strelki = {s1, s2, s3};
    return m;
}

std::vector<int> Ryad(int perv, int kol)
{
    std::vector<int> r;
    for (int i = 0; i < kol; ++i)
        r.push_back(Sost_Lamp[size_t(perv + i)]);
    return r;
}

class SekziiTest : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Maket_Sekzij().Zagruzit();
        Timer1_Vkl = true; // the simulation runs
    }
    platform::ScriptedPorts &porti = ports;
};

TEST_F(SekziiTest, TrackRowShowsTheTrainByItsDirection)
{
    struct {
        int state;
        std::vector<int> row5, row1;
    } sluchai[] = {
        {1, {0, 1, 1, 1, 1}, {1}}, {2, {1, 1, 1, 1, 0}, {1}}, {3, {1, 1, 1, 1, 1}, {1}},
        {4, {2, 2, 2, 2, 2}, {2}}, {0, {0, 0, 0, 0, 0}, {0}},
    };
    for (const auto &s : sluchai) {
        SCOPED_TRACE(s.state);
        Sost_Sekz[7] = Sost_Sekz[8] = 0;
        Ustan_Sekz(7, s.state);
        Ustan_Sekz(8, s.state);
        EXPECT_EQ(Ryad(20, 5), s.row5);
        EXPECT_EQ(Ryad(25, 1), s.row1);
        EXPECT_EQ(Sost_Sekz[7], s.state);
    }
    // Only the first record of a section shows it; a row of no lamps shows nothing.
    EXPECT_EQ(Ryad(60, 2), (std::vector<int>{0, 0}));
    Ustan_Sekz(9, 3);
    EXPECT_EQ(Sost_Sekz[9], 3);
    EXPECT_EQ(Sost_Lamp[26], 0);
}

TEST_F(SekziiTest, SectionLampOfItsFirstPair)
{
    Ustan_Sekz(6, 4);
    EXPECT_EQ(Sost_Lamp[11], 2);
    Ustan_Sekz(5, 3);
    EXPECT_EQ(Sost_Lamp[10], 1);
    EXPECT_EQ(Sost_Lamp[12], 0);
}

// The first record of each section in the blocks, walked here: what the
// lookups must give for every section number.
void Proverit_Pervie_Zapisi(const char *maket)
{
    for (int s = -2; s < 80; ++s) {
        int lamp = -1;
        for (TZapis z : TZapisi_Bloka(Blok_Data::Sekz))
            if (z[Data_Sekz::sekz] == s) {
                lamp = z[Data_Sekz::lamp];
                break;
            }
        long put = -1;
        for (TZapis z : TZapisi_Bloka(Blok_Data::Put))
            if (z[Data_Put::sekz] == s) {
                put = z.nach;
                break;
            }
        EXPECT_EQ(bloki::Lamp_Sekz(s), lamp) << maket << ", section " << s;
        EXPECT_EQ(bloki::Put_Sekz(s), put) << maket << ", section " << s;
    }
}

TEST_F(SekziiTest, SectionLampAndTrackRecordAreTheFirstOfTheLayoutLoadedNow)
{
    Proverit_Pervie_Zapisi("the fixture");
    EXPECT_EQ(bloki::Lamp_Sekz(5), 10);
    EXPECT_EQ(bloki::Lamp_Sekz(7), -1);
    EXPECT_NE(bloki::Put_Sekz(7), -1);
    // Another layout: section 5's first pair and section 7's first track
    // record gone, a section of its own for lamp 13.
    Maket m = Maket_Sekzij();
    m.sekz_lamp = {{6, 11}, {5, 12}, {40, 13}};
    m.puti = {{8, 25, 1, 1, 2, 1, 0}, {9, 26, 0, 1, 3, 1, 0}, {7, 60, 2, 1, 4, 1, 0}};
    m.Zagruzit();
    Proverit_Pervie_Zapisi("the changed fixture");
    EXPECT_EQ(bloki::Lamp_Sekz(5), 12);
    EXPECT_EQ(bloki::Lamp_Sekz(40), 13);
    Ustan_Sekz(7, 4);
    EXPECT_EQ(Ryad(60, 2), (std::vector<int>{2, 2}));
    EXPECT_EQ(Ryad(20, 5), (std::vector<int>{0, 0, 0, 0, 0}));
    Maket_Sekzij().Zagruzit();
    Proverit_Pervie_Zapisi("the fixture again");
    EXPECT_EQ(bloki::Lamp_Sekz(40), -1);
    // The words put in place of the layout's, with no reset between: the
    // lookups follow them too.
    std::vector<uint16_t> drugie = Mas_Data;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Sekz))
        if (z[Data_Sekz::sekz] == 5) {
            drugie[size_t(z.nach + Data_Sekz::lamp)] = 14;
            break;
        }
    Mas_Data = std::move(drugie);
    Proverit_Pervie_Zapisi("the words replaced");
    EXPECT_EQ(bloki::Lamp_Sekz(5), 14);
}

TEST_F(SekziiTest, RepeatedOccupationIsReportedAndStoredAllTheSame)
{
    Maket m = Maket_Sekzij();
    m.puti.push_back({185, 70, 1, 1, 5, 1, 0});
    m.Zagruzit();
    Timer1_Vkl = true;
    Ustan_Sekz(185, 2);
    EXPECT_TRUE(porti.boxes.requests.empty());
    Ustan_Sekz(185, 1);
    ASSERT_EQ(porti.boxes.requests.size(), 1u);
    const auto &r = porti.boxes.requests[0];
    EXPECT_EQ(r.text, "Повторное замыкание секции №00B9h");
    EXPECT_EQ(r.caption, "Ошибка");
    EXPECT_EQ(r.icon, platform::MbIcon::Error);
    EXPECT_TRUE(r.system_modal);
    EXPECT_FALSE(r.has_owner);
    EXPECT_FALSE(Timer1_Vkl); // paused before the box
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    EXPECT_EQ(Sost_Sekz[185], 1);
    // Shunting or locking on an occupied section says nothing.
    Ustan_Sekz(185, 3);
    Ustan_Sekz(185, 4);
    EXPECT_EQ(porti.boxes.requests.size(), 1u);
    EXPECT_EQ(Sost_Sekz[185], 4);
}

TEST_F(SekziiTest, SectionNumberOutsideTheTableIsIgnored)
{
    const auto pered_l = Sost_Lamp;
    for (int s : {0, -1, 200, 201, 70000}) {
        Ustan_Sekz(s, 1);
        Ustan_Sekz(s, 5);
    }
    EXPECT_EQ(Sost_Sekz.size(), 200u);
    EXPECT_EQ(Sost_Sekz, std::vector<uint8_t>(200, 0));
    EXPECT_EQ(Sost_Lamp, pered_l);
    EXPECT_TRUE(porti.boxes.requests.empty());
}

TEST_F(SekziiTest, BlockSectionsLightTheirLampAndTheArrowsOfTheCurrentDirection)
{
    Ustan_Sekz(11, 1);
    EXPECT_EQ(Sost_Lamp[35], 1);
    EXPECT_EQ(Ryad(30, 4), (std::vector<int>{1, 1, 0, 0}));
    Ustan_Sekz(12, 2);
    EXPECT_EQ(Sost_Lamp[36], 1);
    // Freeing one leaves the arrows red while another block is occupied.
    Ustan_Sekz(11, 0);
    EXPECT_EQ(Sost_Lamp[35], 0);
    EXPECT_EQ(Ryad(30, 2), (std::vector<int>{1, 1}));
    Ustan_Sekz(12, 0);
    EXPECT_EQ(Ryad(30, 2), (std::vector<int>{0, 0}));
    // A locked block section: its lamp pale, the arrows dark.
    Buf_Pereg.Items(0)->napr = 1;
    Ris_Lamp(32, 1);
    Ustan_Sekz(10, 4);
    EXPECT_EQ(Sost_Lamp[34], 2);
    EXPECT_EQ(Ryad(30, 4), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SekziiTest, LineSectionTests)
{
    TRec_Buf_Dvij *pass = Buf_Dvij.Add();
    pass->vid_dvij = 2;
    pass->sekz_gol = 11;
    TRec_Buf_Dvij *gruz = Buf_Dvij.Add();
    gruz->vid_dvij = 1;
    gruz->sekz_gol = 12;
    struct {
        std::vector<int> sost; // sections 10, 11, 12
        bool m0, m1, m2, m3;
    } sluchai[] = {
        {{0, 0, 0}, true, true, true, true},
        {{4, 0, 0}, true, false, true, true},
        {{0, 2, 0}, false, false, false, true},  // a passenger head in state 2
        {{0, 1, 0}, false, false, true, false},  // in state 1
        {{0, 0, 2}, false, false, true, true},   // a freight head
        {{2, 0, 0}, false, false, true, true},   // no head at all
        {{0, 0, 3}, false, false, true, true},
    };
    for (const auto &s : sluchai) {
        for (int i = 0; i < 3; ++i)
            Sost_Sekz[size_t(10 + i)] = uint8_t(s.sost[size_t(i)]);
        SCOPED_TRACE(testing::PrintToString(s.sost));
        EXPECT_EQ(Peregon_Svoboden(0, 0), s.m0);
        EXPECT_EQ(Peregon_Svoboden(0, 1), s.m1);
        EXPECT_EQ(Peregon_Svoboden(0, 2), s.m2);
        EXPECT_EQ(Peregon_Svoboden(0, 3), s.m3);
        EXPECT_TRUE(Peregon_Svoboden(0, 4));
    }
    // A line section without block sections is free.
    Maket m = Maket_Sekzij();
    m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 30, 32, 34, 33, 10}};
    m.Zagruzit();
    Sost_Sekz[10] = 1;
    EXPECT_TRUE(Peregon_Svoboden(0, 0));
}

TEST_F(SekziiTest, SwitchShowsItsCommonAndCurrentBranchLamps)
{
    Ustan_Sekz(15, 4);
    EXPECT_EQ(Ryad(41, 3), (std::vector<int>{2, 2, 0}));
    Buf_Str.Items(1)->polojenie = 1;
    Ustan_Sekz(15, 1);
    // The plus lamps keep what they showed; minus and common are redrawn.
    EXPECT_EQ(Ryad(41, 3), (std::vector<int>{1, 2, 1}));
    Ustan_Sekz(15, 6);
    EXPECT_EQ(Ryad(41, 3), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Sost_Sekz[15], 1); // 5 and 6 are never stored
}

TEST_F(SekziiTest, SwitchPositionDisplayOfTheSelectedStation)
{
    Kontrol_Strelok(2, 1);
    EXPECT_EQ(Rejim_KS, 0); // nothing without a selected station
    EXPECT_EQ(Sost_Lamp[41], 0);

    Vibr_Stanz = 1;
    Sost_Sekz[16] = 1;
    Ris_Lamp(44, 1);
    Kontrol_Strelok(2, 1);
    EXPECT_EQ(Rejim_KS, 1);
    EXPECT_EQ(Ryad(41, 2), (std::vector<int>{2, 2}));
    EXPECT_EQ(Sost_Lamp[44], 1); // occupied: untouched
    EXPECT_EQ(Sost_Lamp[45], 0); // another station's switch
    EXPECT_EQ(Ryad(30, 4), (std::vector<int>{2, 2, 0, 0}));

    // While shown, a change on the line section keeps the display.
    Ustan_Sekz(11, 1);
    Ustan_Sekz(11, 0);
    EXPECT_EQ(Ryad(30, 2), (std::vector<int>{2, 2}));

    Kontrol_Strelok(0, 1);
    EXPECT_EQ(Rejim_KS, 0);
    EXPECT_EQ(Ryad(41, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(Sost_Lamp[44], 1);
    EXPECT_EQ(Ryad(30, 2), (std::vector<int>{0, 0}));

    // Flag 0 leaves the mode alone.
    Kontrol_Strelok(2, 0);
    EXPECT_EQ(Rejim_KS, 0);
}

TEST_F(SekziiTest, BlinkingLampRemembersItsColourAndShowsItWhenBlinkingStops)
{
    Migan_Lamp(0, 1);
    EXPECT_EQ(Sost_Migan[0], 0x01);
    Faza_Migan(1);
    EXPECT_EQ(Migan_Vkl, 1);
    EXPECT_EQ(Sost_Lamp[10], 2);
    // Green set during the pale phase: stays pale, remembered.
    Lamp_s_Migan(10, 3);
    EXPECT_EQ(Sost_Lamp[10], 2);
    EXPECT_EQ(Sost_Migan[0], 0x31);
    Faza_Migan(0);
    EXPECT_EQ(Sost_Lamp[10], 0); // dark, not green
    // Red during the dark phase shows at once.
    Ustan_Sekz(5, 1);
    EXPECT_EQ(Sost_Lamp[10], 1);
    EXPECT_EQ(Sost_Migan[0], 0x11);
    Faza_Migan(1);
    Faza_Migan(0);
    EXPECT_EQ(Sost_Lamp[10], 1);
    Lamp_s_Migan(10, 3);
    Migan_Lamp(0, 0);
    EXPECT_EQ(Sost_Lamp[10], 3);
    EXPECT_EQ(Sost_Migan[0], 0);
    // Not blinking: the filter paints directly.
    Lamp_s_Migan(10, 1);
    EXPECT_EQ(Sost_Lamp[10], 1);
}

TEST_F(SekziiTest, StartingTheBlinkOfABlinkingEntryKeepsItsRememberedColour)
{
    Ris_Lamp(41, 1);
    Migan_Lamp(1, 1);
    EXPECT_EQ(Sost_Migan[1], 0x11);
    Faza_Migan(1);
    EXPECT_EQ(Sost_Lamp[41], 2);
    Migan_Lamp(1, 1); // a second route over the same lamp
    EXPECT_EQ(Sost_Migan[1], 0x11);
    EXPECT_EQ(Sost_Lamp[41], 2);
    Faza_Migan(0);
    EXPECT_EQ(Sost_Lamp[41], 1);
    Migan_Lamp(1, 1);
    EXPECT_EQ(Sost_Lamp[41], 1);
    Migan_Lamp(1, 0);
    EXPECT_EQ(Sost_Lamp[41], 1);
}

TEST_F(SekziiTest, StoppingAnEntryThatDoesNotBlinkDarkensItsLamp)
{
    Ris_Lamp(10, 3);
    Migan_Lamp(0, 0);
    EXPECT_EQ(Sost_Lamp[10], 0);
    // Entries outside the block are ignored.
    Migan_Lamp(2, 1);
    Migan_Lamp(-1, 0);
    EXPECT_EQ(Sost_Migan.size(), 2u);
}

// Each blink phase draws exactly the entries whose state has the low nibble
// 1, wherever they stand among the others, and none past Kol_Mig_Lamp.
TEST_F(SekziiTest, BlinkPhaseDrawsEveryBlinkingEntryAndNoOther)
{
    Maket m = Maket_Sekzij();
    m.mig_lamp.clear();
    for (int e = 0; e < 21; ++e)
        m.mig_lamp.push_back(50 + e);
    m.Zagruzit();
    const uint8_t sostoyaniya[21] = {0x01, 0x00, 0x10, 0x12, 0x21, 0xF1, 0x0F, 0x11, // entries 0..7
                                     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // 8..15: none blinks
                                     0x00, 0x02, 0x03, 0x13, 0x11};                   // 16..20
    ASSERT_EQ(Sost_Migan.size(), 21u);
    for (int e = 0; e < 21; ++e) {
        Sost_Migan[size_t(e)] = sostoyaniya[e];
        Ris_Lamp(50 + e, 3); // green marks a lamp the phase must not draw
    }
    Kol_Mig_Lamp = 20; // entry 20 lies past the counted entries
    auto migaet = [&](int e) { return e < 20 && (sostoyaniya[e] & 0x0F) == 1; };
    Faza_Migan(1);
    for (int e = 0; e < 21; ++e)
        EXPECT_EQ(Sost_Lamp[size_t(50 + e)], migaet(e) ? 2 : 3) << e;
    Faza_Migan(0);
    for (int e = 0; e < 21; ++e) {
        const int svoj = (sostoyaniya[e] >> 4) == 1 ? 1 : 0; // red shows red, any other colour dark
        EXPECT_EQ(Sost_Lamp[size_t(50 + e)], migaet(e) ? svoj : 3) << e;
    }
    EXPECT_EQ(Migan_Vkl, 0);
}

// The line sections the layout lists are counted again after each load: a
// line section past them is free whatever stands there.
TEST_F(SekziiTest, LineSectionsCountedAfterEachLoad)
{
    EXPECT_EQ(Kol_Zapisej_Peregonov(), 1);
    Sost_Sekz[20] = 1;
    EXPECT_TRUE(Peregon_Svoboden(1, 0));
    Maket m = Maket_Sekzij();
    m.peregoni.push_back({1, 2, 0, 0, 0, 0, 1, 60, 62, 64, 66, 20});
    m.peregoni.push_back({1, 2, 0, 0, 0, 0, 1, 70, 72, 74, 74, 30});
    m.Zagruzit();
    EXPECT_EQ(Kol_Zapisej_Peregonov(), 3);
    EXPECT_EQ(Kol_Zapisej_Peregonov(), bloki::Kol_Peregonov());
    Sost_Sekz[20] = 1;
    EXPECT_FALSE(Peregon_Svoboden(1, 0));
    EXPECT_TRUE(Peregon_Svoboden(3, 0));
    Maket_Sekzij().Zagruzit();
    EXPECT_EQ(Kol_Zapisej_Peregonov(), 1);
    Sost_Sekz[20] = 1;
    EXPECT_TRUE(Peregon_Svoboden(1, 0));
}

TEST_F(SekziiTest, OwnerOfALamp)
{
    struct {
        int lamp, section, group, branch;
    } sluchai[] = {
        {10, 5, 0, 255}, {12, 5, 0, 255}, {41, 15, 1, 0}, {42, 15, 1, 1}, {43, 15, 1, 2},
        {45, 17, 2, 0},  {22, 7, 0, 255}, {24, 7, 0, 255}, {25, 8, 0, 255}, {35, 11, 0, 255},
        {36, 12, 0, 255}, {30, 0, 0, 255}, {99, 0, 0, 255},
    };
    for (const auto &s : sluchai) {
        int sekz = -1, gr = -1, vetv = -1;
        Vladelez_Lamp(s.lamp, sekz, gr, vetv);
        EXPECT_EQ(sekz, s.section) << s.lamp;
        EXPECT_EQ(gr, s.group) << s.lamp;
        EXPECT_EQ(vetv, s.branch) << s.lamp;
    }
}

// The switch-position display shows the arrows of the line sections next to
// the selected station: p lies between stations p + 1 and p + 2, and the
// junction, station 7, also has the branch, line section 11.
TEST_F(SekziiTest, SwitchPositionDisplayShowsTheArrowsOfTheStationsLineSections)
{
    Maket m;
    m.kol_stanz = 13;
    m.kol_sekz = 120;
    // Line section p: arrows of direction 0 at lamps 4p + 4, 4p + 5, one
    // block section 100 + p with lamp 60 + p.
    auto strelka = [](int p) { return size_t(4 * p + 4); };
    for (int p = 0; p <= 11; ++p)
        m.peregoni.push_back({p + 1, p + 2, 0, 0, 0, 0, 1, 4 * p + 4, 4 * p + 6, 60 + p, 60 + p, 100 + p});
    m.Zagruzit();
    const std::vector<int> ozhidaetsya[] = {
        {}, {0}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6, 11}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10}, {},
    };
    for (int k = 1; k <= 13; ++k) {
        Vibr_Stanz = k;
        Kontrol_Strelok(2, 0);
        std::vector<int> pokazani;
        for (int p = 0; p <= 11; ++p)
            if (Sost_Lamp[strelka(p)] == 2 && Sost_Lamp[strelka(p) + 1] == 2)
                pokazani.push_back(p);
        EXPECT_EQ(pokazani, ozhidaetsya[k]) << "station " << k;
        Kontrol_Strelok(0, 0);
        for (int p = 0; p <= 11; ++p)
            EXPECT_EQ(Sost_Lamp[strelka(p)], 0) << "station " << k << ", line section " << p;
    }
}

} // namespace
