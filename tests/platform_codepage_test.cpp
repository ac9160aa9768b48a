/*
 * Checks the conversion of single bytes and whole texts between code pages 866 or 1251 and
 * Unicode, both ways. Round trips over all bytes come first, then fixed pairs of byte and letter,
 * since a wrong table could still undo itself on the way back. Whole texts pass from one page to
 * the other through UTF-8. The last cases pin down what input without a byte in the page turns
 * into.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/codepage.h"

using namespace platform;

TEST(CodePage, EveryByteRoundTripsAndNoTwoBytesShareACharacter)
{
    for (CodePage page : {CodePage::Dos866, CodePage::Win1251}) {
        // Inserting a character already met fails, which would mean that two bytes share it and
        // the way back is ambiguous.
        std::set<char32_t> seen;
        std::string all;
        for (int b = 0; b < 256; ++b) {
            const char32_t c = to_unicode(page, static_cast<uint8_t>(b));
            EXPECT_TRUE(seen.insert(c).second) << b;
            EXPECT_EQ(from_unicode(page, c), b) << b;
            all += static_cast<char>(b);
        }
        // The text starts with a zero byte, so both conversions have to go by the string's length
        // and not stop at a terminator.
        EXPECT_EQ(from_utf8(page, to_utf8(page, all)), all);
    }
}

TEST(CodePage, KnownLetters)
{
    struct Case {
        CodePage page;
        uint8_t byte;
        char32_t ch;
    };
    const Case cases[] = {
        {CodePage::Dos866, 0x80, U'А'},  {CodePage::Dos866, 0x9F, U'Я'},  {CodePage::Dos866, 0xA0, U'а'},
        {CodePage::Dos866, 0xAF, U'п'},  {CodePage::Dos866, 0xE0, U'р'},  {CodePage::Dos866, 0xEF, U'я'},
        {CodePage::Dos866, 0xF0, U'Ё'},  {CodePage::Dos866, 0xF1, U'ё'},  {CodePage::Dos866, 0xB3, U'│'},
        {CodePage::Dos866, 0xC4, U'─'},  {CodePage::Dos866, 0xDB, U'█'},  {CodePage::Dos866, 0xFC, U'№'},
        {CodePage::Dos866, 0xFF, 0x00A0}, {CodePage::Dos866, 0x41, U'A'}, {CodePage::Win1251, 0xC0, U'А'},
        {CodePage::Win1251, 0xDF, U'Я'}, {CodePage::Win1251, 0xE0, U'а'}, {CodePage::Win1251, 0xFF, U'я'},
        {CodePage::Win1251, 0xA8, U'Ё'}, {CodePage::Win1251, 0xB8, U'ё'}, {CodePage::Win1251, 0xB9, U'№'},
        {CodePage::Win1251, 0xAB, U'«'}, {CodePage::Win1251, 0xBB, U'»'}, {CodePage::Win1251, 0x96, U'–'},
        {CodePage::Win1251, 0x97, U'—'}, {CodePage::Win1251, 0x88, U'€'}, {CodePage::Win1251, 0xB2, U'І'},
        {CodePage::Win1251, 0x0D, U'\r'},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(to_unicode(c.page, c.byte), c.ch) << int(c.byte);
        EXPECT_EQ(from_unicode(c.page, c.ch), c.byte) << int(c.byte);
    }
}

TEST(CodePage, EveryCyrillicLetterBothWaysInBothPages)
{
    // Ё and ё lie outside this Unicode range, so they get their own check below.
    for (char32_t ch = U'А'; ch <= U'я'; ++ch) {
        const int k = static_cast<int>(ch - U'А'); // 0..63: А..Я, а..я
        // Page 866 splits the small letters: k = 47 (п) gives 0xAF, but k = 48 (р) jumps to 0xE0.
        // Page 1251 has no gap: k = 63 (я) is 0xC0 + 63 = 0xFF.
        const int dos = k < 48 ? 0x80 + k : 0xE0 + (k - 48);
        EXPECT_EQ(from_unicode(CodePage::Dos866, ch), dos) << k;
        EXPECT_EQ(to_unicode(CodePage::Dos866, static_cast<uint8_t>(dos)), ch) << k;
        EXPECT_EQ(from_unicode(CodePage::Win1251, ch), 0xC0 + k) << k;
        EXPECT_EQ(to_unicode(CodePage::Win1251, static_cast<uint8_t>(0xC0 + k)), ch) << k;
    }
    // Ё and ё through whole texts: 866 -> UTF-8 -> 1251 -> UTF-8 -> 866.
    const std::string dos = "\xF0\xF1\x80\xEF";
    const std::string utf = to_utf8(CodePage::Dos866, dos);
    EXPECT_EQ(utf, "ЁёАя");
    EXPECT_EQ(from_utf8(CodePage::Win1251, utf), "\xA8\xB8\xC0\xFF");
    EXPECT_EQ(from_utf8(CodePage::Dos866, to_utf8(CodePage::Win1251, "\xA8\xB8\xC0\xFF")), dos);
}

TEST(CodePage, TextsBothWays)
{
    // "Борчан" in code page 866 and in 1251.
    const std::string dos = "\x81\xAE\xE0\xE7\xA0\xAD";
    const std::string win = "\xC1\xEE\xF0\xF7\xE0\xED";
    EXPECT_EQ(to_utf8(CodePage::Dos866, dos), "Борчан");
    EXPECT_EQ(to_utf8(CodePage::Win1251, win), "Борчан");
    EXPECT_EQ(from_utf8(CodePage::Win1251, "Борчан"), win);
    EXPECT_EQ(from_utf8(CodePage::Dos866, "Ёлка 12\r\n"), "\xF0\xAB\xAA\xA0 12\r\n");
    EXPECT_EQ(to_utf8(CodePage::Win1251, ""), "");

    // Characters the page lacks, and malformed UTF-8, become the stand-in.
    EXPECT_EQ(from_utf8(CodePage::Win1251, "a€b"), "a\x88" "b");
    EXPECT_EQ(from_utf8(CodePage::Dos866, "a€b"), "a?b");
    EXPECT_EQ(from_utf8(CodePage::Win1251, "日本", '*'), "**");
    EXPECT_EQ(from_utf8(CodePage::Win1251, std::string("x\xD0") ), "x?");        // cut short
    EXPECT_EQ(from_utf8(CodePage::Win1251, std::string("\xC0\xAFy")), "??y");    // overlong
    EXPECT_EQ(from_utf8(CodePage::Win1251, std::string("\xED\xA0\x80z")), "???z"); // surrogate
    // -1 lies outside 0..255, so it can't be mistaken for a byte.
    EXPECT_EQ(from_unicode(CodePage::Dos866, U'Ђ'), -1);
}
