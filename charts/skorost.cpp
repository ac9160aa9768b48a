/*
 * Draws and maintains the speed picture, whose height, 110 px a band plus 30, also tells how many
 * bands it has. Points go in at x Sek_Graf_Skor, which this code does not advance; it only sets it
 * back when the axis is full and the right half moves left. Adding or removing a band replaces the
 * QImage with one of another height. Points and information lines count rows from 0, while
 * Ris_Polosu_Skorosti is called with 1 to n.
 */
#include "charts/skorost.h"

#include <cmath>
#include <string>

#include "charts/recorder.h"
#include "core/convert.h"
#include "core/formation.h"
#include "platform/bitmap.h"

namespace {

constexpr platform::TColor SEREBRO = 0xC0C0C0;
constexpr platform::TColor SERIJ = 0x808080;
constexpr int SHIRINA = 1008;
// Sek_Graf_Skor at the end of the time axis.
constexpr int KONEZ_OSI = 990;

int Okrugl(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string Dve_Cifri(int n) { return Dopoln_Sleva(std::to_string(n), "0", 2); }

// Minute labels k = ot..16 from the current time at k = ot.
void Metki_Vremeni(platform::Canvas &c, int ot)
{
    c.font.color = 0x000000;
    c.brush.style = platform::BrushStyle::Clear;
    int ch = Chas;
    int m = Minuti;
    for (int k = ot; k <= 16; ++k) {
        const std::string t = Dve_Cifri(ch) + ":" + Dve_Cifri(m);
        // Labels are centred at marks 60 px apart, one minute at a pixel per second; after 23:59
        // comes 00:00.
        c.TextOut(31 + 60 * k - Okrugl(c.TextWidth(t) / 2.0), 5, t);
        if (++m == 60) {
            m = 0;
            ch = (ch + 1) % 24;
        }
    }
}

} // namespace

// A speed in tenths of m/s times 0.36 is km/h, one pixel each: r = 1, v = 200 gives 230 - 72 =
// 158.
int Y_Skorosti(int r, int v) { return 110 * r + 120 - Okrugl(v * 0.36 + 0.01); }

void Ris_Grafik_Skorosti(platform::Canvas &c, int n)
{
    c.brush.color = SEREBRO;
    c.brush.style = platform::BrushStyle::Solid;
    c.FillRect(0, 0, SHIRINA, 110 * n + 30);
    c.pen = platform::Pen();
    c.pen.color = SERIJ;
    for (int r = 1; r <= n; ++r)
        Ris_Polosu_Skorosti(c, SHIRINA, r);
    Metki_Vremeni(c, 0);
}

void Tochka_Skorosti(platform::Canvas &c, int r, int max_skorost, int skorost, int svetofor)
{
    const int x = Sek_Graf_Skor;
    c.SetPixel(x, Y_Skorosti(r, max_skorost), 0xFFFF);
    // The speed goes on after the limit, so where both fall on one pixel the white one shows.
    c.SetPixel(x, Y_Skorosti(r, skorost), 0xFFFFFF);
    static const platform::TColor aspekt[3] = {0xFF, 0xFFFF, 0xFF00};
    if (svetofor >= 0 && svetofor <= 2)
        c.SetPixel(x, Y_Aspekta(r), aspekt[svetofor]);
}

void Kisti_Info_Stroki(platform::Canvas &c, const TRec_Buf_Dvij &p)
{
    c.brush.color = SEREBRO;
    // With a solid brush the text paints its own background, so a new line covers the one before
    // it.
    c.brush.style = platform::BrushStyle::Solid;
    c.font.color = Zvet_Sostava(p.tip_sostav);
}

QPoint Mesto_Info_Stroki(int r) { return {28, 110 * r + 25}; }

std::string Tekst_Info_Stroki(const platform::Canvas &c, const TRec_Buf_Dvij &p)
{
    // Written into one buffer: the line is made for every train every
    // simulated second.
    std::string t;
    t.reserve(320);
    // Widths are measured in the canvas's current font, so that must already be the font the line
    // is written in.
    const auto shirina = [&c](const std::string &s) { return c.TextWidth(s); };
    const auto pole = [&t](const char *imya, int v) {
        t += imya;
        t += std::to_string(v);
    };
    const auto pole_d = [&](const char *imya, int v, int w) {
        t += imya;
        t += Dopoln_Probelami(v, w, shirina);
    };
    pole("   № ", p.nom_poezd);
    pole("   вид движ ", p.vid_dvij);
    pole("   напр ", p.napr);
    pole("   реж ", p.rejim);
    pole("   длина ", Okrugl(p.dlina_sost / 10.0));
    pole("   вес ", 100 * p.ves);
    pole_d("   скор ", Okrugl(p.skorost / 10.0 * 3.6), 2);
    pole("   max уск ", p.max_usk);
    pole("   max торм ", p.max_torm);
    pole("   d уск ", p.d_usk);
    pole("   d торм ", p.d_torm);
    pole("   км ", p.km);
    // Integer division keeps one digit after the comma: dm 4700 gives 4.
    pole(",", p.dm / 1000);
    pole_d("   гол ", Okrugl(p.rasst_gol / 10.0), 4);
    pole_d("   задержка ", p.zaderjka, 2);
    t += "   стоянка ";
    t += ConvertVremya(p.stoyanka);
    t += "   тр ст ";
    t += ConvertVremya(p.tr_stoyanka);
    pole("   до ост. ", p.do_ost);
    // The trailing blanks cover the tail of a longer earlier line.
    t += "      ";
    return t;
}

void Info_Stroka_Skorosti(platform::Canvas &c, int r, const TRec_Buf_Dvij &p)
{
    Kisti_Info_Stroki(c, p);
    const QPoint m = Mesto_Info_Stroki(r);
    c.TextOut(m.x(), m.y(), Tekst_Info_Stroki(c, p));
}

void Udalit_Polosu_Skorosti(QImage &k, int r, int n)
{
    {
        platform::Canvas c(&k);
        // Removing row 0 of 3 moves y 130..344 up to 20..234; the lower bound 344 just takes in
        // the last band's aspect dot at 343.
        c.CopyRect({0, 110 * r + 20, SHIRINA, 110 * (n - 1) + 14}, c, {0, 110 * (r + 1) + 20, SHIRINA, 110 * n + 14});
        c.brush.color = SEREBRO;
        c.brush.style = platform::BrushStyle::Solid;
        // In that example the old last band's information line starts at y 245, and its top would
        // otherwise stay at the new bottom edge.
        c.FillRect(0, 110 * (n - 1) + 26, SHIRINA, 110 * (n - 1) + 31);
    }
    // With no band left, 30 rows remain, which keeps the strip of time labels.
    const int h = std::max(30, k.height() - 110);
    k = k.copy(0, 0, k.width(), h);
}

void Dobav_Polosu_Skorosti(QImage &k, int n)
{
    // n already counts the new train. The time labels come over with the copied old picture, so
    // they are not drawn again.
    QImage nov = platform::new_picture(k.width() > 0 ? k.width() : SHIRINA, 110 * n + 30, platform::palette_of(k));
    platform::Canvas c(&nov);
    {
        platform::Canvas ist(&k);
        const int h = std::min(k.height(), nov.height());
        c.CopyRect({0, 0, nov.width(), h}, ist, {0, 0, nov.width(), h});
    }
    c.pen = platform::Pen();
    c.pen.color = SERIJ;
    Ris_Polosu_Skorosti(c, SHIRINA, n);
    k = nov;
}

bool Nujen_Sdvig_Skorosti() { return Desyatie == 0 && Sek_Graf_Skor >= KONEZ_OSI; }

bool Sdvig_Grafika_Skorosti(platform::Canvas &c)
{
    if (!Nujen_Sdvig_Skorosti())
        return false;
    QImage &k = *c.picture();
    const int n = (k.height() - 30) / 110;
    // Moves the last eight minutes, 480 px, to the left half, down to and including the last
    // aspect dot at 110 * n + 13.
    c.CopyRect({30, 0, 511, 110 * n + 14}, c, {510, 0, 991, 110 * n + 14});
    c.CopyRect({10, 0, 531, 20}, c, {490, 0, 1011, 20});
    c.brush.color = SEREBRO;
    c.brush.style = platform::BrushStyle::Solid;
    c.FillRect(510, 0, 1030, 110 * n + 20);
    c.pen = platform::Pen();
    c.pen.color = SERIJ;
    for (int r = 0; r < n; ++r) {
        for (int j = 0; j <= 8; ++j) {
            c.MoveTo(510, 110 * r + 120 - 10 * j);
            c.LineTo(991, 110 * r + 120 - 10 * j);
        }
        for (int m = 0; m <= 8; ++m) {
            c.MoveTo(510 + 60 * m, 110 * r + 40);
            c.LineTo(510 + 60 * m, 110 * r + 120);
        }
    }
    Metki_Vremeni(c, 8);
    // 990 becomes 510, where the cleared half begins, in step with label 8, which has just been
    // given the current minute.
    Sek_Graf_Skor -= 480;
    return true;
}
