/*
 * Builds the dispatcher's text reports from the model: trains on the section, trains due from the
 * approach queues, and the yearly running calendars of passenger trains. Each report is a TSpravka
 * whose lines are padded into columns by the small helpers at the top, and whose window size
 * follows from its contents. The calendar report also returns its day flags, which
 * Sovpadenie_Kursirovaniya compares to find trains of one timetable formed on the same day;
 * Proverka_Kursirovaniya shows what it finds.
 */
#include "console/reports.h"

#include <algorithm>
#include <cmath>

#include "core/buf_dvij.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/formation.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/model.h"
#include "core/plan.h"
#include "core/stops.h"

namespace {

// The number with blanks in front to at least w characters (never cut).
std::string Sprava(int chislo, int w) { return Dopoln_Sleva(std::to_string(chislo), " ", w); }

std::string Dve_Zifri(int n) { return Dopoln_Sleva(std::to_string(n), "0", 2); }

// The text with blanks appended to at least w characters.
std::string Sleva(std::string text, int w)
{
    // The width is counted in characters, not bytes: a Cyrillic letter takes two bytes in UTF-8,
    // so padding by size() would leave the columns short.
    const int n = Dlina_Utf8(text);
    if (n < w)
        text.append(static_cast<size_t>(w - n), ' ');
    return text;
}

std::string Imya_Stanz(int kod)
{
    // Station codes start at 1 and the names at index 0. A code outside the table, 0 included,
    // prints as an empty name.
    if (kod < 1 || kod > static_cast<int>(Nazv_Stanz.size()))
        return std::string();
    return Bez_Ampersand(Nazv_Stanz[static_cast<size_t>(kod - 1)]);
}

// Length in conventional cars of 14 m, halves to the even one.
int Dlina_v_Vagonah(int dlina_dm) { return static_cast<int>(std::nearbyint(dlina_dm / 140.0)); }

// Dates travel through these reports packed as day * 100 + month, so 3112 prints as "31.12".
// Comparing two such numbers does not order them by time.
std::string Data_Tekst(int ddmm) { return Dve_Zifri(ddmm / 100) + "." + Dve_Zifri(ddmm % 100); }
std::string Vremya_Tekst(int chas, int minuti) { return Dve_Zifri(chas) + "-" + Dve_Zifri(minuti); }

// The window of a report of n lines: taller than MAX_STROK_SPRAVKI lines it
// keeps that height and gains a vertical scroll bar.
void Razmer_po_Strokam(TSpravka &s, int n)
{
    // The height uses the capped n, so the cap must come before the height is worked out; the
    // extra width makes room for the scroll bar.
    if (n > MAX_STROK_SPRAVKI) {
        n = MAX_STROK_SPRAVKI;
        s.prokrutka = true;
        s.shirina += SHIRINA_PROKRUTKI_SPRAVKI;
    }
    s.visota = VISOTA_STROKI_SPRAVKI * n + 10;
}

constexpr int NE_V_PLANE = 1; // the lateness of a train that is not in the plan

} // namespace

TSpravka Spravka_po_Sostavam()
{
    TSpravka s;
    s.zagolovok = "Справка по составам";
    s.shirina = 510;
    s.stroki.push_back(" НОМЕР   ВЕС   ДЛИНА   СТ. ФОРМИРОВАНИЯ   СТ. НАЗНАЧЕНИЯ");
    s.stroki.push_back(" " + std::string(59, '-'));
    std::vector<const TRec_Buf_Dvij *> spisok;
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        spisok.push_back(Buf_Dvij.Items(i));
    // Pointers are sorted rather than records, which leaves the order of Buf_Dvij itself
    // untouched. The sort is stable, so trains that compare equal keep their buffer order.
    std::stable_sort(spisok.begin(), spisok.end(),
                     [](const TRec_Buf_Dvij *a, const TRec_Buf_Dvij *b) { return Sravn_Nomera(a, b) < 0; });
    // Two passes over the same sorted list print the even numbers first and then the odd ones,
    // each group in order and closed by its own rule.
    for (int chetnost : {0, 1}) {
        for (const TRec_Buf_Dvij *p : spisok) {
            if (p->vid_dvij < 1 || p->vid_dvij > 4 || p->nom_poezd % 2 != chetnost)
                continue;
            // The weight is stored in hundreds, so 52 prints as 5200. The length is in decimetres
            // and prints in cars: 7980 / 140 = 57.
            s.stroki.push_back(" " + Sprava(p->nom_poezd, 4) + "   " + Sprava(p->ves * 100, 4) + "    " +
                               Sprava(Dlina_v_Vagonah(p->dlina_sost), 4) + "   " +
                               Sleva(Imya_Stanz(p->stanz_otpr), 18) + " " + Imya_Stanz(p->stanz_nazn));
        }
        s.stroki.push_back(chetnost == 0 ? " -----------------" : " =================");
    }
    const int kol = Kol_Poezdov(Buf_Dvij);
    s.stroki.push_back(" Всего на участке: " + std::to_string(kol));
    // Every train's line stays reachable: a long report scrolls.
    Razmer_po_Strokam(s, kol + 6);
    return s;
}

