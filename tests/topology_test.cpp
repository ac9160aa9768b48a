#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/layout_blocks.h"
#include "core/model.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "tests/support/maket.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"

using maket::Maket;
using maket::Pryamaya;
using maket::Sl;

namespace {

class Topology : public Engine_Test {
protected:

    std::string Posl_Box() const
    {
        return ports.boxes.requests.empty() ? std::string() : ports.boxes.requests.back().text;
    }
};

// Sections 1 - 2 - 3 straight; 2 leaves in direction 1 through switch
// group 1 to 3 (normal) or 4 (reversed), with a side length of 800 m;
// 5 is a dead end; 6 leaves in direction 0 through virtual group 103 into
// station 2, whose tracks are 7 (track 1) and 8 (track 2); 9 is listed only
// as a tip 4 record.
Maket Prostoj()
{
    Maket m;
    m.bez_komand = true;
    m.sekz[1] = Pryamaya(2, 0);
    m.sekz[2] = Sl{1, 3, 4, 0, 1, 0, 1000, 800, 0, 0, 80, 60, 40};
    m.sekz[3] = Pryamaya(0, 2);
    m.sekz[4] = Pryamaya(0, 2);
    m.sekz[5] = Pryamaya(0, 0);
    m.sekz[6] = Sl{0, 0, 0, 103, 7, 0, 500, 0, 0, 0, 80, 60, 25};
    m.sekz[7] = Pryamaya(6, 0);
    m.sekz[8] = Pryamaya(6, 0);
    m.sekz[9] = Pryamaya(0, 0);
    m.puti = {{7, 0, 0, 2, 1, 3, 0}, {8, 0, 0, 2, 2, 3, 0}, {9, 0, 0, 2, 104, 4, 0}};
    return m;
}

TEST_F(Topology, NextSectionFollowsGroupsAndDeadEnds)
{
    Prostoj().Zagruzit();
    EXPECT_EQ(Sled_Sekz(1, 1), 2);
    EXPECT_EQ(Sled_Sekz(1, 0), 0);
    EXPECT_EQ(Sled_Sekz(2, 1), 3);
    EXPECT_EQ(Dlina_Sekz(2), 10000);
    Buf_Str.Items(1)->polojenie = 1;
    EXPECT_EQ(Sled_Sekz(2, 1), 4);
    EXPECT_EQ(Dlina_Sekz(2), 8000);
    EXPECT_EQ(Sled_Sekz(5, 1), 0);
    EXPECT_EQ(Sled_Sekz(0, 1), 0);
    EXPECT_EQ(Sled_Sekz(500, 1), 0);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(Topology, NextSectionsFollowEachLoad)
{
    Maket m = Prostoj();
    m.Zagruzit();
    EXPECT_EQ(Sled_Sekz(1, 1), 2);
    EXPECT_EQ(Sled_Sekz(2, 1), 3);
    EXPECT_EQ(Sled_Sekz(3, 0), 2);

    EXPECT_EQ(Dlina_Sekz(2), 10000);
    EXPECT_EQ(Dlina_Sekz(3), 10000);

    // Another layout of the same size: 1 leads to 5, 2 has no switch, 3
    // leaves through group 1 with a side length.
    Reset_Model();
    m.sekz[1] = Pryamaya(5, 0);
    m.sekz[2] = Pryamaya(4, 1, 700);
    m.sekz[3] = Sl{0, 0, 0, 1, 1, 5, 1000, 800, 0, 0, 80, 60, 40};
    m.Zagruzit();
    EXPECT_EQ(Sled_Sekz(1, 1), 5);
    Buf_Str.Items(1)->polojenie = 1;
    EXPECT_EQ(Sled_Sekz(2, 1), 4);
    EXPECT_EQ(Sled_Sekz(3, 0), 5);
    EXPECT_EQ(Dlina_Sekz(2), 7000);
    EXPECT_EQ(Dlina_Sekz(3), 8000);
    Buf_Str.Items(1)->polojenie = 0;
    EXPECT_EQ(Sled_Sekz(3, 0), 1);
    EXPECT_EQ(Sled_Sekz(3, 1), 0);
    EXPECT_EQ(Dlina_Sekz(3), 10000);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(Topology, VirtualGroupLeadsToTheChosenTrack)
{
    Prostoj().Zagruzit();
    Virt_Gruppi[3] = 2;
    EXPECT_EQ(Sled_Sekz(6, 0), 8);
    Virt_Gruppi[3] = 1;
    EXPECT_EQ(Sled_Sekz(6, 0), 7);
    EXPECT_TRUE(ports.boxes.requests.empty());

    Virt_Gruppi[3] = 0;
    EXPECT_EQ(Sled_Sekz_Tiho(6, 0), 0);
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_EQ(Sled_Sekz(6, 0), 0);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Неверное положение группы стрелкок №3");
    EXPECT_EQ(ports.boxes.requests[0].caption, "Программная ошибка!");
    EXPECT_TRUE(ports.boxes.requests[0].system_modal);
    EXPECT_EQ(ports.boxes.requests[0].icon, platform::MbIcon::Error);
}

TEST_F(Topology, ConstructorReadsVirtualGroupsAsTrackOne)
{
    Prostoj().Zagruzit();
    struct : UiPort {
        bool constructor_shown() override { return true; }
    } konstruktor;
    install_ui_port(&konstruktor);
    const int s = Sled_Sekz(6, 0);
    install_ui_port(nullptr);
    EXPECT_EQ(s, 7);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(Topology, LengthErrorsNameTheSection)
{
    Maket m;
    m.bez_komand = true;
    m.sekz[185] = Sl{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 60, 60, 40};
    m.sekz[186] = Sl{0, 0, 0, 105, 1, 0, 100, 50, 0, 0, 60, 60, 40};
    m.Zagruzit();
    EXPECT_EQ(Dlina_Sekz(0), 0);
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_EQ(Dlina_Sekz(185), 0);
    EXPECT_EQ(Posl_Box(), "В data.dat у секции 00B9H длина равна нулю");
    EXPECT_EQ(ports.boxes.requests.back().caption, "Ошибка!");
    EXPECT_EQ(Dlina_Sekz(186), 0);
    EXPECT_EQ(Posl_Box(), "В data.dat у секции 00BAH есть длина набок, но не указана стрелка");
}

TEST_F(Topology, StationAndTrackOfASection)
{
    Prostoj().Zagruzit();
    EXPECT_EQ(Put_Sekz(8, 1), 2);
    EXPECT_EQ(Put_Sekz(8, 0), 2);
    EXPECT_EQ(Put_Sekz(7, 5), 1);
    // Listed only as tip 4, or not at all.
    EXPECT_EQ(Put_Sekz(9, 1), 0);
    EXPECT_EQ(Put_Sekz(9, 0), 0);
    EXPECT_EQ(Put_Sekz(3, 1), 0);
    // The track lookup takes every tip.
    EXPECT_EQ(Vspom2(2, 104), 9);
    EXPECT_EQ(Vspom2(2, 2), 8);
    EXPECT_EQ(Vspom2(1, 2), 0);
}

TEST_F(Topology, TableLookupsTakeTheFirstRecordInFileOrderAndFollowEachLoad)
{
    // Section 8 is listed as tip 4 first, then as track 2 and track 3 of
    // station 2; track 1 of station 2 names section 7, then section 9.
    Maket m = Prostoj();
    m.puti = {{8, 0, 0, 1, 5, 4, 0}, {7, 0, 0, 2, 1, 3, 0}, {8, 0, 0, 2, 2, 3, 0},
              {8, 0, 0, 2, 3, 3, 0}, {9, 0, 0, 2, 1, 3, 0}};
    m.zakr_sv = {{30, 7}, {31, 8}, {30, 9}};
    m.Zagruzit();
    auto zakr_sv = [] {
        std::vector<std::pair<int, int>> r;
        for (const TZakr_Sv &z : Zakritie_Svetoforov())
            r.emplace_back(z.lamp, z.sekz);
        return r;
    };
    EXPECT_EQ(zakr_sv(), (std::vector<std::pair<int, int>>{{30, 7}, {31, 8}, {30, 9}}));
    EXPECT_EQ(Put_Sekz(8, 1), 2);
    EXPECT_EQ(Put_Sekz(8, 0), 2);
    EXPECT_EQ(Put_Sekz(9, 0), 1);
    EXPECT_EQ(Vspom2(1, 5), 8);
    EXPECT_EQ(Vspom2(2, 1), 7);
    EXPECT_EQ(Vspom2(2, 3), 8);
    EXPECT_EQ(Put_Sekz(-1, 1), 0);
    EXPECT_EQ(Put_Sekz(70000, 1), 0);
    EXPECT_EQ(Vspom2(2, 1 + 0x10000), 0);

    // Another layout of the same size in place of it: the answers are its own.
    Reset_Model();
    m.puti = {{7, 0, 0, 1, 4, 3, 0}, {8, 0, 0, 2, 6, 3, 0}, {8, 0, 0, 1, 5, 4, 0},
              {9, 0, 0, 2, 2, 3, 0}, {7, 0, 0, 2, 1, 3, 0}};
    m.zakr_sv = {{32, 9}, {33, 7}, {34, 8}};
    m.Zagruzit();
    EXPECT_EQ(zakr_sv(), (std::vector<std::pair<int, int>>{{32, 9}, {33, 7}, {34, 8}}));
    EXPECT_EQ(Put_Sekz(7, 1), 1);
    EXPECT_EQ(Put_Sekz(7, 0), 4);
    EXPECT_EQ(Put_Sekz(8, 0), 6);
    EXPECT_EQ(Put_Sekz(9, 0), 2);
    EXPECT_EQ(Vspom2(2, 1), 7);
    EXPECT_EQ(Vspom2(2, 3), 0);
    EXPECT_EQ(Vspom2(1, 5), 8);
}

TEST_F(Topology, SpeedLimits)
{
    struct Sluchaj {
        int kmh;
        int dms;
    };
    for (Sluchaj c : {Sluchaj{80, 222}, {60, 167}, {55, 153}, {40, 111}, {25, 69}, {20, 56}, {5, 14}, {91, 253}})
        EXPECT_EQ(Km_ch_v_dm_s(c.kmh), c.dms) << c.kmh;

    Maket m = Prostoj();
    m.sekz[10] = Sl{0, 0, 0, 2, 1, 1, 100, 0, 0, 0, 80, 60, 25}; // real group in direction 0 only
    m.Zagruzit();
    // No group: passenger 80, freight and shunting 60.
    EXPECT_EQ(Ogr_Skorosti(1, 2), 167);
    EXPECT_EQ(Ogr_Skorosti(1, 1), 167);
    EXPECT_EQ(Ogr_Skorosti(2, 2), 222);
    EXPECT_EQ(Ogr_Skorosti(2, 4), 222);
    EXPECT_EQ(Ogr_Skorosti(2, 1), 167);
    EXPECT_EQ(Ogr_Skorosti(2, 3), 167);
    Buf_Str.Items(1)->polojenie = 1;
    EXPECT_EQ(Ogr_Skorosti(2, 2), 111);
    EXPECT_EQ(Ogr_Skorosti(10, 2), 222);
    Buf_Str.Items(2)->polojenie = 1;
    EXPECT_EQ(Ogr_Skorosti(10, 2), 69);
    // A virtual group is straight when the chosen track is the plus word's.
    Virt_Gruppi[3] = 1;
    EXPECT_EQ(Ogr_Skorosti(6, 2), 222);
    Virt_Gruppi[3] = 2;
    EXPECT_EQ(Ogr_Skorosti(6, 2), 69);
}

// The limit by the rule, read from the section's own words.
int Ogr_po_Pravilu(int s, int vid)
{
    using namespace Data_Sl_Sekz;
    const int pryamo = Slovo_Sl_Sekz(s, (vid == 1 || vid == 3) ? skor_gruz : skor_pass);
    const int g_nch = Slovo_Sl_Sekz(s, gruppa_nch);
    const int g_ch = Slovo_Sl_Sekz(s, gruppa_ch);
    auto realnaya = [](int g) { return g >= 1 && g <= 99; };
    auto virtualnaya = [](int g) { return g >= 100 && g <= 199; };
    bool na_bok = false;
    if (g_nch != 0 || g_ch != 0) {
        if (g_nch < 100 && g_ch < 100) {
            const int g = g_nch != 0 ? g_nch : g_ch;
            na_bok = g < Buf_Str.Count() && Buf_Str.Items(g)->polojenie != 0;
        } else {
            na_bok = realnaya(g_nch) || (virtualnaya(g_nch) && Sled_Sekz(s, 1) != Slovo_Sl_Sekz(s, sled_plus_nch)) ||
                     realnaya(g_ch) || (virtualnaya(g_ch) && Sled_Sekz(s, 0) != Slovo_Sl_Sekz(s, sled_plus_ch));
        }
    }
    return Km_ch_v_dm_s(na_bok ? Slovo_Sl_Sekz(s, skor_bok) : pryamo);
}

// Over the whole sample line, every section's limit for every kind follows
// its switch groups as they are thrown and its virtual groups as they choose.
TEST_F(Topology, SpeedLimitsOfTheSampleLineFollowTheGroups)
{
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    int na_bok = 0;
    for (int poz = 0; poz < 4; ++poz) {
        // All normal, all reversed, and the two alternations.
        for (int g = 0; g < Buf_Str.Count(); ++g)
            Buf_Str.Items(g)->polojenie = uint8_t(poz < 2 ? poz : (g + poz) % 2);
        for (size_t v = 0; v < Virt_Gruppi.size(); ++v)
            Virt_Gruppi[v] = uint8_t(1 + (v + size_t(poz)) % 3);
        for (int s = 0; s <= Kol_Sekz; ++s)
            for (int vid = 1; vid <= 4; ++vid) {
                const int ogr = Ogr_Skorosti(s, vid);
                EXPECT_EQ(ogr, Ogr_po_Pravilu(s, vid)) << "section " << s << " kind " << vid << " positions " << poz;
                const int pryamo = Km_ch_v_dm_s(
                    Slovo_Sl_Sekz(s, (vid == 1 || vid == 3) ? Data_Sl_Sekz::skor_gruz : Data_Sl_Sekz::skor_pass));
                na_bok += ogr != pryamo;
            }
    }
    EXPECT_GT(na_bok, 0); // the positions did reach side limits
}

// Signal 50 stands at the odd end of 1; beyond it 2 leads through group 1
// to 3 or 4; section 4's record in direction 0 leads back to 2, 3's too.
TEST_F(Topology, SignalCountsAsOpenOnlyWhenGreenAndSetForThisTrack)
{
    Maket m;
    m.bez_komand = true;
    m.sekz[1] = Sl{0, 2, 0, 0, 0, 0, 1000, 0, 50, 0, 60, 60, 40};
    m.sekz[2] = Sl{0, 3, 0, 1, 1, 5, 1000, 0, 0, 0, 60, 60, 40};
    m.sekz[3] = Pryamaya(0, 2);
    m.sekz[5] = Sl{0, 2, 0, 0, 0, 0, 1000, 0, 0, 0, 60, 60, 40};
    m.Zagruzit();
    EXPECT_EQ(Svetofor_Sekz(1, 1), 50);
    EXPECT_EQ(Svetofor_Sekz(1, 0), 0);
    EXPECT_EQ(Svetofor_Sekz(1, 7), 0);
    EXPECT_FALSE(Svetofor_Otkrit(1, 1));
    Sost_Lamp[50] = 2;
    EXPECT_FALSE(Svetofor_Otkrit(1, 1));
    Sost_Lamp[50] = 3;
    EXPECT_TRUE(Svetofor_Otkrit(1, 1));
    // The switch beyond the signal set for the other track.
    Buf_Str.Items(1)->polojenie = 1;
    EXPECT_FALSE(Svetofor_Otkrit(1, 1));
}

// The junction's tracks 185..192 (8, 6, 4, 2, I, 3, 5, 7) lead in direction
// 0 to 194 or 195 by the two virtual groups, on the built-in line only.
TEST_F(Topology, JunctionTracksOnTheBuiltInLine)
{
    struct Sluchaj {
        int vg1, vg2, kod, sled;
    };
    const Sluchaj sluchai[] = {
        {0, 0, 1, 195}, {0, 3, 1, 195}, {2, 0, 1, 194}, {5, 5, 1, 195},
        {5, 3, 1, 194}, {3, 5, 1, 195}, {2, 3, 1, 180}, {0, 0, 0, 180},
        {5, 0, 0, 180},
    };
    for (const Sluchaj &c : sluchai) {
        Maket m;
        m.bez_komand = true;
        m.kod_linii = c.kod;
        for (int s = 185; s <= 192; ++s)
            m.sekz[s] = Pryamaya(0, 180);
        m.sekz[195] = Pryamaya(0, 0);
        m.Zagruzit();
        Virt_Gruppi[1] = static_cast<uint8_t>(c.vg1);
        Virt_Gruppi[2] = static_cast<uint8_t>(c.vg2);
        EXPECT_EQ(Sled_Sekz(191, 0), c.sled) << c.vg1 << " " << c.vg2 << " " << c.kod;
        EXPECT_EQ(Sled_Sekz(191, 1), 0);
    }
    // Each of the eight tracks goes to the side whose chosen track it is.
    Maket m;
    m.bez_komand = true;
    m.kod_linii = 1;
    for (int s = 185; s <= 192; ++s)
        m.sekz[s] = Pryamaya(0, 180);
    m.Zagruzit();
    const int puti[8] = {8, 6, 4, 2, 1, 3, 5, 7};
    for (int s = 185; s <= 192; ++s) {
        const uint8_t put = static_cast<uint8_t>(puti[s - 185]);
        Virt_Gruppi[1] = put;
        Virt_Gruppi[2] = 9;
        EXPECT_EQ(Sled_Sekz(s, 0), 194) << s;
        Virt_Gruppi[1] = 9;
        Virt_Gruppi[2] = put;
        EXPECT_EQ(Sled_Sekz(s, 0), 195) << s;
    }
}

TEST_F(Topology, EndStationThroatOnTheBuiltInLine)
{
    struct Sluchaj {
        int sekz, vg6, vg7, sled;
    };
    const Sluchaj sluchai[] = {
        {310, 0, 1, 311}, {310, 0, 3, 314}, {310, 0, 2, 313}, {310, 0, 0, 313},
        {304, 0, 0, 310}, {316, 0, 3, 310}, {315, 4, 0, 313}, {309, 0, 0, 313},
    };
    for (const Sluchaj &c : sluchai) {
        Maket m;
        m.bez_komand = true;
        m.kod_linii = 1;
        for (int s = 300; s <= 316; ++s)
            m.sekz[s] = Pryamaya(313, 0);
        m.Zagruzit();
        Virt_Gruppi[6] = static_cast<uint8_t>(c.vg6);
        Virt_Gruppi[7] = static_cast<uint8_t>(c.vg7);
        EXPECT_EQ(Sled_Sekz(c.sekz, 1), c.sled) << c.sekz << " " << c.vg6 << " " << c.vg7;
    }
}

// At the junction a track's even exit counts as open by the group signals
// 307 (toward 194) and 311 (toward 195) and the tracks chosen for them.
TEST_F(Topology, JunctionGroupExitSignals)
{
    Maket m;
    m.bez_komand = true;
    m.kol_stanz = 7;
    m.sekz[191] = Sl{0, 0, 0, 0, 180, 0, 1000, 0, 0, 999, 60, 60, 40};
    m.sekz[180] = Pryamaya(0, 0);
    m.puti = {{191, 0, 0, 7, 5, 3, 0}};
    m.Zagruzit();
    Virt_Gruppi[1] = 5;
    EXPECT_FALSE(Svetofor_Otkrit(191, 0));
    Sost_Lamp[307] = 3;
    EXPECT_TRUE(Svetofor_Otkrit(191, 0));
    Virt_Gruppi[1] = 3;
    EXPECT_FALSE(Svetofor_Otkrit(191, 0));
    Sost_Lamp[311] = 3;
    Virt_Gruppi[2] = 5;
    EXPECT_TRUE(Svetofor_Otkrit(191, 0));
}

TEST_F(Topology, LoadCheckAcceptsAGoodLayoutAndSkipsUnusedNumbers)
{
    Maket m = Prostoj();
    m.sekz[12] = Pryamaya(0, 0);
    m.Zagruzit();
    EXPECT_TRUE(Proverka_Sl_Sekz());
    EXPECT_EQ(Oshibka_Zagruzki, 0);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(Topology, LoadCheckRejectsAFaultyRecordWithItsNumber)
{
    struct Sluchaj {
        Sl zapis;
        std::string tekst;
    };
    const std::string nachalo = "В data.dat у секции 0014H ";
    const Sluchaj sluchai[] = {
        {Sl{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 60, 60, 40}, "длина равна нулю"},
        {Sl{0, 1, 0, 0, 1, 0, 100, 80, 0, 0, 60, 60, 40}, "есть длина набок, но не указана стрелка"},
        {Sl{0, 1, 0, 101, 7, 0, 100, 80, 0, 0, 60, 60, 40}, "есть длина набок, но не указана стрелка"},
        {Sl{4, 1, 2, 0, 1, 0, 100, 0, 0, 0, 60, 60, 40}, "указана несуществующая группа стрелок 4"},
        {Sl{0, 1, 0, 116, 1, 0, 100, 0, 0, 0, 60, 60, 40}, "указана несуществующая группа стрелок 116"},
        {Sl{0, 1, 0, 250, 1, 0, 100, 0, 0, 0, 60, 60, 40}, "указана несуществующая группа стрелок 250"},
        {Sl{0, 21, 0, 0, 1, 0, 100, 0, 0, 0, 60, 60, 40}, "указана несуществующая следующая секция"},
        {Sl{1, 2, 21, 0, 1, 0, 100, 0, 0, 0, 60, 60, 40}, "указана несуществующая следующая секция"},
        {Sl{0, 1, 0, 103, 3, 0, 100, 0, 0, 0, 60, 60, 40},
         "у виртуальной группы стрелок не указан путь станции"},
        {Sl{0, 1, 0, 0, 1, 0, 100, 0, 0, 0, 92, 60, 40}, "ограничение скорости 92 км/ч больше допустимого (91 км/ч)"},
        {Sl{0, 1, 0, 0, 1, 0, 100, 0, 0, 0, 60, 60, 300},
         "ограничение скорости 300 км/ч больше допустимого (91 км/ч)"},
    };
    for (const Sluchaj &c : sluchai) {
        Maket m = Prostoj();
        m.sekz[20] = c.zapis;
        m.Zagruzit();
        ports.boxes.requests.clear();
        EXPECT_FALSE(Proverka_Sl_Sekz()) << c.tekst;
        EXPECT_EQ(Oshibka_Zagruzki, 1) << c.tekst;
        ASSERT_EQ(ports.boxes.requests.size(), 1u) << c.tekst;
        EXPECT_EQ(ports.boxes.requests[0].text, nachalo + c.tekst);
        EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
    }
}

TEST_F(Topology, LoadCheckRejectsABlockShorterThanTheSections)
{
    Prostoj().Zagruzit();
    Kol_Sekz = static_cast<int32_t>(Mas_Data.size());
    EXPECT_FALSE(Proverka_Sl_Sekz());
    EXPECT_EQ(Oshibka_Zagruzki, 1);
    EXPECT_EQ(Posl_Box(), "Блок данных Data_Sl_Sekz в data.dat короче числа секций");
}

} // namespace

namespace {

class Topology_Load : public Engine_Test {};

// The minimal layout with the record of section 5 (its sixth line of
// Data_Sl_Sekz counted from 1 at section 1) replaced.
std::string S_Zapisyu_5(const std::string &zapis)
{
    std::string t = Read_File(Fixture_Path("minimal.dat"));
    const std::string staraya = "0, 0, 0, 0, 4, 0, 800, 0, 0, 30, 60, 60, 0";
    const size_t i = t.find(staraya);
    EXPECT_NE(i, std::string::npos);
    return t.replace(i, staraya.size(), zapis);
}

TEST_F(Topology_Load, FaultySectionRecordIsALoadError)
{
    EXPECT_TRUE(Load_Layout_Text(S_Zapisyu_5("0, 0, 0, 0, 4, 0, 800, 0, 0, 30, 60, 60, 0")));
    EXPECT_TRUE(ports.boxes.requests.empty());

    Reset_Model();
    EXPECT_FALSE(Load_Layout_Text(S_Zapisyu_5("0, 0, 0, 0, 4, 0, 0, 0, 0, 30, 60, 60, 0")));
    EXPECT_EQ(Oshibka_Zagruzki, 1);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "В data.dat у секции 0005H длина равна нулю");

    Reset_Model();
    EXPECT_FALSE(Load_Layout_Text(S_Zapisyu_5("0, 0, 0, 0, 9, 0, 800, 0, 0, 30, 60, 60, 0")));
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "В data.dat у секции 0005H указана несуществующая следующая секция");
}

} // namespace

// Every way of writing the state a journal reads counts a change (a change
// of a list too), and a journal that held is checked again after any of
// them: it no longer holds once the byte it read differs. Reads and
// writes of the same value count nothing.
TEST_F(Topology, EveryWayOfChangingTheStateMakesAKeptJournalCheckAgain)
{
    Prostoj().Zagruzit();
    ASSERT_GE(Sost_Sekz.size(), 4u);
    ASSERT_GE(Virt_Gruppi.size(), 4u);
    ASSERT_GT(Buf_Str.Count(), 1);
    TMemoryStream gruppi;
    Buf_Str.Zapis_v_Potok(gruppi);

    struct Sluchaj {
        const char *chto;
        std::function<void()> izmenit;
    };
    const Sluchaj schitayutsya[] = {
        {"a byte written", [] { Sost_Sekz[3] = Sost_Sekz[3] == 0 ? 4 : 0; }},
        {"a lamp written", [] { Sost_Lamp[1] = Sost_Lamp[1] == 3 ? 1 : 3; }},
        {"a virtual group written", [] { Virt_Gruppi[3] = Virt_Gruppi[3] == 1 ? 2 : 1; }},
        {"a switch group thrown", [] { Buf_Str.Items(1)->polojenie = Buf_Str.Items(1)->polojenie == 0 ? 1 : 0; }},
        {"the bytes asked for to write", [] { Sost_Sekz.data()[3] ^= 4; }},
        {"a range asked for to fill", [] { std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), uint8_t(0)); }},
        {"an array assigned", [] { Sost_Lamp.assign(Sost_Lamp.size(), 2); }},
        {"an array replaced", [] { Sost_Sekz = std::vector<uint8_t>(Sost_Sekz.size(), 1); }},
        {"the switch groups read from an image", [&] {
             gruppi.SetPosition(0);
             Buf_Str.Chtenie_iz_Potoka(gruppi);
         }},
        {"a switch group added", [] { Buf_Str.Add(); }},
    };
    for (const Sluchaj &c : schitayutsya) {
        const unsigned long izm = Schet_Izmenenij;
        c.izmenit();
        EXPECT_NE(Schet_Izmenenij, izm) << c.chto;
    }

