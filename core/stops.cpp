/*
 * Decides how long a standing train stays at a station and when it leaves or turns back. On the
 * first standing second the required stop is computed in minutes, from the timetable if the train
 * has one and then from the station's stop record, and stored in seconds. A passenger train near
 * the end of its stop at its destination is matched with the plan and may be reversed under a new
 * number. The same clock and plan data also give the lateness of queued trains, and reversal
 * rewrites the shared section states.
 */
#include "core/stops.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/buf_dvij.h"
#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/topology.h"
#include "platform/ports.h"

using platform::Random;

bool Ostanovki_Vklyucheni = true;

namespace {

constexpr int kMaks16 = 65535;

uint16_t V_16(long v) { return static_cast<uint16_t>(v < 0 ? 0 : v > kMaks16 ? kMaks16 : v); }

// Under the default rounding mode exact halves go to the even number, so 2.5 gives 2.
int Kruglo(double v) { return static_cast<int>(std::nearbyint(v)); }

int Seichas() { return Chas * 60 + Minuti; }

// The station's first Data_Ost_Lok record; false when none.
bool Zapis_Ost_Lok(int stanz, TZapis &z)
{
    if (stanz == 0)
        return false;
    for (TZapis r : TZapisi_Bloka(Blok_Data::Ost_Lok))
        if (r[Data_Ost_Lok::stanz] == stanz) {
            z = r;
            return true;
        }
    return false;
}

// The stop from Data_Ost_Lok; t is the minutes until the timetable's
// departure (0 without a timetable).
int Stoyanka_po_Stanzii(int stanz, int vid, int nomer, int t)
{
    TZapis z;
    if (!Zapis_Ost_Lok(stanz, z))
        return 0;
    const int min_pass = z[Data_Ost_Lok::min_pass];
    const int min_gruz = z[Data_Ost_Lok::min_gruz];
    switch (vid) {
    case 1: {
        if (min_gruz == 0)
            return 0;
        const int i = Find_index_nom_poezd(Buf_Dvij, nomer);
        if (i < 0)
            return 0;
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(i);
        if (p.stanz_otpr == stanz)
            return 120 + Random(60);
        const int r = min_gruz + Random(21);
        if (p.stanz_nazn == stanz)
            return r + Random(150);
        // The timetable can only shorten a freight stop, and not below 70 minutes: with r = 100, t
        // = 85 gives 85, while t = 50 gives 70 plus a small random part.
        if (t > 0 && t < r)
            return t < 70 ? 70 + Random(6) : t;
        return r;
    }
    case 2:
        if (min_pass == 0)
            return t >= 1 ? t : nomer > 900 ? 1 : 0;
        // A late train has a negative t, so it still gets at least min_pass.
        return min_pass > t ? min_pass + Random(Kruglo(min_pass / 3.0)) : t;
    case 4: return min_gruz > 0 ? 5 + Random(6) : 0;
    default: return 0;
    }
}

std::string Hex4(int v)
{
    char s[8];
    std::snprintf(s, sizeof s, "%04X", v & 0xFFFF);
    return s;
}

// The turnaround check of a passenger train standing at its destination;
// true when it has turned into its return working.
bool Proverka_Oborota(TRec_Buf_Dvij &p, int stanz)
{
    TZapis plan;
    if (!Najti_v_Plane(Data_Plan_Form::nom_pribiv, p.nom_poezd, plan))
        return false;
    const int ts = Vremya_Stoyanki(stanz, 2, p.nom_poezd, 1);
    int t = Minuti_Dnya(plan[Data_Plan_Form::vremya]) - ts;
    if (t < 0)
        t += 1440;
    // Both t and e count from the timetable time ts, so midnight drops out. With ts = 1430, a plan
    // time of 20 and the clock at 5, t becomes 30, e becomes 15 and d is 15 minutes left. An e
    // down to -30 is kept as an early arrival.
    int e = Seichas() - ts;
    if (e < -30)
        e += 1440;
    else if (e > 1410)
        e -= 1440;
    const int d = t - e;
    if (d > 1080)
        return false;
    if (d < 30) {
        Razvorot_Poezda(p);
        p.nom_poezd = static_cast<uint16_t>(plan[Data_Plan_Form::nom_poezd]);
        // Zero makes the next call a first standing second again, which works out the stop afresh
        // for the new number.
        p.stoyanka = 0;
        p.tr_stoyanka = 0;
        p.gid_metka = 240;
        p.stanz_otpr = static_cast<uint8_t>(plan[Data_Plan_Form::stanz_otpr]);
        p.stanz_nazn = static_cast<uint8_t>(plan[Data_Plan_Form::stanz_nazn]);
        return true;
    }
    // The stop now ends 20 minutes before the plan time. The caller asks again in its last 300
    // seconds: d = 50 adds 1800 seconds, and after about 1500 of them d is near 25, low enough to
    // turn.
    p.tr_stoyanka = V_16(p.stoyanka + 60L * (d - 20));
    return false;
}

} // namespace

void Vkl_Ostanovki(bool vkl) { Ostanovki_Vklyucheni = vkl; }

