/*
 * Turns times of day and track or station codes into pixels, and uses them to draw the empty
 * charts and the dotted passenger lines. Heights come from a walk over the track records: 11
 * pixels a row, plus a scaled gap before each new station block. Obhod_Strok_Puti, Vich_Visoti and
 * RisPustGIDiGDP each make that walk themselves, so a change to the layout has to be made in all
 * three. RisPustGIDiGDP sets Chast_GID before it calls Ris_Nit_PGD, whose legs then go point by
 * point through Ris_Punktir, which clips by that part.
 */
#include "charts/geometriya.h"

#include <cmath>
#include <numbers>

#include "charts/stroki_puti.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/model.h"
#include "core/zadaniya.h"

using namespace Liniya;

int32_t Masshtab_GID = 0;
int32_t Chast_GID = 0;
int32_t Schet_Punktir = 0;
platform::Canvas *Canvas_GID = nullptr;

namespace {

// Colour words hold blue, green and red from the high byte down, so 0x0000FF is red.
constexpr platform::TColor SERIJ = 0x808080;
constexpr platform::TColor CHERNIJ = 0x000000;
constexpr platform::TColor KRASNIJ = 0x0000FF;
constexpr platform::TColor SEREBRO = 0xC0C0C0;
constexpr platform::TColor BELIJ = 0xFFFFFF;
// x of 21:00, where the two parts of the executed chart meet.
constexpr int X_21_CHAS = 2388;

// nearbyint sends halves to the even neighbour by default (2.5 gives 2, 3.5 gives 4); another
// rounding would move some centred texts by a pixel.
int Okrugl(double v) { return static_cast<int>(std::nearbyint(v)); }

// The gap above a block. It is 0 while Masshtab_GID is 0, so the scale must be set before heights
// are taken.
int Otstup(TZapis z) { return z[Data_Put::otstup_graf] * Masshtab_GID; }

// The bound of the timetable walks: the start of the formation plan.
long Granica_Grafikov()
{
    // Without a formation plan block the walks are bounded by the end of Mas_Data instead.
    const long n = Nach_Bloka(Blok_Data::Plan_Form);
    return n > 0 ? n : static_cast<long>(Mas_Data.size());
}

// Schet_Punktir is not reset here, so the dotting runs on evenly from one segment into the next.
void Punktir(platform::Canvas &c, int x1, int y1, int x2, int y2)
{
    platform::LineDDA(x1, y1, x2, y2, [&c](int x, int y) { Ris_Punktir(x, y, c); });
}

void Net_Konza_Bloka()
{
    Dialog_Oshibki("Ошибка в блоке данных [Data_Graf] - не найден конец блока");
    Oshibka_Zagruzki = 1;
}

} // namespace

// A record with station code 0 or 1 never opens a block: it stays in the current one even though
// its code differs.
bool Novij_Blok(TZapis tek, bool est_sled, TZapis sled)
{
    return est_sled && sled[Data_Put::stanz] != tek[Data_Put::stanz] && sled[Data_Put::stanz] > 1;
}

// Hands each track row to f until f returns true. With a first block of two rows and a gap of 30
// pixels, liniya goes 91, 102, then 102 + 11 + 30 = 143, verh_bloka becomes 132, and liniya_gdp
// goes from 80 to 110, since rows take no height on the normative chart.
void Obhod_Strok_Puti(const std::function<bool(const TStroka_Puti &)> &f)
{
    TStroka_Puti s;
    s.liniya = 91;
    s.verh_bloka = 80;
    s.blok = 0;
    s.liniya_gdp = 80;
    TZapisi_Bloka w(Blok_Data::Put);
    while (w.Est()) {
        const TZapis z = w.Tek();
        w.Dalee();
        if (z[Data_Put::tip] == Data_Put::TIP_NE_PUT)
            continue;
        s.z = z;
        s.konez_bloka = !w.Est() || Novij_Blok(z, w.Est(), w.Tek());
        if (f(s))
            return;
        s.liniya += 11;
        if (w.Est() && Novij_Blok(z, true, w.Tek())) {
            s.liniya += Otstup(w.Tek());
            s.liniya_gdp += Otstup(w.Tek());
            s.verh_bloka = s.liniya - 11;
            ++s.blok;
        }
    }
}

// Ten minutes are 18 pixels, so one minute is 1.8 and rounds to 2: 00:01 lies at x 122.
int X_Vremeni(int minuti) { return X_POLUNOCHI + Okrugl(minuti / 10.0 * 18.0); }

