/*
 * Builds the diagram of the current view from two source pictures, and answers questions about its
 * size, its window and the places on it. Postroit_Mnemoshemu makes Bitmap_Mnem and its canvas,
 * then draws the stations and after them the line sections. While pieces are copied, the places of
 * their lamps are written to Koord_Lamp, so picture and table come from the same arithmetic. The
 * size checks and Kartinka_Pulta let a loader refuse bad input before a build. Button places
 * depend on the two Y values that the build sets.
 */
#include "console/diagram.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "console/bloki.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "core/model.h"
#include "core/model_build.h"
#include "platform/bmp.h"
#include "platform/canvas.h"

using namespace bloki;

// Filled anew by a build that has a usable view; a refused build leaves the earlier values.
TRaskladka_Pulta Raskladka_Pulta;

namespace {

constexpr TZvet Temn = Zvet_RGB(64, 64, 64);
constexpr TZvet Chern = Zvet_RGB(0, 0, 0);
constexpr TZvet Krasn = Zvet_RGB(255, 0, 0);

// Canvases of the two source pictures while the diagram is built.
platform::Canvas *Tek_Pult = nullptr;
platform::Canvas *Tek_Sprajti = nullptr;

// Floor and ceiling are taken explicitly because integer division rounds toward zero: -3 gives -2
// here and -1 in Vverh2. The two halves of a number add up to it again, so an odd width is split
// without losing a pixel.
int Vniz2(int v) { return int(std::floor(v / 2.0)); }
int Vverh2(int v) { return int(std::ceil(v / 2.0)); }
// Nearest integer to v / 2, halves to even.
int Polovina(int v) { return int(std::nearbyint(v / 2.0)); }

// A signed offset word: v < 1000 is +v, v >= 1000 is -(v - 1000).
int Sdvig(int v) { return v < 1000 ? v : -(v - 1000); }

void Mesto_Lampi(int lamp, int x, int y, int forma)
{
    // A lamp whose three words do not fit in the table is passed over, which also covers numbers
    // read from missing layout words.
    if (lamp < 0 || 3 * size_t(lamp) + 2 >= Koord_Lamp.size())
        return;
    TRec_Koord_Lamp &k = Koord(lamp);
    k.x = uint16_t(x);
    k.y = uint16_t(y);
    k.forma = uint16_t(forma);
}

// Rectangle copy of a source region (inclusive corners) to (x, y) of the
// diagram, clipped to the picture.
void Kopir(const platform::Canvas &src, int x1, int y1, int x2, int y2, int x, int y)
{
    // The corners given are inclusive while the rectangles of CopyRect end one past the last
    // pixel, hence the + 1: columns 2 to 86 are 85 pixels wide.
    Canvas_Mnem->CopyRect({x, y, x + x2 - x1 + 1, y + y2 - y1 + 1}, src, {x1, y1, x2 + 1, y2 + 1});
}

// Filled rectangle; x2, y2 inclusive.
void Zalit(int x1, int y1, int x2, int y2, TZvet c)
{
    Canvas_Mnem->brush.color = c;
    Canvas_Mnem->brush.style = platform::BrushStyle::Solid;
    Canvas_Mnem->FillRect(x1, y1, x2 + 1, y2 + 1);
}

// --- Stations ---

void Ris_Nomer(int nomer, int qx, int p)
{
    std::string cifri = std::to_string(nomer);
    // A digit 1 is 2 pixels wide, the others 4, with a gap of 1 after each; starting at -1 takes
    // off the last gap. For "12" t is -1 + 3 + 5 = 7, so x starts at qx - 3 and the number covers
    // qx - 3 to qx + 3, centred on the station.
    int t = -1;
    for (char c : cifri)
        t += (c == '1' ? 2 : 4) + 1;
    int x = qx + Vverh2(t) - t;
    for (char c : cifri) {
        const int d = c - '0';
        const int w = d == 1 ? 2 : 4;
        const int sx = d == 1 ? 5 : 5 * d;
        Kopir_Fragment(sx, 0, sx + w - 1, 5, x, p - 10, 0, 0, 0);
        x += w + 1;
    }
}

void Ris_Tablichku(int k, int qx, int p, int w)
{
    // Each station owns eight lamp numbers in a row: station 3 has 16 to 23. The first three
    // belong to the name plate, the rest to the small panel drawn in Ris_Stanziyu.
    const int lamp0 = 8 * (k - 1);
    // Up to 47 pixels the name fits the plate as it stands in the sprites, so one copy is enough
    // and the name lamp keeps the full 47.
    if (w <= 47) {
        Kopir_Fragment(2, 73, 86, 86, qx - 42, p - 4, 0, 0, 0);
        Mesto_Lampi(lamp0, qx - 23, p, 47);
        Mesto_Lampi(lamp0 + 1, qx - 42, p + 3, 11);
        Mesto_Lampi(lamp0 + 2, qx + 32, p + 3, 11);
        return;
    }
    // The wide plate is put together from two overlapping cuts of the sprite, 66 pixels each. For
    // w = 60 it runs from qx - 49 to qx + 48 and the cuts overlap. For w = 100 the left cut ends
    // at qx - 4 and the right one starts at qx + 3, so six columns are filled between them.
    const int l = qx - Vniz2(w) - 19;
    const int r = qx + Vverh2(w) + 19;
    Kopir_Fragment(2, 73, 67, 86, l, p - 4, 0, 0, 0);
    // A name wider than the two halves cover gets the plain middle of the
    // plate column by column, so that the plate stays closed.
    for (int x = l + 66; x < r - 66; ++x)
        Kopir_Fragment(44, 73, 44, 86, x, p - 4, 0, 0, 0);
    Kopir_Fragment(21, 73, 86, 86, r - 66, p - 4, 0, 0, 0);
    Mesto_Lampi(lamp0, qx - Vniz2(w), p, w);
    Mesto_Lampi(lamp0 + 1, l, p + 3, 11);
    Mesto_Lampi(lamp0 + 2, r - 11, p + 3, 11);
}

void Ris_Stanziyu(int k, int v, int kol_vid_lamp)
{
    const int qx = Stanz_Vid(k, v, Data_Graph_Vid::x), qy = Stanz_Vid(k, v, Data_Graph_Vid::y);
    const int dy_nazv = Stanz_Vid(k, v, Data_Graph_Vid::dy_nazv), liniya = Stanz_Vid(k, v, Data_Graph_Vid::liniya);
    const int x1 = Fragm(k, Data_Graph_Fragm::x1), y1 = Fragm(k, Data_Graph_Fragm::y1), x2 = Fragm(k, Data_Graph_Fragm::x2), y2 = Fragm(k, Data_Graph_Fragm::y2);
    // One shift moves the whole fragment, so that its base point lands on the station's place in
    // this view. The lamps inside use the same shift and stay on their spots in the copied
    // picture.
    const int dx = qx - Fragm(k, Data_Graph_Fragm::x_baz), dy = qy - Fragm(k, Data_Graph_Fragm::y_baz);

    Kopir(*Tek_Pult, x1, y1, x2, y2, x1 + dx, y1 + dy);

    // Records of the block carry no lamp number: record i belongs to lamp perv + i.
    const int perv = Slovo(Nach_Bloka(Blok_Data::Graph_Lamp) + Data_Graph_Lamp::perv_lamp);
    for (int i = 0; i < kol_vid_lamp; ++i) {
        const long t = Data_Graph_Lamp::Zapis_Lampi(i);
        const int lx = Slovo(t + Data_Graph_Lamp::x), ly = Slovo(t + Data_Graph_Lamp::y);
        const int forma = Slovo(t + Data_Graph_Lamp::forma);
        // A lamp goes to the station whose fragment contains it; a zero coordinate means that it
        // has no place. If two fragments hold the lamp, the station drawn later sets the final
        // place.
        if (lx != 0 && ly != 0 && lx >= x1 && lx <= x2 && ly >= y1 && ly <= y2)
            Mesto_Lampi(perv + i, lx + dx, ly + dy, forma);
    }

    const int znak = Fragm(k, Data_Graph_Fragm::sdvig_znaka);
    // Below 1000 the word is the distance down from qy to the top of the sign. From 1000 on it is
    // the distance up to its bottom row: the sign is 10 rows high, so 1020 puts its top at qy - 29
    // and its bottom at qy - 20.
    if (znak != 0)
        Kopir_Fragment(1, 46, 15, 55, qx - 7, znak < 1000 ? qy + znak : qy - (znak - 1000) - 9, 0, 0, 0);

    const int w = Shirina_Nazvaniya(*Tek_Pult->picture(), k);
    const int p = qy - dy_nazv - 88;
    Ris_Tablichku(k, qx, p, w);
    // The names are stacked at the left edge of Pult.bmp, one in ten rows: station 3 has rows 20
    // to 28. The copy must follow the plate, which would cover it otherwise.
    Kopir(*Tek_Pult, 0, 10 * (k - 1), w - 1, 10 * (k - 1) + 8, qx - Vniz2(w), p);

    if (Fragm(k, Data_Graph_Fragm::vid) == 0) {
        // The panel has four lamps in a width of 67, or five in 84, set 18 pixels apart. For
        // station 2 they are lamps 11 to 14, or 11 to 15, which uses up its eight numbers.
        const int dop = Fragm(k, Data_Graph_Fragm::dop_lamp) == 1 ? 1 : 0;
        const int s = dop ? 84 : 67;
        const int left = qx - Vniz2(s);
        Kopir_Fragment(2, 92, 2 + s - 1, 101, left, p + 15, 0, 0, 0);
        for (int i = 0; i <= dop + 3; ++i)
            Mesto_Lampi(8 * (k - 1) + 3 + i, left + 1 + 18 * i, p + 22, 11);
    }

    const int nomer = Fragm(k, Data_Graph_Fragm::nomer);
    if (nomer > 0)
        Ris_Nomer(nomer, qx, p);

    if (liniya == 1)
        Zalit(0, p - 17, Bitmap_Mnem.width() - 1, p - 17, Temn);
}

// --- Line sections ---

// The four pieces of the block strip, placed at y - 2 of their row.
enum Kusok { S15, S18R, S18L, J };

// The pieces are cuts of one sprite strip: S15 is 15 pixels wide, S18R adds 3 pixels of joint on
// the right, S18L adds them on the left, and J is the bare joint without a lamp. The lamp begins 2
// pixels into S15 and S18R and 5 into S18L.
void Kusok_Bloka(Kusok k, int x, int y, int lamp)
{
    switch (k) {
    case S15: Kopir_Fragment(25, 37, 39, 41, x, y - 2, lamp, 27, 38); break;
    case S18R: Kopir_Fragment(25, 37, 42, 41, x, y - 2, lamp, 27, 38); break;
    case S18L: Kopir_Fragment(22, 37, 39, 41, x, y - 2, lamp, 27, 38); break;
    case J: Kopir_Fragment(40, 37, 42, 41, x, y - 2, 0, 0, 0); break;
    }
}

void Signal_Ch(bool est, int x, int y)
{
    if (est)
        Kopir_Fragment(28, 28, 42, 32, x, y, 0, 0, 0);
}
void Signal_Nch(bool est, int x, int y)
{
    if (est)
        Kopir_Fragment(22, 46, 36, 50, x, y, 0, 0, 0);
}

// What the drawing procedures share about one line section: a and b are its ends, m the middle
// between them at the height of a, and perv to posl its lamps, n in number. When odna is false,
// the section leaves at the right edge on the row of a and comes back at the left edge on the row
// of b.
struct Peregon_Mesta {
    int p;
    QPoint a, b, m;
    int n, perv, posl;
    bool s1, s2;     // stanz1 / stanz2 given
    bool odna;       // both ends on one row
    bool sig_ch, sig_nch;
};

void Lampi_Svernuto(const Peregon_Mesta &g, int w)
{
    const int ay = g.a.y(), by = g.b.y();
    // The short form: up to four lamps are all shown. From five on, two are shown at each end that
    // has a station and those between get no place here: with lamps 100 to 105 these are 100, 101,
    // 104 and 105.
    switch (g.n) {
    case 1:
        if (g.odna)
            Kusok_Bloka(S15, g.m.x() - 7, ay, g.perv);
        else
            Kusok_Bloka(S15, w - 20, ay, g.perv);
        break;
    case 2:
        Kusok_Bloka(S15, g.a.x(), ay, g.perv);
        Kusok_Bloka(S15, g.b.x() - 14, by, g.posl);
        if (g.odna)
            Kusok_Bloka(J, g.m.x() - 1, ay, 0);
        else
            Kusok_Bloka(J, w - 6, ay, 0);
        break;
    case 3:
        Kusok_Bloka(S18R, g.a.x(), ay, g.perv);
        Kusok_Bloka(S18L, g.b.x() - 17, by, g.posl);
        Kusok_Bloka(S15, g.odna ? g.m.x() - 7 : w - 20, ay, g.perv + 1);
        break;
    case 4:
        Kusok_Bloka(S18R, g.a.x(), ay, g.perv);
        Kusok_Bloka(S15, g.a.x() + 18, ay, g.perv + 1);
        Kusok_Bloka(S15, g.b.x() - 32, by, g.perv + 2);
        Kusok_Bloka(S18L, g.b.x() - 17, by, g.perv + 3);
        Kusok_Bloka(J, g.odna ? g.m.x() - 1 : w - 6, ay, 0);
        break;
    default:
        if (g.s1) {
            Kusok_Bloka(S18R, g.a.x(), ay, g.perv);
            Kusok_Bloka(S18R, g.a.x() + 18, ay, g.perv + 1);
        }
        if (g.s2) {
            Kusok_Bloka(S18L, g.b.x() - 17, by, g.posl);
            Kusok_Bloka(S18L, g.b.x() - 35, by, g.posl - 1);
        }
        break;
    }
}

// q pieces from A and q2 pieces toward B, the lamps between without place.
void Lampi_ot_Koncov(const Peregon_Mesta &g, int q1, int q2)
{
    for (int i = 0; i < q1; ++i) {
        const int x = g.a.x() + 6 + 18 * i;
        Kusok_Bloka(S18R, x, g.a.y(), g.perv + i);
        Signal_Ch(g.sig_ch, x + 3, g.a.y() - 11);
        Signal_Nch(g.sig_nch && i > 0, x - 3, g.a.y() + 7);
    }
    for (int i = 0; i < q2; ++i) {
        // The first piece covers b.x - 23 to b.x - 6, which mirrors the 6 pixels left free at A.
        // Lamps are counted back from posl, so the outermost piece has the last number.
        const int x = g.b.x() - 23 - 18 * i;
        Kusok_Bloka(S18L, x, g.b.y(), g.posl - i);
        Signal_Ch(g.sig_ch && i > 0, x + 6, g.b.y() - 11);
        Signal_Nch(g.sig_nch, x, g.b.y() + 7);
    }
}

void Lampi_Vse(const Peregon_Mesta &g, int w)
{
    const int n = g.n;
    if (g.odna) {
        // The pieces take 18 pixels each, less the 3 of the joint that the last one lacks: five
        // lamps need 87.
        if (g.b.x() - g.a.x() - 11 >= 18 * n - 3) {
            const int o = (n % 2) ? 9 : 0;
            for (int i = 0; i < n; ++i) {
                // Centres the row on m for both odd and even n. With n = 5 the pieces start at m -
                // 43 and the last ends at m + 43; with n = 4 they run from m - 34 to m + 34.
                const int x = g.m.x() + 2 + o + 18 * (i - Vverh2(n));
                Kusok_Bloka(i == n - 1 ? S15 : S18R, x, g.a.y(), g.perv + i);
                Signal_Ch(g.sig_ch && i != n - 1, x + 3, g.a.y() - 11);
                Signal_Nch(g.sig_nch && i != 0, x - 3, g.a.y() + 7);
            }
        } else {
            // Too little room for the whole row, so equal numbers are placed from both ends and
            // the middle lamps are left out. With 100 pixels between the ends, half of 73 rounds
            // to 36, which gives 2 pieces a side.
            const int q = Polovina(g.b.x() - g.a.x() - 27) / 18;
            Lampi_ot_Koncov(g, q, q);
        }
        return;
    }
    // How many pieces fit between A and the right edge, and between the left edge and B. With w =
    // 1024, a.x = 900 and b.x = 100 these are 6 and 5.
    int q1 = (w - g.a.x() - 8) / 18;
    int q2 = (g.b.x() - 7) / 18;
    if (n > q1 + q2) {
        Lampi_ot_Koncov(g, q1, q2);
        return;
    }
    // Spare room is shared between the rows: for 7 lamps with room for 6 and 5, q1 drops by 2 to 4
    // and q2 becomes 3. The limits leave at least one lamp in either row, which needs n > 1, as
    // the caller ensures.
    q1 -= (q1 + q2 - n) / 2;
    q1 = std::max(q1, 1);
    q1 = std::min(q1, n - 1);
    q2 = n - q1;
    // The upper loop runs from the right edge back toward A, so lamp numbers fall with i and perv
    // ends up nearest the station. The lower one runs from the left edge toward B and ends at
    // posl, so the numbers continue across the edge.
    for (int i = 0; i < q1; ++i) {
        const int x = w - 20 - 18 * i;
        Kusok_Bloka(S18R, x, g.a.y(), g.perv + q1 - 1 - i);
        Signal_Ch(g.sig_ch, x + 3, g.a.y() - 11);
        Signal_Nch(g.sig_nch && i != q1 - 1, x - 3, g.a.y() + 7);
    }
    for (int i = 0; i < q2; ++i) {
        // The piece at the edge needs no joint before it: it covers 5 to 19, and the next one with
        // its joint starts at 20.
        Kusok_Bloka(i == 0 ? S15 : S18L, i == 0 ? 5 : 18 * i + 2, g.b.y(), g.posl - (q2 - 1 - i));
        Signal_Ch(g.sig_ch && i != q2 - 1, 18 * i + 8, g.b.y() - 11);
        Signal_Nch(g.sig_nch, 18 * i + 2, g.b.y() + 7);
    }
}

// The even arrow (21 x 11, sprite 21..41 x 12..22), with the even
// permission beside it (up to x 56, from row 8) when perm_lamp is given.
void Strelka_Ch(int x, int y, int lamp, int perm_lamp)
{
    if (perm_lamp != 0) {
        // The larger cut starts 4 rows above the arrow, so it is placed at y - 4 and the arrow
        // itself lands where it would without the permission.
        Kopir(*Tek_Sprajti, 21, 8, 56, 22, x, y - 4);
        Mesto_Lampi(perm_lamp, x + 25, y + 4, 11);
    } else {
        Kopir(*Tek_Sprajti, 21, 12, 41, 22, x, y);
    }
    Mesto_Lampi(lamp, x + 7, y + 4, 11);
}

// The odd arrow (sprite 23..43 x 56..66), with the odd permission to its
// left (from x 8, down to row 70) when perm_lamp is given.
void Strelka_Nch(int x, int y, int lamp, int perm_lamp)
{
    if (perm_lamp != 0) {
        // Here the larger cut starts 15 columns left of the arrow, hence x - 15.
        Kopir(*Tek_Sprajti, 8, 56, 43, 70, x - 15, y);
        Mesto_Lampi(perm_lamp, x - 15, y + 4, 11);
    } else {
        Kopir(*Tek_Sprajti, 23, 56, 43, 66, x, y);
    }
    Mesto_Lampi(lamp, x + 3, y + 4, 11);
}

QPoint Konez(int stanz, int dxw, int dyw, int v)
{
    if (stanz == 0)
        return QPoint(0, 0);
    return QPoint(Stanz_Vid(stanz, v, Data_Graph_Vid::x) + Sdvig(dxw), Stanz_Vid(stanz, v, Data_Graph_Vid::y) + Sdvig(dyw));
}

void Ris_Peregon(int p, int v, int w, bool vse_tochki)
{
    const int s1 = Peregon(p, Data_Graph_Peregon::stanz1), s2 = Peregon(p, Data_Graph_Peregon::stanz2);
    if (s1 == 0 && s2 == 0)
        return;
    Peregon_Mesta g;
    g.p = p;
    g.s1 = s1 != 0;
    g.s2 = s2 != 0;
    g.a = Konez(s1, Peregon(p, Data_Graph_Peregon::dx1), Peregon(p, Data_Graph_Peregon::dy1), v);
    g.b = Konez(s2, Peregon(p, Data_Graph_Peregon::dx2), Peregon(p, Data_Graph_Peregon::dy2), v);
    const QPoint a = g.a, b = g.b;
    // Two layouts can be drawn: both ends on one row with B at least 14 pixels to the right, or
    // different rows with A not left of B, joined across the picture's edges. A missing second
    // station counts as the point (0, 0) and comes under the second case while a.y is not 0. Other
    // places are shown as a thin red line between the ends, with no lamps.
    const bool verno = ((a.y() == b.y() && b.x() - a.x() >= 14) || (a.y() != b.y() && a.x() >= b.x())) &&
                       a.x() >= 0 && a.x() <= w && b.x() >= 0 && b.x() <= w;
    if (!verno) {
        Canvas_Mnem->pen = platform::Pen{};
        Canvas_Mnem->pen.color = Krasn;
        Canvas_Mnem->MoveTo(a.x(), a.y());
        Canvas_Mnem->LineTo(b.x() + 1, b.y());
        return;
    }
    g.odna = a.y() == b.y();
    g.m = QPoint(Polovina(a.x() + b.x()), a.y());
    g.perv = Peregon(p, Data_Graph_Peregon::lamp_bu_perv);
    g.posl = Peregon(p, Data_Graph_Peregon::lamp_bu_posl);
    g.n = g.posl - g.perv + 1;
    const int lamp_ch = Peregon(p, Data_Graph_Peregon::lamp_napr_ch), lamp_nch = Peregon(p, Data_Graph_Peregon::lamp_napr_nch);
    g.sig_ch = lamp_ch != 0;
    g.sig_nch = lamp_nch != 0;

    // The black strip, five rows high, goes down first, since the block pieces and arrows are
    // copied over it.
    if (!g.s2) {
        Zalit(a.x(), a.y() - 2, w - 1, a.y() + 2, Chern);
    } else if (g.odna) {
        Zalit(a.x(), a.y() - 2, b.x(), a.y() + 2, Chern);
    } else {
        Zalit(a.x(), a.y() - 2, w - 1, a.y() + 2, Chern);
        Zalit(0, b.y() - 2, b.x(), b.y() + 2, Chern);
    }

    // Without point signalling the section stays a plain strip: no lamps and no direction arrows.
    if (Peregon(p, Data_Graph_Peregon::tochki) != 1)
        return;

    if (g.n >= 1) {
        if (vse_tochki && g.n > 1)
            Lampi_Vse(g, w);
        else
            Lampi_Svernuto(g, w);
    }

    // With the points spread out, signal marks stand just above and below the strip, so the arrows
    // move 10 pixels farther away from it.
    const int h = (vse_tochki && g.n > 1) ? 10 : 0;
    const bool cherez_kraj = !g.s2 || a.x() > b.x();
    if (lamp_ch != 0) {
        int x = cherez_kraj ? w - 44 : g.m.x() - 11;
        int y = (cherez_kraj ? a.y() - 17 : g.m.y() - 17) - h;
        // Across the edge the even arrow is drawn twice: first at the right edge with lamp lamp_ch
        // + 1, then, with x and y changed, on B's row with lamp_ch and the permission of the
        // station at B. The odd arrow mirrors this: lamp_nch + 1 goes on B's row, lamp_nch and the
        // permission of the station at A on A's row.
        if (a.x() > b.x()) {
            Strelka_Ch(x, y, lamp_ch + 1, 0);
            x = 21;
            y = b.y() - 17 - h;
        }
        const int razr = g.s2 ? Fragm(s2, Data_Graph_Fragm::lamp_razr_ch) : 0;
        Strelka_Ch(x, y, lamp_ch, razr);
    }
    if (lamp_nch != 0) {
        const int x = cherez_kraj ? w - 42 : g.m.x() - 9;
        const int y = (cherez_kraj ? a.y() + 7 : g.m.y() + 7) + h;
        if (a.x() > b.x())
            Strelka_Nch(23, b.y() + 7 + h, lamp_nch + 1, 0);
        const int razr = g.s1 ? Fragm(s1, Data_Graph_Fragm::lamp_razr_nch) : 0;
        Strelka_Nch(x, y, lamp_nch, razr);
    }
}

} // namespace

