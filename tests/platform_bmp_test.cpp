/*
 * Checks the BMP writer and reader against each other and against files built byte by byte, so
 * that a mistake shared by both sides can't cancel out. Written pictures are examined at fixed
 * header offsets and then read back, while hand_bmp supplies files in each depth from 1 to 32 bits
 * for the reader alone. Some tests alter the bytes between writing and reading, to change a
 * palette or cut it short. Pixels are compared by colour and, where the depth has a palette,
 * mostly by index too. The last test goes through real files in a temporary directory and through
 * input that must fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/bitmap.h"
#include "platform/bmp.h"

using namespace platform;

namespace {

uint32_t u32(const std::vector<uint8_t> &b, size_t at)
{
    // BMP numbers are stored low byte first. The top byte is made unsigned before its shift, since
    // a value of 128 or more shifted by 24 would not fit a signed int. The caller must make sure
    // that four bytes are there.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t u16(const std::vector<uint8_t> &b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

void put32(std::vector<uint8_t> &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t> &b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A BMP file as other programs write it: bottom-up rows, palette entries
// B, G, R, 0 with biClrUsed 0 (all 2^bits entries), true colour as B, G, R(, 0).
// pixel(x, y) gives the index, or the TColor for 24 and 32 bits.
std::vector<uint8_t> hand_bmp(int w, int h, int bits, const std::vector<TColor> &palette,
                              const std::function<uint32_t(int, int)> &pixel)
{
    // Rows are padded to a multiple of four bytes. Eleven pixels of 4 bits are 44 bits, and (44 +
    // 31) / 32 = 2 words give 8 bytes; at 24 bits the same width gives 36 bytes, of which 33 carry
    // pixels.
    const int stride = ((w * bits + 31) / 32) * 4;
    const int colours = bits <= 8 ? (1 << bits) : 0;
    // The pixels follow the 14 byte file header, the 40 byte info header and four bytes per
    // palette entry: 62 for 1 bit, 118 for 4 bits, 1078 for 8 bits and 54 for true colour, which
    // has no palette.
    const uint32_t offset = 54 + 4 * colours;
    std::vector<uint8_t> b = {'B', 'M'};
    put32(b, offset + stride * h);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, w);
    put32(b, h);
    put16(b, 1);
    put16(b, static_cast<uint16_t>(bits));
    put32(b, 0);
    put32(b, stride * h);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    for (int i = 0; i < colours; ++i) {
        // A palette shorter than the depth allows is filled up with black, so 16 colours in an 8
        // bit file leave entries 16 to 255 black.
        TColor c = i < int(palette.size()) ? palette[i] : 0;
        b.insert(b.end(), {uint8_t(GetBValue(c)), uint8_t(GetGValue(c)), uint8_t(GetRValue(c)), 0});
    }
    // Row h - 1 is written first, because a positive height in the header means that the picture
    // is stored from the bottom up.
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = pixel(x, y);
            // The leftmost pixel takes the highest bits of its byte: bit 7 for 1 bit pictures, the
            // upper half for 4 bit ones. The values are merged in with OR, which relies on the row
            // starting as zeros.
            if (bits == 1)
                row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
            else if (bits == 4)
                row[x / 2] |= static_cast<uint8_t>((v & 15) << (x % 2 ? 0 : 4));
            else if (bits == 8)
                row[x] = static_cast<uint8_t>(v);
            else {
                // Three or four bytes per pixel. At 32 bits the fourth byte keeps the 0 of the
                // fresh row.
                const int n = bits / 8;
                row[x * n] = uint8_t(GetBValue(v));
                row[x * n + 1] = uint8_t(GetGValue(v));
                row[x * n + 2] = uint8_t(GetRValue(v));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

std::vector<TColor> diagram_palette()
{
    // A TColor holds blue in its high byte and red in its low one, so 0x0000FF is pure red and
    // 0xFFFF00 is cyan. All sixteen values differ, which the colour counts further down depend on.
    return {0x000000, 0x508050, 0x284028, 0x404040, 0x202020, 0x486048, 0x80FFFF, 0x408080,
            0x68C0A8, 0x0000FF, 0x000080, 0x2840A8, 0x00FF00, 0x008000, 0x28C028, 0xFFFF00};
}

} // namespace

TEST(Bmp, SixteenColourPictureIsWrittenWithFourBitsAndItsPaletteAt54)
{
    // The odd width leaves half a byte unused at the end of each row. The formula in the loop
    // reaches all sixteen indices: 0 to 6, 5 to 11, then 10 to 15 and back to 0.
    QImage pic = new_picture(7, 3, diagram_palette());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            set_index(pic, x, y, (x + 5 * y) % 16);
    const std::vector<uint8_t> b = write_bmp_bytes(pic);
    // The palette ends at byte 118, so this must hold before the fixed offsets below are read.
    ASSERT_GE(b.size(), 118u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(b, 10), 118u); // pixels after 14 + 40 + 16 * 4 bytes
    EXPECT_EQ(u32(b, 14), 40u);
    EXPECT_EQ(u16(b, 28), 4);
    for (int i = 0; i < 16; ++i) {
        const TColor c = diagram_palette()[i];
        EXPECT_EQ(b[54 + 4 * i], GetBValue(c)) << i;
        EXPECT_EQ(b[55 + 4 * i], GetGValue(c)) << i;
        EXPECT_EQ(b[56 + 4 * i], GetRValue(c)) << i;
    }
    const QImage back = read_bmp(b);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.format(), QImage::Format_Indexed8);
    EXPECT_EQ(palette_of(back), diagram_palette());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(index_at(back, x, y), index_at(pic, x, y));
}

TEST(Bmp, PaletteRewrittenInTheStreamRecoloursEveryPixelByIndex)
{
    // The first row is index 1 throughout, the second runs from index 0 to 3. Entry 1 therefore
    // colours the first row and one pixel of the second.
    QImage pic = new_picture(4, 2, diagram_palette());
    for (int x = 0; x < 4; ++x) {
        set_index(pic, x, 0, 1);
        set_index(pic, x, 1, x);
    }
    std::vector<uint8_t> b = write_bmp_bytes(pic);
    // New background (entry 1): red 200, green 100, blue 50, fourth byte kept.
    b[54 + 4] = 50;
    b[55 + 4] = 100;
    b[56 + 4] = 200;
    const QImage back = read_bmp(b);
    EXPECT_EQ(colour_at(back, 0, 0), RGB(200, 100, 50));
    EXPECT_EQ(colour_at(back, 1, 1), RGB(200, 100, 50));
    // Index 3 was not touched in the stream, so this pixel keeps 0x404040, which is 64 in each
    // channel.
    EXPECT_EQ(index_at(back, 3, 1), 3);
    EXPECT_EQ(colour_at(back, 3, 1), RGB(64, 64, 64));
}

TEST(Bmp, FewerColoursAndOneAndEightBitPictures)
{
    struct Case {
        QImage picture;
        int bits;
        uint32_t offset;
        int colours_back;
    };
    // Five colours don't fit into 1 bit, so 4 bits are used and the palette is filled up to 16
    // entries: 54 + 64 = 118. The 8 bit picture is treated differently, with just its 200 entries
    // stored: 54 + 800 = 854.
    QImage five = new_picture(3, 2, {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
    set_index(five, 1, 1, 4);
    // Nine pixels need a second byte in each row, and the pixel at x = 8 is the one that lands in
    // it.
    QImage mono = new_mono_picture(9, 2, RGB(0, 255, 255), RGB(255, 255, 255));
    set_index(mono, 8, 0, 0);
    set_index(mono, 0, 1, 0);
    QImage two = new_picture(3, 1, {RGB(128, 128, 128), RGB(255, 255, 255)});
    set_index(two, 1, 0, 0);
    std::vector<TColor> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(RGB(i, 255 - i, i / 2));
    QImage eight = new_picture(5, 2, many);
    set_index(eight, 4, 1, 199);
    const std::vector<Case> cases = {
        {five, 4, 118, 16},
        {mono, 1, 62, 2},
        {two, 1, 62, 2},
        {eight, 8, 54 + 4 * 200, 200},
    };
    for (const Case &c : cases) {
        const std::vector<uint8_t> b = write_bmp_bytes(c.picture);
        ASSERT_GE(b.size(), 54u);
        EXPECT_EQ(u16(b, 28), c.bits);
        EXPECT_EQ(u32(b, 10), c.offset);
        const QImage back = read_bmp(b);
        ASSERT_FALSE(back.isNull());
        EXPECT_EQ(back.colorCount(), c.colours_back);
        EXPECT_EQ(picture_bits(back), c.bits);
        for (int y = 0; y < c.picture.height(); ++y)
            for (int x = 0; x < c.picture.width(); ++x)
                EXPECT_EQ(colour_at(back, x, y), colour_at(c.picture, x, y)) << c.bits << ": " << x << "," << y;
        if (c.bits == 1) { // the indices of a one-bit picture stay too (the NOT mode works on them)
            for (int y = 0; y < c.picture.height(); ++y)
                for (int x = 0; x < c.picture.width(); ++x)
                    EXPECT_EQ(index_at(back, x, y), index_at(c.picture, x, y)) << x << "," << y;
        }
    }
}

TEST(Bmp, ReadsEveryDepthIntoAPalettePicture)
{
    const std::vector<TColor> pal16 = diagram_palette();
    // With a width of 11 and a height of 3 this formula meets all sixteen indices, which is why a
    // true colour picture made from it must come back with exactly 16 colours.
    auto idx = [](int x, int y) { return uint32_t((3 * x + y) % 16); };
    auto col = [&](int x, int y) { return pal16[idx(x, y)]; };
    struct Case {
        int bits;
        std::vector<TColor> palette;
        int colours;
        bool indices_kept;
    };
    // The 1 bit rows hold a pair in both orders and a pair of equal colours. The reader must
    // neither swap nor merge entries. With equal colours the colour check can't notice that, so
    // the index check has to.
    const std::vector<Case> cases = {
        {1, {RGB(0, 255, 255), RGB(255, 255, 255)}, 2, true},
        {1, {RGB(255, 255, 255), RGB(0, 0, 0)}, 2, true},
        {1, {RGB(0, 0, 0), RGB(255, 255, 255)}, 2, true},
        {1, {RGB(255, 255, 255), RGB(0, 255, 255)}, 2, true},
        {1, {RGB(40, 40, 40), RGB(40, 40, 40)}, 2, true},
        {4, pal16, 16, true},
        {8, pal16, 256, true},
        {24, {}, 0, false},
        {32, {}, 0, false},
    };
    for (const Case &c : cases) {
        const int w = 11, h = 3;
        std::function<uint32_t(int, int)> px;
        if (c.bits == 1)
            px = [](int x, int y) { return uint32_t((x + y) % 2); };
        else if (c.bits <= 8)
            px = idx;
        else
            px = col;
        const QImage img = read_bmp(hand_bmp(w, h, c.bits, c.palette, px));
        ASSERT_FALSE(img.isNull()) << c.bits;
        EXPECT_TRUE(is_palette_picture(img)) << c.bits;
        if (c.colours) {
            EXPECT_EQ(img.colorCount(), c.colours) << c.bits;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TColor want = c.bits == 1 ? c.palette[(x + y) % 2] : col(x, y);
                EXPECT_EQ(colour_at(img, x, y), want) << c.bits << ": " << x << "," << y;
                if (c.indices_kept) {
                    EXPECT_EQ(uint32_t(index_at(img, x, y)), px(x, y)) << c.bits;
                }
            }
        if (!c.indices_kept) { // true colour: exactly the colours it uses
            EXPECT_EQ(img.colorCount(), 16) << c.bits;
        }
    }
}

// A file whose palette (biClrUsed) is shorter than its pixels' indices: every
// pixel still names a colour of the picture; the missing entries are black.
TEST(Bmp, APaletteShorterThanThePixelsIndicesEndsInBlack)
{
    for (const int bits : {4, 8}) {
        const int w = 16, h = 2, in_file = 2;
        const std::vector<TColor> palette = {RGB(10, 20, 30), RGB(200, 100, 50)};
        // At 4 bits both rows run through indices 0 to 15. At 8 bits the second row holds 112 to
        // 127, so indices far beyond the two stored entries occur as well.
        auto px = [&](int x, int y) { return uint32_t((x + 16 * y * (bits == 8 ? 7 : 0)) % (1 << bits)); };
        std::vector<uint8_t> b = hand_bmp(w, h, bits, palette, px);
        // Only the first two palette entries stay in the file.
        b.erase(b.begin() + 54 + 4 * in_file, b.begin() + 54 + 4 * (1 << bits));
        const uint32_t offset = 54 + 4 * in_file;
        // The header has to follow the cut: the pixel offset at byte 10 becomes 62, biClrUsed at
        // byte 46 becomes 2 and the file size at byte 2 shrinks.
        for (int k = 0; k < 4; ++k) {
            b[10 + k] = uint8_t(offset >> (8 * k));
            b[46 + k] = uint8_t(in_file >> (8 * k));
            b[2 + k] = uint8_t(uint32_t(b.size()) >> (8 * k));
        }
        const QImage img = read_bmp(b);
        ASSERT_FALSE(img.isNull()) << bits;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The index itself is not compared with the file, since it is enough that it names
                // an entry of the picture. That is asserted before the colour is looked up through
                // it.
                const int i = index_at(img, x, y);
                ASSERT_LT(i, img.colorCount()) << bits << ": " << x << "," << y;
                EXPECT_EQ(colour_at(img, x, y), px(x, y) < 2 ? palette[px(x, y)] : RGB(0, 0, 0))
                    << bits << ": " << x << "," << y;
            }
    }
}

TEST(Bmp, FilesAndFailures)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("GID.bmp").toStdString();
    QImage pic = new_picture_bits(30, 4, 4);
    // The last pixel of the last row is marked, so a row order or width gone wrong would move it.
    // In the palette of a new 4 bit picture index 9 is red, and untouched pixels are white.
    set_index(pic, 29, 3, 9);
    ASSERT_TRUE(write_bmp_file(pic, path));
    const QImage back = read_bmp_file(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), pic.size());
    EXPECT_EQ(colour_at(back, 29, 3), RGB(255, 0, 0));
    EXPECT_EQ(colour_at(back, 0, 0), RGB(255, 255, 255));

    // Failures show in the return value: a null picture for an absent file or for five bytes that
    // merely start like a BMP, false for a directory that doesn't exist, and no bytes for a null
    // picture.
    EXPECT_TRUE(read_bmp_file(QDir(dir.path()).filePath("none.bmp").toStdString()).isNull());
    EXPECT_TRUE(read_bmp(std::vector<uint8_t>{'B', 'M', 1, 2, 3}).isNull());
    EXPECT_FALSE(write_bmp_file(pic, QDir(dir.path()).filePath("no/such/dir.bmp").toStdString()));
    EXPECT_TRUE(write_bmp(QImage()).isEmpty());
}
