/*
 * Makes up trains and puts them on the built-in line. Formirovanie_Poezda either queues a bare
 * record, places a queued one, or forms a train at once; it draws length, weight and number, picks
 * a track, works out the entry section and kilometre position, and then fills the movement fields.
 * Occupancy comes from Sost_Sekz, numbers in use from Buf_Dvij and the plan, and tracks already
 * promised from the task list. Refusal boxes and the destination dialog let steps run, so what was
 * checked before a dialog is checked again after it.
 */
#include "core/formation.h"

#include <cmath>
#include <optional>
#include <vector>

#include "console/lamps.h"
#include "core/buf_dvij.h"
#include "core/chart_port.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/selektor.h"
#include "core/signals.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "platform/canvas.h"
#include "platform/ports.h"

using platform::Random;

namespace formation_text {
const char *const Net_Puti =
    "Формирование невозможно, т.к. на станции\n\rнет свободного пути для данного типа ПС";
const char *const Zanyat_Podhod = "Формирование невозможно, т.к. занят подход";
const char *const Zanyat_Put_2_Eldagir =
    "Невозможно сформировать состав, т.к.\n\r2-й путь по Ельдагиру занят";
const char *const Net_Nomera = "Формирование невозможно, т.к. нет свободного номера поезда";

std::string Ojidaetsya_Poezd(int min, int nom)
{
    return "Формирование невозможно, т.к. через " + std::to_string(min) +
           " мин. ожидается поезд №" + std::to_string(nom);
}

std::string Budet_Vistavlen(int min, int nom)
{
    return "Формирование невозможно, т.к. через " + std::to_string(min) +
           " мин. будет выставлен поезд №" + std::to_string(nom);
}
} // namespace formation_text

namespace {

using namespace Liniya;

// A state that no section has: what a section missing from the layout reads as.
constexpr int kNetSekzii = 255;

// A section code of 0 or below, or past the end of the table, reads as 255. Svobodna then answers
// false, so a section the layout lacks is never taken for a free one.
int Sost(int sekz)
{
    if (sekz <= 0 || sekz >= static_cast<int>(Sost_Sekz.size()))
        return kNetSekzii;
    return Sost_Sekz[sekz];
}

bool Svobodna(int sekz) { return Sost(sekz) == 0; }

// Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Kruglo(double v) { return static_cast<int>(std::nearbyint(v)); }

// Track code of a task item, 0 when the layout has no such item.
int Put_Zadaniya(int item)
{
    if (item < 0 || item >= Buf_Zadan_Uch_St.Count())
        return 0;
    return Buf_Zadan_Uch_St.Items(item)->put;
}

TOchered_Form *Ochered(int index)
{
    if (index < 0 || index >= static_cast<int>(Ocheredi.size()))
        return nullptr;
    return Ocheredi[static_cast<size_t>(index)].get();
}

// Head record of a queue, nullptr when the queue is empty or missing.
TRec_Buf_Dvij *Golova(int index)
{
    TOchered_Form *o = Ochered(index);
    if (!o || o->Count() == 0)
        return nullptr;
    return o->Items(0);
}

// True when the number is that of a plan entry or of any record of the list.
bool Nomer_Zanyat(int nom)
{
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        if (Buf_Dvij.Items(i)->nom_poezd == nom)
            return true;
    // Plan entries count whatever their dates or period, so a number planned for another day is
    // also held back from the draw.
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form))
        if (z[Data_Plan_Form::nom_poezd] == nom)
            return true;
    return false;
}

// Number range of drawn numbers: first number and count, step 2.
struct Diapazon {
    int perv = 0;
    int kol = 0;
};

// The step of 2 keeps the parity of the first number: freight in direction 1 gets 2901 to 2949, in
// the other direction 2802 to 2850. Other kinds get an empty range, and the caller then draws
// nothing and keeps the number it was given.
Diapazon Diapazon_Nomerov(int vid, int napr)
{
    if (vid == 1)
        return napr == 1 ? Diapazon{2901, 25} : Diapazon{2802, 25};
    if (vid == 4)
        return napr == 1 ? Diapazon{4301, 10} : Diapazon{4302, 10};
    return {};
}

