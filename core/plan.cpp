/*
 * Fills the formation queues with trains from three sources, all ending in Dobav_v_Ochered.
 * Plan_Formirovaniya goes through the plan every ten minutes and queues the entries due within the
 * window that Kursiruet lets run on that date. Entries tied to an arriving number are left to
 * Oborot_Poezda, which derives the wait from the planned times and the lateness. Gener_Negrafik
 * adds random trains on the built-in line only. The one state kept here is the set of entries
 * whose calendar fault has been shown, and it lasts until Sbros_Plana.
 */
#include "core/plan.h"

#include <cmath>
#include <set>

#include "console/nastr.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/formation.h"
#include "core/model.h"
#include "core/queues.h"
#include "core/stops.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "platform/ports.h"

using platform::Random;

namespace plan_text {
std::string Zator(const std::string &stanz) { return "Затор на подходе к ст.(р-зд.) " + stanz; }
const char *const Net_Konza_Bloka = "Ошибка в блоке данных [Data_Plan_Form] - не найден конец блока";
std::string Net_Dati(int nomer)
{
    return "Ошибка в блоке [Data_Plan_Form] - \r\nнет даты начала или конца курсирования\r\nу поезда №" +
           std::to_string(nomer);
}
std::string Diapazon_i_Dati(int nomer)
{
    return "Ошибка в блоке [Data_Plan_Form] - \r\nуказан диапазон курсирования и формирование по "
           "датам\r\nу поезда №" +
           std::to_string(nomer);
}
std::string Neverna_Periodichnost(int nomer)
{
    return "Ошибка в блоке [Data_Plan_Form] - \r\nневерно указана периодичность курсирования\r\nу поезда №" +
           std::to_string(nomer);
}
} // namespace plan_text

namespace {

// Entries whose calendar fault has been shown.
std::set<long> Pokazannie_Oshibki;

// A jam of more than this many held records stops the plan.
constexpr int kMaksZatora = 10;
// Plan trains are queued this many minutes ahead.
constexpr int kOkno = 720;

int Seichas() { return Chas * 60 + Minuti; }

TOchered_Form *Ochered(int index)
{
    if (index < 0 || index >= static_cast<int>(Ocheredi.size()))
        return nullptr;
    return Ocheredi[static_cast<size_t>(index)].get();
}

// Station codes count from 1 and the name list from 0; a code outside the list gives an empty
// name.
std::string Imya_Stanzii(int kod)
{
    if (kod < 1 || kod > static_cast<int>(Nazv_Stanz.size()))
        return {};
    return Bez_Ampersand(Nazv_Stanz[static_cast<size_t>(kod - 1)]);
}

// The result is false every time, so Kursiruet can return it directly: a faulty entry does not
// run. An entry met again on later passes raises no second box.
bool Oshibka_Kalendarya(long zapis, const std::string &tekst)
{
    if (Pokazannie_Oshibki.insert(zapis).second)
        Box_Oshibki(tekst, "Ошибка!");
    return false;
}

bool Uje_v_Ocheredi(const TOchered_Form &o, int nomer)
{
    for (int i = 0; i < o.Count(); ++i)
        if (o.Items(i)->nom_poezd == nomer)
            return true;
    return false;
}

// A train with that number has been on the line for less than an hour.
bool Nedavno_na_Linii(int nomer)
{
    for (int i = 0; i < Buf_Dvij.Count(); ++i) {
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(i);
        if (p.vid_dvij != 0 && p.nom_poezd == nomer && p.min_na_linii < 60)
            return true;
    }
    return false;
}

void Zapis_Plana_v_Ochered(TZapis z)
{
    using namespace Data_Plan_Form;
    int d = Minuti_Dnya(z[vremya]) - Seichas();
    int data = Den * 100 + Mesyaz;
    // A time already past today means tomorrow, and the calendar is then asked about tomorrow's
    // date. At 23:50 an entry for 00:10 gives 10 - 1430 = -1420, then 20 minutes.
    if (d < 0) {
        d += 1440;
        data = Sled_Data(Den, Mesyaz);
    }
    if (d >= kOkno)
        return;
    // The train is queued a little ahead of its time, but with at least 1 minute: an entry due
    // right now would otherwise go below zero.
    d = d - 2 - Random(2);
    if (d <= 0)
        d = 1;
    if (Vid_po_Nomeru(z[nom_poezd]) == 2 && !Kursiruet(z.nach, data))
        return;
    TOchered_Form *o = Ochered(z[nom_ocheredi]);
    // An entry stays within the window for many passes, so its number must be neither waiting in
    // the queue nor fresh on the line, or the train would be formed twice.
    if (!o || Uje_v_Ocheredi(*o, z[nom_poezd]) || Nedavno_na_Linii(z[nom_poezd]))
        return;
    Dobav_v_Ochered(*o, z[nom_poezd], 0, d, z[stanz_otpr], z[stanz_nazn], z[tip_sostav]);
}

// The generated trains of the built-in line.
struct TGener {
    int nastr;     // rate setting
    int ochered;
    int otpr;      // 0: one of the northern stations
    int nazn;      // 0: one of the northern stations
    int tipi[4];
};
using namespace Liniya;
// Rows sharing a rate setting are the two directions of one flow; each row is drawn for
// separately.
constexpr TGener kGener[4] = {
    {Nastr_Bajt::Avt_Gen_Kamo, OCHERED_KAM_15, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, {1, 4, 8, 9}},
    {Nastr_Bajt::Avt_Gen_Kamo, OCHERED_BOR, ST_ZA_BORCHANOM, ST_KAMENNOOZERSK, {0, 7, 5, 6}},
    {Nastr_Bajt::Avt_Gen_Sever, OCHERED_ELDAGIR, ST_ZA_BORCHANOM, 0, {1, 4, 8, 9}},
    {Nastr_Bajt::Avt_Gen_Sever, OCHERED_BOR, 0, ST_ZA_BORCHANOM, {0, 7, 5, 6}},
};
constexpr int kSevernie[4] = {ST_VETLYANSK, ST_KIRTA, ST_LIPOVATOVO, ST_MALIJ_TAVDIN};

} // namespace

