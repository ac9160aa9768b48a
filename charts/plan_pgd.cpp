/*
 * Lets the trainee draw and rub out plan lines on the plan layer, and words the pointer hints of
 * both schedule charts. A press starts a line or the eraser, moves redraw it, and the release
 * finishes it. Between these calls the state lives in the PGD_ and Lastik_ globals, which must
 * match what is on the canvas, because each move removes the earlier shape by their values.
 * Changes of the picture are counted with Kartinka_Izmenena so that the window repaints.
 */
#include "charts/plan_pgd.h"

#include <cmath>
#include <cstdlib>

#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/stroki_puti.h"
#include "core/convert.h"
#include "core/model.h"
#include "core/zadaniya.h"

bool PGD_Liniya = false;
QPoint PGD_Nach;
int PGD_Kon_X = 0, PGD_Kon_Y = 0;
bool PGD_Lastik = false;
int Lastik_X = 0, Lastik_Y = 0;

namespace {

constexpr platform::TColor SERIJ = 0x808080;
constexpr platform::TColor BELIJ = 0xFFFFFF;

// Sets the whole pen state, because the canvas is shared and a leftover Not mode or another width
// would spoil the next shape.
void Pero(platform::Canvas &c, platform::TColor zvet)
{
    c.pen.width = 1;
    c.pen.color = zvet;
    c.pen.style = platform::PenStyle::Solid;
    c.pen.mode = platform::PenMode::Copy;
}

void Kvadrat(platform::Canvas &c, int x, int y) { c.Rectangle(x - 8, y - 8, x + 9, y + 9); }

void Liniya_Plana(platform::Canvas &c)
{
    c.MoveTo(PGD_Nach.x(), PGD_Nach.y());
    c.LineTo(PGD_Kon_X, PGD_Kon_Y);
}

// "h:mm" of a chart x within 00:00..24:00; empty outside.
std::string Vremya_X(int X)
{
    if (X < X_POLUNOCHI)
        return {};
    // The hour is split off first, at 108 px an hour and 1.8 px a minute: 135 px past midnight is
    // hour 1 with 27 px left, 27 / 1.8 = 15, so "1:15". The largest remainder, 107, rounds to 59,
    // so the minutes never reach 60.
    const int chas = (X - X_POLUNOCHI) / 108;
    if (chas >= 24)
        return {};
    const int m = static_cast<int>(std::nearbyint((X - X_POLUNOCHI - 108 * chas) / 1.8));
    return std::to_string(chas) + ":" + Dopoln_Sleva(std::to_string(m), "0", 2);
}

} // namespace

QPoint Prilip(int X, int Y)
{
    // Trains win over rows, and the first match in buffer order is taken, not the nearest.
    for (int i = 0; i < Buf_Dvij.Count(); ++i) {
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(i);
        if (p.vid_dvij > 0 && std::abs(p.gid_x - X) <= 5 && std::abs(p.gid_y - Y) <= 5)
            return {p.gid_x, p.gid_sost == 2 ? p.gid_y - 1 : p.gid_y};
    }
    QPoint rez(X, Y);
    Obhod_Strok_Puti([&](const TStroka_Puti &s) {
        // For a row at 200, y 195..205 gives 199 and y 184..194 gives 189; the two ranges meet
        // without overlapping, and x stays as given.
        if (std::abs(Y - s.liniya) <= 5) {
            rez = QPoint(X, s.liniya - 1);
            return true;
        }
        if (std::abs(Y - (s.liniya - 11)) <= 5) {
            rez = QPoint(X, s.liniya - 11);
            return true;
        }
        return false;
    });
    return rez;
}

void PGD_Nachalo_Linii(int X, int Y)
{
    if (!Canvas_PGD)
        return;
    platform::Canvas &c = *Canvas_PGD;
    Pero(c, SERIJ);
    // The end is the raw pointer and only the start snaps. Both are stored before drawing, since
    // Liniya_Plana reads them and the first move inverts this same piece.
    PGD_Kon_X = X;
    PGD_Kon_Y = Y;
    PGD_Nach = Prilip(X, Y);
    PGD_Liniya = true;
    if (PGD_Nach != QPoint(X, Y))
        Liniya_Plana(c);
    Kartinka_Izmenena(TKartinka_Grafika::PGD);
}

