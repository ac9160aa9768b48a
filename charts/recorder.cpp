#include "charts/recorder.h"

#include <cmath>
#include <string>

#include "charts/geometriya.h"
#include "core/line_numbers.h"
#include "core/stops.h"
#include "core/topology.h"
#include "platform/ports.h"

using namespace Liniya;

namespace {

constexpr platform::TColor MAROON = 0x80;
constexpr platform::TColor JELTIJ = 0xFFFF;
constexpr platform::TColor SERIJ = 0x808080;
constexpr int SIGNAL_KRASNIJ = 0;
// A stopping point closer than this ends a passing through a station track.
constexpr int BLIZKAYA_OSTANOVKA = 1000;

int Okrugl(double v) { return static_cast<int>(std::nearbyint(v)); }

int Minuti_Dnya_Now() { return Chas * 60 + Minuti; }

// The section has a track row on the chart (a section off the station
// tracks has none, and its block edges would be the chart's bottom).
bool Est_Stroka(int s) { return Vich_Visoti(s, 1) != 50; }

// The x of a time some minutes before now, within the day.
int X_Ranshe(int minut)
{
    return X_Vremeni(((Minuti_Dnya_Now() - minut) % 1440 + 1440) % 1440);
}

struct TRis {
    platform::Canvas &c;
    TRec_Buf_Dvij &p;
    int X;
    std::string N;
    int len;

    void Liniya(int x, int y) { Liniya_GID(c, x, y, p.tip_sostav); }
    void Otrezok(int x1, int y1, int x2, int y2)
    {
        c.MoveTo(x1, y1);
        Liniya(x2, y2);
    }
    void Nomer(int x, int y) { c.TextOut(x, y, N); }
    void Zapomnit(int x, int y)
    {
        p.gid_x = static_cast<uint16_t>(x);
        p.gid_y = static_cast<uint16_t>(y);
    }
    // Entry edge and exit edge of the station block of section s.
    int Vhod(int s) const { return Vich_Visoti(s, p.napr == 1 ? 2 : 3); }
    int Vihod(int s) const { return Vich_Visoti(s, p.napr == 1 ? 3 : 2); }

    // The lateness mark of a passenger train at the entry point (X, y).
    void Ris_Opozdanie(int y, int st)
    {
        if (p.vid_dvij != 2)
            return;
        int L = Minuti_Dnya_Now() - Vremya_Stoyanki(st, p.vid_dvij, p.nom_poezd, 1);
        if (L < -30)
            L += 1440;
        if (L > 1410)
            L -= 1440;
        if (L <= 2)
            return;
        const QPoint pero = c.pen_pos;
        const std::string t = "+" + std::to_string(L);
        c.brush.color = JELTIJ;
        c.brush.style = platform::BrushStyle::Solid;
        c.pen.width = 1;
        const int tw = c.TextWidth(t);
        // The box's corners as given: the ellipse fills the box between them.
        if (p.napr == 1) {
            c.Ellipse(X, y - 26, X + tw + 7, y - 11);
            c.brush.style = platform::BrushStyle::Clear;
            c.pen.width = 2;
            c.TextOut(X + 2, y - 25, t);
        } else {
            c.Ellipse(X, y + 12, X + tw + 7, y + 27);
            c.brush.style = platform::BrushStyle::Clear;
            c.pen.width = 2;
            c.TextOut(X + 2, y + 13, t);
        }
        c.pen_pos = pero;
    }

    // Through the block to its exit edge at X, from the pen position (X, y):
    // the leader where the train leaves the chart, the track tick, the
    // minute digit and the stub that starts the next line.
    void Vihod_so_Stanzii(int s, int st, bool s_ostanovki)
    {
        const int y = Vihod(s);
        Liniya(X, y);
        const bool lider = Kod_Linii == KOD_LINII &&
                           ((p.napr == 1 && st == ST_BORCHAN) || (p.napr == 0 && p.sekz_gol == SEKZ_SK_GORL_SEVER));
        if (lider) {
            const int d = p.napr == 1 ? 36 : -36;
            Liniya(X + 9, y + d);
            Liniya(X + 39, y + d);
            Nomer(X + 10, p.napr == 1 ? y + 24 : y - 48);
        }
        if (!s_ostanovki) {
            const int r = Vich_Visoti(s, 1);
            Otrezok(X - 4, r, X + 3, r);
        }
        if (Minuti % 10 != 0)
            c.TextOut(X - 9, p.napr == 1 ? y : y - 12, std::to_string(Minuti % 10));
        if (lider) {
            Zapomnit(X, y);
            return;
        }
        const int ky = p.napr == 1 ? y + 12 : y - 12;
        Otrezok(X, y, X + 3, ky);
        Zapomnit(X + 3, ky);
    }