TSpravka Spravka_po_Podhodam()
{
    TSpravka s;
    s.zagolovok = "Справка по подходам";
    s.shirina = 670;
    const int segodnya = Den * 100 + Mesyaz;
    const std::string shapka = Data_Tekst(segodnya) + " " + Vremya_Tekst(Chas, Minuti) + " НОД05";
    // L counts the lines pushed below and sets the window height, so a line added to either layout
    // must be added to L as well: 5 for a heading, 1 for a train, 2 for the closing blanks.
    int L = 0;
    // Kind 1 queues are printed before kind 2 ones, whatever their order in Ocheredi. The second
    // kind has no origin column, since its trains are formed locally.
    for (int kod : {1, 2}) {
        for (const auto &o : Ocheredi) {
            if (o->kod_podhoda != kod)
                continue;
            const std::string stanz = Zaglavnie(Imya_Stanz(o->stanz_podhoda));
            if (kod == 1) {
                s.stroki.push_back(" ВЦ ТАЕЖ   92 " + shapka);
                s.stroki.push_back(std::string(" НАЛИЧИЕ ") + (o->napr_podhoda == 0 ? "ЧЕТНЫХ" : "НЕЧЕТНЫХ") +
                                   " ПОЕЗДОВ НАЗНАЧЕНИЕМ НА СТ. " + stanz);
                s.stroki.push_back("");
                s.stroki.push_back(
                    " НОМЕР   ВЕС   ДЛИНА   СТ. ФОРМИРОВАНИЯ   СТ. НАЗНАЧЕНИЯ    ДАТА   ВРЕМЯ   ОПОЗД ");
                s.stroki.push_back(" " + std::string(79, '-'));
            } else {
                s.stroki.push_back(" ВЦ ТАЕЖ   91 " + shapka);
                s.stroki.push_back(" НАЛИЧИЕ ПОЕЗДОВ МЕСТНОГО ФОРМИРОВАНИЯ ПО СТ. " + stanz);
                s.stroki.push_back("");
                s.stroki.push_back(" НОМЕР   ВЕС   ДЛИНА   СТ. НАЗНАЧЕНИЯ    ДАТА   ВРЕМЯ");
                s.stroki.push_back(" " + std::string(52, '-'));
            }
            L += 5;
            for (int i = 0; i < o->Count(); ++i) {
                const TRec_Buf_Dvij &p = *o->Items(i);
                // Trains more than three hours away are left out of the report.
                if (p.min_do_podhoda > 180)
                    continue;
                // Minutes since midnight, two minutes past the approach time. At 23:30 a train 60
                // minutes away gives 1410 + 60 + 2 = 1472, which becomes 00-32 on the next date.
                // With at most 180 minutes to go the sum stays below two days, so one subtraction
                // is enough.
                int t = Chas * 60 + Minuti + p.min_do_podhoda + 2;
                int data = segodnya;
                if (t >= 1440) {
                    t -= 1440;
                    data = Sled_Data(Den, Mesyaz);
                }
                const int v = Vich_Opozdaniya(p);
                std::string stroka = " " + Sprava(p.nom_poezd, 4) + "   " + Sprava(p.ves * 100, 4) + "      " +
                                     Sprava(Dlina_v_Vagonah(p.dlina_sost), 2) + "   ";
                if (kod == 1)
                    stroka += Sleva(Imya_Stanz(p.stanz_otpr), 18) + " ";
                stroka += Sleva(Imya_Stanz(p.stanz_nazn), 18) + Data_Tekst(data) + "  " +
                          Vremya_Tekst(t / 60, t % 60);
                // The value 1 is a mark and not a minute of lateness, so it has to be tested
                // before the lateness is printed. Real lateness is shown for kind 1 only: 95
                // prints as 01-35, and zero or less prints nothing.
                if (v == NE_V_PLANE)
                    stroka += "   НЕГР.";
                else if (kod == 1 && v > 1)
                    stroka += "   " + Dve_Zifri(v / 60) + "-" + Dve_Zifri(v % 60);
                s.stroki.push_back(stroka);
                ++L;
            }
            s.stroki.push_back("");
            s.stroki.push_back("");
            L += 2;
        }
    }
    Razmer_po_Strokam(s, L);
    return s;
}