void Stoyashij_Poezd_Polnij(TRec_Buf_Dvij &p, int stanz)
{
    if (p.stoyanka == 0) {
        p.zaderjka = static_cast<uint8_t>(10 + Random(21));
        if (Liniya::Stanziya_DSP(stanz) && stanz != p.stanz_otpr) {
            p.dokl_tajmer = static_cast<uint8_t>(5 + Random(55));
            p.dokl_min = static_cast<uint8_t>(Minuti);
            p.dokl_vid = 0;
        }
        p.do_ost = 0;
        // A negative stop, from a departure already past, is clamped to 0 here.
        p.tr_stoyanka = V_16(60L * Vremya_Stoyanki(stanz, p.vid_dvij, p.nom_poezd, 0));
        if (p.vid_dvij == 2 && stanz != 0 && stanz == p.stanz_nazn)
            p.tr_stoyanka = static_cast<uint16_t>(1200 + Random(300));
    }
    // The station first: the trains are handled in random order, and few
    // stand at their destination.
    if (stanz != 0 && stanz == p.stanz_nazn && p.vid_dvij == 2 &&
        int(p.stoyanka) > int(p.tr_stoyanka) - 300 && Proverka_Oborota(p, stanz))
        return;
    Eshe_Sekunda_Stoyanki(p);
}

void Razvorot_Poezda(TRec_Buf_Dvij &p)
{
    p.napr = static_cast<uint8_t>(1 - p.napr);
    const int gol = p.sekz_gol;
    const int hv = p.sekz_hv;
    const int rasst_gol = p.rasst_gol;
    const int rasst_hv = p.rasst_hv;
    // Offsets are now measured from the opposite end of the section: 120 into a section of 500
    // becomes 380.
    p.rasst_gol = static_cast<uint16_t>(Dlina_Sekz(hv) - rasst_hv);
    p.rasst_hv = static_cast<uint16_t>(Dlina_Sekz(gol) - rasst_gol);
    p.sekz_gol = static_cast<uint16_t>(hv);
    p.sekz_hv = static_cast<uint16_t>(gol);

    // napr is already flipped here, so the head moves to where the tail was: km 12, dm 3000 and
    // length 4000 with new direction 0 give km 12, dm 7000.
    long poz = p.km * 10000L + p.dm + (p.napr == 0 ? p.dlina_sost : -p.dlina_sost);
    p.km = static_cast<uint16_t>(poz / 10000);
    p.dm = static_cast<uint16_t>(poz % 10000);

    const auto sost = [](int s) { return s > 0 && s < static_cast<int>(Sost_Sekz.size()) ? Sost_Sekz[s] : 0; };
    if (sost(p.sekz_gol) != 1 && sost(p.sekz_gol) != 2)
        return;
    // Flip every section from the new head back to the new tail; the two
    // states look alike on the diagram, so nothing is redrawn.
    int s = p.sekz_gol;
    // The walk covers at most 11 sections. If it breaks off before the tail, the sections already
    // flipped stay flipped and the train stays turned.
    for (int shag = 0;; ++shag) {
        if (s > 0 && s < static_cast<int>(Sost_Sekz.size()))
            Sost_Sekz[s] = Sost_Sekz[s] == 1 ? 2 : 1;
        if (s == p.sekz_hv)
            return;
        if (shag == 10 || (s = Sled_Sekz(s, 1 - p.napr)) == 0)
            break;
    }
    Dialog_Oshibki("Ошибка при вычислении следующей секции (поезд №" + std::to_string(p.nom_poezd) +
                   ", секция - " + Hex4(p.sekz_gol) + "h)");
}

int Vremya_Stoyanki(int stanz, int vid, int nomer, int rejim)
{
    int t = 0;
    Blok_Data blok;
    if (Blok_Grafika(vid, nomer, blok)) {
        TZapis z, o;
        const bool est = Najti_Grafik(blok, nomer, z) && Ostanovka_Stanzii(blok, z, stanz, o);
        const int prib = o[Data_Graf::prib];
        const int otpr = o[Data_Graf::otpr];
        if (rejim == 1)
            return est ? Minuti_Dnya(prib != 0 ? prib : otpr) : 0;
        if (est) {
            if (prib == 0)
                return 0;
            t = Minuti_Dnya(otpr) - Seichas();
            // Keeps t between -1260 and 180 across midnight: at 23:50 a 00:10 departure gives
            // -1420, then 20. A departure over three hours ahead counts as the previous day's,
            // already missed.
            if (t > 180)
                t -= 1440;
            else if (t < -1260)
                t += 1440;
        } else if (vid == 2) {
            // A passenger train whose timetable omits the station does not stop there; other kinds
            // go on with t = 0.
            return 0;
        }
    } else if (rejim == 1) {
        return 0;
    }
    return Stoyanka_po_Stanzii(stanz, vid, nomer, t);
}

int Rasst_do_Ost(long poz, int vid, int nomer, int napr)
{
    if (vid != 2)
        return 0;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Ost_Lok)) {
        const long d = napr == 0 ? (z[Data_Ost_Lok::km_ch] * 1000L + z[Data_Ost_Lok::m_ch]) * 10 - poz
                                 : poz - (z[Data_Ost_Lok::km_nch] * 1000L + z[Data_Ost_Lok::m_nch]) * 10;
        // The first record in range settles the answer, even when its stop is 0; later records are
        // not tried.
        if (d > 0 && d < 40000)
            return Vremya_Stoyanki(z[Data_Ost_Lok::stanz], 2, nomer, 0) > 0 ? static_cast<int>(d) : 0;
    }
    return 0;
}

int Vich_Opozdaniya(const TRec_Buf_Dvij &zapis)
{
    TZapis plan;
    if (!Najti_v_Plane(Data_Plan_Form::nom_poezd, zapis.nom_poezd, plan))
        return 1;
    int d = Minuti_Dnya(plan[Data_Plan_Form::vremya]) - (Seichas() + zapis.min_do_podhoda);
    if (d > 180)
        d -= 1440;
    else if (d < -1260)
        d += 1440;
    // A negative d means arrival after the plan time: d = -12 gives 10 minutes late. Results are
    // multiples of 5, so the 1 returned for a missing train stays distinct.
    return -5 * Kruglo(d / 5.0);
}
