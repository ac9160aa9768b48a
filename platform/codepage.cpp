/*
 * Converts text between UTF-8 and two single-byte code pages by way of Unicode code points.
 * Towards UTF-8, each byte is looked up in its page's table and the resulting code point is
 * encoded. Back from UTF-8, a decoder yields one code point or an error at a time, and a reverse
 * map built from the same table gives the byte. The tables cover just the upper half, so both
 * directions handle values below 80h apart. The reverse maps are the only state kept between
 * calls.
 */
#include "platform/codepage.h"

#include <array>
#include <map>

namespace platform {
namespace {

// Bytes 80h..FFh of code page 1251. Byte 98h has no letter; it stands for
// the control character U+0098.
constexpr std::array<char16_t, 128> kWin1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0 А..
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8 ..Я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0 а..
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8 ..я
};

// Bytes 80h..FFh of code page 866.
constexpr std::array<char16_t, 128> kDos866 = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 80 А..
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 98 ..Я
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // A0 а..
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // A8 ..п
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0 box drawing
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // E0 р..
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // E8 ..я
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, // F0 Ё ё Є є Ї ї Ў ў
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0, // F8
};

const std::array<char16_t, 128> &table(CodePage page) { return page == CodePage::Dos866 ? kDos866 : kWin1251; }

// Both maps are built on the first call, whichever page is asked for, and stay unchanged
// afterwards. Their keys come from the upper half alone, so an ASCII character is not found here.
// Should a table list a character twice, emplace keeps the lower byte.
const std::map<char32_t, uint8_t> &reverse(CodePage page)
{
    static const auto build = [](const std::array<char16_t, 128> &t) {
        std::map<char32_t, uint8_t> m;
        for (int i = 0; i < 128; ++i)
            m.emplace(t[i], static_cast<uint8_t>(0x80 + i));
        return m;
    };
    static const std::map<char32_t, uint8_t> dos = build(kDos866);
    static const std::map<char32_t, uint8_t> win = build(kWin1251);
    return page == CodePage::Dos866 ? dos : win;
}

// Expects a valid code point: surrogates and values above 10FFFFh are not checked. For example
// 0416h takes the two-byte branch: C0h | 10h gives D0h, 80h | 16h gives 96h.
void append_utf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i], advancing i; -1 for a malformed byte.
long decode_utf8(std::string_view text, size_t &i)
{
    // Unsigned, because a plain char may be negative and would then pass the ASCII test below.
    const auto b0 = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // The last byte needed is text[i + extra], so a sequence cut off by the end of the text fails
    // here. Every failure advances by one byte only, so the bytes after it are tried afresh: a
    // text ending in E2 82 gives two errors.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<uint8_t>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Smallest code point for each number of continuation bytes. A lower value is an overlong
    // form: C0 80 decodes to 0, below 80h, and is refused.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<size_t>(extra) + 1;
    return static_cast<long>(c);
}

} // namespace

char32_t to_unicode(CodePage page, uint8_t byte) { return byte < 0x80 ? byte : table(page)[byte - 0x80]; }

int from_unicode(CodePage page, char32_t ch)
{
    // Needed because the reverse map holds no ASCII.
    if (ch < 0x80)
        return static_cast<int>(ch);
    const auto &m = reverse(page);
    auto it = m.find(ch);
    return it == m.end() ? -1 : it->second;
}

std::string to_utf8(CodePage page, std::string_view bytes)
{
    std::string out;
    // Room for two bytes per character, enough for Cyrillic letters; box drawing takes three, and
    // the string then grows by itself.
    out.reserve(bytes.size() * 2);
    for (char b : bytes)
        append_utf8(out, to_unicode(page, static_cast<uint8_t>(b)));
    return out;
}

std::string from_utf8(CodePage page, std::string_view text, char missing)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const long c = decode_utf8(text, i);
        // The error is tested before the cast, which would turn -1 into a huge code point. Byte 0
        // is a valid result, so only negative values become `missing`. For example 0416h gives 86h
        // in page 866 and C6h in 1251.
        const int b = c < 0 ? -1 : from_unicode(page, static_cast<char32_t>(c));
        out += b < 0 ? missing : static_cast<char>(b);
    }
    return out;
}

} // namespace platform