void Kopir_Fragment(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t x, uint16_t y,
                    uint16_t lamp, uint16_t lamp_x, uint16_t lamp_y)
{
    // The sprites are at hand only during a build; at other times the copy is left out but the
    // lamp still gets its place. Lamp coordinates are given within the sprite picture: a cut from
    // (25, 37) with its lamp at (27, 38), put at (100, 48), places the lamp at (102, 49).
    if (Tek_Sprajti && Canvas_Mnem)
        Kopir(*Tek_Sprajti, x1, y1, x2, y2, x, y);
    if (lamp != 0)
        Mesto_Lampi(lamp, x - x1 + lamp_x, y - y1 + lamp_y, 11);
}

int Shirina_Nazvaniya(const QImage &pult, int stanz)
{
    const int y = 10 * (stanz - 1);
    if (y < 0 || y >= pult.height() || pult.height() <= 9)
        return 0;
    // Pixel (0, 9) lies in the free row under the first name, and its colour marks the end of all
    // the names. The width is the number of pixels before that colour in the top row of the name,
    // or the whole picture width if it does not occur.
    const QRgb marker = pult.pixel(0, 9);
    int w = 0;
    while (w < pult.width() && pult.pixel(w, y) != marker)
        ++w;
    return w;
}

namespace {

// A count word past the end of the layout reads as the list end mark, so that value is refused
// along with 0.
bool Est_Vidi() { return Nach_Data_Graph_Vid != 0 && Kol_Vid() >= 1 && Kol_Vid() != KONEZ_SPISKA; }

bool Razmer_Goden(QSize r)
{
    // Both sides are checked before the area, and the product is taken in 64 bits so that it
    // cannot overflow an int.
    return r.width() >= 1 && r.height() >= 1 && r.width() <= kMaks_Storona_Vida &&
           r.height() <= kMaks_Storona_Vida && (long long)r.width() * r.height() <= kMaks_Ploschad_Vida;
}

// Little-endian words of a file's bytes.
quint32 Slovo_Faila(const QByteArray &f, int at, int bajt)
{
    // Bytes are taken from the highest down: 28 00 00 00 in hexadecimal gives 40. The caller must
    // have checked that the bytes are there.
    quint32 v = 0;
    for (int i = bajt - 1; i >= 0; --i)
        v = (v << 8) | uchar(f[at + i]);
    return v;
}

} // namespace

