/*
 * Turns BMP bytes into palette pictures and back, keeping palette indices where the file has them.
 * Reading decodes through Qt, repairs the palette of one-byte and one-bit pictures, and ends in
 * to_palette_picture, which rebuilds true colour as indices. Writing goes through the same
 * conversion, then adjusts format and palette to the depth before Qt encodes. The file and vector
 * variants are wrappers around the QByteArray ones, and failure shows as a null image, empty bytes
 * or false.
 */
#include "platform/bmp.h"

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QHash>

#include "platform/bitmap.h"

namespace platform {

QImage to_palette_picture(const QImage &image)
{
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_Indexed8)
        return image;
    // MonoLSB keeps the leftmost pixel in the lowest bit, the reverse of what index_at reads.
    if (image.format() == QImage::Format_MonoLSB)
        return image.convertToFormat(QImage::Format_Mono);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // The picture's own colours in the order of first appearance.
    QHash<QRgb, int> index;
    QList<QRgb> table;
    // Both loops stop once a 257th colour is found, since an index must fit in one byte.
    for (int y = 0; y < rgb.height() && table.size() <= 256; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && table.size() <= 256; ++x) {
            // The top byte is forced to opaque so that it can't make one colour count as two; the
            // lookup in the second pass must do the same.
            const QRgb c = line[x] | 0xFF000000u;
            if (!index.contains(c)) {
                index.insert(c, static_cast<int>(table.size()));
                table.push_back(c);
            }
        }
    }
    // Too many colours for an exact table: Qt chooses the palette, and the flags ask for closest
    // colours without dithering.
    if (table.size() > 256)
        return rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QImage out(rgb.width(), rgb.height(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            o[x] = static_cast<uchar>(index.value(line[x] | 0xFF000000u));
    }
    return out;
}

// The first two palette entries of a BMP file's bytes (B, G, R after the
// headers); false when the bytes are too short.
static bool file_palette_01(const QByteArray &bytes, QRgb &c0, QRgb &c1)
{
    // Through uchar, because a plain char may be signed and a byte such as 0xFF would then spoil
    // the sums below.
    auto at = [&](qsizetype k) { return static_cast<uchar>(bytes[k]); };
    if (bytes.size() < 18)
        return false;
    // The header's own size, lowest byte first, tells where the palette starts. A size of 40 puts
    // it at byte 54, so two entries of four bytes need at least 62 bytes.
    const qsizetype header = at(14) | (at(15) << 8) | (at(16) << 16) | (qsizetype(at(17)) << 24);
    const qsizetype k = 14 + header;
    if (header < 12 || header > 1024 || k + 8 > bytes.size())
        return false;
    c0 = qRgb(at(k + 2), at(k + 1), at(k));
    c1 = qRgb(at(k + 6), at(k + 5), at(k + 4));
    return true;
}

QImage read_bmp(const QByteArray &bytes)
{
    QImage img;
    if (!img.loadFromData(bytes, "BMP"))
        return {};
    // Qt may hand a one-bit file back with its two entries swapped (and every
    // index inverted); the picture keeps the file's own indices.
    QRgb f0 = 0;
    QRgb f1 = 0;
    if (img.format() == QImage::Format_Mono && img.colorCount() == 2 && file_palette_01(bytes, f0, f1)) {
        // With equal entries a swap can't be told from the file's order, so nothing is done.
        // Otherwise indices and table are turned round together: a pixel that came as 1 with
        // colour f0 becomes 0, still with colour f0.
        if (f0 != f1 && img.color(0) == f1 && img.color(1) == f0) {
            img.invertPixels();
            img.setColorTable({f0, f1});
        }
    }
    // A file whose palette is shorter than its pixels' indices: the missing
    // entries are black, so that every pixel names a colour of the picture.
    if (img.format() == QImage::Format_Indexed8) {
        int most = -1;
        for (int y = 0; y < img.height(); ++y) {
            const uchar *line = img.constScanLine(y);
            for (int x = 0; x < img.width(); ++x)
                most = std::max(most, int(line[x]));
        }
        // With 3 entries and a highest index of 7 the table grows to 8, entries 3 to 7 black.
        // Otherwise colour_at would return CLR_INVALID for those pixels.
        if (most >= img.colorCount()) {
            QList<QRgb> table = img.colorTable();
            table.resize(most + 1, qRgb(0, 0, 0));
            img.setColorTable(table);
        }
    }
    return to_palette_picture(img);
}

QImage read_bmp(const std::vector<uint8_t> &bytes)
{
    return read_bmp(QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

QImage read_bmp_file(const std::string &path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return read_bmp(f.readAll());
}

QByteArray write_bmp(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QImage out = to_palette_picture(picture);
    const int bits = picture_bits(out);
    // One byte per pixel but two colours at most: the indices are copied into a real one-bit
    // picture. A table with a single entry is first filled up with black.
    if (bits == 1 && out.format() != QImage::Format_Mono) {
        QList<QRgb> table = out.colorTable();
        table.resize(2, qRgb(0, 0, 0));
        QImage mono(out.size(), QImage::Format_Mono);
        mono.setColorTable(table);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                set_index(mono, x, y, index_at(out, x, y));
        out = mono;
    } else if (bits == 4 && out.colorCount() < 16) {
        // A sixteen-colour file always carries all sixteen entries.
        QList<QRgb> table = out.colorTable();
        table.resize(16, qRgb(0, 0, 0));
        out.setColorTable(table);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!out.save(&buffer, "BMP"))
        return {};
    return bytes;
}

std::vector<uint8_t> write_bmp_bytes(const QImage &picture)
{
    const QByteArray b = write_bmp(picture);
    return std::vector<uint8_t>(b.begin(), b.end());
}

bool write_bmp_file(const QImage &picture, const std::string &path)
{
    // Encoded before the file is opened, so a picture that can't be encoded leaves an existing
    // file untouched.
    const QByteArray b = write_bmp(picture);
    if (b.isEmpty())
        return false;
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write or a failed flush counts as failure, though the old contents are already gone
    // by then.
    return f.write(b) == b.size() && f.flush();
}

} // namespace platform
