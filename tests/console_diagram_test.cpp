// The diagram builder on a small layout: fragments, name plates, indicator
// plates, numbers, interlocking signs, listed lamps, and the line sections
// with their block lamps, signals, arrows and permission lamps.
#include <gtest/gtest.h>

#include <vector>

#include "console/diagram.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "tests/support/maket.h"
#include "platform/bitmap.h"
#include "tests/support/engine_fixture.h"

namespace {

using maket::Maket;

std::vector<platform::TColor> Palitra()
{
    return {0x000000, 0x508050, 0x284028, 0x404040, 0x202020, 0x486048, 0x80FFFF, 0x408080,
            0x68C0A8, 0x0000FF, 0x000080, 0x2840A8, 0x00FF00, 0x008000, 0x28C028, 0xFFFF00};
}

// A sprite picture on the background with a mark (index 15) in the top-left
// corner of every region the builder copies, and 9 (red) in its bottom-right.
QImage Sprajti()
{
    QImage s = platform::new_picture(90, 105, Palitra());
    s.fill(1);
    for (int x = 22; x <= 42; ++x)
        for (int y = 37; y <= 41; ++y)
            platform::set_index(s, x, y, 0); // the block strip lies on the track band
    const int regioni[][4] = {{21, 12, 41, 22}, {42, 8, 56, 22},  {28, 28, 42, 32}, {22, 37, 42, 41},
                              {1, 46, 15, 55},  {22, 46, 36, 50}, {23, 56, 43, 66}, {8, 56, 22, 70},
                              {2, 73, 86, 86},  {2, 92, 85, 101}};
    for (const auto &r : regioni) {
        platform::set_index(s, r[0], r[1], 15);
        platform::set_index(s, r[2], r[3], 9);
    }
    for (int d = 0; d < 10; ++d)
        platform::set_index(s, 5 * d, 0, 15); // digit glyph columns start at 5d
    // The plate's outline row across its middle.
    for (int x = 17; x <= 71; ++x)
        platform::set_index(s, x, 76, 0);
    return s;
}

// Pult.bmp: names of stations 1 and 2 in bands of ten rows, marker index 12
// at (0, 9); station fragments at x 100..139 / 150..189, rows 30..49, each
// with its reference point at (120 / 170, 60), below the fragment.
QImage Pult(int w1, int w2)
{
    QImage p = platform::new_picture(400, 60, Palitra());
    p.fill(1);
    platform::set_index(p, 0, 9, 12);
    for (int x = 0; x < w1; ++x)
        platform::set_index(p, x, 0, 0);
    platform::set_index(p, w1, 0, 12);
    for (int x = 0; x < w2; ++x)
        platform::set_index(p, x, 10, 6);
    platform::set_index(p, w2, 10, 12);
    for (int x = 100; x <= 189; ++x)
        for (int y = 30; y <= 49; ++y)
            platform::set_index(p, x, y, x < 140 ? 13 : (x >= 150 ? 14 : 1));
    return p;
}

// Two stations at (200, 250) and (500, 250) of an 800 x 400 view.
Maket Dve_Stanzii()
{
    Maket m = maket::Maket_Pulta();
    m.kol_stanz = 2;
    m.vidi = {{800, 400, 300}};
    m.mesta = {{200, 250, 0, 0}, {500, 250, 0, 0}};
    m.fragm = {{100, 30, 139, 49, 120, 60, 1, 0, 0, 0, 0, 0}, {150, 30, 189, 49, 170, 60, 1, 0, 0, 0, 0, 0}};
    return m;
}

int Ind(int x, int y) { return platform::index_at(Bitmap_Mnem, x, y); }

TRec_Koord_Lamp K(int lamp) { return Koord(lamp); }

void Ojid_Lamp(int lamp, int x, int y, int forma)
{
    const TRec_Koord_Lamp k = K(lamp);
    EXPECT_EQ(k.x, x) << "lamp " << lamp;
    EXPECT_EQ(k.y, y) << "lamp " << lamp;
    EXPECT_EQ(k.forma, forma) << "lamp " << lamp;
}

using DiagramTest = Engine_Test;

TEST_F(DiagramTest, SizesThePictureFillsTheBackgroundAndPlacesTheButtonRows)
{
    Dve_Stanzii().Zagruzit();
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
    EXPECT_EQ(Bitmap_Mnem.size(), QSize(800, 399));
    EXPECT_EQ(platform::palette_of(Bitmap_Mnem), Palitra());
    EXPECT_EQ(Ind(0, 0), 1);
    EXPECT_EQ(Ind(799, 398), 1);
    EXPECT_EQ(Y_Knopok_Stanz, 399 - 48);
    EXPECT_EQ(Y_Knopok_Marsh, 399 - 82);
    EXPECT_EQ(Raskladka_Pulta.chasi, QPoint(306, 6));
    // Fragments shifted onto the reference points.
    EXPECT_EQ(Ind(200 - 20, 250 - 30), 13);
    EXPECT_EQ(Ind(200 + 19, 250 - 11), 13);
    EXPECT_EQ(Ind(200 + 20, 250 - 20), 1);
    EXPECT_EQ(Ind(200, 250 - 10), 1);
    EXPECT_EQ(Ind(500 - 20, 250 - 30), 14);
    // Button places under the diagram.
    EXPECT_EQ(Mesto_Knopki(17), QRect(90, 351, 75, 19));
    EXPECT_EQ(Mesto_Knopki(28), QRect(90 + 78 * 5, 373, 75, 19));
    EXPECT_EQ(Mesto_Knopki(1), QRect(578, 317 + 15, 15, 15));
    EXPECT_EQ(Mesto_Knopki(8), QRect(593, 317 + 60, 15, 15));
    EXPECT_EQ(Mesto_Knopki(13), QRect(608, 317 + 60, 15, 15));
    EXPECT_EQ(Mesto_Knopki(16), QRect(623, 317 + 45, 15, 15));
    EXPECT_EQ(Mesto_Knopki(29), QRect(660, 330, 56, 19));
    EXPECT_EQ(Mesto_Knopki(31), QRect(719, 330, 56, 19));
    EXPECT_EQ(Mesto_Knopki(30), QRect(660, 352, 56, 19));
    EXPECT_EQ(Mesto_Knopki(32), QRect(719, 352, 56, 19));
    EXPECT_EQ(Mesto_Knopki(33), QRect(660, 374, 56, 19));
    EXPECT_EQ(Mesto_Knopki(34), QRect(719, 374, 56, 19));
    EXPECT_TRUE(Mesto_Knopki(4).isEmpty());
    EXPECT_TRUE(Mesto_Knopki(9).isEmpty());
}

TEST_F(DiagramTest, LayoutWithoutViewsHasNoDiagram)
{
    Maket m = Dve_Stanzii();
    m.vidi.clear();
    m.mesta.clear();
    m.Zagruzit();
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
    EXPECT_TRUE(Bitmap_Mnem.isNull());
    Ris_Lamp(0, Lamp_Bel);
    EXPECT_EQ(Sost_Lamp[0], Lamp_Bel);
}

TEST_F(DiagramTest, NamePlatesByNameWidth)
{
    struct {
        int w;
        int lamp_x, forma, vk_x, ka_x;
    } sluchai[] = {
        {47, 200 - 23, 47, 200 - 42, 200 + 32},
        {48, 200 - 24, 48, 200 - 24 - 19, 200 + 24 + 19 - 11},
        {49, 200 - 24, 49, 200 - 24 - 19, 200 + 25 + 19 - 11},
        {99, 200 - 49, 99, 200 - 49 - 19, 200 + 50 + 19 - 11},
    };
    for (const auto &s : sluchai) {
        SCOPED_TRACE(s.w);
        Dve_Stanzii().Zagruzit();
        Postroit_Mnemoshemu(Pult(s.w, 10), Sprajti());
        const int p = 250 - 88;
        Ojid_Lamp(0, s.lamp_x, p, s.forma);
        Ojid_Lamp(1, s.vk_x, p + 3, 11);
        Ojid_Lamp(2, s.ka_x, p + 3, 11);
        // The name's columns are copied at the station lamp's place.
        EXPECT_EQ(Ind(s.lamp_x, p), 0);
        EXPECT_EQ(Ind(s.lamp_x + s.w - 1, p), 0);
        EXPECT_NE(Ind(s.lamp_x + s.w, p), 0);
        // The plate's outline row runs unbroken from end to end.
        const int levo = s.vk_x + 15, pravo = s.ka_x - 5;
        for (int x = levo; x <= pravo; ++x)
            ASSERT_EQ(Ind(x, p - 1), 0) << "x " << x;
    }
}

TEST_F(DiagramTest, NameWithoutMarkerEndsAtThePicturesEdge)
{
    QImage p = platform::new_picture(64, 30, Palitra());
    p.fill(1);
    platform::set_index(p, 0, 9, 12);
    EXPECT_EQ(Shirina_Nazvaniya(p, 1), 64);
    platform::set_index(p, 30, 10, 12);
    EXPECT_EQ(Shirina_Nazvaniya(p, 2), 30);
}

TEST_F(DiagramTest, IndicatorPlateNumberSignLineAndListedLamps)
{
    Maket m = Dve_Stanzii();
    // Station 1: indicator plate with five lamps, number 101, sign with its
    // bottom row on the reference row, separating line. Station 2: four
    // lamps, sign one row below, no number.
    m.fragm[0] = {100, 30, 139, 49, 120, 60, 0, 1, 101, 0, 0, 1000};
    m.fragm[1] = {150, 30, 189, 49, 170, 60, 0, 0, 0, 0, 0, 1};
    m.mesta[0] = {200, 250, 20, 1};
    m.lamp_tochki = {{110, 35, 11}, {0, 35, 11}, {160, 45, 301}, {300, 10, 11}};
    m.Zagruzit();
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());