QSize Razmer_Diagrammi(int v)
{
    return QSize(Vid_Slovo(v, Data_Graph_Vid::shirina), Vid_Slovo(v, Data_Graph_Vid::visota) - 1);
}

QSize Razmer_Vida() { return Est_Vidi() ? Razmer_Diagrammi(Tek_Vid()) : QSize(); }

bool Proverka_Vidov()
{
    if (!Est_Vidi())
        return true;
    // The views are checked one by one and not just the current one, because the settings may
    // select another later. A layout without views passes; it simply gets no diagram.
    for (int v = 1; v <= Kol_Vid(); ++v)
        if (!Razmer_Goden(Razmer_Diagrammi(v))) {
            Oshibka_Formata_Bloka("Data_Graph_Vid");
            return false;
        }
    return true;
}

QImage Kartinka_Pulta(const QByteArray &f, QSize razmer)
{
    // The file header (14 bytes), then the picture header: the 12-byte core
    // header of 16-bit sizes, or one of 40 bytes or more.
    if (f.size() < 26 || f[0] != 'B' || f[1] != 'M')
        return {};
    const quint32 zagolovok = Slovo_Faila(f, 14, 4);
    long long w, h;
    int bits;
    quint32 sjatie = 0;
    if (zagolovok == 12) {
        w = Slovo_Faila(f, 18, 2);
        h = Slovo_Faila(f, 20, 2);
        bits = int(Slovo_Faila(f, 24, 2));
    } else if (zagolovok >= 40 && f.size() >= 54) {
        // In the longer header the sizes are signed, and a negative height means rows stored from
        // the top down, so its absolute value is used below.
        w = qint32(Slovo_Faila(f, 18, 4));
        h = qint32(Slovo_Faila(f, 22, 4));
        bits = int(Slovo_Faila(f, 28, 2));
        sjatie = Slovo_Faila(f, 30, 4);
    } else {
        return {};
    }
    h = h < 0 ? -h : h;
    // The header is judged before decoding, so a picture of the wrong depth or too small for the
    // view is turned down without being unpacked.
    if (bits != 4 || w <= 0 || h <= 0 || w < razmer.width() || h < razmer.height())
        return {};
    // Uncompressed rows must all be there; a packed file is judged by its
    // decoding.
    if (sjatie == 0 && (long long)Slovo_Faila(f, 10, 4) + (w * 4 + 31) / 32 * 4 * h > f.size())
        return {};
    // The decoded picture is checked again, because the header may promise more than the decoder
    // delivers.
    const QImage img = platform::read_bmp(f);
    if (img.isNull() || img.format() != QImage::Format_Indexed8 || img.width() < razmer.width() ||
        img.height() < razmer.height())
        return {};
    return img;
}

