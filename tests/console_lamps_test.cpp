// The lamp painter and the background colours: every lamp shape on black and
// on the background, the half tones, the palette rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/lamps.h"
#include "console/mnem.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "tests/support/engine_fixture.h"

namespace {

// One character per palette index of the diagram's scheme.
const std::string Znaki = "#.:opqWwvRrsGghC";

// The settings bytes the colour code starts from. Of these, the tests below change byte 2, the
// brightness in percent, and bytes 20, 21 and 22, the blue, green and red of the background. With
// brightness 100 the background comes out as exactly RGB 80, 128, 80.
std::vector<uint8_t> Nastr_Po_Umolch()
{
    return {1, 1, 100, 1, 10, 10, 1, 10, 1, 1, 1, 0, 2, 5, 2, 5, 1, 2, 5, 1, 80, 128, 80, 0};
}

// A diagram picture drawn from rows of index characters, with the default
// background and palette.
void Kartina(const std::vector<std::string> &rows)
{
    // The settings must be in place before Ustan_Zvet_Fona, which works out the background and its
    // half tones from them.
    Buf_Nastr = Nastr_Po_Umolch();
    // The picture starts with an all-black palette of 16 entries, so the colours come from
    // Ustan_Zvet_Fona, which therefore has to run after the picture exists. The first row fixes
    // the width, so the rows of a drawing must all be equally long and use only characters of
    // Znaki.
    Bitmap_Mnem = platform::new_picture(int(rows[0].size()), int(rows.size()), std::vector<platform::TColor>(16, 0));
    Ustan_Zvet_Fona();
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            platform::set_index(Bitmap_Mnem, int(x), int(y), int(Znaki.find(rows[y][x])));
}

// Reads the picture back as palette indices, the inverse of the drawing loop in Kartina. Comparing
// strings of indices checks every pixel, including those around a lamp that must stay untouched,
// and does not depend on the actual colours.
std::vector<std::string> Stroki()
{
    std::vector<std::string> r;
    for (int y = 0; y < Bitmap_Mnem.height(); ++y) {
        std::string s;
        for (int x = 0; x < Bitmap_Mnem.width(); ++x)
            s += Znaki[size_t(platform::index_at(Bitmap_Mnem, x, y))];
        r.push_back(s);
    }
    return r;
}

// Gives the lamp tables room for kol lamps, numbered from 0. Each lamp has one state byte and
// three coordinate words (x, y, shape), hence the factor 3. Zeroed coordinates mean that a lamp
// has no place until Mesto gives it one.
void Lampi(int kol)
{
    Kol_Lamp = kol;
    Sost_Lamp.assign(size_t(kol), 0);
    Koord_Lamp.assign(3 * size_t(kol), 0);
}

void Mesto(int lamp, int x, int y, int forma) { Koord(lamp) = {uint16_t(x), uint16_t(y), uint16_t(forma)}; }

// Each test starts with four dark, unplaced lamps, so the valid numbers are 0 to 3. The picture is
// not set up here: a test that looks at pixels calls Kartina first.
class LampsTest : public Engine_Test {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the four-lamp tables made after it are the ones the tests
        // work on.
        Engine_Test::SetUp();
        Lampi(4);
    }
};

// One painting case: the picture before (do_, with an underscore because do is a keyword) and the
// picture expected after.
struct Sluchaj {
    const char *imya;
    // x and y count from 0 at the top-left character. The shape number carries the size: 5 is a
    // bar 5 wide and 3 high, 305 a bar 3 wide and 5 high. In 1nn and 2nn, nn is the overall width
    // of a diagonal of nn - 2 blocks, each 3 x 4 and shifted one column from the last, so 105
    // gives three blocks in 12 rows. For plate 46, x is the start of the straight body, and the
    // rounded ends reach three columns further on both sides, over black.
    int x, y, forma, colour;
    std::vector<std::string> do_, posle;
};

