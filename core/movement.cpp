#include "core/movement.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <cstdio>
#include <string>

#include "console/lamps.h"
#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/chart_port.h"
#include "core/errors.h"
#include "core/line_numbers.h"
#include "core/state_image.h"
#include "core/plan.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/stops.h"
#include "core/topology.h"
#include "platform/files.h"
#include "platform/ports.h"

using namespace Liniya;

namespace {

// A head or tail passes at most this many sections in one second: a run of
// at most 255 dm over sections of at least 1 m each. More is a damaged layout
// (sections of length 0, already reported by Dlina_Sekz).
constexpr int Maks_Sekzij_za_Sekundu = 32;

// A train never spans more sections than this between its tail and head.
constexpr int Maks_Sekzij_pod_Poezdom = 11;

// How the handling of one train ended.
enum class Ishod { Dalee, Vibil, Konez_Shaga };

std::string Nomer(const TRec_Buf_Dvij &p) { return std::to_string(p.nom_poezd); }

// Another train on the line (any index but i) has its head or tail there.
bool Drugoj_Poezd_na_Sekzii(TBuf_Dvij &spisok, int i, int sekz)
{
    for (int j = 0; j < spisok.Count(); ++j) {
        if (j == i)
            continue;
        const TRec_Buf_Dvij &q = *spisok.Items(j);
        if (q.vid_dvij != 0 && (q.sekz_gol == sekz || q.sekz_hv == sekz))
            return true;
    }
    return false;
}

std::string Imya_GID(int b)
{
    char imya[32];
    std::snprintf(imya, sizeof imya, "GID_%02d.bmp", b);
    return imya;
}

// At midnight the executed charts of past days move one number on, the
// current one is kept as GID_01.bmp, and the chart's part up to 21 h is
// drawn empty for the new day; at 3 h the part from 21 h follows.
void Smena_Sutok()
{
    if (Desyatie != 0 || Sekundi != 0 || Minuti != 0)
        return;
    if (Chas == 0) {
        // The number of kept charts is read from the settings block, which a
        // model not yet built does not have.
        const int n = Buf_Nastr.size() > size_t(Nastr_Bajt::Vsego_File) ? Buf_Nastr[Nastr_Bajt::Vsego_File] : 0;
        if (Sohranyat && Nastr_Vkl(Nastr_Bajt::Sohr_Gid) && n >= 1) {
            for (int b = n; b >= 2; --b) {
                platform::delete_file(Imya_GID(b));
                platform::rename_file(Imya_GID(b - 1), Imya_GID(b));
            }
            Zapis_Kartinki(TKartinka_Grafika::GID, Imya_GID(1));
        }
        chart_port().RisPustGIDiGDP(1);
    } else if (Chas == 3) {
        chart_port().RisPustGIDiGDP(2);
    }
}

// Frees every section from the tail to the head of a train that leaves,
// except one that another train's head or tail also stands on. The walk only
// looks along the train, so an unset virtual group on it shows no box.
void Osvobodit_Put_Poezda(TBuf_Dvij &spisok, int i)
{
    const TRec_Buf_Dvij &p = *spisok.Items(i);
    int s = p.sekz_hv;
    for (int shag = 0; s != 0 && shag <= Maks_Sekzij_pod_Poezdom; ++shag) {
        if (s == p.sekz_gol || !Drugoj_Poezd_na_Sekzii(spisok, i, s))
            Ustan_Sekz(s, 0);
        if (s == p.sekz_gol)
            return;
        s = Sled_Sekz_Tiho(s, p.napr);
    }
    Ustan_Sekz(p.sekz_gol, 0);
}

int Sost_Zanyatiya(const TRec_Buf_Dvij &p)
{
    if (p.vid_dvij == 3)
        return 3;
    return p.napr == 1 ? 1 : 2;
}

// The head runs on by the speed of one second, entering every section it
// reaches. A dead end anywhere on the run stops the step with the head not
// moved.
bool Hod_Golovi(TRec_Buf_Dvij &p, int &stanz, int &put)
{
    const int hod = p.skorost;
    int novie[Maks_Sekzij_za_Sekundu];
    int kol = 0;
    int s = p.sekz_gol;
    int ostatok = p.rasst_gol;
    while (ostatok - hod < 0) {
        int n = Sled_Sekz(s, p.napr);
        if (n == 0) {
            Dialog_Oshibki("Выезд за пределы тупика поездом №" + Nomer(p));
            return false;
        }
        if (kol == Maks_Sekzij_za_Sekundu)
            return false;
        novie[kol++] = n;
        ostatok += Dlina_Sekz(n);
        s = n;
    }
    for (int k = 0; k < kol; ++k) {
        p.sekz_gol = novie[k];
        Ustan_Sekz(novie[k], Sost_Zanyatiya(p));
        if (p.do_ost == 0 && Ostanovki_Vkl())
            p.do_ost = static_cast<uint16_t>(Rasst_do_Ost(p.km * 10000L + p.dm, p.vid_dvij, p.nom_poezd, p.napr));
    }
    p.rasst_gol = ostatok - hod;
    if (kol > 0) {
        Stanz_i_Put_Sekz(p.sekz_gol, stanz, put);
    }
    return true;
}

// The tail follows, freeing every section it leaves that is neither the
// head's nor under another train's head or tail.
void Hod_Hvosta(TBuf_Dvij &spisok, int i)
{
    TRec_Buf_Dvij &p = *spisok.Items(i);
    const int hod = p.skorost;
    int ostatok = p.rasst_hv;
    for (int shag = 0; ostatok - hod < 0; ++shag) {
        int n = Sled_Sekz(p.sekz_hv, p.napr);
        if (n == 0 || shag == Maks_Sekzij_za_Sekundu) {
            // The chain ahead of the tail is broken: the tail stays at the
            // far end of its section.
            ostatok = hod;
            break;
        }
        if (p.sekz_hv != p.sekz_gol && !Drugoj_Poezd_na_Sekzii(spisok, i, p.sekz_hv))
            Ustan_Sekz(p.sekz_hv, 0);
        p.sekz_hv = n;
        ostatok += Dlina_Sekz(n);
    }
    p.rasst_hv = ostatok - hod;
}

void Hod_Polojeniya(TRec_Buf_Dvij &p)
{
    int dm = p.dm;
    int km = p.km;
    if (p.napr == 0) {
        dm += p.skorost;
        if (dm >= 10000) {
            km += 1;
            dm -= 10000;
        }
    } else {
        dm -= p.skorost;
        if (dm < 0) {
            km -= 1;
            dm += 10000;
        }
    }
    p.dm = dm;
    p.km = km;
}

// The kilometre checks at the ends of the built-in line, in their order;
// the first that fails is reported and gives false.
bool Proverka_Kilometraja(const TRec_Buf_Dvij &p, int stanz, int put)
{
    // Most trains are at none of the three places: one branch for them,
    // and none per rule, as the trains are handled in random order.
    if (!((stanz == ST_BORCHAN) | (stanz == ST_KAMENNOOZERSK) | (p.sekz_gol == SEKZ_ELD_325)))
        return true;
    const bool bor = (stanz == ST_BORCHAN) & (p.napr == 1);
    const bool kam = (stanz == ST_KAMENNOOZERSK) & (put < 100) & (p.napr == 0);
    const bool eld = (p.sekz_gol == SEKZ_ELD_325) & (p.napr == 0);
    if (!((p.sekz_gol == p.sekz_hv) & (p.rasst_gol < 1000) & (bor | kam | eld)))
        return true;
    const int r = p.rasst_gol;
    const struct {
        bool proverka;
        int km, dm;
        const char *tekst;
    } tochki[] = {
        {bor, KM_KONTR_BOR, r + DM_KONTR_BOR, "Несоответствие километража на ст. Борчан\n\rпоезд №"},
        {kam, KM_KONTR_KAM, DM_KONTR_KAM - r, "Несоответствие километража на ст. Каменноозерск-I\n\rпоезд №"},
        {eld, KM_KONTR_ELD, DM_KONTR_ELD - r,
         "Несоответствие километража на подходе к р-зд. Ельдагир\n\rпоезд №"},
    };
    for (const auto &t : tochki) {
        if (!t.proverka || (p.km == t.km && p.dm == t.dm))
            continue;
        Dialog_Oshibki(t.tekst + Nomer(p) + ", разница " + std::to_string(p.dm - t.dm) + " дм");
        return false;
    }
    return true;
}

// The aspect at a train's head and its speed control in one second follow
// from the train's record and from what their walks read of the changing
// state, which the journal holds. They are kept for the train's next second
// while the train stands (a moving train's record differs each second): the
// fields of the record they never read (its phase, the seconds it has
// stood, its chart recorder, its report and its minutes on the line) are
// left out of the key. The speed control writes skorost_zad, zapas_tek,
// zaderjka, skorost and tek_usk of the record, which are kept as it left
// them.
struct TSekunda_Poezda {
    bool est = false;
    TRec_Buf_Dvij kluch; // the record as the second began, compared through Maska_Kluchej
    int svetofor = 0;
    TUpr_Skorosti u;
    uint8_t skorost_zad = 0, zapas_tek = 0, zaderjka = 0, skorost = 0, tek_usk = 0;
    int stanz = 0, put = 0; // the station and track of the key's head section
    TZhurnal_Chtenij zhurnal;
};

struct TPamyat_Dvijeniya {
    TKluch_Maketa maket;
    // Whether the layout is the key's, found once for a movement step with
    // a train and again after each box (a box may run steps of its own).
    unsigned maket_soobsheniya = 0;
    bool maket_tot_je = false;
    std::vector<TSekunda_Poezda> po_poezdam; // by index in the train list
};

TPamyat_Dvijeniya Pamyat_Dvij;

// The bytes of a train record that the key of a kept second compares: all
// but those of the fields left out.
struct TMaska_Kluchej {
    unsigned char b[sizeof(TRec_Buf_Dvij)];
};

TMaska_Kluchej Postroit_Masku()
{
    TMaska_Kluchej r;
    std::memset(r.b, 0xFF, sizeof r.b);
    const auto bez = [&r](size_t mesto, size_t razmer) { std::memset(r.b + mesto, 0, razmer); };
#define ZOVAV_BEZ(pole) bez(offsetof(TRec_Buf_Dvij, pole), sizeof(TRec_Buf_Dvij::pole))
    ZOVAV_BEZ(faza);
    ZOVAV_BEZ(stoyanka);
    ZOVAV_BEZ(gid_min);
    ZOVAV_BEZ(gid_metka);
    ZOVAV_BEZ(gid_sost);
    ZOVAV_BEZ(gid_x);
    ZOVAV_BEZ(gid_y);
    ZOVAV_BEZ(dokl_tajmer);
    ZOVAV_BEZ(dokl_min);
    ZOVAV_BEZ(dokl_vid);
    ZOVAV_BEZ(min_na_linii);
#undef ZOVAV_BEZ
    return r;
}

const TMaska_Kluchej Maska_Kluchej = Postroit_Masku();

// Record a as the key of record b: equal in every byte the key compares,
// sixteen at a time, read in place.
inline bool Tot_Je_Kluch(const TRec_Buf_Dvij &a, const TRec_Buf_Dvij &b)
{
    using TShestnadzat = uint64_t __attribute__((vector_size(16)));
    const auto *x = reinterpret_cast<const unsigned char *>(&a);
    const auto *y = reinterpret_cast<const unsigned char *>(&b);
    const unsigned char *m = Maska_Kluchej.b;
    const auto raznica_v = [&](size_t i) {
        TShestnadzat u, v, w;
        std::memcpy(&u, x + i, sizeof u);
        std::memcpy(&v, y + i, sizeof v);
        std::memcpy(&w, m + i, sizeof w);
        return (u ^ v) & w;
    };
    static_assert(sizeof a >= 16);
    TShestnadzat raznica = {0, 0};
#pragma GCC unroll 8
    for (size_t i = 0; i + 16 <= sizeof a; i += 16)
        raznica |= raznica_v(i);
    // The last sixteen bytes, overlapping those compared already.
    if constexpr (sizeof a % 16 != 0)
        raznica |= raznica_v(sizeof a - 16);
    return (raznica[0] | raznica[1]) == 0;
}

// The kept seconds are for the layout now: found once for a movement step
// and again after each box.
void Proverit_Maket_Pamyati()
{
    TPamyat_Dvijeniya &m = Pamyat_Dvij;
    m.maket_tot_je = m.maket == TKluch_Maketa::Tekuschij();
    m.maket_soobsheniya = Pokazano_Soobshenij;
}

// Train i's kept second whatever its key, when one is kept for this layout;
// nullptr otherwise.
inline const TSekunda_Poezda *Sekunda_Poezda(int i)
{
    const TPamyat_Dvijeniya &m = Pamyat_Dvij;
    if (!Pamyat_Dvijeniya_Vkl || size_t(i) >= m.po_poezdam.size())
        return nullptr;
    if (m.maket_soobsheniya != Pokazano_Soobshenij)
        Proverit_Maket_Pamyati();
    const TSekunda_Poezda &z = m.po_poezdam[size_t(i)];
    return m.maket_tot_je && z.est ? &z : nullptr;
}

// Kept second z (of train i, found while soobsheniya boxes had been shown)
// when it holds for the record now; nullptr otherwise.
inline const TSekunda_Poezda *Prejnyaya_Sekunda(const TSekunda_Poezda *z, unsigned soobsheniya, int i,
                                                const TRec_Buf_Dvij &p)
{
    if (soobsheniya != Pokazano_Soobshenij)
        z = Sekunda_Poezda(i);
    if (z == nullptr || !Tot_Je_Kluch(z->kluch, p) || !z->zhurnal.Prezhnee())
        return nullptr;
    return z;
}

void Zapomnit_Sekundu(int i, const TRec_Buf_Dvij &kluch, const TRec_Buf_Dvij &p, int svetofor,
                      const TUpr_Skorosti &u, int stanz, int put, const TZhurnal_Chtenij &zhurnal)
{
    TPamyat_Dvijeniya &m = Pamyat_Dvij;
    const TKluch_Maketa maket = TKluch_Maketa::Tekuschij();
    if (!(m.maket == maket)) {
        m = TPamyat_Dvijeniya{};
        m.maket = maket;
        Proverit_Maket_Pamyati();
    }
    if (size_t(i) >= m.po_poezdam.size())
        m.po_poezdam.resize(size_t(i) + 1);
    TSekunda_Poezda &z = m.po_poezdam[size_t(i)];
    z.est = true;
    z.kluch = kluch;
    z.svetofor = svetofor;
    z.u = u;
    z.skorost_zad = p.skorost_zad;
    z.zapas_tek = p.zapas_tek;
    z.zaderjka = p.zaderjka;
    z.skorost = p.skorost;
    z.tek_usk = p.tek_usk;
    z.stanz = stanz;
    z.put = put;
    z.zhurnal = zhurnal;
}

// Train i's aspect at its head and its speed control, found anew (and kept
// while it stands); false when its length is found wrong.
[[gnu::noinline]] bool Novaya_Sekunda(TRec_Buf_Dvij &p, int i, int stanz, int put, int &svetofor, TUpr_Skorosti &u)
{
    bool dlina_verna = true;
    const auto vichislit = [&] {
        TAspekti_Vperedi aspekti(p);
        dlina_verna = p.sekz_gol != p.sekz_hv || p.rasst_hv - p.rasst_gol == p.dlina_sost;
        if (dlina_verna)
            u = Upravlenie_Skorostyu(p, aspekti, i, svetofor);
        else
            svetofor = aspekti(p.sekz_gol);
    };
    // A train that moves has run on by its next second, so a second with
    // its record as the key would never be asked for again: it is found
    // without a journal and not kept.
    if (p.skorost > 0) {
        vichislit();
    } else {
        TRec_Buf_Dvij kluch;
        std::memcpy(&kluch, &p, sizeof kluch);
        TZhurnal_Chtenij zhurnal;
        const bool hranit = Vichislit_s_Zhurnalom(zhurnal, vichislit);
        // One that starts to move has another key next second too.
        if (dlina_verna && hranit && p.skorost == 0)
            Zapomnit_Sekundu(i, kluch, p, svetofor, u, stanz, put, zhurnal);
    }
    if (!dlina_verna) {
        Dialog_Oshibki("Неверная длина поезда №" + Nomer(p));
        return false;
    }
    return true;
}

// Handles train i (speed-chart row r) for one second.
Ishod Obrabotka_Poezda(TBuf_Dvij &spisok, int i, int r)
{
    TRec_Buf_Dvij &p = *spisok.Items(i);
    int stanz = 0;
    int put = 0;
    // The station and track of the head's section, kept with the second
    // while the head stays in it.
    const unsigned soobsheniya = Pokazano_Soobshenij;
    const TSekunda_Poezda *kept = Sekunda_Poezda(i);
    if (kept != nullptr && kept->kluch.sekz_gol == p.sekz_gol) {
        stanz = kept->stanz;
        put = kept->put;
    } else {
        Stanz_i_Put_Sekz(p.sekz_gol, stanz, put);
    }

    bool eshe_sekunda = false; // the standing-train step only counts the second
    if (Sekziya_Vihoda(p.sekz_hv, p.napr) && p.rasst_gol < 5000) {
        const int nomer = p.nom_poezd;
        Osvobodit_Put_Poezda(spisok, i);
        chart_port().Udalit_Polosu_Skorosti(r, Kol_Poezdov(spisok));
        spisok.Delete(i);
        Oborot_Poezda(nomer);
        return Ishod::Vibil;
    }

    if (p.skorost > 0) {
        if (p.stoyanka > 0) {
            if (Kod_Linii == KOD_LINII && Stanziya_DSP(stanz) && stanz != p.stanz_nazn
                && !(stanz == ST_BORCHAN && p.napr == 1)) {
                p.dokl_tajmer = 5 + platform::Random(55);
                p.dokl_min = Minuti;
                p.dokl_vid = 1;
            }
            p.stoyanka = 0;
        }
        if (!Hod_Golovi(p, stanz, put))
            return Ishod::Konez_Shaga;
        Hod_Hvosta(spisok, i);
        p.do_ost = p.do_ost > p.skorost ? p.do_ost - p.skorost : 0;
        Hod_Polojeniya(p);
    } else if (Ostanovki_Vkl()) {
        if (Tolko_Sekunda_Stoyanki(p, stanz))
            eshe_sekunda = true;
        else
            Stoyashij_Poezd_Polnij(p, stanz);
    }

    int svetofor = 0;
    int max_skorost = 0; // the speed control's limit: all the rest of the second reads of it
    const TSekunda_Poezda *z = Prejnyaya_Sekunda(kept, soobsheniya, i, p);
    // The second standing is counted once the kept second's key, which
    // leaves it out, has been compared: the record is then read before
    // this write to it, not just after.
    if (eshe_sekunda)
        Eshe_Sekunda_Stoyanki(p);
    if (z != nullptr) {
        // The length checked below is the kept record's, which passed.
        svetofor = z->svetofor;
        max_skorost = z->u.max_skorost;
        p.skorost_zad = z->skorost_zad;
        p.zapas_tek = z->zapas_tek;
        p.zaderjka = z->zaderjka;
        p.skorost = z->skorost;
        p.tek_usk = z->tek_usk;
        ++Pamyat_Dvijeniya_Popadanij;
    } else {
        TUpr_Skorosti u;
        if (!Novaya_Sekunda(p, i, stanz, put, svetofor, u))
            return Ishod::Konez_Shaga;
        max_skorost = u.max_skorost;
    }
    chart_port().Tochka_Skorosti(r, max_skorost, p.skorost, svetofor);

    if (p.skorost > 0 && p.tek_usk == 0 && max_skorost != p.pred_ogr) {
        if (p.dlina_sost >= 9500 && p.skorost <= 16)
            p.zapas_torm = 2 + platform::Random(996 - static_cast<int>(std::nearbyint(p.dlina_sost / 10.0)));
        else
            p.zapas_torm = 5 + platform::Random(44);
        p.pred_ogr = max_skorost;
    }

    if (p.skorost - 14 > max_skorost)
        Dialog_Oshibki("Превышение скорости больше чем на 5 км/ч. (поезд №" + Nomer(p) + ")");

    if (!Proverka_Kilometraja(p, stanz, put))
        return Ishod::Konez_Shaga;

    if (Sekundi == 0 && p.min_na_linii < 255)
        p.min_na_linii = p.min_na_linii + 1;

    chart_port().Ris_Nit_GID(p, put, stanz, svetofor);
    return Ishod::Dalee;
}

} // namespace

