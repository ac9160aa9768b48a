// Conversions of codes, dates and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/convert.h"
#include "core/topology.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/scripted.h"

namespace {

// Checks the conversion routines with tables of inputs and expected results: codes to words,
// times, dates, padding, letters, a rectangle fill and rounding. Most tests are plain calls
// without shared state; those for codes also set up scripted ports, which collect the error texts
// that a bad code shows. The last tests compare integer fractions with the same formulas in long
// double, so a change to a rounding shows at the exact input where it differs.
struct Kod_Case {
    std::string (*fn)(int);
    int kod;
    const char *text;
};

TEST(Convert, Codes_Give_Their_Texts)
{
    const Kod_Case cases[] = {
        {ConvertTipSostav, 0, "груженый состав"},
        {ConvertTipSostav, 5, "вертушку с щебнем"},
        {ConvertTipSostav, 8, "порожнюю вертушку из платформ"},
        {ConvertTipSostav, 11, "сборный"},
        {ConvertVidSostav, 1, "грузовой"},
        {ConvertVidSostav, 4, "локомотив"},
        {ConvertMes, 1, "январь"},
        {ConvertMes, 12, "декабрь"},
        {ConvertMesRod, 1, "января"},
        {ConvertMesRod, 8, "августа"},
        {ConvertMesRod, 12, "декабря"},
    };
    // Must exist before the first conversion, so that an error shown by a valid code is caught and
    // fails the test.
    platform::ScriptedPorts ports;
    for (const Kod_Case &c : cases)
        EXPECT_EQ(c.fn(c.kod), c.text) << c.kod;
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

TEST(Convert, Codes_Outside_Their_Table_Show_The_Routine_And_Give_Empty_Text)
{
    // The codes just past the ends of the tables: 0 to 11 are good for ConvertTipSostav, 1 to 4
    // for ConvertVidSostav and 1 to 12 for the months.
    const Kod_Case cases[] = {
        {ConvertTipSostav, 12, "п/п ConvertTipSostav - неверный код 12"},
        {ConvertTipSostav, -1, "п/п ConvertTipSostav - неверный код -1"},
        {ConvertVidSostav, 0, "п/п ConvertVidSostav - неверный код 0"},
        {ConvertVidSostav, 5, "п/п ConvertVidSostav - неверный код 5"},
        {ConvertMes, 0, "п/п ConvertMes - неверный код 0"},
        {ConvertMes, 13, "п/п ConvertMes - неверный код 13"},
        {ConvertMesRod, 13, "п/п ConvertMes - неверный код 13"},
    };
    for (const Kod_Case &c : cases) {
        // New ports for each case, so the list must hold exactly this case's one error.
        platform::ScriptedPorts ports;
        EXPECT_EQ(c.fn(c.kod), "");
        EXPECT_EQ(ports.boxes.error_texts, std::vector<std::string>{c.text});
    }
}

TEST(Convert, Time_Of_Seconds)
{
    // 3725 = 1 * 3600 + 2 * 60 + 5. Minutes and seconds take two digits, hours are not padded and
    // do not wrap at a day, so 90000 gives 25 hours.
    EXPECT_EQ(ConvertVremya(3725), "1:02:05");
    EXPECT_EQ(ConvertVremya(90000), "25:00:00");
    EXPECT_EQ(ConvertVremya(0), "0:00:00");
    EXPECT_EQ(ConvertVremya(59), "0:00:59");
}

TEST(Convert, Next_Date_On_A_Calendar_Without_Leap_Years)
{
    // The result is day * 100 + month without a leading zero: 103 is 1 March, 3004 is 30 April.
    // February ends at 28, 31 December goes to 1 January, and month 0 on day 28 also gives 101.
    const struct {
        int den, mesyaz, sled;
    } cases[] = {
        {28, 2, 103}, {27, 2, 2802}, {31, 12, 101}, {30, 4, 105}, {29, 4, 3004}, {15, 7, 1607},
        {31, 1, 102}, {30, 1, 3101}, {30, 11, 112}, {31, 8, 109}, {28, 0, 101},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Sled_Data(c.den, c.mesyaz), c.sled) << c.den << "." << c.mesyaz;
}

TEST(Convert, Dates_Compare_In_Calendar_Order_As_Mmdd)
{
    // The halves change places: 3112 is day 31 of month 12, giving 12 * 100 + 31 = 1231. Compared
    // as they stand, 3101 (31 January) would be greater than 102 (1 February); swapped, they are
    // 131 and 201.
    EXPECT_EQ(Data_MMDD(3112), 1231);
    EXPECT_EQ(Data_MMDD(101), 101);
    EXPECT_EQ(Data_MMDD(1502), 215);
    EXPECT_GT(Data_MMDD(3112), Data_MMDD(101));
    EXPECT_LT(Data_MMDD(3101), Data_MMDD(102));
}

TEST(Convert, Padding_On_The_Left)
{
    EXPECT_EQ(Dopoln_Sleva("7", "0", 2), "07");
    // A text already longer than the width is never cut.
    EXPECT_EQ(Dopoln_Sleva("123", "0", 2), "123");
    EXPECT_EQ(Dopoln_Sleva("1", "-", 16), "---------------1");
    EXPECT_EQ(Dopoln_Sleva("13", "-", 16), "--------------13");
    // A filler of several characters goes in whole.
    EXPECT_EQ(Dopoln_Sleva("1", "ab", 4), "abab1");
    // Characters are counted, not bytes.
    EXPECT_EQ(Dopoln_Sleva("ая", " ", 3), " ая");
}

TEST(Convert, Padding_With_Blanks_To_A_Measured_Width)
{
    // A font in which every character is 6 pixels wide: the width is in characters.
    auto shest = [](const std::string &s) { return int(s.size()) * 6; };
    // The number takes 12 pixels and five characters take 30, which leaves 18 pixels, or three
    // blanks.
    EXPECT_EQ(Dopoln_Probelami(42, 5, shest), "   42");
    EXPECT_EQ(Dopoln_Probelami(12345, 3, shest), "12345");
    // Narrow blanks (2 px) and wide digits (7 px).
    auto uzkie = [](const std::string &s) {
        int w = 0;
        for (char c : s)
            w += c == ' ' ? 2 : 7;
        return w;
    };
    // Three blanks and the digit make 3 * 2 + 7 = 13 pixels; a fourth blank would make 15, more
    // than the 14 of two digits.
    EXPECT_EQ(Dopoln_Probelami(5, 2, uzkie), "   5");
}

TEST(Convert, Settings_Bytes)
{
    EXPECT_EQ(Bool_v_Byte(true), 1);
    EXPECT_EQ(Bool_v_Byte(false), 0);
    // Any nonzero number counts as true, negative ones included.
    EXPECT_TRUE(Int_v_Bool(2));
    EXPECT_TRUE(Int_v_Bool(-1));
    EXPECT_FALSE(Int_v_Bool(0));
}

TEST(Convert, Dos_To_Win_Turns_Every_Cyrillic_Letter_And_Keeps_The_Rest)
{
    // Every byte of code page 866: the letters become the letters of 1251,
    // everything else (ASCII, box drawing) stays the byte it was.
    for (int b = 0; b < 256; ++b) {
        std::string in(1, char(b));
        std::string out = Dos_v_Win(in);
        // The cast keeps bytes from 128 up positive where char is signed.
        char32_t dos = platform::to_unicode(platform::CodePage::Dos866, uint8_t(b));
        // The range runs from А to я; Ё and ё lie outside it in Unicode and have to be named
        // separately.
        bool bukva = (dos >= 0x0410 && dos <= 0x044F) || dos == 0x0401 || dos == 0x0451;
        // Letters are compared as Unicode because their bytes differ between the pages: А is 80h
        // in 866 and C0h in 1251.
        if (bukva)
            EXPECT_EQ(platform::to_unicode(platform::CodePage::Win1251, uint8_t(out[0])), dos) << b;
        else
            EXPECT_EQ(out, in) << b;
    }
    EXPECT_EQ(Dos_v_Win("Km 12"), "Km 12");
}

TEST(Convert, Upper_Case_Of_Cyrillic_Letters)
{
    // Includes ё, which a shift of the main alphabet alone would miss. Latin letters in the next
    // check stay small.
    EXPECT_EQ(Zaglavnie("абвгдеёжзийклмнопрстуфхцчшщъыьэюя"), "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    EXPECT_EQ(Zaglavnie("Станция abc 12 АБВ"), "СТАНЦИЯ abc 12 АБВ");
    EXPECT_EQ(Zaglavnie(""), "");
}

TEST(Convert, Ampersands_Are_Removed)
{
    EXPECT_EQ(Bez_Ampersand("Каменно&озерск"), "Каменноозерск");
    EXPECT_EQ(Bez_Ampersand("&&&"), "");
    EXPECT_EQ(Bez_Ampersand(""), "");
}

TEST(Convert, Rectangle_Fill_Leaves_Out_The_Right_And_Bottom_Edge)
{
    QImage pic = platform::new_picture(8, 6, {0x000000, 0x00FF00, 0xFFFFFF});
    platform::Canvas canvas(&pic);
    // Starting from a clear brush shows that the fill uses the colour it is given and not the
    // brush the canvas happens to hold.
    canvas.brush.style = platform::BrushStyle::Clear;
    Zalivka_Pryamoug(canvas, 2, 1, 3, 2, 0x00FF00);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // Left 2 with width 3 covers columns 2 to 4, and top 1 with height 2 covers rows 1 and
            // 2.
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(canvas.Pixel(x, y), inside ? 0x00FF00u : 0xFFFFFFu) << x << "," << y;
        }
}

} // namespace

namespace {

TEST(Convert, Fractions_Round_To_Nearest_With_Ties_To_Even)
{
    // The halves tell the rule apart from others: 5 / 2 gives 2 but 7 / 2 gives 4, and -1 / 2
    // gives 0 but -3 / 2 gives -2. Rounding halves upward or away from zero would fail here.
    struct Case {
        long long chisl, znam;
        int okrugl;
    } const cases[] = {
        {0, 5, 0},   {1, 3, 0},   {2, 3, 1},    {-1, 3, 0},   {-2, 3, -1},  {5, 2, 2},
        {7, 2, 4},   {-5, 2, -2}, {-7, 2, -4},  {15, 10, 2},  {25, 10, 2},  {26, 10, 3},
        {-15, 10, -2}, {-25, 10, -2}, {1, 1, 1}, {-9, 1, -9}, {-1, 2, 0}, {-3, 2, -2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Okrugl_Drobi(c.chisl, c.znam), c.okrugl) << c.chisl << " / " << c.znam;
}

// The engine's roundings written as fractions give what rounding the same
// formula in long double (ties to even) gives, over every input the
// formulas take and well beyond.
long Okrugl_Dlinno(long double x) { return std::lrint(std::nearbyint(x)); }

TEST(Convert, Formulas_As_Fractions_Round_As_In_Long_Double)
{
    // The small addend in a formula becomes the + 1 in the numerator: b / 10 + 0.01 is (10b + 1) /
    // 100. It pushes a half upward, so b = 5 gives 0.51 and rounds to 1.
    for (int b = -70000; b <= 70000; ++b) {
        // Acceleration or braking per second, and the stop when it is passed.
        ASSERT_EQ(Okrugl_Drobi(10LL * b + 1, 100), Okrugl_Dlinno(b / 10.0L + 0.01L)) << b;
        // Without the addend a true half remains: b = 5 gives 0.5, which goes to the even 0.
        ASSERT_EQ(Okrugl_Drobi(b, 10), Okrugl_Dlinno(b / 10.0L)) << b;
        // km/h as dm/s.
        ASSERT_EQ(Km_ch_v_dm_s(b), Okrugl_Dlinno(static_cast<long double>(b) / 3.6L * 10.0L)) << b;
        // The look-ahead window of modes 1 and 2.
        const long double za_sek = 500.0L / 3.0L;
        // Dividing 900b by 500 / 3 is 5.4b, hence 5400b over 1000, with 0.001 as the + 1. In the
        // same way 300b becomes 1.8b.
        ASSERT_EQ(Okrugl_Drobi(5400LL * b + 1, 1000), Okrugl_Dlinno(b * 900 / za_sek + 0.001L)) << b;
        ASSERT_EQ(Okrugl_Drobi(1800LL * b + 1, 1000), Okrugl_Dlinno(b * 300 / za_sek + 0.001L)) << b;
    }
    // The middle speed of a braking from vs to ve.
    for (int vs = -300; vs <= 600; ++vs)
        for (int ve = -300; ve <= 600; ++ve)
            ASSERT_EQ(Okrugl_Drobi(50LL * (vs + ve) + 1, 100), Okrugl_Dlinno(vs - (vs - ve) / 2.0L + 0.01L))
                << vs << " " << ve;
    // The speed margin: zapas_skor_2 (a byte) times s / 250 + 0.15 held
    // within 0.2 .. 1.
    for (int z = 0; z <= 255; ++z)
        for (int s = -100; s <= 2000; ++s) {
            const long double x = std::clamp(s / 250.0L + 0.15L, 0.2L, 1.0L);
            // The clamped factor times 500, which makes it whole: s / 250 becomes 2s, 0.15 becomes
            // 75, and the limits 0.2 and 1 become 100 and 500.
            const long long x500 = std::clamp(2LL * s + 75, 100LL, 500LL);
            // For z = 10 and s = 100, x500 is 275 and the fraction is 55001 / 10000 = 5.5001,
            // which rounds to 6, as 10 * 0.55 + 0.0001 does.
            ASSERT_EQ(Okrugl_Drobi(20LL * z * x500 + 1, 10000), Okrugl_Dlinno(z * x + 0.0001L)) << z << " " << s;
        }
}

} // namespace