void Sbros_Plana() { Pokazannie_Oshibki.clear(); }
const std::set<long> &Pokazannie_Oshibki_Kalendarya() { return Pokazannie_Oshibki; }

int Min_Oborot(int stanz_otpr)
{
    // A result of 1 also tells Oborot_Poezda not to split the wait.
    if (Kod_Linii != Liniya::KOD_LINII)
        return 1;
    switch (stanz_otpr) {
    case Liniya::ST_KIRTA: return Liniya::OBOROT_KIRTA;
    case Liniya::ST_MALIJ_TAVDIN: return Liniya::OBOROT_MALIJ_TAVDIN;
    case Liniya::ST_31: return Liniya::OBOROT_31;
    default: return 1;
    }
}

// Takes the date as day * 100 + month, so 31 January is 3101. The range of dates is tested first,
// then the listed exceptions, then the period itself.
bool Kursiruet(long zapis, int data)
{
    const TZapis z{zapis};
    const int nomer = z[Data_Plan_Form::nom_poezd];
    const int nach = z[Data_Plan_Form::data_nach];
    const int kon = z[Data_Plan_Form::data_kon];
    const int period = z[Data_Plan_Form::period];
    const int kol_dat = Kol_Dat_Plana(z);
    const auto data_spiska = [&](int j) { return z[Data_Plan_Form::dati + j]; };
    if (nach != 0 || kon != 0) {
        if (nach == 0 || kon == 0)
            return Oshibka_Kalendarya(zapis, plan_text::Net_Dati(nomer));
        if (period == 3)
            return Oshibka_Kalendarya(zapis, plan_text::Diapazon_i_Dati(nomer));
        const int d = Data_MMDD(data);
        const int a = Data_MMDD(nach);
        const int b = Data_MMDD(kon);
        // With a < b both end dates are included. Otherwise the range runs over New Year: from 15
        // December to 15 January, 20 June lies before the start and after the end and is refused,
        // while 20 December passes.
        if (a < b) {
            if (d < a || d > b)
                return false;
        } else if (d < a && d > b) {
            return false;
        }
    }
    const int den = data / 100;
    const int mesyaz = data % 100;
    if (period == 1 || period == 2) {
        // Exceptions after a month of 31 days, when odd and even days meet.
        const bool posle_31 = mesyaz == 1 || mesyaz == 2 || mesyaz == 4 || mesyaz == 6 || mesyaz == 8 ||
                              mesyaz == 9 || mesyaz == 11;
        // A listed value up to 100 adds that day, one above 100 takes out the day w - 100; the
        // first match decides. For an odd-day train in February, 101 cancels the 1st and 2 lets it
        // run on the 2nd. The value 131 cancels the 31st in whatever month has one.
        for (int j = 0; j < kol_dat; ++j) {
            const int w = data_spiska(j);
            if (den == 31 && w == 131)
                return false;
            if (posle_31) {
                if (w > 100 && w - 100 == den)
                    return false;
                if (w <= 100 && w == den)
                    return true;
            }
        }
    }
    switch (period) {
    case 0: return true;
    case 1: return den % 2 == 1;
    case 2: return den % 2 == 0;
    // Period 3 lists full dates in the form of data; period 4 lists days of the month.
    case 3:
        for (int j = 0; j < kol_dat; ++j)
            if (data_spiska(j) == data)
                return true;
        return false;
    case 4:
        for (int j = 0; j < kol_dat; ++j)
            if (data_spiska(j) == den)
                return true;
        return false;
    default: return Oshibka_Kalendarya(zapis, plan_text::Neverna_Periodichnost(nomer));
    }
}

