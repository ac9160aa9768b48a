// The diagram constructor on a small synthetic diagram: measuring lamps and
// their shape codes, finding lamps and sections by a point, the walk along
// the track and the distance, a station's x, the bulk switches, the labels,
// the edits' numbers and re-reading the layout with saving kept off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/constructor.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/slova_maketa.h"

namespace {

// Builds a tiny diagram by hand in the engine's global model and checks the constructor's
// functions against it. The fixture writes layout words, lamp and section states and an indexed
// picture before each test; the tests then call one function at a time and read back its returned
// text or value, the globals and the pixels. The walk and the shown section also keep state
// between calls, so their steps must run in the order given. Rereading a layout needs a real file,
// so it has its own fixture without the synthetic model.
constexpr int FON = 1, LAMPA = 5;

class Constructor : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Kons_Sozdanie();
        Kod_Linii = 0;
        Slova_Maketa m;
        m.Slova({0, 1, 2, 8, 0, 10});
        // Station 1's fragment 10..90 x 10..60 of Pult.bmp, placed at
        // (100, 50) in the one view: dx = 100, dy = 50.
        m.Nachalo(Nach_Data_Graph_Fragm);
        m.Slova({10, 10, 90, 60, 0, 0, 0, 0, 0, 0, 0, 0});
        m.Nachalo(Nach_Data_Graph_Vid);
        m.Slova({1, 400, 300, 0, 100, 50, 0, 0});
        // Sections 1 -> 2 -> 3 -> 4 -> dead end in the odd direction (and
        // back in the even one), 5 and 6 a loop; lengths in metres.
        m.Nachalo(Nach_Data_Sl_Sekz);
        // A row is a section: next one in the odd direction, next one in the even direction,
        // length. 0 as a neighbour is a dead end, and row 0 is empty because sections are numbered
        // from 1.
        const int sled[7][3] = {{}, {2, 0, 100}, {3, 1, 25}, {4, 2, 37}, {0, 3, 12}, {6, 6, 10}, {5, 5, 10}};
        // Each section takes 13 words, with the odd neighbour at word 1, the even one at word 4
        // and the length at word 6; the other words stay 0.
        for (int s = 1; s <= 6; ++s)
            m.Slova({0, sled[s][0], 0, 0, sled[s][1], 0, sled[s][2], 0, 0, 0, 0, 0, 0});
        // Section 12h owns lamp 3 only, which is what ties a click on that lamp to a section.
        m.Spisok(Nach_Data_Sekz, std::vector<std::vector<int>>{{0x12, 3}});
        Kol_Sekz = 7;
        // 13h entries make index 12h valid, although Kol_Sekz covers just 0 to 6.
        Sost_Sekz.assign(0x13, 0);
        Kol_Lamp = 8;
        Sost_Lamp.assign(8, 0);
        // Three words for each of the 8 lamps: x, y and shape.
        Koord_Lamp.assign(3 * 8, 0);
        Buf_Nastr.assign(24, 0);
        Buf_Nastr[19] = 1;
        Bitmap_Mnem = platform::new_picture(400, 300, platform::default_palette(4));
        Bitmap_Mnem.fill(FON);
        // The background colour must match the entry the picture was filled with, or a click on
        // empty ground would count as a lamp.
        Zvet_Fona = platform::default_palette(4)[FON];
    }
    void TearDown() override
    {
        // The picture is a global, so it is dropped here and does not last beyond the test.
        Bitmap_Mnem = QImage();
        Engine_Test::TearDown();
    }
    // Both ends are covered: x = 140 with w = 11 paints columns 140 to 150.
    static void Pryamoug(int x, int y, int w, int h, int indeks = LAMPA)
    {
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j)
                platform::set_index(Bitmap_Mnem, x + i, y + j, indeks);
    }
    static void Mesto(int lamp, int x, int y, int forma)
    {
        Koord(lamp) = TRec_Koord_Lamp{uint16_t(x), uint16_t(y), uint16_t(forma)};
    }
};