TGrafiki_Kursirovaniya Grafiki_Kursirovaniya()
{
    TGrafiki_Kursirovaniya g;
    // s refers to the report inside g, so the lines added through it are returned together with
    // the day flags.
    TSpravka &s = g.spravka;
    s.prokrutka = true;
    s.est_zagolovok = Kod_Linii == Liniya::KOD_LINII;
    if (s.est_zagolovok)
        s.zagolovok = "Графики курсирования четных пассажирских поездов по ст. Борчан";
    s.shirina = 865;
    s.visota = 682;
    s.stroki.push_back("");
    std::string dni_mesyaza = " мес\\день";
    for (int d = 1; d <= 31; ++d)
        dni_mesyaza += Sprava(d, 3);
    const std::string cherta = " " + std::string(102, '-');
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form)) {
        const int nomer = z[Data_Plan_Form::nom_poezd];
        const int ochered = z[Data_Plan_Form::nom_ocheredi];
        // On a layout with another line code each record is skipped, and the report ends with a
        // total of zero. Otherwise a record stays if it is in queue 2 or 3 and has an even number
        // of kind 2.
        if (Kod_Linii != Liniya::KOD_LINII || (ochered != 2 && ochered != 3) || Vid_po_Nomeru(nomer) != 2 ||
            nomer % 2 != 0)
            continue;
        s.stroki.push_back(" поезд №" + std::to_string(nomer) + "  " + Imya_Stanz(z[Data_Plan_Form::stanz_otpr]) +
                           " - " + Imya_Stanz(z[Data_Plan_Form::stanz_nazn]));
        s.stroki.push_back(cherta);
        s.stroki.push_back(dni_mesyaza);
        s.stroki.push_back(cherta);
        TKursirovanie k;
        k.nomer = nomer;
        // Thirteen strings let the month number serve as the index; element 0 stays unused.
        std::array<std::string, 13> mesyazi;
        for (int m = 1; m <= 12; ++m)
            mesyazi[static_cast<size_t>(m)] = " " + Sleva(ConvertMes(m), 9);
        int data = 101;
        // The days are walked once, den counting from 1 while data follows as a packed date
        // starting at 101, 1 January. The month part of data chooses the row to extend, so day 32,
        // which is 102, adds the first mark to February.
        for (int den = 1; den <= 365; ++den) {
            const bool da = Kursiruet(z.nach, data);
            k.dni[static_cast<size_t>(den)] = da;
            mesyazi[static_cast<size_t>(data % 100)] += da ? "  Х" : "  .";
            data = Sled_Data(data / 100, data % 100);
        }
        for (int m = 1; m <= 12; ++m)
            s.stroki.push_back(mesyazi[static_cast<size_t>(m)]);
        s.stroki.push_back("");
        s.stroki.push_back("");
        g.poezda.push_back(k);
    }
    s.stroki.push_back(" =================");
    s.stroki.push_back(" Всего поездов: " + std::to_string(g.poezda.size()));
    return g;
}

std::string Sovpadenie_Kursirovaniya(const std::vector<TKursirovanie> &poezda)
{
    for (size_t k = 0; k < poezda.size(); ++k) {
        const int nomer = poezda[k].nomer;
        TZapis grafik;
        if (!Najti_Grafik(nomer % 2 == 0 ? Blok_Data::Graf_Pass_Ch : Blok_Data::Graf_Pass_N, nomer, grafik))
            return std::string();
        // Starting at k + 1 compares a pair once and never a train with itself. Trains whose
        // number is not in the timetable of train k may share a day, so they are passed over.
        for (size_t m = k + 1; m < poezda.size(); ++m) {
            if (!Nomer_Grafika(grafik, poezda[m].nomer))
                continue;
            int data = 101;
            for (int den = 1; den <= 365; ++den) {
                // The flags are indexed from 1, as Grafiki_Kursirovaniya fills them. data keeps
                // step with den to name the date: day 60 is 103, 1 March. The first shared day
                // ends the search.
                if (poezda[k].dni[static_cast<size_t>(den)] && poezda[m].dni[static_cast<size_t>(den)])
                    return "Ошибка в блоке [Data_Plan_Form]\r\nформирование в один день (" +
                           std::to_string(data / 100) + " " + ConvertMesRod(data % 100) + ")\r\nу поездов №" +
                           std::to_string(nomer) + " и №" + std::to_string(poezda[m].nomer);
                data = Sled_Data(data / 100, data % 100);
            }
        }
    }
    return std::string();
}

void Proverka_Kursirovaniya(const std::vector<TKursirovanie> &poezda)
{
    const std::string tekst = Sovpadenie_Kursirovaniya(poezda);
    // An empty text means that no clash was reported, and then no box appears.
    if (!tekst.empty())
        Box_Oshibki(tekst, "Ошибка!");
}