// Draws a free number of the kind's range; 0 when every number is taken.
// Drawing again until a free number comes up picks each free number alike;
// once the first draw proves taken, the pick is made among the free numbers
// at once, so a full range ends the search.
int Vibor_Nomera(const Diapazon &d)
{
    // Needs d.kol above 0, which Formirovanie_Poezda tests before it draws.
    const int nom = d.perv + 2 * Random(d.kol);
    if (!Nomer_Zanyat(nom))
        return nom;
    std::vector<int> svobodnie;
    for (int k = 0; k < d.kol; ++k)
        if (!Nomer_Zanyat(d.perv + 2 * k))
            svobodnie.push_back(d.perv + 2 * k);
    if (svobodnie.empty())
        return 0;
    return svobodnie[static_cast<size_t>(Random(static_cast<int>(svobodnie.size())))];
}

// Weight in hundreds of tonnes; the message multiplies it by 100. For the types counted by cars,
// na_vagon is tonnes per car: 60 cars at 80 give 60 * 80 / 100 = 48, that is 4800 t. Types 1 and
// the default ignore the number of cars.
int Ves_Gruzovogo(int tip, int vagoni)
{
    auto po_vagonam = [vagoni](int na_vagon) { return Kruglo(vagoni * na_vagon / 100.0); };
    switch (tip) {
    case 1: return 15 + Random(11);
    case 4: return po_vagonam(79 + Random(6));
    case 5: return po_vagonam(56 + Random(6));
    case 6: return po_vagonam(57 + Random(6));
    case 7: return po_vagonam(24);
    case 8: return po_vagonam(21);
    case 9: return po_vagonam(22);
    default: return 30 + Random(34);
    }
}

struct Sostav {
    int dlina = 0;
    int ves = 0;
    int tip = 0;
};

// Lengths are in tenths of a metre, 140 for a freight car. For kind 2 the tip_sostav argument is
// the number of cars, not a type. A kind without a branch keeps length and weight 0.
Sostav Sostav_po_Vidu(int vid, int tip_sostav)
{
    Sostav s;
    s.tip = tip_sostav;
    if (vid == 1) {
        // 56 to 71 cars, so the length runs from 7840 to 9940.
        int c = 56 + Random(16);
        s.dlina = c * 140;
        s.ves = Ves_Gruzovogo(tip_sostav, c);
    } else if (vid == 2) {
        int n = tip_sostav;
        // Longer passenger trains vary by up to two cars either way: 12 becomes 10 to 14, while 10
        // stays 10.
        if (n > 10)
            n = n + Random(5) - 2;
        s.dlina = n * 250 + 180;
        s.ves = Kruglo((n * 50 + 140) / 100.0);
        // The argument has served as the car count, so the record gets the fixed type 2 in its
        // place.
        s.tip = 2;
    } else if (vid == 4) {
        s.dlina = 340;
    }
    return s;
}

// Distance of the head from the reference point of its entry, in tenths of a metre. The long-train
// branch shrinks the draw so that head offset plus length stays within 9990: at 9940 it is
// Random(998 - 994), giving 20 to 50. Shorter trains get 50 to 990.
int Smeschenie_Golovi(int dlina)
{
    if (dlina < 9000)
        return 50 + 10 * Random(95);
    return 20 + 10 * Random(998 - Kruglo(dlina / 10.0));
}

// The refusals at Борчан that depend on the approach: sections 311, 312 and
// the head of its queue.
std::optional<std::string> Otkaz_Borchan()
{
    if (!Svobodna(SEKZ_BOR_311) || !Svobodna(SEKZ_BOR_312))
        return std::string(formation_text::Zanyat_Podhod);
    // A train due in 10 minutes refuses the new one, a train due in 11 does not. Just the head of
    // the queue is looked at.
    if (TRec_Buf_Dvij *g = Golova(OCHERED_BOR); g && g->min_do_podhoda < 11)
        return formation_text::Ojidaetsya_Poezd(g->min_do_podhoda, g->nom_poezd);
    return std::nullopt;
}

// A refusal shows its box and lets the simulation go on at its speed: no
// pause before it, and the steps run on while it is open (also when a step
// of the plan asked for the train).
void Otkaz(const std::string &tekst)
{
    platform::MessageBoxRequest r;
    r.text = tekst;
    r.caption = "Ошибка!";
    r.icon = platform::MbIcon::Error;
    r.system_modal = true;
    r.has_owner = false;
    // Declared before the box opens so that it stays in scope until the box is closed.
    Vlojennij_Takt nested;
    platform::message_box(r);
}

// Where and how a train enters the line.
struct Vhod {
    int sekz = 0;
    int skorost = 0;
    int km = 0;
    int dm = 0;
    int put = 0; // the Ельдагир track named in its message
};