void PGD_Nachalo_Lastika(int X, int Y)
{
    if (!Canvas_PGD)
        return;
    platform::Canvas &c = *Canvas_PGD;
    Pero(c, SERIJ);
    c.brush.color = BELIJ;
    c.brush.style = platform::BrushStyle::Solid;
    PGD_Lastik = true;
    Kvadrat(c, X, Y);
    Lastik_X = X;
    Lastik_Y = Y;
    Kartinka_Izmenena(TKartinka_Grafika::PGD);
}

bool PGD_Dvijenie_Linii(int X, int Y)
{
    if (!PGD_Liniya)
        return false;
    if (!Canvas_PGD || (X == PGD_Kon_X && Y == PGD_Kon_Y))
        return true;
    platform::Canvas &c = *Canvas_PGD;
    Pero(c, SERIJ);
    // Inverting the same pixels twice restores them, so redrawing the old band removes it and
    // brings back the plan beneath.
    c.pen.mode = platform::PenMode::Not;
    Liniya_Plana(c);
    const QPoint k = Prilip(X, Y);
    PGD_Kon_X = k.x();
    PGD_Kon_Y = k.y();
    Liniya_Plana(c);
    c.pen.mode = platform::PenMode::Copy;
    Kartinka_Izmenena(TKartinka_Grafika::PGD);
    return true;
}

void PGD_Dvijenie_Lastika(int X, int Y)
{
    if (!PGD_Lastik || !Canvas_PGD)
        return;
    platform::Canvas &c = *Canvas_PGD;
    Pero(c, BELIJ);
    c.brush.color = BELIJ;
    c.brush.style = platform::BrushStyle::Solid;
    // The old square is painted over with a white outline before its centre is overwritten.
    Kvadrat(c, Lastik_X, Lastik_Y);
    c.pen.color = SERIJ;
    Kvadrat(c, X, Y);
    Lastik_X = X;
    Lastik_Y = Y;
    Kartinka_Izmenena(TKartinka_Grafika::PGD);
}

bool PGD_Otpuskanie()
{
    if (PGD_Lastik) {
        if (Canvas_PGD) {
            platform::Canvas &c = *Canvas_PGD;
            Pero(c, BELIJ);
            c.brush.color = BELIJ;
            c.brush.style = platform::BrushStyle::Solid;
            Kvadrat(c, Lastik_X, Lastik_Y);
            Kartinka_Izmenena(TKartinka_Grafika::PGD);
        }
        PGD_Lastik = false;
        return true;
    }
    if (PGD_Liniya) {
        if (Canvas_PGD) {
            // Copy mode writes the final line in the plain pen colour over the inverted band, so
            // crossings with older lines are not left inverted.
            Pero(*Canvas_PGD, SERIJ);
            Liniya_Plana(*Canvas_PGD);
            Kartinka_Izmenena(TKartinka_Grafika::PGD);
        }
        PGD_Liniya = false;
        return true;
    }
    return false;
}

std::string Tekst_Podskazki_GID(int X, int Y)
{
    std::string t;
    const std::string vremya = Vremya_X(X);
    if (!vremya.empty())
        Obhod_Strok_Puti([&](const TStroka_Puti &s) {
            const bool na_linii = std::abs(s.liniya - Y) <= 5;
            if (!na_linii && std::abs(s.verh_bloka - Y) > 5)
                return false;
            t = vremya + "  " + Imya_Stanz_Podskazki(s.z[Data_Put::stanz]);
            if (na_linii)
                t += "  " + Put_Str(s.z[Data_Put::put], "*-й");
            return true;
        });
    for (int i = 0; i < Buf_Dvij.Count(); ++i) {
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(i);
        if (p.vid_dvij == 0)
            continue;
        const int dx = std::abs(p.gid_x - X);
        const int dy = std::abs(p.gid_y - Y);
        // A train in gid_sost 1 matches neither case and gives no hint.
        if ((p.gid_sost == 2 && dx <= 5 && dy <= 5) || (p.gid_sost == 0 && dx <= 6 && dy <= 6)) {
            if (!t.empty())
                t += '\r';
            t += "поезд № " + std::to_string(p.nom_poezd);
            break;
        }
    }
    return t;
}

std::string Tekst_Podskazki_GDP(int X, int Y)
{
    std::string t;
    const std::string vremya = Vremya_X(X);
    if (vremya.empty())
        return t;
    Obhod_Strok_Puti([&](const TStroka_Puti &s) {
        if (std::abs(s.liniya_gdp - Y) > 9)
            return false;
        t = vremya + "  " + Imya_Stanz_Podskazki(s.z[Data_Put::stanz]);
        return true;
    });
    return t;
}
