// Palette pictures: a QImage of Format_Indexed8 (Format_Mono for one-bit
// pictures) whose colour table is the palette. Colours are TColor values,
// $00BBGGRR: blue, green, red from the high byte down.
#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace platform {

using TColor = uint32_t;
constexpr TColor CLR_INVALID = 0xFFFFFFFFu;

// A colour from its red, green and blue parts (0..255 each).
constexpr TColor RGB(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// Conversion to and from Qt's opaque #AARRGGBB.
QRgb to_qrgb(TColor c);
TColor from_qrgb(QRgb c);

// The platform's default palettes: 1 bit black/white, 4 bits the sixteen
// standard colours (black, maroon, green, olive, navy, purple, teal, silver,
// grey, red, lime, yellow, blue, fuchsia, aqua, white).
std::vector<TColor> default_palette(int bits);

// A new picture with the given palette (2 to 256 entries); every pixel holds
// the highest index (all bits set), so a new picture is white.
QImage new_picture(int width, int height, const std::vector<TColor> &palette);
// A new one-bit picture (Format_Mono) of two colours, every pixel index 1.
QImage new_mono_picture(int width, int height, TColor colour0, TColor colour1);
// A new picture of 1, 4 or 8 bits per pixel with the default palette of that depth.
QImage new_picture_bits(int width, int height, int bits);

// True for an Indexed8 or Mono image with a colour table.
bool is_palette_picture(const QImage &picture);
// Bits per pixel the picture stands for: 1 (Mono or at most 2 colours),
// 4 (at most 16 colours) or 8.
int picture_bits(const QImage &picture);
// The palette (the colour table) as TColor values.
std::vector<TColor> palette_of(const QImage &picture);
// Replaces the palette; every pixel keeps its index (size must match).
void set_palette(QImage &picture, const std::vector<TColor> &palette);

// Palette index of a pixel; -1 outside the picture.
int index_at(const QImage &picture, int x, int y);
// Sets a pixel's palette index; nothing happens outside the picture.
void set_index(QImage &picture, int x, int y, int index);
// The same within one row of a picture's pixels already found (one bit per
// pixel when mono, else one byte), for code that sets many pixels.
inline void set_index_in_row(uchar *line, bool mono, int x, int index)
{
    if (mono) {
        const uchar bit = static_cast<uchar>(0x80 >> (x & 7));
        if (index & 1)
            line[x >> 3] |= bit;
        else
            line[x >> 3] &= static_cast<uchar>(~bit);
        return;
    }
    line[x] = static_cast<uchar>(index);
}
// Colour of a pixel; CLR_INVALID outside the picture.
TColor colour_at(const QImage &picture, int x, int y);

// The palette entry nearest to a colour (least squared RGB distance, the
// lowest index among equals).
int nearest_index(const std::vector<TColor> &palette, TColor colour);
int nearest_index(const QImage &picture, TColor colour);

} // namespace platform
