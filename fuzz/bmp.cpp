// The BMP reader on any bytes: a picture it gives is a palette picture
// whose every pixel names a colour of its palette, and it comes back the
// same through the writer and the reader; the check of Pult.bmp takes the
// same bytes without fault.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QImage>

#include "console/diagram.h"
#include "fuzz/obschee.h"
#include "platform/bmp.h"

namespace {

bool Palitrovaya(const QImage &k)
{
    return k.format() == QImage::Format_Indexed8 || k.format() == QImage::Format_Mono ||
           k.format() == QImage::Format_MonoLSB;
}

bool Odinakovie(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::Nachalo("fuzz_bmp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bajti(reinterpret_cast<const char *>(data), qsizetype(size));
    const QImage k = platform::read_bmp(bajti);
    if (!k.isNull()) {
        if (!Palitrovaya(k))
            fuzz::Nahodka("the reader gave a picture without a palette");
        if (k.format() == QImage::Format_Indexed8) {
            for (int y = 0; y < k.height(); ++y)
                for (int x = 0; x < k.width(); ++x)
                    if (k.pixelIndex(x, y) >= k.colorCount())
                        fuzz::Nahodka("a pixel names a colour outside the palette");
        }
        const QImage snova = platform::read_bmp(platform::write_bmp(k));
        if (snova.isNull() || !Odinakovie(k, snova))
            fuzz::Nahodka("the picture does not come back through the writer and the reader");
    }
    const QImage pult = Kartinka_Pulta(bajti, QSize(64, 48));
    if (!pult.isNull() && (pult.width() < 64 || pult.height() < 48))
        fuzz::Nahodka("Pult.bmp taken smaller than the diagram");
    return 0;
}