TEST_F(Constructor, MeasuredBarGivesItsPlaceInPultBmp)
{
    Pryamoug(140, 80, 11, 3);
    // A place far from the bar, so that a preview that overwrote lamp 0's own coordinates would
    // show.
    Mesto(0, 7, 7, 11);
    // The click may hit any pixel of the bar. Its left top corner (140, 80) less dx = 100 and dy =
    // 50 gives 40, 30, and the width 11 is the shape; the text ends in a comma so that it can be
    // followed by more layout items.
    EXPECT_EQ(VichKoordLamp(145, 81), "     40, 30, 11,");
    // The whole area is filled (lamp 0's preview drawn over it), lamp 0
    // keeps its place and stays pale.
    for (int x = 140; x <= 150; ++x)
        for (int y = 80; y <= 82; ++y)
            EXPECT_NE(platform::index_at(Bitmap_Mnem, x, y), LAMPA) << x << ", " << y;
    EXPECT_EQ(Koord(0).x, 7);
    EXPECT_EQ(Koord(0).forma, 11);
    EXPECT_EQ(Sost_Lamp[0], Lamp_Bel);
}

TEST_F(Constructor, ShapeCodes)
{
    struct {
        const char *chto;
        std::vector<std::array<int, 4>> pryamougolniki; // x, y, w, h from (200, 150)
        // The code carries the size: 312 is 3 wide and 12 high, 109 a diagonal of 9 columns and
        // 209 its mirror, while a plain bar is just its width.
        int forma, left, top;
    } sluchai[] = {
        {"an 11 x 3 bar", {{0, 0, 11, 3}}, 11, 200, 150},
        {"a 46 x 2 plate", {{0, 0, 46, 2}}, 46, 200, 150},
        {"upright, 3 wide and 12 high", {{0, 0, 3, 12}}, 312, 200, 150},
        {"a diagonal falling to the right", {}, 109, 200, 150},
        {"its mirror", {}, 209, 200, 150},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        // Wipes the previous shape and what measuring drew over it, so that each case stands
        // alone.
        Bitmap_Mnem.fill(FON);
        for (const auto &p : c.pryamougolniki)
            Pryamoug(200 + p[0], 150 + p[1], p[2], p[3]);
        // Nine columns, each 4 pixels high and one pixel lower than the last, form the diagonal.
        // The mirror puts the first column at x = 208 and the last at x = 200.
        if (c.forma == 109 || c.forma == 209)
            for (int col = 0; col < 9; ++col)
                Pryamoug(200 + (c.forma == 109 ? col : 8 - col), 150 + col, 1, 4);
        // The start must be a lamp pixel. For the mirror, (200, 150) is background, since column
        // 200 begins only at y = 158, so the measuring starts at (208, 150); left is still 200.
        const TIzmer_Lampi r = Izmer_Lampi(200 + (c.forma == 209 ? 8 : 0), 150);
        ASSERT_TRUE(r.est);
        EXPECT_EQ(r.forma, c.forma);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
    }
}

TEST_F(Constructor, MeasuringFillsThePaletteIndexAndIgnoresBlackAndBackground)
{
    // Entry 13 shows the same colour as the lamp's entry 5, but it is not
    // the lamp: the fill stays within entry 5.
    std::vector<platform::TColor> pal = platform::default_palette(4);
    pal[13] = pal[LAMPA];
    platform::set_palette(Bitmap_Mnem, pal);
    Pryamoug(140, 80, 11, 3);
    // Touches the bar's right edge at x = 151. A fill that compared colours would run on into it
    // and measure 16 wide instead of 11.
    Pryamoug(151, 80, 5, 3, 13);
    const TIzmer_Lampi r = Izmer_Lampi(141, 81);
    EXPECT_EQ(r.forma, 11);
    EXPECT_EQ(platform::index_at(Bitmap_Mnem, 151, 80), 13);

    // Black and background do nothing at all.
    Sost_Lamp[0] = Lamp_Temn;
    Pryamoug(10, 10, 5, 5, 0);
    // A deep copy, so later drawing on the diagram cannot alter the picture it is compared with.
    const QImage bilo = Bitmap_Mnem.copy();
    EXPECT_FALSE(Izmer_Lampi(12, 12).est);
    EXPECT_EQ(VichKoordLamp(300, 250), "");
    EXPECT_EQ(Bitmap_Mnem, bilo);
    EXPECT_EQ(Sost_Lamp[0], Lamp_Temn);

    // A lamp outside every fragment is measured and previewed, and nothing
    // is appended.
    Pryamoug(20, 250, 11, 3);
    EXPECT_EQ(VichKoordLamp(21, 251), "");
    // The preview has changed lamp 0 from dark to pale even though the returned text is empty.
    EXPECT_EQ(Sost_Lamp[0], Lamp_Bel);
}