// 2130 becomes 21 * 60 + 30 = 1290 minutes, which is x 2442.
int X_Vremeni_hhmm(int hhmm) { return X_Vremeni(hhmm / 100 * 60 + hhmm % 100); }

int X_Tek_Vremeni() { return X_Vremeni(Chas * 60 + Minuti); }

platform::TColor Zvet_Fona_Grafika() { return Slovo_Data(4) == 1 ? SEREBRO : BELIJ; }

// y is the lower border of the current row and verh that of the block's first row, so verh - 11 is
// the block's top: 91 and 80 for the first block. Kinds 1, 2 and 5 return at the first match,
// while 3 and 7 only note it and wait for the block to end, because the bottom is not known
// earlier.
int Vich_Visoti(int kluch, int vid)
{
    int y = 91;
    int verh = 91;
    bool najden = false;
    TZapisi_Bloka w(Blok_Data::Put);
    while (w.Est()) {
        const TZapis z = w.Tek();
        w.Dalee();
        if (z[Data_Put::tip] == Data_Put::TIP_NE_PUT)
            continue;
        if ((vid == 1 || vid == 2 || vid == 3) && z[Data_Put::sekz] == kluch) {
            if (vid == 1)
                return y;
            if (vid == 2)
                return verh - 11;
            najden = true;
        }
        if ((vid == 5 || vid == 6) && z[Data_Put::stanz] == kluch)
            return verh - 11;
        if (vid == 7 && z[Data_Put::stanz] == kluch)
            najden = true;
        // On the normative chart a station is a single line, so its tracks add no height and only
        // the gaps count.
        if (vid != 4 && vid != 5)
            y += 11;
        if (Novij_Blok(z, w.Est(), w.Est() ? w.Tek() : z)) {
            // y already stands one row past the block, hence the 11 taken back.
            if ((vid == 3 || vid == 7) && najden)
                return y - 11;
            y += Otstup(w.Tek());
            verh = y;
        }
    }
    if (vid == 1)
        return 50;
    // The last block has no successor to close it inside the loop, so a match there is answered
    // here.
    if ((vid == 3 || vid == 7) && najden)
        return y - 11;
    return y + 50;
}

std::string Metka_Puti(int put) { return (put == 1 || put == 101 ? " " : "") + Put_Str(put, ""); }

std::string Imya_Bloka_Stanz(int k)
{
    return k >= 0 && k < static_cast<int>(Nazv_Stanz.size()) ? Nazv_Stanz[k] : std::string();
}

std::string Imya_Stanz_Podskazki(int stanz)
{
    std::string s = Imya_Bloka_Stanz(stanz - 1);
    const size_t a = s.find('&');
    if (a != std::string::npos)
        s.erase(a, 1);
    return s;
}