// Brings dm into 0 to 9999 by carrying whole kilometres of 10000: km 5 with dm -2500 becomes km 4
// with dm 7500. It must run before the position is stored, since the record's fields are unsigned
// 16-bit and a negative dm would wrap.
void Normalizovat(Vhod &v)
{
    while (v.dm >= 10000) {
        v.dm -= 10000;
        ++v.km;
    }
    while (v.dm < 0) {
        v.dm += 10000;
        --v.km;
    }
}

bool Eldagir_Prohod_Svoboden()
{
    // The size test guards the lamp read after it. A missing section fails the Svobodna tests but
    // passes the test against 4, since it reads as 255. The northern task blocks the passage when
    // it has a track and its direction is 0.
    return Sost_Lamp.size() > LAMP_VETKA_NAPR_CH && Sost_Lamp[LAMP_VETKA_NAPR_CH] != 1 &&
           Sost(SEKZ_SK_PODH_SEVER_2) != 4 && Svobodna(SEKZ_ELD_PUT_1) && Svobodna(SEKZ_ELD_323) &&
           Svobodna(SEKZ_ELD_324) && Svobodna(SEKZ_ELD_325) &&
           (Buf_Zadan_Uch_St.Count() <= ZAD_SK_SEVER || Buf_Zadan_Uch_St.Items(ZAD_SK_SEVER)->put == 0 ||
            Buf_Zadan_Uch_St.Items(ZAD_SK_SEVER)->napr_zad != 0);
}

// Turns stored units back into spoken ones: length 7840 is 56 cars and weight 48 is 4800 t. Other
// kinds give an empty text, which the caller takes as no message.
std::string Soobschenie_Eldagir(int vid, int put, int nom, int dlina, int ves)
{
    std::string na = "На " + std::to_string(put) + "-м пути по Ельдагиру ";
    switch (vid) {
    case 1:
        return na + "грузовой состав №" + std::to_string(nom) + "\r" + "\r" + "Длина " +
               std::to_string(Kruglo(dlina / 140.0)) + " у.в., вес " + std::to_string(ves * 100) +
               " т.";
    case 2: return na + "пассажирский поезд №" + std::to_string(nom);
    case 4: return na + "локомотив резервом №" + std::to_string(nom);
    default: return {};
    }
}

} // namespace

void Ris_Polosu_Skorosti(platform::Canvas &c, int shirina, int n)
{
    // One pixel stands for 1 km/h upwards from here. For n = 1 the band covers y from 30 to 140,
    // speed 0 lies at 120 and speed 80 at 40.
    const int niz = 110 * n + 10; // speed 0
    c.brush.color = 0xC0C0C0;
    c.brush.style = platform::BrushStyle::Solid;
    c.FillRect(0, 110 * n - 80, shirina, 110 * n + 30);
    c.pen.color = 0x808080;
    c.font.color = 0x000000;
    for (int j = 0; j <= 8; ++j) {
        // The lines run to 991, one past the last minute line at 30 + 60 * 16 = 990.
        c.MoveTo(30, niz - 10 * j);
        c.LineTo(991, niz - 10 * j);
    }
    // The text starts 6 pixels above its speed line, which sets the label about level with it.
    for (int i = 1; i <= 4; ++i)
        c.TextOut(9, 110 * n + 4 - 20 * i, std::to_string(20 * i));
    for (int k = 0; k <= 16; ++k) {
        c.MoveTo(30 + 60 * k, 110 * n - 70);
        c.LineTo(30 + 60 * k, niz);
    }
}

// The bounds matter: 1000, 4000 and 6000 all fall through to freight. Number 0 counts as
// passenger, and kind 3 never comes from a number.
int Vid_po_Nomeru(int nom_poezd)
{
    if (nom_poezd < 1000 || (nom_poezd >= 6001 && nom_poezd <= 7499))
        return 2;
    if (nom_poezd >= 4001 && nom_poezd <= 4999)
        return 4;
    return 1;
}