void Postroit_Mnemoshemu(const QImage &pult_src, const QImage &sprajti_src)
{
    QImage pult = pult_src.format() == QImage::Format_Indexed8 ? pult_src
                                                               : pult_src.convertToFormat(QImage::Format_Indexed8);
    QImage sprajti = sprajti_src.format() == QImage::Format_Indexed8
                         ? sprajti_src
                         : sprajti_src.convertToFormat(QImage::Format_Indexed8);
    // A layout without views has no diagram, nor has a view that the
    // console cannot hold (the loader has refused it).
    if (!Est_Vidi() || !Razmer_Goden(Razmer_Vida())) {
        Bitmap_Mnem = QImage();
        return;
    }
    const int v = Tek_Vid();
    const int w = Vid_Slovo(v, Data_Graph_Vid::shirina);
    const int visota = Vid_Slovo(v, Data_Graph_Vid::visota);
    const int h = visota - 1;
    Raskladka_Pulta.razmer = QSize(w, h);
    Raskladka_Pulta.visota_ekrana = visota;
    Raskladka_Pulta.chasi = QPoint(Vid_Slovo(v, Data_Graph_Vid::x_chasov) + 6, 6);

    // The diagram takes the palette of Pult.bmp.
    std::vector<platform::TColor> palitra = platform::palette_of(pult);
    // The diagram's palette has 16 entries exactly: a shorter one is filled up with 0, a longer
    // one is cut.
    palitra.resize(16, 0);
    Bitmap_Mnem = platform::new_picture(w, h, palitra);
    // Static because Canvas_Mnem is a bare pointer used after this procedure returns: the canvas
    // must live until the next build replaces it. The picture has to be made first, as the canvas
    // draws on it.
    static std::unique_ptr<platform::Canvas> canvas;
    canvas = std::make_unique<platform::Canvas>(&Bitmap_Mnem);
    Canvas_Mnem = canvas.get();
    platform::Canvas c_pult(&pult), c_sprajti(&sprajti);
    Tek_Pult = &c_pult;
    Tek_Sprajti = &c_sprajti;

    Y_Knopok_Stanz = h - 48;
    Y_Knopok_Marsh = h - 82;

    Zalit(0, 0, Bitmap_Mnem.width() - 1, h - 1, platform::colour_at(sprajti, 4, 0));

    const int kol_vid_lamp = Slovo(Nach_Bloka(Blok_Data::Graph_Lamp) + Data_Graph_Lamp::kol_lamp);
    const int kol_stanz = Kol_Stanz();
    // Stations come before line sections, so where they meet the strip is painted over the station
    // fragment.
    for (int k = 1; k <= kol_stanz; ++k)
        Ris_Stanziyu(k, v, kol_vid_lamp);

    const bool vse_tochki = Buf_Nastr.size() > 23 && Buf_Nastr[23] != 0;
    const int kol_p = Kol_Peregonov();
    for (int p = 0; p < kol_p; ++p)
        Ris_Peregon(p, v, w, vse_tochki);

    // These point to canvases local to this procedure and must not outlive it; Kopir_Fragment
    // tests for null.
    Tek_Pult = nullptr;
    Tek_Sprajti = nullptr;
    Mnem_Izmeneno(Bitmap_Mnem.rect());
}