TSpiski_Desyatij Spiski_Desyatij;
bool Spiski_Desyatij_Vkl = true;

namespace {

// Calls of the movement step begun, counted: a call inside another (from a
// box) is seen by the outer one.
unsigned long Vizovov_Dvijeniya = 0;

} // namespace

bool Pamyat_Dvijeniya_Vkl = true;
long Pamyat_Dvijeniya_Popadanij = 0;

bool Tot_Je_Kluch_Sekundi(const TRec_Buf_Dvij &a, const TRec_Buf_Dvij &b) { return Tot_Je_Kluch(a, b); }

void Sbros_Pamyati_Dvijeniya() { Pamyat_Dvij = TPamyat_Dvijeniya{}; }

void Bajti_Pamyati_Dvijeniya(std::vector<uint8_t> &out)
{
    for (const TSekunda_Poezda &z : Pamyat_Dvij.po_poezdam) {
        out.push_back(z.est ? 1 : 0);
        const auto *b = reinterpret_cast<const uint8_t *>(&z.kluch);
        out.insert(out.end(), b, b + sizeof z.kluch);
        Dob_Chisla(out, {z.svetofor, z.u.max_skorost, z.u.max_skorost2, z.u.okno, z.u.v, z.u.probeg, z.u.uskorenie,
                         z.u.zad, z.u.u2, z.u.u, int(z.skorost_zad), int(z.zapas_tek), int(z.zaderjka),
                         int(z.skorost), int(z.tek_usk), z.stanz, z.put, z.zhurnal.Kol()});
    }
}

