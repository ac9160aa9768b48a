// The diagram of the sample line: built from data/line/Pult.bmp and the
// built-in sprite picture, every lamp that the builder places lies on lamp
// pixels of the picture, every station shows its name plate, every line
// section its block lamps and arrows; the built-in clock shows the time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/bloki.h"
#include "console/chasi.h"
#include "console/diagram.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "console/nastr.h"
#include "console/sprites.h"
#include "tests/support/engine_fixture.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"

namespace {

const std::string Papka = std::string(ZOVAV_SOURCE_DIR) + "/data/line/";

// Palette indices of the scheme: red and its two half tones.
bool Krasnij(int i) { return i == 9 || i == 10 || i == 11; }

// Loads the sample layout and Pult.bmp for each test but leaves building to the test, because a
// test may first have to change a setting that the build should run under.
class SampleDiagram : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(Papka + "Data.dat")));
        Nastr_Sozdanie(false);
        pult = platform::read_bmp_file(Papka + "Pult.bmp");
        // A failed read leaves a null image; the fatal check in SetUp keeps the test body from
        // running on it.
        ASSERT_FALSE(pult.isNull());
    }
    // Both pictures are globals that outlive the fixture, so they are emptied here and no later
    // test can read pixels left from this one.
    void TearDown() override
    {
        Bitmap_Mnem = QImage();
        Bitmap_Chasov = QImage();
        Engine_Test::TearDown();
    }
    void Postroit()
    {
        Postroit_Mnemoshemu(pult, console::Kartinka_Sprajtov());
        Ustan_Zvet_Fona();
    }
    // Pixels of the lamp's box (the shape's bounding rectangle).
    static QRect Ramka(int lamp)
    {
        // The shape number carries both kind and size. Up to 45 it is the width of a bar 3 high;
        // 46 to 99 is a plate, 3 wider on each side. Shape 105 gives 5 by 12, shape 210 gives 10
        // by 32, and shape 320 a column 3 wide and 20 high.
        const TRec_Koord_Lamp k = Koord(lamp);
        const int s = k.forma;
        if (s <= 45)
            return QRect(k.x, k.y, s, 3);
        if (s <= 99)
            return QRect(k.x - 3, k.y, s + 6, 9);
        if (s >= 103 && s <= 199)
            return QRect(k.x, k.y, s - 103 + 3, 4 * (s - 103 + 1));
        if (s >= 203 && s <= 300)
            return QRect(k.x, k.y, s - 203 + 3, 4 * (s - 203 + 1));
        return QRect(k.x, k.y, 3, s - 300);
    }
    // Counts red and half-tone pixels in the built diagram. QRect's right and bottom are
    // inclusive, hence the <= bounds: a box at x 10, width 11 covers 10 to 20. The box must lie
    // inside the picture.
    static int Krasnih(const QRect &r)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += Krasnij(platform::index_at(Bitmap_Mnem, x, y));
        return n;
    }
    QImage pult;
};

class SampleDiagramDisplays : public SampleDiagram, public ::testing::WithParamInterface<int> {};

TEST_P(SampleDiagramDisplays, EveryPlacedLampLightsOnThePicture)
{
    // Written before the build, so the diagram is made under the display setting being tested.
    Buf_Nastr[23] = uint8_t(GetParam());
    Postroit();
    const int v = bloki::Tek_Vid();
    ASSERT_EQ(Bitmap_Mnem.width(), bloki::Vid_Slovo(v, Data_Graph_Vid::shirina));
    // The picture is one row shorter than the height word of the view.
    ASSERT_EQ(Bitmap_Mnem.height(), bloki::Vid_Slovo(v, Data_Graph_Vid::visota) - 1);
    std::vector<int> ne_gorit, mimo;
    int razmeshcheno = 0;
    for (int lamp = 0; lamp < Kol_Lamp; ++lamp) {
        const TRec_Koord_Lamp k = Koord(lamp);
        // A zero in any of the three words counts as a lamp not placed in this view.
        if (k.x == 0 || k.y == 0 || k.forma == 0)
            continue;
        ++razmeshcheno;
        const QRect r = Ramka(lamp);
        if (!Bitmap_Mnem.rect().contains(r)) {
            mimo.push_back(lamp);
            continue;
        }
        // The box may already hold red, so the lamp passes only if painting it adds to this count.
        const int bilo = Krasnih(r);
        Ris_Lamp(lamp, Lamp_Krasn);
        if (Krasnih(r) <= bilo)
            ne_gorit.push_back(lamp);
        // Darkened again so that its red can't enter the count of a lamp whose box overlaps this
        // one.
        Ris_Lamp(lamp, Lamp_Temn);
    }
    // Without this, a builder that placed no lamps would pass with both lists empty.
    EXPECT_GT(razmeshcheno, 96);
    EXPECT_EQ(ne_gorit, std::vector<int>{}) << "lamps placed where the picture has no lamp pixels";
    EXPECT_EQ(mimo, std::vector<int>{}) << "lamps placed partly outside the picture";
}