TOkno_Pulta Okno_Pulta(QSize diagramma, int visota_ekrana, QSize ekran, QSize rabochaya_oblast, QSize ramka,
                       int polosa)
{
    TOkno_Pulta o;
    o.klient = diagramma;
    if (ekran.isEmpty())
        return o;
    // A screen of the very size the view was made for gets a window without frame or scroll bars.
    o.bez_ramki = ekran.width() == diagramma.width() && ekran.height() == visota_ekrana;
    if (o.bez_ramki)
        return o;
    const QSize mesto = (rabochaya_oblast.isEmpty() ? ekran : rabochaya_oblast) - ramka;
    o.gor = diagramma.width() > mesto.width();
    o.vert = diagramma.height() > mesto.height();
    // A bar along one side takes room from the other and may call for a second bar. A diagram of
    // 1024 x 700 in a place of 1000 x 710 with bars of 17 needs the horizontal one; 700 + 17 is
    // over 710, so the vertical one comes too, and the client area is the full 1000 x 710.
    if (o.gor && !o.vert)
        o.vert = diagramma.height() + polosa > mesto.height();
    if (o.vert && !o.gor)
        o.gor = diagramma.width() + polosa > mesto.width();
    o.klient = QSize(std::min(diagramma.width() + (o.vert ? polosa : 0), mesto.width()),
                     std::min(diagramma.height() + (o.gor ? polosa : 0), mesto.height()));
    return o;
}