void Sbros_Spiskov_Desyatij() { Spiski_Desyatij = TSpiski_Desyatij{}; }

void Bajti_Spiskov_Desyatij(std::vector<uint8_t> &out)
{
    // The list's address and change numbers differ from run to run; the
    // lists themselves do not.
    const TSpiski_Desyatij &s = Spiski_Desyatij;
    out.push_back(s.est ? 1 : 0);
    for (const std::vector<TPoezd_Desyatiya> &v : s.po_desyatim) {
        Dob_Chisla(out, {int(v.size())});
        for (const TPoezd_Desyatiya &p : v)
            Dob_Chisla(out, {p.indeks, p.ryad});
    }
}

namespace {

// A train's tenth for the second beginning: within three of the last one.
inline void Tyanut_Desyatie(TRec_Buf_Dvij &p)
{
    const int faza = p.faza + platform::Random(7) - 3;
    p.faza = static_cast<uint8_t>(faza < 0 ? 0 : faza > 9 ? 9 : faza);
}

// Train q's (index i) information line at the second's start, row r, and
// its entry in its tenth's list when the draw is call vizov's own; false
// when a step ran inside the chart's call, which leaves the lists not
// holding.
inline bool Stroka_i_Spisok(const TRec_Buf_Dvij &q, int i, int r, unsigned long vizov, bool zherebyovka)
{
    chart_port().Info_Stroka_Skorosti(r, q);
    if (!zherebyovka || Vizovov_Dvijeniya != vizov || q.faza > 9)
        return false;
    Spiski_Desyatij.po_desyatim[q.faza].push_back({i, r});
    return true;
}

// The draw of call vizov of the movement step from train i (speed-chart row
// r) on, for the trains that draw another tenth than 0: each is drawn,
// given its row on the chart and filed in its tenth's list. Nothing it
// calls can change the list, the clock or the draw but a step run inside the
// chart's call, after which the train's row counts and the loop of
// Shag_Poezdov goes on. True when it stopped at train i, on the line,
// which drew tenth 0 and is to be handled now (its row r).
bool Zherebyovka(TBuf_Dvij &spisok, int &i, int &r, unsigned long vizov)
{
    const int kol = spisok.Count();
    const std::unique_ptr<TRec_Buf_Dvij> *d = spisok.Dannie();
    for (; i < kol; ++i) {
        TRec_Buf_Dvij &q = *d[i];
        if (q.vid_dvij == 0)
            continue;
        Tyanut_Desyatie(q);
        if (q.faza == 0)
            return true;
        if (!Stroka_i_Spisok(q, i, r++, vizov, true)) {
            ++i;
            return false;
        }
    }
    return false;
}

// The trains' part of the movement step (call vizov of it), for a list
// with trains; zherebyovka at the second's start.
[[gnu::noinline]] void Shag_Poezdov(TBuf_Dvij &spisok, unsigned long vizov, bool zherebyovka)
{
    TSpiski_Desyatij &spiski = Spiski_Desyatij;
    Proverit_Maket_Pamyati();

    // In another tenth its trains come from its list while the list holds,
    // and from the scan of the whole list from where it stops holding.
    const int desyatie_spiska = Desyatie;
    const TPoezda_Desyatiya poezda(spisok, desyatie_spiska);
    bool po_spisku = !zherebyovka && poezda.Est();
    // The lists can stop holding only by a draw, which a step run inside
    // makes, or by a list built anew: while neither happens they hold
    // without being asked.
    const unsigned long perestroek = Schet_Perestroek_Spiskov;
    const size_t kol_spiska = po_spisku ? poezda.Kol() : 0;
    size_t k = 0;
    int i = 0;
    int r = 0;
    bool do_konza = true; // not ended by a train's error
    for (;;) {
        // Whether train i has drawn its tenth already.
        const bool vityanuta =
            zherebyovka && !po_spisku && Desyatie == 0 && Vizovov_Dvijeniya == vizov && Zherebyovka(spisok, i, r, vizov);
        if (po_spisku) {
            if (k == kol_spiska)
                break;
            TPoezd_Desyatiya e;
            if (!poezda.Vzyat(k, i, e)) {
                po_spisku = false;
                continue;
            }
            ++k;
            i = e.indeks;
            r = e.ryad;
        } else {
            if (i >= spisok.Count())
                break;
            if (Desyatie != 0) {
                // Past the trains whose tenth it is not only their rows count.
                const int desyatie = Desyatie;
                const int kol = spisok.Count();
                for (; i < kol; ++i) {
                    const TRec_Buf_Dvij &q = *spisok.Items(i);
                    if (q.vid_dvij == 0)
                        continue;
                    if (q.faza == desyatie)
                        break;
                    ++r;
                }
                if (i == kol)
                    break;
            }
        }
        TRec_Buf_Dvij &p = *spisok.Items(i);
        if (p.vid_dvij == 0) {
            ++i;
            continue;
        }
        // A draw but this call's own at the second's start (one after a step
        // run inside the call) is not in the lists.
        if (Desyatie == 0 && !vityanuta) {
            if (!zherebyovka || Vizovov_Dvijeniya != vizov)
                spiski.est = false;
            Tyanut_Desyatie(p);
        }
        if (p.faza == Desyatie) {
            Ishod ishod = Obrabotka_Poezda(spisok, i, r);
            if (ishod == Ishod::Konez_Shaga) {
                do_konza = false;
                break;
            }
            if (ishod == Ishod::Vibil) {
                po_spisku = false;
                continue;
            }
        }
        // The train read after its handling, which may have run a step.
        if (Desyatie == 0)
            Stroka_i_Spisok(*spisok.Items(i), i, r, vizov, zherebyovka);
        ++r;
        ++i;
        if (po_spisku
            && (Desyatie != desyatie_spiska
                || ((Vizovov_Dvijeniya != vizov || Schet_Perestroek_Spiskov != perestroek) && !poezda.Derjatsya())))
            po_spisku = false;
    }
    // The lists hold only when this draw went down the whole list with no
    // step run inside it (a step inside may have drawn anew).
    if (zherebyovka) {
        spiski.est = do_konza && Desyatie == 0 && Vizovov_Dvijeniya == vizov;
        spiski.spisok = &spisok;
        spiski.perestroika = spisok.Perestroika();
    }
}

} // namespace

void Dvij_Poezdov(TBuf_Dvij &spisok)
{
    const unsigned long vizov = ++Vizovov_Dvijeniya;
    // At the second's start every train draws its tenth, and the lists of
    // the tenths are made anew as the draw goes down the list.
    const bool zherebyovka = Desyatie == 0;
    if (zherebyovka) {
        TSpiski_Desyatij &spiski = Spiski_Desyatij;
        spiski.est = false;
        ++spiski.zherebyovka;
        for (std::vector<TPoezd_Desyatiya> &v : spiski.po_desyatim)
            v.clear();
    }
    Smena_Sutok();
    if (Desyatie == 0)
        ++Sek_Graf_Skor;
    chart_port().Sdvig_Grafika_Skorosti();
    if (spisok.Count() > 0)
        Shag_Poezdov(spisok, vizov, zherebyovka);
}
