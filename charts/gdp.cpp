/*
 * Draws one group of trains from the shared data words as lines of time against station. Each
 * record is a header followed by stops, and the outer loop steps from record to record until the
 * end mark or the block's limit. For each train it draws the lead-in, the first stand, the run
 * from stop to stop and the tail, relying on the canvas pen position between steps. Where a time
 * wraps past midnight, the line is split across the two edges of the day. A record whose stops run
 * past the limit reports an error, sets Oshibka_Zagruzki and ends the drawing.
 */
#include "charts/gdp.h"

#include <string>

#include "charts/geometriya.h"
#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/model.h"

using namespace Liniya;

platform::TColor Zvet_Nitki_GDP(int gruppa, int nomer1)
{
    if (gruppa == 0 || gruppa == 1)
        return nomer1 > 950 && Slovo_Data(4) == 1 ? 0x00FFFF : 0x0000FF;
    // The higher limit must come first: 5200 exceeds both and would otherwise take the colour
    // meant for numbers above 3000.
    if (nomer1 > 5100)
        return 0x008080;
    if (nomer1 > 3000)
        return 0x808000;
    return 0x000000;
}

void Ris_Nit_GDP(int gruppa, platform::Canvas &c)
{
    static const Blok_Data bloki[4] = {Blok_Data::Graf_Pass_Ch, Blok_Data::Graf_Pass_N, Blok_Data::Graf_Gruz_Ch,
                                       Blok_Data::Graf_Gruz_N};
    // Any group outside 0 to 2 is treated as 3, which keeps the index within the table.
    const int g = gruppa >= 0 && gruppa <= 2 ? gruppa : 3;
    const long nach = Nach_Bloka(bloki[g]);
    if (nach <= 0)
        return;
    const long pf = Nach_Bloka(Blok_Data::Plan_Form);
    // Without a following block the data array's own size is the limit.
    const long granica = pf > 0 ? pf : static_cast<long>(Mas_Data.size());
    const bool chet = g == 0 || g == 2;
    const int q = g < 2 ? 2 : 3;
    const auto yst = [](int s) { return Vich_Visoti(s, 5); };
    const auto cifra = [&c](int x, int y, int hhmm) {
        // Only the last digit of the minutes is written: 1237 gives 7, and 1230 gives nothing.
        if (hhmm % 10 != 0)
            c.TextOut(x, y, std::to_string(hhmm % 10));
    };
    const auto slovo = [](long ost, int w) { return Slovo_Data(ost + w); };

    c.brush.style = platform::BrushStyle::Clear;
    c.pen.style = platform::PenStyle::Solid;
    c.pen.mode = platform::PenMode::Copy;
    c.pen.width = 2;
    c.font = platform::Font();
    c.font.name = "MS Sans Serif";
    c.font.set_size(8);
    c.font.bold = true;

    long i = nach;
    while (i < granica && Slovo_Spiska(i) != KONEZ_SPISKA) {
        const platform::TColor zvet = Zvet_Nitki_GDP(g, Slovo_Data(i + Data_Graf::nomer1));
        c.pen.color = zvet;
        c.font.color = zvet;
        std::string metka = std::to_string(Slovo_Data(i + Data_Graf::nomer1));
        for (int w : {Data_Graf::nomer2, Data_Graf::nomer3, Data_Graf::nomer4})
            if (Slovo_Data(i + w) != 0)
                metka += "/" + std::to_string(Slovo_Data(i + w));
        const int W = c.TextWidth(metka);
        const int W2 = c.TextWidth(metka + "00");
        const int kon = Slovo_Data(i + Data_Graf::stanz_kon);
        const int vn = Slovo_Data(i + Data_Graf::vid_nach);
        const int vk = Slovo_Data(i + Data_Graf::vid_kon);

        long ost = Data_Graf::Ostanovka(i, 0);
        // A leading ST_ELDAGIR stop is skipped, and the line starts at the stop after it.
        if (slovo(ost, Data_Graf::stanz) == ST_ELDAGIR)
            ost += Data_Graf::DLINA_OSTANOVKI;
        if (ost >= granica) {
            Dialog_Oshibki("Ошибка в блоке данных [Data_Graf] - не найден конец блока");
            Oshibka_Zagruzki = 1;
            return;
        }
        const int s0 = slovo(ost, Data_Graf::stanz);
        const int prib0 = slovo(ost, Data_Graf::prib);
        const int otpr0 = slovo(ost, Data_Graf::otpr);
        const int y0 = yst(s0);
        // A zero arrival means there is none, and the departure time stands in for it.
        const int x0 = X_Vremeni_hhmm(prib0 != 0 ? prib0 : otpr0);
        c.MoveTo(x0, y0);
        if (vn == 2) {
            // The lead-in slants away from the first station: with q 2 it ends 8 pixels to the
            // left and 24 below for even groups, 24 above for the others.
            const int d = chet ? 12 * q : -12 * q;
            c.LineTo(x0 - 4 * q, y0 + d);
            c.LineTo(x0 - 4 * q - W - 5, y0 + d);
            c.TextOut(x0 - 4 * q - W - 2, y0 + d - 12, metka);
            cifra(x0 + 1, chet ? y0 : y0 - 13, prib0);
        }
        if (vn == 1)
            c.TextOut(X_Vremeni_hhmm(prib0) + 2, y0 - 12, metka);
        c.MoveTo(x0, y0);
        const int x1 = X_Vremeni_hhmm(otpr0);
        // A departure left of the arrival means the stand crosses midnight, so the line runs to
        // the end of the day and resumes at its start.
        if (x1 < x0) {
            c.LineTo(X_KONZA_SUTOK, y0);
            c.TextOut(x1 - W2 - 2, y0 - 12, metka);
            c.MoveTo(X_POLUNOCHI, y0);
        }
        if (vn > 0)
            c.LineTo(x1, y0);

        int xd = x1;
        int y = y0;
        int prib_posl = prib0;
        // When the first station is also the last, the loop below is not entered; the departure
        // digit is still written if vk is 2.
        bool konez = s0 == kon && vk < 2;
        if (!konez) {
            cifra(x1 - 9, chet ? y0 - 13 : y0, otpr0);
            c.MoveTo(x1, y0);
            konez = s0 == kon;
        }
        while (!konez) {
            const long sl = ost + Data_Graf::DLINA_OSTANOVKI;
            if (sl >= granica) {
                Dialog_Oshibki("Ошибка в блоке данных [Data_Graf] - не найден конец блока");
                Oshibka_Zagruzki = 1;
                return;
            }
            const int s = slovo(sl, Data_Graf::stanz);
            // This final stop is not drawn, but ost still moves onto it so that the next record is
            // found correctly.
            if (Kod_Linii == KOD_LINII && s == kon && s == ST_ELDAGIR) {
                ost = sl;
                break;
            }
            ost = sl;
            y = yst(s);
            int px = c.pen_pos.x();
            const int py = c.pen_pos.y();
            const int prib = slovo(sl, Data_Graf::prib);
            const int otpr = slovo(sl, Data_Graf::otpr);
            const int xa = X_Vremeni_hhmm(prib != 0 ? prib : otpr);
            const bool s_chet = s % 2 == 0;
            // The run crosses midnight and is drawn twice with the same slope: once to a point a
            // day's width further right, then again from a start moved a day's width left.
            if (xa < px) {
                if (s_chet)
                    Nadpis_Vdol_Linii(c, xa + PIKSELEJ_SUTOK, y, px, py, metka);
                c.LineTo(xa + PIKSELEJ_SUTOK, y);
                px -= PIKSELEJ_SUTOK;
                c.MoveTo(px, py);
            }
            if (s_chet)
                Nadpis_Vdol_Linii(c, xa, y, px, py, metka);
            c.LineTo(xa, y);
            // A zero arrival is a pass without stopping, so no horizontal stand is drawn and the
            // line goes on from the same point.
            if (prib != 0) {
                const int ax = xa;
                xd = X_Vremeni_hhmm(otpr);
                cifra(ax + 1, chet ? y : y - 13, prib);
                c.MoveTo(ax, y);
                // With vk 0 the line ends at the arrival, without a stand at the last station.
                if (!(s == kon && vk == 0)) {
                    if (xd < ax) {
                        c.LineTo(xd + PIKSELEJ_SUTOK, y);
                        c.TextOut(ax + 12, y - 12, metka);
                        c.TextOut(xd - W2 - 2, y - 12, metka);
                        c.MoveTo(ax - PIKSELEJ_SUTOK, y);
                    }
                    c.LineTo(xd, y);
                }
            } else {
                xd = xa;
            }
            if (!(s == kon && vk < 2))
                cifra(xd - 9, chet ? y - 13 : y, otpr);
            prib_posl = prib;
            if (s == kon)
                break;
        }
        if (vk == 2) {
            // The tail is one step larger than the lead-in: q 2 gives 3, so it goes 12 pixels
            // right and 36 up for even groups, down for the others.
            const int q2 = q + 1;
            const int d = chet ? -12 * q2 : 12 * q2;
            c.MoveTo(xd, y);
            c.LineTo(xd + 4 * q2, y + d);
            c.LineTo(xd + 4 * q2 + W + 5, y + d);
            c.TextOut(xd + 4 * q2 + 2, y + d - 12, metka);
        } else if (vk == 1) {
            c.TextOut(X_Vremeni_hhmm(prib_posl) + 2, y - 12, metka);
        }
        // ost is at the last stop used, so the next header follows directly after it.
        i = ost + Data_Graf::DLINA_OSTANOVKI;
    }
}