QRect Mesto_Knopki(int n)
{
    // Numbers run down four columns of small buttons, then along two rows of station buttons, then
    // through the block of six. Number 6 is at x 593, 30 below ym. The numbers 4 and 9, and those
    // outside 1 to 34, have no button and give an empty rectangle.
    const int ym = Y_Knopok_Marsh;
    if (n >= 1 && n <= 3)
        return QRect(578, ym + 15 * n, 15, 15);
    if (n >= 5 && n <= 8)
        return QRect(593, ym + 15 * (n - 4), 15, 15);
    if (n >= 10 && n <= 13)
        return QRect(608, ym + 15 * (n - 9), 15, 15);
    if (n >= 14 && n <= 16)
        return QRect(623, ym + 15 * (n - 13), 15, 15);
    if (n >= 17 && n <= 22)
        return QRect(90 + 78 * (n - 17), Y_Knopok_Stanz, 75, 19);
    if (n >= 23 && n <= 28)
        return QRect(90 + 78 * (n - 23), Y_Knopok_Stanz + 22, 75, 19);
    if (n >= 29 && n <= 34) {
        // КС and Отмена, Без сигн. and Маневры, Разр. Ч and Разр. Н.
        static const int ryad[6] = {0, 1, 0, 1, 2, 2};
        static const int kol[6] = {0, 0, 1, 1, 0, 1};
        // Row and column are looked up because the numbers do not follow the layout: 30 is in the
        // second row of the left column, 31 in the first row of the right one.
        return QRect(660 + 59 * kol[n - 29], ym + 13 + 22 * ryad[n - 29], 56, 19);
    }
    return QRect();
}

int Stanziya_v_Tochke(int x, int y)
{
    const int v = Tek_Vid();
    const int kol = Kol_Stanz();
    for (int k = 1; k <= kol; ++k) {
        const int qx = Stanz_Vid(k, v, Data_Graph_Vid::x), qy = Stanz_Vid(k, v, Data_Graph_Vid::y), dy_nazv = Stanz_Vid(k, v, Data_Graph_Vid::dy_nazv);
        const int dx = qx - Fragm(k, Data_Graph_Fragm::x_baz);
        const int left = Fragm(k, Data_Graph_Fragm::x1) + dx, right = Fragm(k, Data_Graph_Fragm::x2) + dx;
        // The area is the fragment's width, from 12 rows above the name to 10 below the fragment,
        // so a click on the name plate finds the station as well. Where areas overlap, the lower
        // station number wins.
        const int top = qy - dy_nazv - 100, bottom = qy + Fragm(k, Data_Graph_Fragm::y2) + 10 - Fragm(k, Data_Graph_Fragm::y_baz);
        if (x >= left && x <= right && y >= top && y <= bottom)
            return k;
    }
    return 0;
}
