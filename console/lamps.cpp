/*
 * Keeps each lamp in two forms, a stored state and pixels of an indexed picture. Ustan_Zvet_Fona
 * derives the background, the half tones and the palette from the settings; Ris_Lamp stores a
 * state, picks a full colour and an edge tone, and paints the lamp's shape through a Kist. The
 * painter recognises background and black by exact colour, so Zvet_Fona and the Sred_* values must
 * agree with the palette before a lamp is painted.
 */
#include "console/lamps.h"

#include <algorithm>
#include <cmath>

#include "console/mnem.h"
#include "core/model.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"

QImage Bitmap_Mnem;

void Mnem_Izmeneno(const QRect &r)
{
    if (!r.isEmpty())
        ui_port().mnem_changed(r);
}

namespace {

constexpr TZvet Chern = Zvet_RGB(0, 0, 0);
constexpr TZvet Temn = Zvet_RGB(64, 64, 64);
constexpr TZvet Bel = Zvet_RGB(255, 255, 128);
constexpr TZvet Krasn = Zvet_RGB(255, 0, 0);
constexpr TZvet Zel = Zvet_RGB(0, 255, 0);
constexpr TZvet Goluboj = Zvet_RGB(0, 255, 255);

// Nearest integer to a / 100 * b, halves to even (exact: a * b / 100 is a
// multiple of 0.01 and its halves are exact doubles).
int Okrugl_Procent(int a, int b) { return int(std::nearbyint(a * b / 100.0)); }

// Nearest integer to (a + b) / 2, halves to even.
int Sred_Kanal(int a, int b) { return int(std::nearbyint((a + b) / 2.0)); }

// One pass of the lamp painter over the diagram picture.
class Kist {
public:
    Kist(QImage &img, TZvet l, TZvet k)
        : img_(img), il_(platform::nearest_index(img, l)), ik_(platform::nearest_index(img, k))
    {
    }

    // A pixel takes a lamp colour only where it shows one already: black,
    // the background and its half tone with black stay.
    bool Mojno(int x, int y) const
    {
        const TZvet c = platform::colour_at(img_, x, y);
        return c != platform::CLR_INVALID && c != Chern && c != Zvet_Fona && c != Sred_Fon_Chern;
    }
    // Paints with the test; returns whether the pixel passed it.
    bool Tochka(int x, int y, bool polutonom)
    {
        if (!Mojno(x, y))
            return false;
        Postav(x, y, polutonom);
        return true;
    }
    // Paints without the test (pixels inside the picture only).
    void Postav(int x, int y, bool polutonom)
    {
        if (x < 0 || y < 0 || x >= img_.width() || y >= img_.height())
            return;
        img_.setPixel(x, y, polutonom ? ik_ : il_);
        // A null rectangle united with a pixel gives that pixel, so a pass that paints nothing
        // leaves izm_ empty and no change is reported.
        izm_ = izm_.united(QRect(x, y, 1, 1));
    }
    // A rectangle whose four corners take the half tone.
    void Brus(int x, int y, int w, int h)
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const bool ugol = (i == 0 || i == w - 1) && (j == 0 || j == h - 1);
                Tochka(x + i, y + j, ugol);
            }
    }
    QRect izm() const { return izm_; }

private:
    QImage &img_;
    int il_, ik_;
    QRect izm_;
};

// A slanting lamp is n + 1 blocks of 3 by 4 pixels, each one column aside from the block above: n
// = 5 gives 24 rows and 8 columns. With vlevo the top block starts at x + n and the last at x, so
// x is the left edge in both directions.
void Diagonal(Kist &k, int x, int y, int n, bool vlevo)
{
    for (int m = 0; m <= n; ++m) {
        const int bx = vlevo ? x + n - m : x + m;
        const int by = y + 4 * m;
        bool levij_verh = false;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 3; ++i) {
                const bool ugol = i != 1 && ((m == 0 && j == 0) || (m == n && j == 3));
                const bool proshel = k.Tochka(bx + i, by + j, ugol);
                if (i == 0 && j == 0)
                    levij_verh = proshel;
            }
        // These half-tone pixels soften the step to the next block. They may lie on background,
        // which Tochka would refuse, hence Postav; the result for the block's top left pixel
        // serves as their test instead.
        if (m < n && levij_verh) {
            if (vlevo) {
                k.Postav(x + n - m - 1, by + 3, true);
                k.Postav(x + n - m + 2, by + 4, true);
            } else {
                k.Postav(x + m, by + 4, true);
                k.Postav(x + m + 3, by + 3, true);
            }
        }
    }
}

void Plastina(Kist &k, int x, int y, int s)
{
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < s; ++i)
            k.Tochka(x + i, y + j, false);
    // The rounded ends lie outside the s columns of the plate and are painted without the test.
    // They leave row 0 alone, so the pixel at x - 1, y that Ris_Lamp samples is not overpainted.
    for (int storona = 0; storona < 2; ++storona) {
        // Column offsets outward from the plate's edge: 1, 2, 3.
        auto kol = [&](int d) { return storona == 0 ? x - d : x + s - 1 + d; };
        for (int j = 1; j <= 7; ++j)
            k.Postav(kol(1), y + j, false);
        for (int j = 1; j <= 7; ++j)
            k.Postav(kol(2), y + j, j == 1 || j == 7);
        for (int j = 3; j <= 5; ++j)
            k.Postav(kol(3), y + j, true);
    }
}

} // namespace

