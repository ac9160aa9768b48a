/*
 * Keeps the clock picture in step with Chas and Minuti by recolouring it in place: a segment or
 * colon dot is flood-filled from one seed point, so the shapes come from the picture itself.
 * Digits go through Ris_Zifra_Chasov, the colon through Ris_Dvoetochie, and both tell the window
 * once they have drawn.
 */
#include "console/chasi.h"

#include <cstdint>

#include "core/model.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

QImage Bitmap_Chasov;

namespace {

constexpr platform::TColor Goluboj = platform::RGB(0, 255, 255);
constexpr platform::TColor Temn = platform::RGB(64, 64, 64);

// Fill points of the segments a..g, relative to the cell's offset.
const uint8_t Tochki_Segm[7][2] = {{6, 2}, {14, 4}, {14, 13}, {6, 20}, {3, 13}, {3, 4}, {6, 11}};
const uint8_t X_Zifr[4] = {0, 17, 39, 56};
const uint8_t Maski_Zifr[11] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F, 0x00};

void Zalit_Oblast(platform::Canvas &c, int x, int y, platform::TColor zvet)
{
    // The colour now under the seed marks out the area to fill, so the same call can light a dark
    // segment or darken a lit one.
    const platform::TColor surface = c.Pixel(x, y);
    if (surface == platform::CLR_INVALID)
        return;
    c.brush.color = zvet;
    c.brush.style = platform::BrushStyle::Solid;
    c.FloodFill(x, y, surface);
}

void Obnovleno() { ui_port().clock_changed(); }

} // namespace

void Ris_Zifra_Chasov(int p, int d)
{
    if (Bitmap_Chasov.isNull() || p < 0 || p > 3 || d < 0 || d > 10)
        return;
    platform::Canvas c(&Bitmap_Chasov);
    const int maska = Maski_Zifr[d];
    // Unlit segments are filled too, which wipes what the previous digit left.
    for (int bit = 0; bit < 7; ++bit)
        Zalit_Oblast(c, X_Zifr[p] + Tochki_Segm[bit][0], Tochki_Segm[bit][1],
                     (maska >> bit) & 1 ? Goluboj : Temn);
    Obnovleno();
}

void Ris_Chasi_Chas()
{
    Ris_Zifra_Chasov(0, Chas < 10 ? 10 : Chas / 10);
    Ris_Zifra_Chasov(1, Chas % 10);
}

void Ris_Chasi_Minuti()
{
    Ris_Zifra_Chasov(2, Minuti / 10);
    Ris_Zifra_Chasov(3, Minuti % 10);
}

void Ris_Chasi()
{
    Ris_Chasi_Chas();
    Ris_Chasi_Minuti();
}

void Ris_Dvoetochie(bool lit)
{
    if (Bitmap_Chasov.isNull())
        return;
    platform::Canvas c(&Bitmap_Chasov);
    Zalit_Oblast(c, 36, 7, lit ? Goluboj : Temn);
    Zalit_Oblast(c, 36, 15, lit ? Goluboj : Temn);
    Obnovleno();
}