// Legend: # black, . background, : background/black, o unlit, p / q its half
// tones with black / background, R red, r / s its half tones, G green, g / h
// its half tones, W pale, w / v its half tones.
const Sluchaj Formi[] = {
    {"bar on black: corners in the half tone with black", 2, 1, 5, Lamp_Krasn,
     {"#########", "##ooooo##", "##ooooo##", "##ooooo##", "#########"},
     {"#########", "##rRRRr##", "##RRRRR##", "##rRRRr##", "#########"}},
    {"bar on the background: corners in the half tone with the background", 2, 1, 5, Lamp_Krasn,
     {".........", "..qoooq..", "..ooooo..", "..qoooq..", "........."},
     {".........", "..sRRRs..", "..RRRRR..", "..sRRRs..", "........."}},
    {"dark bar on black", 1, 1, 3, Lamp_Temn,
     {"#####", "#RRR#", "#RRR#", "#RRR#", "#####"},
     {"#####", "#pop#", "#ooo#", "#pop#", "#####"}},
    {"dark bar on the background", 1, 1, 3, Lamp_Temn,
     {".....", ".GGG.", ".GGG.", ".GGG.", "....."},
     {".....", ".qoq.", ".ooo.", ".qoq.", "....."}},
    {"black, background and its half tone inside a lamp stay", 1, 1, 5, Lamp_Zel,
     {"#######", "#o#o.o#", "#o:ooo#", "#ooooo#", "#######"},
     {"#######", "#g#G.g#", "#G:GGG#", "#gGGGg#", "#######"}},
    {"upright bar 3 x 5", 1, 1, 305, Lamp_Bel,
     {"#####", "#ooo#", "#ooo#", "#ooo#", "#ooo#", "#ooo#", "#####"},
     {"#####", "#wWw#", "#WWW#", "#WWW#", "#WWW#", "#wWw#", "#####"}},
    {"single block of a right-falling diagonal", 1, 1, 103, Lamp_Krasn,
     {"#####", "#ooo#", "#ooo#", "#ooo#", "#ooo#", "#####"},
     {"#####", "#rRr#", "#RRR#", "#RRR#", "#rRr#", "#####"}},
    {"single block of a left-falling diagonal", 1, 1, 203, Lamp_Krasn,
     {"#####", "#ooo#", "#ooo#", "#ooo#", "#ooo#", "#####"},
     {"#####", "#rRr#", "#RRR#", "#RRR#", "#rRr#", "#####"}},
    {"right-falling diagonal of three blocks with its notches", 1, 1, 105, Lamp_Krasn,
     {"########", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##",
      "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "########"},
     {"########", "#rRroo##", "#RRRoo##", "#RRRoo##", "#RRRro##", "#rRRRo##", "#oRRRo##",
      "#oRRRo##", "#oRRRr##", "#orRRR##", "#ooRRR##", "#ooRRR##", "#oorRr##", "########"}},
    {"left-falling diagonal of three blocks with its notches", 1, 1, 205, Lamp_Krasn,
     {"########", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##",
      "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "#ooooo##", "########"},
     {"########", "#oorRr##", "#ooRRR##", "#ooRRR##", "#orRRR##", "#oRRRr##", "#oRRRo##",
      "#oRRRo##", "#rRRRo##", "#RRRro##", "#RRRoo##", "#RRRoo##", "#rRroo##", "########"}},
    {"a block whose top-left pixel is black gets no notches", 1, 1, 104, Lamp_Krasn,
     {"#######", "##oo###", "#ooo###", "#ooo###", "#oooo##", "#oooo##", "#oooo##",
      "#oooo##", "#oooo##", "#######"},
     {"#######", "##Rr###", "#RRR###", "#RRR###", "#RRRo##", "#oRRR##", "#oRRR##",
      "#oRRR##", "#orRr##", "#######"}},
    {"plate 46 x 9 with its rounded ends over black", 4, 1, 46, Lamp_Zel,
     {std::string(56, '#'),
      "####" + std::string(46, 'o') + "######", "####" + std::string(46, 'o') + "######",
      "####" + std::string(46, 'o') + "######", "####" + std::string(46, 'o') + "######",
      "####" + std::string(46, 'o') + "######", "####" + std::string(46, 'o') + "######",
      "####" + std::string(46, 'o') + "######", "####" + std::string(46, 'o') + "######",
      "####" + std::string(46, 'o') + "######", std::string(56, '#')},
     {std::string(56, '#'),
      "####" + std::string(46, 'G') + "######", "##gG" + std::string(46, 'G') + "Gg####",
      "##GG" + std::string(46, 'G') + "GG####", "#gGG" + std::string(46, 'G') + "GGg###",
      "#gGG" + std::string(46, 'G') + "GGg###", "#gGG" + std::string(46, 'G') + "GGg###",
      "##GG" + std::string(46, 'G') + "GG####", "##gG" + std::string(46, 'G') + "Gg####",
      "####" + std::string(46, 'G') + "######", std::string(56, '#')}},
    {"bar 45 x 3", 1, 1, 45, Lamp_Zel,
     {std::string(47, '#'), "#" + std::string(45, 'o') + "#", "#" + std::string(45, 'o') + "#",
      "#" + std::string(45, 'o') + "#", std::string(47, '#')},
     {std::string(47, '#'), "#g" + std::string(43, 'G') + "g#", "#" + std::string(45, 'G') + "#",
      "#g" + std::string(43, 'G') + "g#", std::string(47, '#')}},
};

// Lamp states carry over from case to case, since Kartina renews only the picture. The second case
// thus asks for red when lamp 1 is already stored as red, yet its pixels must change: a painter
// that returned early on an equal state would fail here.
TEST_F(LampsTest, EveryShapeRepaintsExactlyItsPixels)
{
    for (const Sluchaj &s : Formi) {
        SCOPED_TRACE(s.imya);
        Kartina(s.do_);
        Mesto(1, s.x, s.y, s.forma);
        Ris_Lamp(1, s.colour);
        EXPECT_EQ(Stroki(), s.posle);
        EXPECT_EQ(Sost_Lamp[1], s.colour);
        // A second paint in the same colour changes nothing.
        Ris_Lamp(1, s.colour);
        // Repainting has to recognise its own half-tone corners as part of the lamp and choose the
        // same half tone again.
        EXPECT_EQ(Stroki(), s.posle);
    }
}

TEST_F(LampsTest, ShapesWithoutPixelsDrawNothingButStoreTheState)
{
    const std::vector<std::string> pole = {"#######", "#ooooo#", "#ooooo#", "#ooooo#", "#ooooo#", "#######"};
    // A diagonal nn wide has nn - 2 blocks, so 100, 101 and 102 give none or a negative count, and
    // likewise 200 to 202. Shape 0 is an unplaced lamp.
    for (int forma : {0, 100, 101, 102, 200, 201, 202}) {
        SCOPED_TRACE(forma);
        Kartina(pole);
        Mesto(2, 1, 1, forma);
        Ris_Lamp(2, Lamp_Krasn);
        EXPECT_EQ(Stroki(), pole);
        EXPECT_EQ(Sost_Lamp[2], Lamp_Krasn);
    }
    // x or y 0: no place.
    for (auto [x, y] : {std::pair{0, 1}, std::pair{1, 0}}) {
        // Shape 5 would paint here if the place were accepted, so only the zero coordinate holds
        // it back. Green differs from the red left by the loop above, which shows that the state
        // is stored anew.
        Kartina(pole);
        Mesto(2, x, y, 5);
        Ris_Lamp(2, Lamp_Zel);
        EXPECT_EQ(Stroki(), pole);
        EXPECT_EQ(Sost_Lamp[2], Lamp_Zel);
    }
}

TEST_F(LampsTest, StateAboveThreePaintsGreen)
{
    Kartina({"#####", "#ooo#", "#ooo#", "#ooo#", "#####"});
    Mesto(1, 1, 1, 3);
    // A state byte may hold more than the named colours, and the painter must still map it to a
    // valid one.
    Ris_Lamp(1, 7);
    EXPECT_EQ(Stroki(), (std::vector<std::string>{"#####", "#gGg#", "#GGG#", "#gGg#", "#####"}));
}

TEST_F(LampsTest, LampNumberOutsideTheTableIsIgnored)
{
    Kartina({"#####", "#ooo#", "#ooo#", "#ooo#", "#####"});
    Mesto(3, 1, 1, 3);
    const auto pered = Stroki();
    // Number 4 is the first past the end. 1 << 20 cut to 16 bits would be 0, so a narrowing
    // conversion would show up as a change of lamp 0.
    for (int n : {-1, 4, 5, 1000, 1 << 20}) {
        Ris_Lamp(n, Lamp_Krasn);
        // The table must not grow to make room for the number either.
        EXPECT_EQ(Sost_Lamp.size(), 4u);
    }
    EXPECT_EQ(Sost_Lamp, (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Stroki(), pered);
}

TEST_F(LampsTest, HeadlessOnlyStoresTheState)
{
    Bitmap_Mnem = QImage();
    // The lamp has a valid place and shape, so the null picture is the only reason for not
    // drawing.
    Mesto(1, 1, 1, 11);
    Ris_Lamp(1, Lamp_Bel);
    EXPECT_EQ(Sost_Lamp[1], Lamp_Bel);
}

TEST(ColoursTest, MeanRoundsHalvesToEven)
{
    // The halves are 127.5, 63.5 and 0.5, which go to the even neighbours 128, 64 and 0. Plain
    // rounding up would give 1 for the last.
    EXPECT_EQ(Sred_Zvet(Zvet_RGB(255, 127, 1), Zvet_RGB(0, 0, 0)), Zvet_RGB(128, 64, 0));
    EXPECT_EQ(Sred_Zvet(Zvet_RGB(80, 128, 80), Zvet_RGB(64, 64, 64)), Zvet_RGB(72, 96, 72));
    EXPECT_EQ(Sred_Zvet(Zvet_RGB(3, 5, 255), Zvet_RGB(0, 0, 0)), Zvet_RGB(2, 2, 128));
}

TEST(ColoursTest, DefaultBackgroundGivesTheDefaultPalette)
{
    Buf_Nastr = Nastr_Po_Umolch();
    // The odd filler colour makes an entry that Ustan_Zvet_Fona leaves out visible in the
    // comparison.
    Bitmap_Mnem = platform::new_picture(4, 4, std::vector<platform::TColor>(16, 0x123456));
    Ustan_Zvet_Fona();
    // From index 3 to 14 the entries go in threes: a lamp colour, its mean with black and its mean
    // with the background. For red these are FF0000, 800000 and A84028, where A8 is the mean of
    // 255 and 80, 167.5, rounded to 168.
    const std::vector<platform::TColor> ojid = {
        Zvet_RGB(0x00, 0x00, 0x00), Zvet_RGB(0x50, 0x80, 0x50), Zvet_RGB(0x28, 0x40, 0x28),
        Zvet_RGB(0x40, 0x40, 0x40), Zvet_RGB(0x20, 0x20, 0x20), Zvet_RGB(0x48, 0x60, 0x48),
        Zvet_RGB(0xFF, 0xFF, 0x80), Zvet_RGB(0x80, 0x80, 0x40), Zvet_RGB(0xA8, 0xC0, 0x68),
        Zvet_RGB(0xFF, 0x00, 0x00), Zvet_RGB(0x80, 0x00, 0x00), Zvet_RGB(0xA8, 0x40, 0x28),
        Zvet_RGB(0x00, 0xFF, 0x00), Zvet_RGB(0x00, 0x80, 0x00), Zvet_RGB(0x28, 0xC0, 0x28),
        Zvet_RGB(0x00, 0xFF, 0xFF)};
    EXPECT_EQ(platform::palette_of(Bitmap_Mnem), ojid);
    EXPECT_EQ(Zvet_Fona, Zvet_RGB(80, 128, 80));
    EXPECT_EQ(Sred_Temn_Fon, Zvet_RGB(0x48, 0x60, 0x48));
    // These tests have no fixture, so the shared picture and settings are emptied by hand to keep
    // them from later tests.
    Bitmap_Mnem = QImage();
    Buf_Nastr.clear();
}

TEST(ColoursTest, BrightnessScalesRoundsToEvenAndCapsAt255)
{
    // In the first row red is 200 * 1.5 = 300, capped to 255, and green is 80 * 1.5 = 120.
    struct {
        int yarkost, red, green, blue;
        TZvet ojid;
    } sluchai[] = {
        {150, 200, 80, 81, Zvet_RGB(255, 120, 122)}, // 121.5 goes to 122
        {50, 81, 83, 255, Zvet_RGB(40, 42, 128)},    // 40.5 to 40, 41.5 to 42, 127.5 to 128
        {100, 0, 255, 7, Zvet_RGB(0, 255, 7)},
        {110, 5, 15, 25, Zvet_RGB(6, 16, 28)},       // 5.5 to 6, 16.5 to 16, 27.5 to 28
    };
    for (const auto &s : sluchai) {
        Buf_Nastr = Nastr_Po_Umolch();
        Buf_Nastr[2] = uint8_t(s.yarkost);
        Buf_Nastr[22] = uint8_t(s.red);
        Buf_Nastr[21] = uint8_t(s.green);
        Buf_Nastr[20] = uint8_t(s.blue);
        Ustan_Zvet_Fona();
        EXPECT_EQ(Zvet_Fona, s.ojid) << s.yarkost << " " << s.red;
        // The half tone with black is taken from the scaled and capped background, not from the
        // raw settings.
        EXPECT_EQ(Sred_Fon_Chern, Sred_Zvet(s.ojid, 0));
    }
    Buf_Nastr.clear();
}

// Pixels hold palette indices, so a new background needs only new palette entries and no
// repainting of the lamps.
TEST_F(LampsTest, BackgroundChangeRecoloursThroughThePaletteAndLampsKeepTheirPlaces)
{
    Kartina({".....", ".qoq.", ".ooo.", ".qoq.", "....."});
    Mesto(1, 1, 1, 3);
    Ris_Lamp(1, Lamp_Krasn);
    const auto posle = Stroki();
    // Three different values, so that swapped colour channels would be noticed.
    Buf_Nastr[22] = 10;
    Buf_Nastr[21] = 20;
    Buf_Nastr[20] = 30;
    Ustan_Zvet_Fona();
    EXPECT_EQ(Stroki(), posle);
    EXPECT_EQ(platform::colour_at(Bitmap_Mnem, 0, 0), Zvet_RGB(10, 20, 30));
    // The lamp's corner is a half tone and must change too: red mixed with the new background
    // gives 132, 10, 15, as 132.5 rounds to the even 132.
    EXPECT_EQ(platform::colour_at(Bitmap_Mnem, 1, 1), Sred_Zvet(Zvet_RGB(255, 0, 0), Zvet_RGB(10, 20, 30)));
    // The painter follows the new background: the lamp keeps half tones with it.
    Ris_Lamp(1, Lamp_Zel);
    EXPECT_EQ(Stroki(), (std::vector<std::string>{".....", ".hGh.", ".GGG.", ".hGh.", "....."}));
}

} // namespace