    const int p1 = 250 - 20 - 88, p2 = 250 - 88;
    // Five lamps under station 1's plate of 84 pixels, four under station 2's of 67.
    for (int i = 0; i < 5; ++i)
        Ojid_Lamp(3 + i, 200 - 42 + 1 + 18 * i, p1 + 22, 11);
    for (int i = 0; i < 4; ++i)
        Ojid_Lamp(8 + 3 + i, 500 - 33 + 1 + 18 * i, p2 + 22, 11);
    Ojid_Lamp(8 + 7, 0, 0, 0);
    EXPECT_EQ(Ind(200 - 42, p1 + 15), 15);
    EXPECT_EQ(Ind(200 - 42 + 83, p1 + 15 + 9), 9);
    EXPECT_EQ(Ind(500 - 33, p2 + 15), 15);
    // Digits 1, 0, 1: ten pixels centred on x 200, the first 1 from x 195.
    EXPECT_EQ(Ind(195, p1 - 10), 15);
    EXPECT_EQ(Ind(198, p1 - 10), 15);
    EXPECT_EQ(Ind(203, p1 - 10), 15);
    // Signs: sdvig 1000 ends on row 250, sdvig 1 starts on row 251.
    EXPECT_EQ(Ind(200 - 7, 250 - 9), 15);
    EXPECT_EQ(Ind(200 - 7 + 14, 250), 9);
    EXPECT_EQ(Ind(500 - 7, 251), 15);
    // Separating line 17 above the plate, across the whole width.
    EXPECT_EQ(Ind(0, p1 - 17), 3);
    EXPECT_EQ(Ind(799, p1 - 17), 3);
    // Listed lamps: inside a fragment shifted with it; x 0 or outside every
    // fragment never placed.
    Ojid_Lamp(100, 110 + 80, 35 + 190, 11);
    Ojid_Lamp(101, 0, 0, 0);
    Ojid_Lamp(102, 160 + 330, 45 + 190, 301);
    Ojid_Lamp(103, 0, 0, 0);
}

