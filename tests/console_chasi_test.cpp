// The console clock: seven-segment digits filled segment by segment, the
// blank hour tens, the colon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/chasi.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "tests/support/engine_fixture.h"

namespace {

std::vector<platform::TColor> Palitra()
{
    return {0x000000, 0x508050, 0x284028, 0x404040, 0x202020, 0x486048, 0x80FFFF, 0x408080,
            0x68C0A8, 0x0000FF, 0x000080, 0x2840A8, 0x00FF00, 0x008000, 0x28C028, 0xFFFF00};
}

void Gor(QImage &k, int y, int x1, int x2)
{
    for (int x = x1; x <= x2; ++x)
        platform::set_index(k, x, y, 3);
}

// The clock picture: black, every segment of the four cells and the colon's
// two dots unlit.
QImage Kartina()
{
    QImage k = platform::new_picture(74, 25, Palitra());
    k.fill(0);
    for (int X : {0, 17, 39, 56}) {
        for (int y : {2, 4, 11, 13, 20, 22}) // a (2, 4), g (11, 13), d (20, 22)
            Gor(k, y, X + 6, X + 11);
        for (int y : {3, 12, 21})
            Gor(k, y, X + 5, X + 12);
        for (int x : {X + 3, X + 14}) { // f and b, e and c
            for (int y : {4, 11, 13, 20})
                Gor(k, y, x, x);
            for (int y = 5; y <= 10; ++y)
                Gor(k, y, x - 1, x + 1);
            for (int y = 14; y <= 19; ++y)
                Gor(k, y, x - 1, x + 1);
        }
    }
    for (int y : {7, 8, 9, 15, 16, 17})
        Gor(k, y, 36, 37);
    return k;
}

// Which of the segments a..g of cell X are lit, as a string of seven 0/1.
std::string Segmenti(int X)
{
    const int tochki[7][2] = {{6, 2}, {14, 4}, {14, 13}, {6, 20}, {3, 13}, {3, 4}, {6, 11}};
    // A pixel of each segment away from its fill point.
    const int drugie[7][2] = {{12, 3}, {15, 9}, {13, 18}, {11, 22}, {4, 19}, {2, 6}, {5, 12}};
    std::string s;
    for (int i = 0; i < 7; ++i) {
        const int a = platform::index_at(Bitmap_Chasov, X + tochki[i][0], tochki[i][1]);
        const int b = platform::index_at(Bitmap_Chasov, X + drugie[i][0], drugie[i][1]);
        EXPECT_EQ(a, b) << "segment " << i;
        s += a == 15 ? '1' : (a == 3 ? '0' : '?');
    }
    return s;
}

class ChasiTest : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Bitmap_Chasov = Kartina();
    }
};

TEST_F(ChasiTest, DigitsLightTheirSegments)
{
    const char *ojid[11] = {"1111110", "0110000", "1101101", "1111001", "0110011", "1011011",
                            "1011111", "1110000", "1111111", "1111011", "0000000"};
    for (int d = 0; d <= 10; ++d) {
        SCOPED_TRACE(d);
        Ris_Zifra_Chasov(2, d);
        EXPECT_EQ(Segmenti(39), ojid[d]);
        EXPECT_EQ(Segmenti(0), "0000000"); // the other cells stay
    }
    // Black around the segments stays black.
    EXPECT_EQ(platform::index_at(Bitmap_Chasov, 39 + 8, 7), 0);
}

TEST_F(ChasiTest, TimeWithABlankHourTens)
{
    Chas = 7;
    Minuti = 45;
    Ris_Chasi();
    EXPECT_EQ(Segmenti(0), "0000000");
    EXPECT_EQ(Segmenti(17), "1110000");
    EXPECT_EQ(Segmenti(39), "0110011");
    EXPECT_EQ(Segmenti(56), "1011011");
    Chas = 23;
    Ris_Chasi_Chas();
    EXPECT_EQ(Segmenti(0), "1101101");
    EXPECT_EQ(Segmenti(17), "1111001");
}

TEST_F(ChasiTest, ColonLightsAndDarkens)
{
    Ris_Dvoetochie(true);
    for (auto [x, y] : {std::pair{36, 7}, std::pair{37, 9}, std::pair{36, 15}, std::pair{37, 17}})
        EXPECT_EQ(platform::index_at(Bitmap_Chasov, x, y), 15);
    Ris_Dvoetochie(false);
    for (auto [x, y] : {std::pair{36, 7}, std::pair{37, 9}, std::pair{36, 15}, std::pair{37, 17}})
        EXPECT_EQ(platform::index_at(Bitmap_Chasov, x, y), 3);
}

} // namespace