TEST_F(Constructor, LampByPoint)
{
    // The area that answers to a point is larger than the drawn lamp. The 11 x 3 bar at (10, 10)
    // takes y from 9 to 13, and the upright 312 at (300, 100) takes x from 299 to 303.
    Mesto(0, 10, 10, 11);
    Mesto(1, 100, 100, 46);
    Mesto(2, 200, 200, 109);
    Mesto(3, 250, 200, 209);
    Mesto(4, 300, 100, 312);
    // Shapes 0 and 400 are never hit, even exactly at their own place.
    Mesto(5, 5, 5, 0);
    Mesto(6, 5, 5, 400);
    Mesto(7, 12, 10, 11); // overlaps lamp 0: the lower number wins
    struct {
        int x, y, lamp;
    } sluchai[] = {
        {10, 9, 0},   {20, 13, 0},  {21, 10, 7},  {10, 14, NET_LAMPI}, {22, 10, 7}, {23, 10, NET_LAMPI},
        {100, 99, NET_LAMPI}, {145, 108, 1}, {146, 100, NET_LAMPI}, {100, 109, NET_LAMPI},
        {208, 227, 2}, {209, 200, NET_LAMPI}, {200, 228, NET_LAMPI},
        {258, 227, 3}, {299, 112, 4}, {303, 100, 4}, {304, 100, NET_LAMPI}, {300, 113, NET_LAMPI},
        {5, 5, NET_LAMPI},
    };
    for (const auto &c : sluchai)
        EXPECT_EQ(VichNomLamp(c.x, c.y), c.lamp) << c.x << ", " << c.y;
}

TEST_F(Constructor, ClicksForLampAndSectionNumbers)
{
    Mesto(0, 10, 10, 11);
    Mesto(3, 50, 50, 11);
    Mesto(4, 80, 50, 11); // a lamp of no section
    EXPECT_EQ(Klik_Nomer_Lampi(55, 51), "3, ");
    EXPECT_EQ(Sost_Lamp[3], Lamp_Bel);
    EXPECT_EQ(Klik_Nomer_Lampi(300, 290), "");
    // The point gives lamp 3, and the section list then gives 12h for that lamp.
    EXPECT_EQ(Klik_Nomer_Sekzii(55, 51), "0012h, ");
    EXPECT_EQ(Sost_Sekz[0x12], 4);
    EXPECT_EQ(Klik_Nomer_Sekzii(12, 11), "") << "lamp 0 is never looked up";
    EXPECT_EQ(Klik_Nomer_Sekzii(82, 51), "");
    EXPECT_EQ(Klik_Nomer_Sekzii(300, 290), "");
}

TEST_F(Constructor, ShownLampAndSection)
{
    EXPECT_EQ(Hex_Nomer(0), "0000h");
    EXPECT_EQ(Hex_Nomer(0x1A2), "01A2h");
    EXPECT_EQ(Hex_Nomer(65535), "FFFFh");
    // Showing another lamp leaves the earlier one pale and the latest one red.
    Pokaz_Lampi(3);
    Pokaz_Lampi(5);
    EXPECT_EQ(Sost_Lamp[3], Lamp_Bel);
    EXPECT_EQ(Sost_Lamp[5], Lamp_Krasn);
    Pokaz_Sekzii(2);
    EXPECT_EQ(Sost_Sekz[2], 3);
    // The section shown before goes back to 0, so one section at most is marked by these calls.
    Pokaz_Sekzii(4);
    EXPECT_EQ(Sost_Sekz[2], 0);
    EXPECT_EQ(Sost_Sekz[4], 3);
}