// Works in two passes over the station's records: the first counts the tracks that qualify, the
// second walks to the chosen one. Both use the same test, and nothing changes the sections between
// them, so the count still holds in the second pass.
int Vibor_Puti(int stanz, int vid, int filtr)
{
    // The station's records stand together: from its first record that is
    // a station track, up to the first record of another station.
    std::vector<TZapis> zapisi;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put)) {
        if (z[Data_Put::stanz] == stanz && (!zapisi.empty() || z[Data_Put::tip] != Data_Put::TIP_NE_PUT))
            zapisi.push_back(z);
        else if (!zapisi.empty())
            break;
    }
    if (zapisi.empty())
        return 0;

    // Tracks named in the station's tasks are held back even while their sections are free, so a
    // new train does not take a track that a task counts on. At Каменноозерск track 1 is also
    // barred while the first of these tasks names a code above 100.
    std::vector<int> zapreti;
    bool put1_razreshen = true;
    switch (stanz) {
    case ST_KAMENNOOZERSK:
        zapreti = {Put_Zadaniya(ZAD_KAM_NCH), Put_Zadaniya(ZAD_KAM_TUP_19), Put_Zadaniya(ZAD_KAM_TUP_15)};
        put1_razreshen = Put_Zadaniya(ZAD_KAM_NCH) <= 100;
        break;
    case ST_SAJ_KEMER:
        zapreti = {Put_Zadaniya(ZAD_SK_YUG), Put_Zadaniya(ZAD_SK_SEVER), Put_Zadaniya(ZAD_SK_NCH)};
        break;
    case ST_BORCHAN: zapreti = {Put_Zadaniya(ZAD_BOR_CH), Put_Zadaniya(ZAD_BOR_NCH)}; break;
    // Other stations, Ельдагир among them, have no choice of track here, and the caller must not
    // read their 0 as a refusal.
    default: return 0;
    }

    auto kandidat = [&](TZapis z) {
        const int put = z[Data_Put::put];
        const int tip = z[Data_Put::tip];
        // Code 100 itself passes neither filter.
        if ((filtr == 1 && put <= 100) || (filtr == 2 && put >= 100))
            return false;
        const bool tip_goden = vid == 1 ? (tip == 1 || tip == 3)
                               : vid == 2 ? (tip == 2 || tip == 3)
                               : (vid == 3 || vid == 4) ? tip < 5
                               : false;
        if (!tip_goden || !Svobodna(z[Data_Put::sekz]))
            return false;
        for (int p : zapreti)
            if (put == p)
                return false;
        return put != 1 || put1_razreshen;
    };

    int kol = 0;
    for (TZapis z : zapisi)
        if (kandidat(z))
            ++kol;
    if (kol == 0)
        return 0;

    // Position of the chosen track among the candidates, counted from 1. Passenger trains get a
    // fixed one, the first or the last by station; the rest draw. With 3 candidates and a draw of
    // 1, zel is 2 and the second is returned.
    int zel;
    if (vid == 2)
        zel = (stanz == ST_KAMENNOOZERSK || stanz == ST_BORCHAN) ? 1 : kol;
    else
        zel = Random(kol) + 1;

    // The countdown moves on candidates alone, because the test before it cuts the expression
    // short for other records.
    for (TZapis z : zapisi)
        if (kandidat(z) && --zel == 0)
            return z[Data_Put::put];
    return 0;
}

