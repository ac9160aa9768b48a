/*
 * Builds palette pictures and reads and changes them by palette index or by colour. Colours pass
 * through to_qrgb and from_qrgb on their way into and out of a QImage colour table, while pixels
 * hold indices into it. The depth a picture stands for follows from its colour count, but the
 * layout of its pixels in memory follows from its format, so pixel access tests the format and not
 * picture_bits.
 */
#include "platform/bitmap.h"

#include <algorithm>

namespace platform {

// TColor has red in its low byte and QRgb has blue there, so the parts are moved one by one and
// not copied as a number.
QRgb to_qrgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TColor from_qrgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// A depth other than 1 or 8 gets the sixteen colours alone.
std::vector<TColor> default_palette(int bits)
{
    if (bits == 1)
        return {RGB(0, 0, 0), RGB(255, 255, 255)};
    std::vector<TColor> p = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
    };
    if (bits == 8) {
        // The sixteen standard colours first, then a grey ramp.
        for (int i = 16; i < 256; ++i) {
            // Spreads 240 entries over 0..255 in whole numbers: i = 16 gives 0, i = 136 gives 120
            // * 255 / 239 = 128, i = 255 gives 255.
            int v = (i - 16) * 255 / 239;
            p.push_back(RGB(v, v, v));
        }
    }
    return p;
}

static QList<QRgb> colour_table(const std::vector<TColor> &palette)
{
    QList<QRgb> table;
    table.reserve(static_cast<qsizetype>(palette.size()));
    for (TColor c : palette)
        table.push_back(to_qrgb(c));
    return table;
}

QImage new_picture(int width, int height, const std::vector<TColor> &palette)
{
    QImage img(width, height, QImage::Format_Indexed8);
    img.setColorTable(colour_table(palette));
    // The colour table must be set by now, as picture_bits counts its entries. Sixteen colours
    // give 15; twenty count as 8 bits and give 255, which the next line cuts to 19 so that the
    // fill names an existing entry.
    int all_set = (1 << picture_bits(img)) - 1;
    img.fill(static_cast<uint>(std::min<int>(all_set, static_cast<int>(palette.size()) - 1)));
    return img;
}

QImage new_mono_picture(int width, int height, TColor colour0, TColor colour1)
{
    QImage img(width, height, QImage::Format_Mono);
    img.setColorTable(colour_table({colour0, colour1}));
    img.fill(1u);
    return img;
}

QImage new_picture_bits(int width, int height, int bits)
{
    std::vector<TColor> p = default_palette(bits);
    if (bits == 1)
        return new_mono_picture(width, height, p[0], p[1]);
    return new_picture(width, height, p);
}

bool is_palette_picture(const QImage &picture)
{
    return (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono) &&
           picture.colorCount() > 0;
}

int picture_bits(const QImage &picture)
{
    // An Indexed8 picture with two colours also counts as one bit, though it still stores a byte
    // per pixel.
    if (picture.format() == QImage::Format_Mono || picture.colorCount() <= 2)
        return 1;
    return picture.colorCount() <= 16 ? 4 : 8;
}

std::vector<TColor> palette_of(const QImage &picture)
{
    std::vector<TColor> p;
    for (QRgb c : picture.colorTable())
        p.push_back(from_qrgb(c));
    return p;
}

void set_palette(QImage &picture, const std::vector<TColor> &palette)
{
    picture.setColorTable(colour_table(palette));
}

int index_at(const QImage &picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return -1;
    const uchar *line = picture.constScanLine(y);
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
    if (picture.format() == QImage::Format_Mono)
        return (line[x >> 3] >> (7 - (x & 7))) & 1;
    return line[x];
}

void set_index(QImage &picture, int x, int y, int index)
{
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return;
    set_index_in_row(picture.scanLine(y), picture.format() == QImage::Format_Mono, x, index);
}

TColor colour_at(const QImage &picture, int x, int y)
{
    int i = index_at(picture, x, y);
    // An index beyond the end of the palette is treated like a point outside the picture.
    if (i < 0 || i >= picture.colorCount())
        return CLR_INVALID;
    return from_qrgb(picture.color(i));
}

int nearest_index(const std::vector<TColor> &palette, TColor colour)
{
    int best = 0;
    // A negative distance means no entry has been compared yet, so an empty palette returns 0. The
    // strict comparison below keeps the first of equals.
    long best_d = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long dr = GetRValue(palette[i]) - GetRValue(colour);
        long dg = GetGValue(palette[i]) - GetGValue(colour);
        long db = GetBValue(palette[i]) - GetBValue(colour);
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Keep the distance and the tie rule equal to the overload above, or the same colour could get
// different indices from the two.
int nearest_index(const QImage &picture, TColor colour)
{
    // As over palette_of(picture), without making the list.
    const QList<QRgb> table = picture.colorTable();
    int best = 0;
    long best_d = -1;
    for (qsizetype i = 0; i < table.size(); ++i) {
        const TColor p = from_qrgb(table[i]);
        long dr = GetRValue(p) - GetRValue(colour);
        long dg = GetGValue(p) - GetGValue(colour);
        long db = GetBValue(p) - GetBValue(colour);
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace platform