TEST_F(DiagramTest, NoIndicatorPlateForDispatcherStations)
{
    Dve_Stanzii().Zagruzit();
    Koord(4) = {7, 8, 9};
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
    Ojid_Lamp(3, 0, 0, 0);
    Ojid_Lamp(4, 7, 8, 9); // a lamp no rule places keeps its place
}

// --- Line sections ---

struct Peregon_Sluchaj {
    const char *imya;
    std::array<int, 12> zapis;
    bool vse_tochki;
    std::vector<std::array<int, 3>> lampi; // lamp, x, y (shape 11)
};

// Stations at (200, 250) and (500, 250); a second row: station 2 at (100, 350).
TEST_F(DiagramTest, BlockLampsAndArrowsOfLineSections)
{
    const Peregon_Sluchaj sluchai[] = {
        {"one lamp in the middle", {1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 50, 10}, false, {{50, 350 - 7 + 2, 249}}},
        {"two lamps at the ends", {1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 51, 10}, false,
         {{50, 202, 249}, {51, 500 - 14 + 2, 249}}},
        {"three lamps", {1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 52, 10}, false,
         {{50, 202, 249}, {52, 500 - 17 + 5, 249}, {51, 350 - 7 + 2, 249}}},
        {"four lamps", {1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 53, 10}, false,
         {{50, 202, 249}, {51, 220, 249}, {52, 500 - 32 + 2, 249}, {53, 500 - 17 + 5, 249}}},
        {"five and more: the two at each end", {1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 56, 10}, false,
         {{50, 202, 249}, {51, 220, 249}, {56, 488, 249}, {55, 470, 249}, {52, 0, 0}, {53, 0, 0}, {54, 0, 0}}},
        {"offsets with a sign", {1, 2, 10, 1005, 1010, 1005, 1, 0, 0, 50, 50, 10}, false,
         {{50, 350 - 7 + 2, 244}}},
        {"all lamps centred", {1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 52, 10}, true,
         {{50, 350 + 2 + 9 - 36 + 2, 249}, {51, 350 + 2 + 9 - 18 + 2, 249}, {52, 350 + 2 + 9 + 2, 249}}},
        {"arrows with permissions", {1, 2, 0, 0, 0, 0, 1, 60, 62, 50, 50, 10}, false,
         {{60, 350 - 11 + 7, 250 - 17 + 4}, {62, 350 - 9 + 3, 250 + 7 + 4},
          {70, 350 - 11 + 25, 250 - 17 + 4}, {71, 350 - 9 - 15, 250 + 7 + 4}, {61, 0, 0}, {63, 0, 0}}},
        {"arrows 10 further out when every lamp shows", {1, 2, 0, 0, 0, 0, 1, 60, 62, 50, 51, 10}, true,
         {{60, 350 - 11 + 7, 250 - 27 + 4}, {62, 350 - 9 + 3, 250 + 17 + 4}}},
        {"without the lamps' flag only the band", {1, 2, 0, 0, 0, 0, 0, 60, 62, 50, 50, 10}, false,
         {{50, 0, 0}, {60, 0, 0}, {62, 0, 0}, {70, 0, 0}}},
        {"without a second station: arrows at the right edge, copies near the top left",
         {1, 0, 0, 0, 0, 0, 1, 60, 62, 50, 50, 10}, false,
         {{61, 800 - 44 + 7, 250 - 17 + 4}, {60, 21 + 7, uint16_t(-17 + 4)}, {63, 26, 11},
          {62, 800 - 42 + 3, 250 + 7 + 4}, {71, 800 - 42 - 15, 250 + 7 + 4}, {50, 800 - 20 + 2, 249}}},
    };
    for (const auto &s : sluchai) {
        SCOPED_TRACE(s.imya);
        Maket m = Dve_Stanzii();
        m.fragm[0][10] = 71; // odd permission of station 1
        m.fragm[1][9] = 70;  // even permission of station 2
        m.peregoni = {s.zapis};
        m.nastr[23] = s.vse_tochki ? 1 : 0;
        m.Zagruzit();
        Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
        for (const auto &l : s.lampi)
            Ojid_Lamp(l[0], l[1], l[2], l[1] == 0 && l[2] == 0 ? 0 : 11);
        // The band: five black rows from end A (a sign-free record runs from x 200).
        if (s.zapis[3] == 0) {
            EXPECT_EQ(Ind(201, 248), 0);
        }
    }
}