// Modes 1 and 2 repaint only their side of 21:00 in the same picture and leave the other side's
// background alone. The order matters: background, then grid, then rows that cover the grid, and
// the dotted lines last.
void RisPustGIDiGDP(QImage &kartinka, int rejim)
{
    platform::Canvas c(&kartinka);
    const int W = kartinka.width();
    const int H = kartinka.height();
    const platform::TColor B = Zvet_Fona_Grafika();

    c.brush.style = platform::BrushStyle::Clear;
    int h0 = 0;
    int h1 = 24;
    if (rejim == 1) {
        Zalivka_Pryamoug(c, 0, 0, X_21_CHAS, H, B);
        h1 = 21;
    } else if (rejim == 2) {
        Zalivka_Pryamoug(c, X_21_CHAS, 0, W - X_21_CHAS, H, B);
        h0 = 21;
    } else {
        Zalivka_Pryamoug(c, 0, 0, W, H, B);
    }
    c.brush.style = platform::BrushStyle::Clear;

    // Title.
    if (rejim != 2) {
        c.font = platform::Font();
        c.font.name = "Times New Roman";
        c.font.set_size(20);
        c.font.bold = true;
        c.font.color = CHERNIJ;
        std::string t;
        if (rejim == 4)
            t = "Нормативный график движения поездов на участке Борчан - Каменноозерск-I  Таёжной ж.д.";
        else
            t = "График исполненного движения поездов на участке Борчан - Каменноозерск-I  Таёжной ж.д. за «" +
                Dopoln_Sleva(std::to_string(Den), "0", 2) + "» " + ConvertMesRod(Mesyaz) + " 20** г.";
        c.TextOut(Okrugl(W / 2.0 - c.TextWidth(t) / 2.0), 5, t);
    }

    // Time grid.
    c.pen.color = SERIJ;
    c.font = platform::Font();
    c.font.name = "MS Sans Serif";
    c.font.color = CHERNIJ;
    // b counts ten-minute steps from midnight: a full line on each hour, a dotted one on each half
    // hour. Mode 2 starts at b = 126, which gives x 120 + 18 * 126 = 2388.
    for (int b = 6 * h0; b <= 6 * h1; ++b) {
        const int i = b % 6;
        const int x = X_POLUNOCHI + 18 * b;
        c.pen.width = i == 0 ? 2 : 1;
        c.pen.style = i == 3 ? platform::PenStyle::Dot : platform::PenStyle::Solid;
        c.MoveTo(x, 69);
        c.LineTo(x, H - 50);
        if (i == 0) {
            c.font.set_size(14);
            const int th = c.TextHeight("1");
            const std::string t = std::to_string(b / 6);
            const int lx = x - Okrugl(c.TextWidth(t) / 2.0);
            c.TextOut(lx, 69 - th, t);
            c.TextOut(lx, H - 50, t);
        } else {
            c.font.set_size(8);
            const int th = c.TextHeight("1");
            const std::string t = std::to_string(10 * i);
            const int lx = x - Okrugl(c.TextWidth(t) / 2.0);
            c.TextOut(lx, 66 - th, t);
            c.TextOut(lx, H - 47, t);
        }
    }

    // Track rows or station lines, labels and names.
    c.brush.color = B;
    c.brush.style = platform::BrushStyle::Solid;
    c.pen.width = 1;
    c.pen.style = platform::PenStyle::Solid;
    c.pen.color = SERIJ;
    c.font.set_size(8);
    c.font.bold = true;
    c.font.color = CHERNIJ;
    const int x0 = X_POLUNOCHI + 108 * h0;
    const int x1 = X_POLUNOCHI + 108 * h1;
    int y = 80;
    int verh = 80;
    int k = 0;
    TZapisi_Bloka w(Blok_Data::Put);
    while (w.Est()) {
        const TZapis z = w.Tek();
        w.Dalee();
        if (z[Data_Put::tip] == Data_Put::TIP_NE_PUT)
            continue;
        if (rejim != 4) {
            // The box is 12 high but the step is 11, so neighbouring rows share a border. Its
            // solid brush hides the time grid inside the rows; the normative chart draws bare
            // lines and keeps the grid visible.
            c.Rectangle(x0, y, x1, y + 12);
        } else {
            c.MoveTo(x0, y);
            c.LineTo(x1, y);
        }
        // A part's row box ends with a vertical edge at 21:00, which the whole chart does not
        // have. A narrow box in the background colour wipes it between the row's borders, so the
        // two parts join without a seam.
        c.pen.color = B;
        if (rejim == 1 || rejim == 2)
            c.Rectangle(X_21_CHAS - 1, y + 1, X_21_CHAS + 1, y + 11);
        c.pen.color = SERIJ;

        const std::string metka = Metka_Puti(z[Data_Put::put]);
        if (rejim == 0 || rejim == 1) {
            c.TextOut(115 - c.TextWidth(metka), y, metka);
            c.brush.style = platform::BrushStyle::Clear;
            c.font.color = SERIJ;
            // The label is repeated in grey at 06:00, 12:00 and 18:00, with a clear brush so that
            // only the letters are painted.
            for (int xm : {768, 1416, 2064})
                c.TextOut(xm, y, metka);
            c.brush.color = B;
            c.brush.style = platform::BrushStyle::Solid;
            c.font.color = CHERNIJ;
        }
        if (rejim == 0 || rejim == 2)
            c.TextOut(2716, y, metka);
        if (rejim != 4)
            y += 11;

        if (!w.Est() || Novij_Blok(z, true, w.Tek())) {
            // Names are taken by block number, not by station code, so the blocks must come in the
            // order of Nazv_Stanz.
            const std::string imya = Imya_Bloka_Stanz(k);
            const int th = c.TextHeight("1");
            // Centres the name in the block: with two rows from 80, y is 102, and a text 13 high
            // starts at 80 + (103 - 80 - 13) / 2 = 85.
            const int cy = verh + Okrugl((y + 1 - verh - th) / 2.0);
            const size_t a = imya.find('&');
            auto pisat = [&](int yy, const std::string &t) {
                if (rejim == 0 || rejim == 1 || rejim == 4)
                    c.TextOut(10, yy, t);
                if (rejim == 0 || rejim == 2 || rejim == 4)
                    c.TextOut(2742, yy, t);
            };
            if (a == std::string::npos) {
                pisat(cy, imya);
            } else {
                // An "&" marks where a long name breaks: the first half gets a hyphen and goes
                // half a text height up, the second half as far down.
                pisat(cy - Okrugl(th / 2.0), imya.substr(0, a) + "-");
                pisat(cy + Okrugl(th / 2.0), imya.substr(a + 1, 100));
            }
            if (w.Est()) {
                y += Otstup(w.Tek());
                verh = y;
                ++k;
            }
        }
    }

    if (rejim <= 2) {
        // The mode numbers 0 to 2 are also the part codes that Ris_Punktir clips by.
        Chast_GID = rejim;
        Ris_Nit_PGD(0, c);
        Ris_Nit_PGD(1, c);
    }
}