TEST_F(SampleDiagram, EveryStationHasItsNamePlateAndPlateLamps)
{
    Postroit();
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        // Each station owns eight lamp numbers, the plate first: station 3 has its plate at 16 and
        // the lamps checked below at 17, 18 and 19.
        const TRec_Koord_Lamp st = Koord(8 * (k - 1));
        EXPECT_GE(st.forma, 47);
        EXPECT_LE(st.forma, 99);
        const QRect plate(st.x, st.y, st.forma, 9);
        Ris_Lamp(8 * (k - 1), Lamp_Bel);
        int bel = 0, chern = 0;
        for (int y = plate.top(); y <= plate.bottom(); ++y)
            for (int x = plate.left(); x <= plate.right(); ++x) {
                const int i = platform::index_at(Bitmap_Mnem, x, y);
                bel += i == 6 || i == 7 || i == 8;
                chern += i == 0;
            }
        // The plate lights around the black letters of the name.
        EXPECT_GT(bel, plate.width() * plate.height() / 2);
        EXPECT_GT(chern, 10);
        EXPECT_EQ(Koord(8 * (k - 1) + 1).forma, 11);
        EXPECT_EQ(Koord(8 * (k - 1) + 2).forma, 11);
        const bool dispetcher = bloki::Fragm(k, Data_Graph_Fragm::vid) != 0;
        // Shape 0 means not placed: the fourth lamp appears only where the station's view word is
        // zero.
        EXPECT_EQ(Koord(8 * (k - 1) + 3).forma, dispetcher ? 0 : 11);
    }
}

TEST_F(SampleDiagram, LineSectionsShowTheirEndLampsAndArrows)
{
    Postroit();
    for (int p = 0; p <= 10; ++p) {
        SCOPED_TRACE(p);
        const int perv = bloki::Peregon(p, Data_Graph_Peregon::lamp_bu_perv), posl = bloki::Peregon(p, Data_Graph_Peregon::lamp_bu_posl);
        EXPECT_EQ(Koord(perv).forma, 11);
        EXPECT_EQ(Koord(posl).forma, 11);
        for (int w : {Data_Graph_Peregon::lamp_napr_ch, Data_Graph_Peregon::lamp_napr_nch}) {
            const int lamp = bloki::Peregon(p, w);
            // Checked before the lookup, since lamp 0 is the plate of station 1 and not an arrow.
            ASSERT_NE(lamp, 0);
            EXPECT_EQ(Koord(lamp).forma, 11);
        }
    }
}

TEST_F(SampleDiagram, BuiltInClockShowsTheTime)
{
    Bitmap_Chasov = console::Kartinka_Chasov();
    // The sample points below reach x 70 and y 20, so this size keeps them inside the picture.
    ASSERT_EQ(Bitmap_Chasov.size(), QSize(74, 25));
    Chas = 12;
    Minuti = 34;
    Ris_Chasi();
    // Fill points of segments a..g; digits 1, 2, 3, 4.
    const int tochki[7][2] = {{6, 2}, {14, 4}, {14, 13}, {6, 20}, {3, 13}, {3, 4}, {6, 11}};
    // Left edges of the digits. The step from second to third is 22, not 17, which leaves room for
    // the colon at x 36.
    const int X[4] = {0, 17, 39, 56};
    const char *ojid[4] = {"0110000", "1101101", "1111001", "0110011"};
    for (int p = 0; p < 4; ++p) {
        std::string s;
        // Builds the a to g pattern, 1 where the point has index 15. The digit 1 lights only b and
        // c, giving 0110000.
        for (const auto &t : tochki)
            s += platform::index_at(Bitmap_Chasov, X[p] + t[0], t[1]) == 15 ? '1' : '0';
        EXPECT_EQ(s, ojid[p]) << p;
    }
    Ris_Dvoetochie(true);
    EXPECT_EQ(platform::index_at(Bitmap_Chasov, 36, 7), 15);
    EXPECT_EQ(platform::index_at(Bitmap_Chasov, 36, 15), 15);
}

INSTANTIATE_TEST_SUITE_P(FoldedAndFull, SampleDiagramDisplays, ::testing::Values(0, 1));

} // namespace