void Plan_Formirovaniya()
{
    if (Minuti % 10 != 0 || Sekundi != 0 || Desyatie != 1)
        return;
    // All queues are checked before any entry is read, so one jammed queue holds back the whole
    // plan for this pass.
    for (const auto &o : Ocheredi) {
        if (Kol_Zatora(*o) > kMaksZatora) {
            Dialog_Oshibki(plan_text::Zator(Imya_Stanzii(o->stanz_podhoda)));
            return;
        }
    }
    TZapisi_Bloka plan(Blok_Data::Plan_Form);
    for (TZapis z : plan)
        if (z[Data_Plan_Form::nom_pribiv] == 0)
            Zapis_Plana_v_Ochered(z);
    // A layout without a plan block has no plan; one whose entries run up
    // to the next block without the end mark is faulty.
    if (!plan.Metka_Najdena() && Nach_Bloka(Blok_Data::Plan_Form) != 0)
        Dialog_Oshibki(plan_text::Net_Konza_Bloka);
}

void Oborot_Poezda(int nomer)
{
    if (Vid_po_Nomeru(nomer) != 2)
        return;
    using namespace Data_Plan_Form;
    TZapis z;
    if (!Najti_v_Plane(nom_pribiv, nomer, z))
        return;
    TOchered_Form *o = Ochered(z[nom_ocheredi]);
    if (!o)
        return;
    const int m = Min_Oborot(z[stanz_otpr]);
    const int e = Vremya_Stoyanki(o->stanz_podhoda, 2, nomer, 1);
    // The planned wait, carried over midnight: with e = 1420 and departure at 00:30, 30 - 1420 =
    // -1390 becomes 50.
    int f = Minuti_Dnya(z[vremya]) - e;
    while (f < m)
        f += 1440;
    // Lateness against e, brought into -30..1410 so that midnight does not distort it. With e =
    // 1420, arrival at 00:05 gives -1415, then 25 minutes late; up to 30 minutes early stays
    // negative.
    int l = Seichas() - e;
    if (l < -30)
        l += 1440;
    else if (l > 1410)
        l -= 1440;
    // Lateness shortens the wait and earliness lengthens it, but never below the minimum m.
    f -= l;
    if (f < m)
        f = m;
    int w = 0;
    if (m >= 2) {
        // The wait is split in two parts that still add up to f: 25 gives 12 and 13 under the
        // default rounding, which takes halves to the even number.
        w = static_cast<int>(std::nearbyint(f / 2.0));
        f -= w;
    }
    Dobav_v_Ochered(*o, z[nom_poezd], w, f, z[stanz_otpr], z[stanz_nazn], z[tip_sostav]);
}

void Gener_Negrafik()
{
    if (Desyatie != 0 || Kod_Linii != Liniya::KOD_LINII || !Nastr_Vkl(Nastr_Bajt::Avtom))
        return;
    for (const TGener &g : kGener) {
        // The setting is the average number of trains in 86400 draws; 0 lets none through.
        if (Random(86400) >= Nastr_Upr[g.nastr])
            continue;
        const int tip = g.tipi[Random(4)];
        const int otpr = g.otpr != 0 ? g.otpr : kSevernie[Random(4)];
        const int nazn = g.nazn != 0 ? g.nazn : kSevernie[Random(4)];
        if (TOchered_Form *o = Ochered(g.ochered))
            Dobav_v_Ochered(*o, 0, 0, kOkno, otpr, nazn, tip);
    }
}