void Ris_Nit_PGD(int gruppa)
{
    if (Canvas_GID)
        Ris_Nit_PGD(gruppa, *Canvas_GID);
}

// Walks the group's timetable records and draws each leg from departure to arrival. A record
// carries no count of stops: it ends at the stop whose station equals stanz_kon, and reaching the
// bound before that is reported as an error and ends the drawing.
void Ris_Nit_PGD(int gruppa, platform::Canvas &c)
{
    if (gruppa != 0 && gruppa != 1) {
        Dialog_Oshibki("Ris_Nit_PGD - неверный код " + std::to_string(gruppa));
        Oshibka_Zagruzki = 1;
        return;
    }
    const long nach = Nach_Bloka(gruppa == 0 ? Blok_Data::Graf_Pass_Ch : Blok_Data::Graf_Pass_N);
    if (nach <= 0)
        return;
    const long granica = Granica_Grafikov();
    c.brush.style = platform::BrushStyle::Clear;
    c.pen.width = 1;
    c.pen.style = platform::PenStyle::Solid;
    int px = 0;
    int py = 0;
    Schet_Punktir = 0;
    // Even trains leave from the top of a block and arrive at the bottom of the next one drawn
    // above; odd trains do the reverse.
    const int vid_ot = gruppa == 0 ? 6 : 7;
    const int vid_k = gruppa == 0 ? 7 : 6;
    long i = nach;
    while (i < granica && Slovo_Spiska(i) != KONEZ_SPISKA) {
        const int kon = Slovo_Data(i + Data_Graf::stanz_kon);
        long ost = Data_Graf::Ostanovka(i, 0);
        // This station is left out at either end of a record: here as the first stop, below as the
        // last.
        if (Slovo_Data(ost + Data_Graf::stanz) == ST_ELDAGIR)
            ost += Data_Graf::DLINA_OSTANOVKI;
        if (ost >= granica) {
            Net_Konza_Bloka();
            return;
        }
        if (Slovo_Data(ost + Data_Graf::stanz) == kon) {
            // A record of one stop has no leg: only it is passed over.
            i = ost + Data_Graf::DLINA_OSTANOVKI;
            px = 0;
            continue;
        }
        for (;;) {
            const long sl = ost + Data_Graf::DLINA_OSTANOVKI;
            if (ost >= granica || sl >= granica) {
                Net_Konza_Bloka();
                return;
            }
            const int x = X_Vremeni_hhmm(Slovo_Data(ost + Data_Graf::otpr));
            const int y = Vich_Visoti(Slovo_Data(ost + Data_Graf::stanz), vid_ot);
            // Equal x means the train passes without standing, so its line is carried across the
            // block. A train that stands leaves a gap there. px is 0 at the start of a record,
            // which no time can equal, as x is at least 120.
            if (x == px)
                Punktir(c, px, py, x, y);
            int sx = x;
            const int sy = y;
            const int s2 = Slovo_Data(sl + Data_Graf::stanz);
            if (s2 == kon && s2 == ST_ELDAGIR) {
                ost = sl;
                break;
            }
            const int y2 = Vich_Visoti(s2, vid_k);
            const int prib = Slovo_Data(sl + Data_Graf::prib);
            // A stop without an arrival time is passed through, so its departure time serves for
            // both.
            const int x2 = X_Vremeni_hhmm(prib != 0 ? prib : Slovo_Data(sl + Data_Graf::otpr));
            // An earlier x means the leg crosses midnight, so it is drawn twice, one day's width
            // apart. From 23:50 to 00:10, x is 2694 and x2 is 138: one line runs from 2694 to
            // 2730, the other from 102 to 138.
            if (x2 < x) {
                Punktir(c, x, y, x2 + PIKSELEJ_SUTOK, y2);
                sx = x - PIKSELEJ_SUTOK;
            }
            Punktir(c, sx, sy, x2, y2);
            px = x2;
            py = y2;
            ost = sl;
            if (s2 == kon)
                break;
        }
        i = ost + Data_Graf::DLINA_OSTANOVKI;
        px = 0;
    }
}