TZvet Sred_Zvet(TZvet a, TZvet b)
{
    using namespace platform;
    return Zvet_RGB(Sred_Kanal(GetRValue(a), GetRValue(b)), Sred_Kanal(GetGValue(a), GetGValue(b)),
                    Sred_Kanal(GetBValue(a), GetBValue(b)));
}

TZvet Zvet_Lampi(int colour)
{
    switch (colour) {
    case Lamp_Temn: return Temn;
    case Lamp_Krasn: return Krasn;
    case Lamp_Bel: return Bel;
    default: return Zel;
    }
}

void Ris_Lamp(int n, int c)
{
    if (n < 0 || size_t(n) >= Sost_Lamp.size())
        return;
    Sost_Lamp[n] = uint8_t(c);
    if (3 * size_t(n) + 2 >= Koord_Lamp.size() || Bitmap_Mnem.isNull())
        return;
    const TRec_Koord_Lamp &kl = Koord(n);
    const int x = kl.x, y = kl.y, s = kl.forma;
    // A zero in x, y or the shape code means there is nothing to draw; the state stored above
    // still counts.
    if (x == 0 || y == 0 || s == 0)
        return;

    const TZvet l = Zvet_Lampi(c);
    // The edge tone depends on what the lamp borders on, sampled just outside its top row. A
    // left-leaning diagonal begins at the right: s = 210 gives n = 7 and a top block in columns x
    // + 7..x + 9, so the sample is at x + 10.
    const bool po_fonu = (s > 200 && s < 300) ? platform::colour_at(Bitmap_Mnem, x + s - 200, y) == Zvet_Fona
                                             : platform::colour_at(Bitmap_Mnem, x - 1, y) == Zvet_Fona;
    TZvet k;
    switch (c) {
    case Lamp_Temn: k = po_fonu ? Sred_Temn_Fon : Sred_Temn_Chern; break;
    case Lamp_Krasn: k = po_fonu ? Sred_Krasn_Fon : Sred_Krasn_Chern; break;
    case Lamp_Bel: k = po_fonu ? Sred_Bel_Fon : Sred_Bel_Chern; break;
    default: k = po_fonu ? Sred_Zel_Fon : Sred_Zel_Chern; break;
    }

    Kist kist(Bitmap_Mnem, l, k);
    // The shape code holds both kind and size; for example 20 is a bar 20 wide, 108 a diagonal
    // with n = 5 and 320 a bar 20 high. Codes 100..102 and 200..202 paint nothing.
    if (s <= 45)
        kist.Brus(x, y, s, 3);
    else if (s <= 99)
        Plastina(kist, x, y, s);
    else if (s >= 103 && s <= 199)
        Diagonal(kist, x, y, s - 103, false);
    else if (s >= 203 && s <= 300)
        Diagonal(kist, x, y, s - 203, true);
    else if (s >= 301)
        kist.Brus(x, y, 3, s - 300);
    Mnem_Izmeneno(kist.izm());
}

void Ustan_Zvet_Fona()
{
    const int b = Buf_Nastr.size() > 2 ? Buf_Nastr[2] : 100;
    auto kanal = [&](int i) {
        // Brightness can exceed 100 per cent, hence the cap: 200 at 150 per cent gives 300 and
        // becomes 255.
        return std::min(255, Okrugl_Procent(Buf_Nastr.size() > size_t(i) ? Buf_Nastr[i] : 0, b));
    };
    Zvet_Fona = Zvet_RGB(kanal(22), kanal(21), kanal(20));
    Sred_Fon_Chern = Sred_Zvet(Zvet_Fona, Chern);
    Sred_Temn_Chern = Sred_Zvet(Temn, Chern);
    Sred_Temn_Fon = Sred_Zvet(Temn, Zvet_Fona);
    Sred_Bel_Chern = Sred_Zvet(Bel, Chern);
    Sred_Bel_Fon = Sred_Zvet(Bel, Zvet_Fona);
    Sred_Krasn_Chern = Sred_Zvet(Krasn, Chern);
    Sred_Krasn_Fon = Sred_Zvet(Krasn, Zvet_Fona);
    Sred_Zel_Chern = Sred_Zvet(Zel, Chern);
    Sred_Zel_Fon = Sred_Zvet(Zel, Zvet_Fona);

    if (Bitmap_Mnem.isNull())
        return;
    // Pixels hold indices into this table, so changing its order would recolour what is already
    // drawn, while new values in the same order recolour the picture without repainting a lamp.
    const TZvet shema[16] = {Chern,          Zvet_Fona,      Sred_Fon_Chern,   Temn,
                             Sred_Temn_Chern, Sred_Temn_Fon,  Bel,              Sred_Bel_Chern,
                             Sred_Bel_Fon,   Krasn,          Sred_Krasn_Chern, Sred_Krasn_Fon,
                             Zel,            Sred_Zel_Chern, Sred_Zel_Fon,     Goluboj};
    if (Bitmap_Mnem.colorCount() < 16)
        Bitmap_Mnem.setColorCount(16);
    for (int i = 0; i < 16; ++i)
        Bitmap_Mnem.setColor(i, platform::to_qrgb(shema[i]));
    Mnem_Izmeneno(Bitmap_Mnem.rect());
}