    const unsigned long izm = Schet_Izmenenij;
    int prochitano = Sost_Sekz[3] + std::as_const(Sost_Lamp)[1] + Virt_Gruppi[3] + Buf_Str.Items(1)->polojenie;
    for (uint8_t b : std::as_const(Sost_Sekz))
        prochitano += b;
    Sost_Sekz[3] = Sost_Sekz[3];
    Buf_Str.Items(1)->polojenie = int(Buf_Str.Items(1)->polojenie);
    EXPECT_EQ(Schet_Izmenenij, izm) << prochitano;

    // A journal of one lookup of each kind holds without a check while
    // nothing changes, fails once a byte it read is changed, and holds
    // again once the byte is as it was.
    const auto prochitat = [] {
        Sost_Sekz_v_Zhurnal(3);
        Polojenie_Gruppi_Strelok(1);
        Sled_Sekz_Tiho(6, 0);
    };
    const Sluchaj menyayut[] = {
        {"the section", [] { Sost_Sekz[3] = Sost_Sekz[3] ^ 4; }},
        {"the section through its bytes", [] { Sost_Sekz.data()[3] ^= 4; }},
        {"the switch group", [] { Buf_Str.Items(1)->polojenie = Buf_Str.Items(1)->polojenie ^ 1; }},
        {"the virtual group", [] { Virt_Gruppi[3] = Virt_Gruppi[3] ^ 3; }},
    };
    for (const Sluchaj &c : menyayut) {
        TZhurnal_Chtenij j;
        ASSERT_TRUE(Vichislit_s_Zhurnalom(j, prochitat)) << c.chto;
        EXPECT_TRUE(j.Prezhnee()) << c.chto;
        const TZhurnal_Chtenij kopiya(j);
        c.izmenit();
        EXPECT_FALSE(j.Prezhnee()) << c.chto;
        EXPECT_FALSE(kopiya.Prezhnee()) << c.chto;
        c.izmenit();
        EXPECT_TRUE(j.Prezhnee()) << c.chto;
        EXPECT_TRUE(kopiya.Prezhnee()) << c.chto;
    }
}