// Each row goes on from the section the previous row left in Kons_Sled_Sekz, so the rows cannot be
// reordered. With 0 there, a value starts a walk; otherwise it is only compared with the current
// section. From 2, the value 9 is larger and leads to 3; then 1 is smaller and leads back to 2. At
// a dead end Edit6 keeps the typed value.
TEST_F(Constructor, WalkAlongTheTrackToADeadEnd)
{
    struct {
        int znachenie;
        int edit6;
        std::string label7;
        int sled;
    } shagi[] = {
        {3, 3, "0003h", 3},     // starts the walk
        {4, 4, "0004h", 4},     // one step odd
        {5, 5, "Тупик", 0},     // 4 is the dead end: the walk ends
        {2, 2, "0002h", 2},     // a new walk
        {9, 3, "0003h", 3},     // any larger value steps once, odd
        {1, 2, "0002h", 2},     // any smaller value steps once, even
        {1, 1, "0001h", 1},
        {0, 0, "Тупик", 0},     // even past section 1
    };
    for (const auto &s : shagi) {
        SCOPED_TRACE(s.znachenie);
        const TShag_Obhoda r = Shag_Obhoda(s.znachenie);
        EXPECT_EQ(r.edit6, s.edit6);
        EXPECT_EQ(r.label7, s.label7);
        EXPECT_EQ(Kons_Sled_Sekz, s.sled);
    }
    // The walk's own rewrite of Edit6 does not step again.
    Shag_Obhoda(2);
    // With the flag down the value is only shown. The label alone cannot prove it, as an odd step
    // from 2 gives 3 as well, but had the walk moved to 3, the next call with 1 would step back to
    // 2 instead of giving 1.
    Kons_Edit6 = false;
    EXPECT_EQ(Shag_Obhoda(3).label7, "0003h");
    EXPECT_EQ(Shag_Obhoda(1).edit6, 1);
}

TEST_F(Constructor, Distance)
{
    // Both end sections count: 1 to 3 is 100 + 25 + 37 = 162, and 1 to 4 adds 12. The separator is
    // the caller's choice, and a target of 0 gives an empty text.
    struct {
        int ot, do_;
        char razd;
        std::string tekst;
    } sluchai[] = {
        {1, 3, ',', "162,0 м"},
        {1, 4, '.', "174.0 м"},
        {2, 2, ',', "25,0 м"},   // a section to itself: its own length
        {3, 1, ',', "Тупик"},    // only the odd direction is walked
        {5, 1, ',', "Тупик"},    // a loop that never reaches the target ends
        {1, 0, ',', ""},
    };
    for (const auto &c : sluchai)
        EXPECT_EQ(Rasstoyanie(c.ot, c.do_, c.razd), c.tekst) << c.ot << " -> " << c.do_;
}

TEST_F(Constructor, StationXOfTheCurrentView)
{
    int x = -1;
    ASSERT_TRUE(X_Stanzii(1, x));
    EXPECT_EQ(x, 100);
    const std::vector<uint16_t> bilo = Mas_Data;
    // The view holds station 1 alone, so each of these numbers must be refused for reading and for
    // writing.
    for (int k : {0, 2, -1, 255}) {
        EXPECT_FALSE(X_Stanzii(k, x)) << k;
        EXPECT_FALSE(Ustan_X_Stanzii(k, 130)) << k;
    }
    EXPECT_EQ(Mas_Data, bilo) << "no other record's word is written";
    ASSERT_TRUE(Ustan_X_Stanzii(1, 130));
    EXPECT_EQ(Mas_Data[Data_Graph_Vid::Zapis_Stanz(1, 1) + Data_Graph_Vid::x], 130);
}

TEST_F(Constructor, BulkSwitches)
{
    Vse_Lampi(true);
    EXPECT_EQ(Sost_Lamp, std::vector<uint8_t>(8, Lamp_Bel));
    Vse_Lampi(false);
    EXPECT_EQ(Sost_Lamp, std::vector<uint8_t>(8, Lamp_Temn));
    Vse_Sekzii(true);
    for (int s = 1; s < Kol_Sekz; ++s)
        EXPECT_EQ(Sost_Sekz[size_t(s)], 4) << s;
    // Index 0 is no section and is left out by the switch.
    EXPECT_EQ(Sost_Sekz[0], 0);
    Vse_Sekzii(false);
    for (int s = 1; s < Kol_Sekz; ++s)
        EXPECT_EQ(Sost_Sekz[size_t(s)], 0) << s;
    Buf_Str.Clear();
    Buf_Str.Add();
    Buf_Str.Add();
    Vse_Strelki_Nabok(true);
    EXPECT_EQ(Buf_Str.Items(0)->polojenie, 1);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 1);
    Vse_Strelki_Nabok(false);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 0);
}