TEST_F(DiagramTest, ImplausibleLineSectionsAreAThinRedLine)
{
    struct {
        const char *imya;
        std::array<int, 4> mesto2; // station 2's place
        bool verno;
    } sluchai[] = {
        {"14 pixels apart", {214, 250, 0, 0}, true},
        {"13 pixels apart", {213, 250, 0, 0}, false},
        {"on another row to the right", {300, 300, 0, 0}, false},
        {"on another row to the left", {100, 300, 0, 0}, true},
        {"on another row straight below", {200, 300, 0, 0}, true},
    };
    for (const auto &s : sluchai) {
        SCOPED_TRACE(s.imya);
        Maket m = Dve_Stanzii();
        m.mesta[1] = s.mesto2;
        m.fragm[1] = {150, 30, 150, 30, 150, 30, 1, 0, 0, 0, 0, 0};
        m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 50, 10}};
        m.Zagruzit();
        Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
        if (s.verno) {
            EXPECT_EQ(Ind(200, 252), 0);
            EXPECT_NE(K(50).forma, 0);
        } else {
            EXPECT_EQ(Ind(200, 250), 9);
            EXPECT_EQ(Ind(200, 252), 1);
            EXPECT_EQ(K(50).forma, 0);
        }
    }
}

TEST_F(DiagramTest, FoldedLineSectionRunsToTheEdgeAndOnFromTheLeft)
{
    Maket m = Dve_Stanzii();
    m.mesta[1] = {100, 350, 0, 0};
    m.fragm[1] = {150, 30, 150, 30, 150, 30, 1, 0, 0, 0, 0, 0};
    m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 60, 62, 50, 53, 10}};
    m.Zagruzit();
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
    EXPECT_EQ(Ind(799, 252), 0);
    EXPECT_EQ(Ind(0, 348), 0);
    EXPECT_EQ(Ind(100, 352), 0);
    EXPECT_EQ(Ind(101, 350), 1);
    Ojid_Lamp(50, 202, 249, 11);
    Ojid_Lamp(51, 220, 249, 11);
    Ojid_Lamp(52, 100 - 32 + 2, 349, 11);
    Ojid_Lamp(53, 100 - 17 + 5, 349, 11);
    // The even arrow goes twice: at the edge of A's row (second copy) and at
    // the start of B's row; the odd one likewise.
    Ojid_Lamp(61, 800 - 44 + 7, 250 - 17 + 4, 11);
    Ojid_Lamp(60, 21 + 7, 350 - 17 + 4, 11);
    Ojid_Lamp(63, 26, 350 + 11, 11);
    Ojid_Lamp(62, 800 - 42 + 3, 250 + 7 + 4, 11);
}