    // The standing line from the last point to now (across midnight it runs
    // to 24:00 and starts again 50 px left of now with the number).
    void Liniya_Stoyanki()
    {
        if (p.gid_x > X) {
            Otrezok(p.gid_x, p.gid_y, X_KONZA_SUTOK, p.gid_y);
            Otrezok(X - 50, p.gid_y, X, p.gid_y);
            Nomer(X - 50, p.gid_y - 12);
            p.gid_metka = 1;
        } else {
            Otrezok(p.gid_x, p.gid_y, X, p.gid_y);
        }
        Zapomnit(X, p.gid_y);
    }

    // The number beside a standing line when the pixels there show only the
    // chart's background or its grid.
    void Nomer_u_Stoyanki()
    {
        const int x = X - 7 * len - 2;
        const platform::TColor fon = Zvet_Fona_Grafika();
        for (int k = 0; k <= 7 * len; ++k)
            for (int dy : {9, 3}) {
                const platform::TColor z = c.Pixel(x + k, p.gid_y - dy);
                if (z != fon && z != SERIJ)
                    return;
            }
        Nomer(x, p.gid_y - 12);
        p.gid_metka = 1;
    }
};

} // namespace

platform::TColor Zvet_Sostava(int tip_sostav)
{
    switch (tip_sostav) {
    case 1:
        return 0x80;
    case 2:
        return 0xFF;
    case 3:
        return 0x800080;
    case 4:
    case 7:
        return 0x8000;
    case 5:
    case 8:
        return 0xFF0000;
    case 6:
    case 9:
        return 0x800000;
    case 11:
        return 0x808000;
    case 12:
        return 0xFFFF;
    default:
        return 0;
    }
}

void Liniya_GID(platform::Canvas &c, int x, int y, int tip_sostav)
{
    const QPoint P = c.pen_pos;
    c.LineTo(x, y);
    if (tip_sostav < 7 || tip_sostav > 9)
        return;
    const platform::TColor zvet = c.pen.color;
    const int shirina = c.pen.width;
    c.pen.color = MAROON;
    c.pen.width = 1;
    if (y == P.y() || (x >= P.x() && y < P.y())) {
        c.MoveTo(P.x() + 1, P.y() + 1);
        c.LineTo(x + 1, y + 1);
    } else {
        c.MoveTo(P.x() + 1, P.y() - 1);
        c.LineTo(x + 1, y - 1);
    }
    c.MoveTo(x, y);
    c.pen.color = zvet;
    c.pen.width = shirina;
}