TEST_F(Constructor, LabelsAreDrawnAboveTheirLampsInTheirColours)
{
    Mesto(3, 50, 50, 11);
    Mesto(4, 0, 0, 11); // no place: no label
    const QImage bilo = Bitmap_Mnem.copy();
    Podpisat_Lampi();
    const int bel = platform::nearest_index(Bitmap_Mnem, Zvet_Lampi(Lamp_Bel));
    // Counts the changed pixels; without it the test would pass when no label is drawn at all.
    int tochek = 0;
    for (int y = 0; y < Bitmap_Mnem.height(); ++y)
        for (int x = 0; x < Bitmap_Mnem.width(); ++x)
            if (platform::index_at(Bitmap_Mnem, x, y) != platform::index_at(bilo, x, y)) {
                EXPECT_EQ(platform::index_at(Bitmap_Mnem, x, y), bel);
                EXPECT_TRUE(x >= 50 && x < 70 && y >= 47 && y < 62) << x << ", " << y;
                ++tochek;
            }
    EXPECT_GT(tochek, 0);
    EXPECT_FALSE(Kons_Jirnij);
    Podpisat_Strelki();
    EXPECT_TRUE(Kons_Jirnij) << "the bold of the switch labels stays on";
}

TEST_F(Constructor, EditNumbers)
{
    struct {
        const char *tekst;
        bool chislo;
        int n;
    } sluchai[] = {{"", true, 0}, {"12", true, 12}, {" 7 ", true, 7}, {"-3", true, -3},
                   {"abc", false, 0}, {"12a", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0}};
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.tekst);
        ports.boxes.requests.clear();
        // A value no case yields, so an untouched n can be told from a parsed 0.
        int n = -100;
        EXPECT_EQ(Kons_Chislo(c.tekst, n), c.chislo);
        if (c.chislo) {
            EXPECT_EQ(n, c.n);
            EXPECT_TRUE(ports.boxes.requests.empty());
        } else {
            EXPECT_EQ(n, -100) << "a non-number is not taken";
            ASSERT_EQ(ports.boxes.requests.size(), 1u);
            EXPECT_NE(ports.boxes.requests[0].text.find(c.tekst), std::string::npos);
        }
    }
}

class Constructor_Reread : public Engine_Test {};

TEST_F(Constructor_Reread, ReadsTheLayoutAnewWithSavingOffAndTouchesNoSavedFile)
{
    ASSERT_TRUE(Load_Layout_Text(Minimal_Layout()));
    const std::vector<uint16_t> iz_faila = Mas_Data;
    // Saving is off beforehand and must still be off after the reread.
    Sohranyat = 0;
    work->write("GID.bmp", "chart");
    // Exclusive or with a nonzero number is bound to change the word, so equality afterwards
    // proves it was read again.
    Mas_Data[Data_Graph_Vid::Zapis_Stanz(1, 1) + Data_Graph_Vid::x] ^= 7;
    ASSERT_TRUE(Kons_Perechitat());
    EXPECT_EQ(Mas_Data, iz_faila);
    EXPECT_EQ(Sohranyat, 0);
    EXPECT_EQ(work->files(), (std::vector<std::string>{"Data.dat", "GID.bmp"}));
    EXPECT_TRUE(ports.boxes.requests.empty());
}

} // namespace

namespace {

TEST_F(Constructor, BlinkingLampsRunTheClockWhileTheyBlink)
{
    Slova_Maketa m;
    m.Slova({0, 1, 2, 8, 0, 10});
    m.Nachalo(Nach_Data_Mig_Lamp);
    // Two blinking lamps, 4 and 6, matching the count and the two states set below.
    m.Slova({4, 6});
    Kol_Mig_Lamp = 2;
    Sost_Migan.assign(2, 0);
    Timer1_Vkl = false;
    Vse_Migayuschie(true);
    EXPECT_TRUE(Timer1_Vkl) << "a paused simulation is resumed";
    // Only the low four bits are compared; the test leaves the high bits open.
    EXPECT_EQ(Sost_Migan[0] & 0x0F, 1);
    EXPECT_EQ(Sost_Migan[1] & 0x0F, 1);
    Vse_Migayuschie(true);
    EXPECT_TRUE(Timer1_Vkl) << "and a running one left running";
    // One switch-off stops the clock although blinking was switched on twice.
    Vse_Migayuschie(false);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Sost_Migan[0] & 0x0F, 0);
    EXPECT_EQ(Sost_Migan[1] & 0x0F, 0);
}

} // namespace