TEST_F(DiagramTest, FoldedStraightBelowKeepsBothArrowsAtTheFirstEnd)
{
    Maket m = Dve_Stanzii();
    m.mesta[1] = {200, 350, 0, 0};
    m.fragm[1] = {150, 30, 150, 30, 150, 30, 1, 0, 0, 0, 0, 0};
    m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 60, 62, 50, 50, 10}};
    m.Zagruzit();
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
    Ojid_Lamp(50, 800 - 20 + 2, 249, 11);
    Ojid_Lamp(60, 200 - 11 + 7, 250 - 17 + 4, 11);
    Ojid_Lamp(62, 200 - 9 + 3, 250 + 7 + 4, 11);
    Ojid_Lamp(61, 0, 0, 0);
    Ojid_Lamp(63, 0, 0, 0);
}

TEST_F(DiagramTest, FoldedLineSectionWithEveryLampSharesThemBetweenTheRows)
{
    Maket m = Dve_Stanzii();
    m.mesta[1] = {100, 350, 0, 0};
    m.fragm[1] = {150, 30, 150, 30, 150, 30, 1, 0, 0, 0, 0, 0};
    // q1 = (800 - 200 - 8) div 18 = 32, q2 = (100 - 7) div 18 = 5; n = 6
    // shares q1 = 32 - (37 - 6) div 2 = 17, capped to n - 1 = 5; q2 = 1.
    m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 0, 0, 50, 55, 10}};
    m.nastr[23] = 1;
    m.Zagruzit();
    Postroit_Mnemoshemu(Pult(20, 20), Sprajti());
    for (int i = 0; i < 5; ++i)
        Ojid_Lamp(50 + 5 - 1 - i, 800 - 20 - 18 * i + 2, 249, 11);
    Ojid_Lamp(55, 5 + 2, 349, 11);
}

} // namespace