TRec_Buf_Dvij *Formirovanie_Poezda(int stanz, int vid, int napr, int tip_sostav, int stanz_otpr,
                                   int stanz_nazn, int nom_poezd, bool srazu,
                                   TRec_Buf_Dvij *zapis)
{
    const bool vstroennaya = Kod_Linii == KOD_LINII;
    const bool razmestit = srazu || zapis;
    // An immediate order wins over a record passed along with it.
    if (srazu)
        zapis = nullptr;
    // Membership in the list is tested before any field of the record is read.
    if (zapis && Buf_Dvij.IndexOf(zapis) < 0)
        return nullptr;

    Sostav s;
    int nomer = nom_poezd;
    const Diapazon d = Diapazon_Nomerov(vid, napr);
    // Marks a number drawn here, the one kind that may be replaced after the dialog; a number
    // given by the caller is kept as it is.
    bool nomer_vitaschen = false;
    if (zapis) {
        // For a queued record the kind follows from its number, and the vid argument is ignored.
        vid = Vid_po_Nomeru(zapis->nom_poezd);
        nomer = zapis->nom_poezd;
    } else {
        s = Sostav_po_Vidu(vid, tip_sostav);
        if (nomer == 0 && vstroennaya && d.kol > 0) {
            nomer_vitaschen = true;
            nomer = Vibor_Nomera(d);
            if (nomer == 0) {
                Otkaz(formation_text::Net_Nomera);
                return nullptr;
            }
        }
        // A queued record carries make-up, number and stations but no section or position; those
        // come when it is passed back in as zapis.
        if (!razmestit) {
            TRec_Buf_Dvij *nov = Buf_Dvij.Add();
            nov->dlina_sost = static_cast<uint16_t>(s.dlina);
            nov->ves = static_cast<uint8_t>(s.ves);
            nov->nom_poezd = static_cast<uint16_t>(nomer);
            nov->tip_sostav = static_cast<uint8_t>(s.tip);
            nov->stanz_otpr = static_cast<uint8_t>(stanz_otpr);
            nov->stanz_nazn = static_cast<uint8_t>(stanz_nazn);
            return nov;
        }
    }

    // There are entry points only on the built-in line, at three stations.
    if (!vstroennaya || (stanz != ST_KAMENNOOZERSK && stanz != ST_BORCHAN && stanz != ST_ELDAGIR))
        return nullptr;

    const int dlina0 = zapis ? zapis->dlina_sost : s.dlina;
    const int smesch = Smeschenie_Golovi(dlina0);

    int put;
    // An immediate locomotive is tried on codes below 100 first, if their approach section is
    // free, and then on codes above 100.
    if (srazu && stanz == ST_KAMENNOOZERSK && vid == 4) {
        put = Svobodna(SEKZ_KAM_15) ? Vibor_Puti(ST_KAMENNOOZERSK, 4, 2) : 0;
        if (put == 0)
            put = Vibor_Puti(ST_KAMENNOOZERSK, 4, 1);
    } else {
        put = Vibor_Puti(stanz, vid, 0);
    }
    // A queued train is placed even when no track is free and then waits on the approach. Stations
    // from Ельдагир on are left out because they get 0 from Vibor_Puti as a rule.
    if (srazu && stanz < ST_ELDAGIR && put == 0) {
        Otkaz(formation_text::Net_Puti);
        return nullptr;
    }

    int nazn = zapis ? zapis->stanz_nazn : stanz_nazn;
    Vhod v;
    if (stanz == ST_BORCHAN) {
        if (srazu) {
            if (auto otkaz = Otkaz_Borchan()) {
                Otkaz(*otkaz);
                return nullptr;
            }
        }
        if (nazn == 0) {
            ui_port().hide_menu_bar();
            nazn = ui_port().stanz_nazn_dialog();
            // The simulation ran on while the dialog was open: the approach
            // may have filled, and a train planned meanwhile may have taken
            // the number drawn for this one.
            if (srazu) {
                if (auto otkaz = Otkaz_Borchan()) {
                    Otkaz(*otkaz);
                    return nullptr;
                }
                if (nomer_vitaschen && Nomer_Zanyat(nomer)) {
                    nomer = Vibor_Nomera(d);
                    if (nomer == 0) {
                        Otkaz(formation_text::Net_Nomera);
                        return nullptr;
                    }
                }
            } else if (Buf_Dvij.IndexOf(zapis) < 0) {
                return nullptr;
            }
        }
        const int otpr = zapis ? zapis->stanz_otpr : stanz_otpr;
        v.km = KM_VHOD_BOR;
        // The head stands back from the entry by its offset and by the sections that lie between,
        // so dm can go negative here; Normalizovat mends that.
        v.dm = DM_VHOD_BOR - smesch - Dlina_Sekz(SEKZ_BOR_303) - Dlina_Sekz(SEKZ_BOR_GORL_NCH);
        if (otpr == ST_BORCHAN) {
            v.sekz = SEKZ_BOR_311;
        } else {
            v.sekz = SEKZ_BOR_312;
            v.dm -= Dlina_Sekz(SEKZ_BOR_311);
            // With the section ahead occupied the train appears standing, and this zero speed
            // later triggers the report from the entry signal.
            v.skorost = Svobodna(SEKZ_BOR_311) ? SKOR_VHOD_BOR : 0;
        }
    } else if (stanz == ST_KAMENNOOZERSK) {
        // Chooses between the two approaches by track code. With no track, kinds 2 and 4 wait on
        // section 19 and the others on section 15.
        const bool liter = put > 100 || (put == 0 && (vid == 2 || vid == 4));
        if (srazu) {
            if (TRec_Buf_Dvij *g = Golova(liter ? OCHERED_KAM_19 : OCHERED_KAM_15);
                g && g->min_do_podhoda < 11) {
                Otkaz(formation_text::Budet_Vistavlen(g->min_do_podhoda, g->nom_poezd));
                return nullptr;
            }
            if ((put > 100 && !Svobodna(SEKZ_KAM_19)) ||
                (put >= 1 && put <= 100 && !Svobodna(SEKZ_KAM_15))) {
                Otkaz(formation_text::Zanyat_Podhod);
                return nullptr;
            }
        }
        v.km = KM_VHOD_KAM;
        // The offset is added here, while at Борчан it is subtracted, since this entry lies on the
        // other side of its reference point.
        v.dm = Dlina_Sekz(SEKZ_KAM_PUT_I) + Dlina_Sekz(SEKZ_KAM_16) + DM_VHOD_KAM + smesch;
        if (liter) {
            v.sekz = SEKZ_KAM_19;
            v.dm += Dlina_Sekz(SEKZ_KAM_11) + Dlina_Sekz(SEKZ_KAM_14);
        } else {
            v.sekz = SEKZ_KAM_15;
        }
    } else {
        if (Eldagir_Prohod_Svoboden()) {
            v.sekz = SEKZ_ELD_PUT_1;
            v.put = 1;
            v.skorost = SKOR_VHOD_ELD;
        } else {
            // A train that cannot pass on track 1 starts on track 2 at speed 0. Occupancy of track
            // 2 stops an immediate order but not a queued record.
            if (srazu && !Svobodna(SEKZ_ELD_PUT_2)) {
                Otkaz(formation_text::Zanyat_Put_2_Eldagir);
                return nullptr;
            }
            v.sekz = SEKZ_ELD_PUT_2;
            v.put = 2;
        }
        v.km = KM_VHOD_ELD;
        v.dm = DM_VHOD_ELD + smesch;
    }
    Normalizovat(v);

    TRec_Buf_Dvij *p;
    if (zapis) {
        p = Buf_Dvij.Add(Buf_Dvij.Extract(Buf_Dvij.IndexOf(zapis)));
    } else {
        p = Buf_Dvij.Add();
        p->dlina_sost = static_cast<uint16_t>(s.dlina);
        p->ves = static_cast<uint8_t>(s.ves);
        p->nom_poezd = static_cast<uint16_t>(nomer);
        p->tip_sostav = static_cast<uint8_t>(s.tip);
        p->stanz_otpr = static_cast<uint8_t>(stanz_otpr);
    }
    // Written for both cases, because the dialog may have supplied a destination that the queued
    // record lacked.
    p->stanz_nazn = static_cast<uint8_t>(nazn);
    p->vid_dvij = static_cast<uint8_t>(vid);
    p->napr = static_cast<uint8_t>(napr);
    p->skorost = static_cast<uint8_t>(v.skorost);
    p->tek_usk = 0;
    p->sekz_gol = static_cast<uint16_t>(v.sekz);
    // The whole train starts on one section. The tail distance is the head distance plus the
    // length: 300 and 7840 give 8140.
    p->sekz_hv = static_cast<uint16_t>(v.sekz);
    p->rasst_gol = static_cast<uint16_t>(smesch);
    p->rasst_hv = static_cast<uint16_t>(smesch + p->dlina_sost);
    p->konstr_skorost = (vid == 1 || vid == 2 || vid == 4) ? 222 : vid == 3 ? 167 : 0;
    p->faza = 5;
    p->skorost_zad = 0;
    // The offset is at most 990, so a tenth of it fits the 8-bit field.
    p->zapas_torm = static_cast<uint8_t>(Kruglo(smesch / 10.0));
    p->rejim = 2;
    p->km = static_cast<uint16_t>(v.km);
    p->dm = static_cast<uint16_t>(v.dm);
    p->stoyanka = 0;
    p->zapas_skor_1 = static_cast<uint8_t>(5 + Random(18));
    p->zapas_skor_2 = p->zapas_skor_1;
    p->zaderjka = static_cast<uint8_t>(10 + Random(20));
    Vich_Dinamiki(*p, 2);
    // The second argument is 1 for direction 1 and 2 for direction 0.
    Ustan_Sekz(v.sekz, 2 - napr);

    chart_port().Dobav_Polosu_Skorosti(Kol_Poezdov(Buf_Dvij));

    // The message is composed before the box opens: the nested steps may move
    // or remove the train while it is shown.
    std::string soobschenie;
    if (stanz == ST_BORCHAN && v.sekz == SEKZ_BOR_312 && v.skorost == 0)
        soobschenie = "Диспетчер, " + std::to_string(p->nom_poezd) + "-й у входного по Борчану";
    else if (stanz == ST_ELDAGIR)
        soobschenie = Soobschenie_Eldagir(vid, v.put, p->nom_poezd, p->dlina_sost, p->ves);
    if (!soobschenie.empty())
        Selektor(soobschenie, 0, 1);
    return nullptr;
}