void Ris_Punktir(int x, int y, platform::Canvas &canvas)
{
    // The two parts overlap by a few pixels around x 2388, so neither leaves the joint bare.
    if (Schet_Punktir % 2 == 0 &&
        (Chast_GID == 0 || (Chast_GID == 1 && x < 2390) || (Chast_GID == 2 && x > 2386)))
        canvas.SetPixel(x, y, KRASNIJ);
    // Clipped points are counted too, so redrawing one part sets the same pixels as drawing the
    // whole chart.
    ++Schet_Punktir;
}

void Nadpis_Vdol_Linii(platform::Canvas &canvas, int x1, int y1, int x2, int y2, const std::string &tekst)
{
    const QPoint pero = canvas.pen_pos;
    const platform::Font svoj = canvas.font;
    double theta;
    if (y1 == y2) {
        // A level segment has no slope to follow: its label stands upright
        // (0 degrees) above it.
        theta = std::numbers::pi / 2;
    } else {
        // atan covers only half a turn; adding pi when point 2 is lower keeps the text running
        // from point 2 to point 1. For point 1 at (100, 0) and point 2 at (0, 100), theta is 135
        // degrees and the text rises at 45.
        theta = std::atan(static_cast<double>(x1 - x2) / (y1 - y2));
        if (y2 > y1)
            theta += std::numbers::pi;
    }
    const int esc = Okrugl(theta / std::numbers::pi * 1800.0 - 900.0);
    // The angle is written into the shared font record and stays there after the call.
    Shrift_Nadpisi.escapement = esc;
    Shrift_Nadpisi.orientation = esc;
    platform::Font f;
    f.name = Shrift_Nadpisi.face_name.empty() ? "Microsoft Sans Serif" : Shrift_Nadpisi.face_name;
    f.height = Shrift_Nadpisi.height != 0 ? Shrift_Nadpisi.height : 17;
    f.bold = Shrift_Nadpisi.weight >= 700;
    f.italic = Shrift_Nadpisi.italic != 0;
    f.escapement = esc;
    f.color = svoj.color;
    canvas.font = f;

    std::string ostatok = tekst;
    std::string golova;
    if (tekst.find('/') != std::string::npos) {
        // The test uses the height of the segment, not its length, with one digit to spare.
        // Leading numbers move to golova one at a time, and the last one always stays.
        while (y1 != y2 && canvas.TextWidth(ostatok + "0") > std::abs(y1 - y2) &&
               ostatok.find('/') != std::string::npos) {
            const size_t p = ostatok.find('/');
            golova += (golova.empty() ? "" : "/") + ostatok.substr(0, p);
            ostatok.erase(0, p + 1);
        }
    }
    // phi points backwards along the text, so the cosine and sine terms move the start back half a
    // width from the segment's middle, and otstup moves it off the line. On a level line phi is
    // pi, which gives mx - w / 2 and my - otstup.
    const double phi = theta + std::numbers::pi / 2;
    const double mx = x2 + (x1 - x2) / 2.0;
    const double my = y2 + (y1 - y2) / 2.0;
    auto pisat = [&](const std::string &t, double otstup) {
        const double w = canvas.TextWidth(t);
        canvas.TextOut(Okrugl(mx + otstup * std::sin(phi) + w / 2 * std::cos(phi)),
                       Okrugl(my + otstup * std::cos(phi) - w / 2 * std::sin(phi)), t);
    };
    pisat(ostatok, 19);
    if (!golova.empty())
        pisat(golova, 34);
    canvas.font = svoj;
    canvas.pen_pos = pero;
}