void Ris_Nit_GID(TRec_Buf_Dvij &p, int put, int stanz, int svetofor)
{
    (void)stanz;
    if (!Canvas_GID)
        return;
    platform::Canvas &c = *Canvas_GID;
    const platform::TColor zvet = Zvet_Sostava(p.tip_sostav);
    c.brush.style = platform::BrushStyle::Clear;
    c.pen.style = platform::PenStyle::Solid;
    c.pen.mode = platform::PenMode::Copy;
    c.pen.width = 2;
    c.pen.color = zvet;
    c.font = platform::Font();
    c.font.name = "MS Sans Serif";
    c.font.bold = true;
    c.font.set_size(9);
    c.font.color = zvet;
    TRis r{c, p, X_Tek_Vremeni(), std::to_string(p.nom_poezd), 0};
    r.len = static_cast<int>(r.N.size());
    const int X = r.X;

    if (p.gid_sost == 0) {
        if (put > 0 && (p.sekz_gol == p.sekz_hv ||
                        (Dlina_Sekz(p.sekz_gol) < p.dlina_sost + p.skorost && p.rasst_gol < p.skorost + 50))) {
            if (!(Kod_Linii == KOD_LINII && Put_Sekz(p.sekz_gol, 1) == ST_KAMENNOOZERSK &&
                  svetofor != SIGNAL_KRASNIJ))
                p.gid_sost = 1;
        }
        return;
    }

    if (p.gid_sost == 1) {
        if (put > 0 && p.skorost > 0 && svetofor != SIGNAL_KRASNIJ &&
            (p.do_ost == 0 || p.do_ost >= BLIZKAYA_OSTANOVKA))
            return;
        const bool prohod = put == 0;
        int s;
        if (prohod) {
            s = Sled_Sekz(p.sekz_gol, 1 - p.napr);
            p.gid_sost = 0;
            if (Stanziya_DSP(Put_Sekz(s, 1))) {
                p.dokl_tajmer = static_cast<uint8_t>(5 + platform::Random(55));
                p.dokl_min = static_cast<uint8_t>(Minuti);
                p.dokl_vid = 2;
            }
        } else {
            s = p.sekz_gol;
            p.gid_sost = 2;
        }
        // A head that ran past the track within the second leaves a
        // section without a row behind it: nothing is drawn there, and the
        // line goes on from its last point at the next station.
        if (!Est_Stroka(s))
            return;
        const int st = Put_Sekz(s, 1);
        int y;
        if (p.gid_x == 0) {
            if (!prohod || st == p.stanz_otpr) {
                y = Vich_Visoti(s, 1);
                if (prohod && svetofor == SIGNAL_KRASNIJ) {
                    r.Zapomnit(X, y);
                    return;
                }
                p.gid_sost = 2;
                r.Otrezok(X - 30, y, X, y);
                r.Nomer(X - 30, y - 12);
                p.gid_metka = 1;
                r.Zapomnit(X, y);
                return;
            }
            y = r.Vhod(s);
            const int d = p.napr == 1 ? -24 : 24;
            r.Nomer(X - 36, p.napr == 1 ? y - 36 : y + 12);
            r.Otrezok(X - 36, y + d, X - 6, y + d);
            r.Ris_Opozdanie(y, st);
        } else {
            int px = p.gid_x;
            const int py = p.gid_y;
            y = r.Vhod(s);
            const bool chetnaya = st % 2 == 0;
            if (X < px) {
                r.Otrezok(px, py, X + PIKSELEJ_SUTOK, y);
                if (chetnaya)
                    Nadpis_Vdol_Linii(c, X + PIKSELEJ_SUTOK, y, px, py, r.N);
                px -= PIKSELEJ_SUTOK;
            }
            if (chetnaya)
                Nadpis_Vdol_Linii(c, X, y, px, py, r.N);
            c.MoveTo(px, py);
            r.Ris_Opozdanie(y, st);
        }
        // Entry drawing: into the station.
        r.Liniya(X, y);
        if (prohod) {
            r.Vihod_so_Stanzii(s, st, false);
        } else {
            if (Minuti % 10 != 0)
                c.TextOut(X + 1, p.napr == 1 ? y - 12 : y, std::to_string(Minuti % 10));
            const int ry = Vich_Visoti(s, 1);
            r.Liniya(X, ry);
            if (p.napr == 0)
                c.SetPixel(X, ry - 1, zvet);
            r.Zapomnit(X, ry);
        }
        return;
    }

    // gid_sost 2: standing, or departing.
    if (put > 0) {
        if (Sekundi != 0)
            return;
        ++p.gid_min;
        if (p.gid_metka > 0)
            ++p.gid_metka;
        else if (Okrugl(p.gid_min * 1.8) > 7 * r.len + 2)
            r.Nomer_u_Stoyanki();
        r.Liniya_Stoyanki();
        return;
    }
    const int s = Sled_Sekz(p.sekz_gol, 1 - p.napr);
    if (!Est_Stroka(s)) {
        // The standing line up to now; the departure from a section without
        // a row is not drawn.
        p.gid_min = p.gid_metka = p.gid_sost = 0;
        r.Liniya_Stoyanki();
        return;
    }
    const int st = Put_Sekz(s, 1);
    if (st == p.stanz_nazn) {
        r.Otrezok(p.gid_x, p.gid_y, X, p.gid_y);
        if (p.gid_metka == 0)
            r.Nomer(X_Ranshe(p.gid_min), p.gid_y - 12);
        else if (Okrugl((p.gid_metka - 1) * 1.8) > 7 * r.len)
            r.Nomer(X - 7 * r.len, p.gid_y - 12);
        r.Zapomnit(X, p.gid_y);
        p.gid_min = p.gid_metka = p.gid_sost = 0;
        return;
    }
    if (st == p.stanz_otpr && p.gid_metka == 0)
        r.Nomer(p.napr == 1 ? X_Ranshe(p.gid_min) + 1 : X - 7 * r.len - 2, p.gid_y - 12);
    p.gid_min = p.gid_metka = p.gid_sost = 0;
    r.Liniya_Stoyanki();
    c.MoveTo(X, p.gid_y);
    r.Vihod_so_Stanzii(s, st, true);
}
