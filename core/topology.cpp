/*
 * Answers how track sections connect under the current switch positions: which section comes next,
 * whether a signal is open towards it, how long the section is and what speed it allows. The
 * layout words stay in Mas_Data, with two caches over them. The index of station tracks and signal
 * pairs rebuilds itself on lookup when its key no longer matches, while the transition tables are
 * filled by Postroit_Perehodi with what does not depend on switch positions. Proverka_Sl_Sekz
 * checks the section records and rejects the layout at the first bad one.
 */
#include "core/topology.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/line_numbers.h"
#include "core/model.h"
#include "core/ui_port.h"

namespace {

using namespace Liniya;

// Section numbers run from 1 to Kol_Sekz - 1; 0 stands for no section, so it is refused like a
// number past the end.
bool Sekz_v_Tablize(int s) { return s >= 1 && s < Kol_Sekz; }

// The layout tables read every tenth, indexed in one walk of each block the
// first time a lookup needs them after a load: the station tracks of
// Data_Put by section and by station and track (the first record in file
// order that a scan would stop at is the one kept), and the records of
// Data_Zakr_Sv in file order.
struct TIndeks_Putej {
    bool postroen = false;
    // These four values are the key the index was built under, and Indeks_Putej rebuilds when one
    // of them differs. Words changed in place leave the key as it was, so such a change needs
    // Sbros_Indeksov_Maketa.
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    long nach = 0;
    long nach_zakr = 0;
    // By section: the first record that is a station track (tip 4 skipped).
    std::vector<uint8_t> est;
    // Parallel to est, and meaningful where est is 1; elsewhere they stay 0.
    std::vector<uint16_t> stanz, put;
    // By station << 16 | track: the section of the first record (any tip).
    std::unordered_map<uint32_t, uint16_t> sekz;
    std::vector<TZakr_Sv> zakr_sv;
};

TIndeks_Putej Indeks;

void Postroit_Indeks();

// Mode 1 the station, any other mode the track of section s's first
// station-track record.
inline int Put_po_Indeksu(const TIndeks_Putej &ind, int s, int rejim)
{
    // The vectors reach only to the highest section that has a station-track record, so a valid
    // section may lie past their end. It gets 0, the same answer as a section inside them without
    // a track.
    if (s < 0 || static_cast<size_t>(s) >= ind.est.size())
        return 0;
    return rejim == 1 ? ind.stanz[static_cast<size_t>(s)] : ind.put[static_cast<size_t>(s)];
}

inline const TIndeks_Putej &Indeks_Putej()
{
    if (!Indeks.postroen || Indeks.data != Mas_Data.data() || Indeks.razmer != Mas_Data.size() ||
        Indeks.nach != Nach_Data_Put || Indeks.nach_zakr != Nach_Data_Zakr_Sv)
        Postroit_Indeks();
    return Indeks;
}

void Postroit_Indeks()
{
    // The old content must go first: both the map's emplace and the est test below keep what is
    // already there, so stale entries would win over new ones.
    Indeks = TIndeks_Putej{};
    Indeks.postroen = true;
    Indeks.data = Mas_Data.data();
    Indeks.razmer = Mas_Data.size();
    Indeks.nach = Nach_Data_Put;
    Indeks.nach_zakr = Nach_Data_Zakr_Sv;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Zakr_Sv))
        Indeks.zakr_sv.push_back(TZakr_Sv{z[Data_Zakr_Sv::lamp_svetofora], z[Data_Zakr_Sv::sekz]});
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put)) {
        const int s = z[Data_Put::sekz];
        // Station 2, track 3 gives 2 * 65536 + 3 = 131075. Vspom2 must build its key in the same
        // way.
        const uint32_t kl = static_cast<uint32_t>(z[Data_Put::stanz]) << 16 | static_cast<uint32_t>(z[Data_Put::put]);
        // emplace leaves an existing key alone, so the first record wins. It runs before the type
        // test, so Vspom2 can find a section that Put_Sekz reports as having no track.
        Indeks.sekz.emplace(kl, static_cast<uint16_t>(s));
        if (z[Data_Put::tip] == Data_Put::TIP_NE_PUT)
            continue;
        if (static_cast<size_t>(s) >= Indeks.est.size()) {
            Indeks.est.resize(static_cast<size_t>(s) + 1, 0);
            Indeks.stanz.resize(static_cast<size_t>(s) + 1, 0);
            Indeks.put.resize(static_cast<size_t>(s) + 1, 0);
        }
        if (Indeks.est[static_cast<size_t>(s)] == 0) {
            Indeks.est[static_cast<size_t>(s)] = 1;
            Indeks.stanz[static_cast<size_t>(s)] = static_cast<uint16_t>(z[Data_Put::stanz]);
            Indeks.put[static_cast<size_t>(s)] = static_cast<uint16_t>(z[Data_Put::put]);
        }
    }
}

// Real groups are indexes into Buf_Str, virtual ones are 100 plus an index into Virt_Gruppi. Group
// 0 means no switch and belongs to neither range.
bool Realnaya(int g) { return g >= 1 && g <= 99; }
bool Virtualnaya(int g) { return g >= 100 && g <= 199; }

int Polojenie_Gruppi(int g) { return Polojenie_Gruppi_Strelok(g); }

// Takes the index without the 100, so group 107 is read as 7. This wrapper and the two below pass
// each value they read to V_Zhurnal; code here that bypasses them would leave its read out of the
// journal.
int Virt_Gruppa(int i)
{
    const int v = Virt_Gruppa_Tiho(i);
    V_Zhurnal(TZhurnal_Chtenij::VIRT_GRUPPA, i, v);
    return v;
}

bool Zelenij(int lamp)
{
    const bool v = Zelenij_Tiho(lamp);
    V_Zhurnal(TZhurnal_Chtenij::LAMPA, lamp, v);
    return v;
}

bool Konstruktor_Pokazan()
{
    const bool v = Konstruktor_Pokazan_Tiho();
    V_Zhurnal(TZhurnal_Chtenij::KONSTRUKTOR, 0, v);
    return v;
}

std::string Hex4(int v)
{
    // Four digits and the terminating zero fit, because the mask keeps the value to 16 bits; 26
    // becomes "001A".
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}

void Oshibka_Sekzii(int s, const std::string &chto)
{
    Box_Oshibki("В data.dat у секции " + Hex4(s) + "H " + chto, "Ошибка!");
}

// The built-in exceptions; 0 = none applies.
int Isklyuchenie(int s, int napr)
{
    // The junction's tracks lead, in direction 0, to the throat of the side
    // whose virtual group has chosen them.
    if (napr == 0 && s >= SEKZ_SK_PERV_PUT && s <= SEKZ_SK_POSL_PUT) {
        // PUTI_SK is indexed by the distance from SEKZ_SK_PERV_PUT, so it needs an entry for each
        // section up to SEKZ_SK_POSL_PUT.
        const int put = PUTI_SK[s - SEKZ_SK_PERV_PUT];
        const int v1 = Virt_Gruppa(VG_SK_YUG);
        const int v2 = Virt_Gruppa(VG_SK_SEVER);
        // A group at 0 has chosen no track, and the section then leads to the other throat without
        // comparing tracks. When both are 0, this first test decides.
        if (v1 == 0)
            return SEKZ_SK_GORL_SEVER;
        if (v2 == 0)
            return SEKZ_SK_GORL_YUG;
        // With v1 = 2 and v2 = 3, track 3 leads to SEKZ_SK_GORL_SEVER, track 2 to
        // SEKZ_SK_GORL_YUG, and track 4 gets no exception. If both groups hold the same track, the
        // order of the tests favours v2.
        if (put == v2)
            return SEKZ_SK_GORL_SEVER;
        if (put == v1)
            return SEKZ_SK_GORL_YUG;
        return 0;
    }
    // Борчан's odd throat leads to the line in or to a line out.
    if (napr == 1 && s == SEKZ_BOR_GORL_NCH) {
        if (Virt_Gruppa(VG_BOR_7) == VG_BOR_7_NA_311)
            return SEKZ_BOR_311;
        if (Virt_Gruppa(VG_BOR_7) == VG_BOR_7_NA_314)
            return SEKZ_BOR_314;
        return 0;
    }
    if (napr == 1) {
        for (int put : SEKZ_BOR_PUTI_K_310)
            if (s == put)
                return Virt_Gruppa(VG_BOR_6) == 0 ? SEKZ_BOR_GORL_NCH : 0;
    }
    return 0;
}

} // namespace

TZhurnal_Chtenij *Zhurnal_Chtenij = nullptr;

bool Konstruktor_Pokazan_Tiho() { return ui_port().constructor_shown(); }

// Tries the built-in exceptions first, then follows the section's table record for the given
// direction. A result of 0 means that there is no next section.
int Sled_Sekz_Polnij(int s, int napr, bool soobshat)
{
    if (!Sekz_v_Tablize(s))
        return 0;
    if (Kod_Linii == KOD_LINII) {
        // A 0 here does not end the search: the table lookup below still decides.
        const int r = Isklyuchenie(s, napr);
        if (r != 0)
            return r;
    }
    using namespace Data_Sl_Sekz;
    const int g = Slovo_Sl_Sekz(s, napr == 1 ? gruppa_nch : gruppa_ch);
    const int plus = Slovo_Sl_Sekz(s, napr == 1 ? sled_plus_nch : sled_plus_ch);
    if (g == 0)
        return plus;
    if (Virtualnaya(g)) {
        // For a virtual group the plus link only identifies the station. If plus is a track of
        // station 5 and the group has chosen track 3, the result is the section of station 5,
        // track 3, whatever track plus itself is.
        const int stanz = Put_Sekz(plus, 1);
        // While the diagram constructor is shown the virtual groups read as
        // track 1 and report nothing.
        const bool kons = Konstruktor_Pokazan();
        const int put = kons ? 1 : Virt_Gruppa(g - 100);
        const int r = put == 0 ? 0 : Vspom2(stanz, put);
        if (r == 0 && soobshat && !kons) {
                    Box_Oshibki("Неверное положение группы стрелкок №" + std::to_string(g - 100),
                        "Программная ошибка!");
        }
        return r;
    }
    // Any position other than 0 counts as minus.
    return Polojenie_Gruppi(g) != 0 ? Slovo_Sl_Sekz(s, napr == 1 ? sled_minus_nch : sled_minus_ch) : plus;
}

namespace {

// Must cover each section and side for which Isklyuchenie can return a section. One added there
// but not here would be marked as a plain transition in Postroit_Perehodi, and the exception would
// be lost to readers of that table.
bool Isklyuchenie_Vozmojno(int s, int storona)
{
    if (Kod_Linii != KOD_LINII)
        return false;
    if (storona == 0)
        return s >= SEKZ_SK_PERV_PUT && s <= SEKZ_SK_POSL_PUT;
    if (s == SEKZ_BOR_GORL_NCH)
        return true;
    for (int put : SEKZ_BOR_PUTI_K_310)
        if (s == put)
            return true;
    return false;
}

} // namespace

TPerehodi Perehodi_Sekzij;

// Fills three tables from the section records: transitions, lengths and speed limits. Switch
// positions are not read; an entry keeps both outcomes and the group that chooses between them, or
// is marked as needing the full lookup.
const TPerehodi &Postroit_Perehodi()
{
    using namespace Data_Sl_Sekz;
    TPerehodi &Perehodi = Perehodi_Sekzij;
    Perehodi = TPerehodi{};
    Perehodi.postroen = true;
    // The values the tables were built from are kept beside them, so that a change of layout can
    // be noticed.
    Perehodi.data = Mas_Data.data();
    Perehodi.razmer = Mas_Data.size();
    Perehodi.nach = Nach_Data_Sl_Sekz;
    Perehodi.kol_sekz = Kol_Sekz;
    Perehodi.kod_linii = Kod_Linii;
    // Each section has two neighbouring entries, side 0 and then side 1: section 7 uses 14 and 15.
    // The max keeps a negative count from turning into a huge size.
    Perehodi.po_sekz.resize(size_t(std::max(Kol_Sekz, 0)) * 2);
    for (int sk = 1; sk < Kol_Sekz; ++sk) {
        for (int storona = 0; storona < 2; ++storona) {
            TPerehod &p = Perehodi.po_sekz[size_t(sk) * 2 + size_t(storona)];
            const int g = Slovo_Sl_Sekz(sk, storona == 1 ? gruppa_nch : gruppa_ch);
            p.plus = uint16_t(Slovo_Sl_Sekz(sk, storona == 1 ? sled_plus_nch : sled_plus_ch));
            p.minus = uint16_t(Slovo_Sl_Sekz(sk, storona == 1 ? sled_minus_nch : sled_minus_ch));
            p.gruppa = uint8_t(Realnaya(g) ? g : 0);
            // The exception test comes first because an exception overrides the table even where
            // the group is 0. Virtual groups also get PEREHOD_POLNIJ, as their next section
            // depends on a station track lookup.
            p.vid = Isklyuchenie_Vozmojno(sk, storona) ? PEREHOD_POLNIJ
                    : g == 0                           ? PEREHOD_PRYAMO
                    : Realnaya(g)                      ? PEREHOD_STRELKA
                                                       : PEREHOD_POLNIJ;
        }
    }
    Perehodi.dlini.resize(size_t(std::max(Kol_Sekz, 0)));
    for (int sk = 1; sk < Kol_Sekz; ++sk) {
        TPerehodi::TDlina &d = Perehodi.dlini[size_t(sk)];
        const int dlina = Slovo_Sl_Sekz(sk, Data_Sl_Sekz::dlina);
        const int bok = Slovo_Sl_Sekz(sk, dlina_bok);
        int g = Slovo_Sl_Sekz(sk, gruppa_nch);
        if (!Realnaya(g))
            g = Slovo_Sl_Sekz(sk, gruppa_ch);
        // The entry stays zero where Dlina_Sekz_Polnaya can report an error: no main length, or a
        // diverging length without a real group to select it.
        if (dlina == 0 || (bok != 0 && !Realnaya(g)))
            continue;
        d.pryamo = uint32_t(dlina) * 10;
        // Without a diverging length both values are equal and the group is 0, so the switch
        // position makes no difference. Lengths 85 and 90 are stored as 850 and 900.
        d.bok = uint32_t(bok != 0 ? bok : dlina) * 10;
        d.gruppa = uint8_t(bok != 0 ? g : 0);
    }
    Perehodi.ogr.resize(size_t(std::max(Kol_Sekz, 0)));
    for (int sk = 1; sk < Kol_Sekz; ++sk) {
        TPerehodi::TOgr &o = Perehodi.ogr[size_t(sk)];
        o.gruz = Km_ch_v_dm_s(Slovo_Sl_Sekz(sk, skor_gruz));
        o.pass = Km_ch_v_dm_s(Slovo_Sl_Sekz(sk, skor_pass));
        o.bok = Km_ch_v_dm_s(Slovo_Sl_Sekz(sk, skor_bok));
        const int g_nch = Slovo_Sl_Sekz(sk, gruppa_nch);
        const int g_ch = Slovo_Sl_Sekz(sk, gruppa_ch);
        // The same three cases, in the same order, as in Ogr_Skorosti_Polnoe; the two must be
        // changed together. When both directions name a real group, the gruppa_nch one is kept.
        if (g_nch == 0 && g_ch == 0) {
            o.vid = OGR_PRYAMO;
        } else if (g_nch < 100 && g_ch < 100) {
            o.vid = OGR_STRELKA;
            o.gruppa = uint8_t(g_nch != 0 ? g_nch : g_ch);
        } else {
            o.vid = OGR_POLNOE;
        }
    }
    return Perehodi;
}

namespace {

bool Otkrit(int s, int napr, bool soobshat)
{
    // At this station in direction 0 there are two possible exits. One is open when its lamp is
    // green and its virtual group has chosen this very track; a green lamp alone may belong to a
    // movement from another track.
    if (napr == 0 && Put_po_Indeksu(Indeks_Putej(), s, 1) == ST_SAJ_KEMER) {
        const int put = Put_po_Indeksu(Indeks_Putej(), s, 0);
        return (Zelenij(LAMP_SK_VIHOD_YUG) && put == Virt_Gruppa(VG_SK_YUG)) ||
               (Zelenij(LAMP_SK_VIHOD_SEVER) && put == Virt_Gruppa(VG_SK_SEVER));
    }
    if (!Zelenij(Svetofor_Sekz(s, napr)))
        return false;
    // A green lamp is not enough: the next section must also lead back here in the opposite
    // direction. If 12 leads to 20 but the switch in 20 is set towards 13, the way is not joined
    // and the signal counts as closed.
    const int n = Sled_Sekz_po_Tablize(s, napr, soobshat);
    return n != 0 && Sled_Sekz_po_Tablize(n, 1 - napr, soobshat) == s;
}

} // namespace

// Picks the diverging length when the section has one and its group is not at 0, and returns it
// times ten. An invalid section gives 0 silently, bad data gives 0 with an error box.
int Dlina_Sekz_Polnaya(int sekz)
{
    if (!Sekz_v_Tablize(sekz))
        return 0;
    int dlina = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::dlina);
    const int bok = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::dlina_bok);
    if (bok != 0) {
        int g = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::gruppa_nch);
        if (!Realnaya(g))
            g = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::gruppa_ch);
        if (!Realnaya(g)) {
            Oshibka_Sekzii(sekz, "есть длина набок, но не указана стрелка");
            return 0;
        }
        if (Polojenie_Gruppi(g) != 0)
            dlina = bok;
    }
    // Tested after the choice, so a missing main length is reported only when that length would be
    // used.
    if (dlina == 0) {
        Oshibka_Sekzii(sekz, "длина равна нулю");
        return 0;
    }
    return dlina * 10;
}

bool Svetofor_Otkrit(int sekz, int napr) { return Otkrit(sekz, napr, true); }

bool Svetofor_Otkrit_Tiho(int sekz, int napr) { return Otkrit(sekz, napr, false); }

int Km_ch_v_dm_s(int km_ch)
{
    // Multiplying before dividing leaves a single rounding at the end: 72 gives 1800 / 9 = 200.
    return Okrugl_Drobi(25LL * km_ch, 9); // km_ch / 3.6 * 10
}

// Chooses between the straight limit of the train kind and the diverging limit, then converts the
// result. Kinds 1 and 3 use skor_gruz, others skor_pass.
int Ogr_Skorosti_Polnoe(int sekz, int vid)
{
    const int pryamo = Slovo_Sl_Sekz(sekz, (vid == 1 || vid == 3) ? Data_Sl_Sekz::skor_gruz : Data_Sl_Sekz::skor_pass);
    const int bok = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::skor_bok);
    const int g_nch = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::gruppa_nch);
    const int g_ch = Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::gruppa_ch);
    bool na_bok = false;
    if (g_nch == 0 && g_ch == 0) {
        na_bok = false;
    } else if (g_nch < 100 && g_ch < 100) {
        na_bok = Polojenie_Gruppi(g_nch != 0 ? g_nch : g_ch) != 0;
    } else {
        // Reached when at least one group number is 100 or more. A virtual group has no plus or
        // minus position to test, so it counts as diverging when the section it now leads to
        // differs from the plus link.
        na_bok = Realnaya(g_nch) ||
                 (Virtualnaya(g_nch) && Sled_Sekz(sekz, 1) != Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::sled_plus_nch)) ||
                 Realnaya(g_ch) ||
                 (Virtualnaya(g_ch) && Sled_Sekz(sekz, 0) != Slovo_Sl_Sekz(sekz, Data_Sl_Sekz::sled_plus_ch));
    }
    return Km_ch_v_dm_s(na_bok ? bok : pryamo);
}

int Put_Sekz(int sekz, int rejim) { return Put_po_Indeksu(Indeks_Putej(), sekz, rejim); }

void Stanz_i_Put_Sekz(int sekz, int &stanz, int &put)
{
    const TIndeks_Putej &ind = Indeks_Putej();
    stanz = Put_po_Indeksu(ind, sekz, 1);
    put = Put_po_Indeksu(ind, sekz, 0);
}

int Vspom2(int stanz, int put)
{
    // Out-of-range values would alias another key: station 1 with track 65536 would give the key
    // of station 1, track 0.
    if (stanz < 0 || stanz > 0xFFFF || put < 0 || put > 0xFFFF)
        return 0; // no word holds it
    const TIndeks_Putej &ind = Indeks_Putej();
    const auto i = ind.sekz.find(static_cast<uint32_t>(stanz) << 16 | static_cast<uint32_t>(put));
    return i == ind.sekz.end() ? 0 : i->second;
}

// The reference points into the index, so its elements do not survive a rebuild; take it anew for
// each walk.
const std::vector<TZakr_Sv> &Zakritie_Svetoforov() { return Indeks_Putej().zakr_sv; }

// The next lookup builds the index again by itself.
void Sbros_Indeksov_Maketa() { Indeks = TIndeks_Putej{}; }

// Unlike the index, these tables stay empty until Postroit_Perehodi is called.
void Sbros_Perehodov() { Perehodi_Sekzij = TPerehodi{}; }

void Bajti_Perehodov(std::vector<uint8_t> &out)
{
    const TPerehodi &Perehodi = Perehodi_Sekzij;
    out.push_back(Perehodi.postroen ? 1 : 0);
    for (const TPerehod &p : Perehodi.po_sekz)
        for (uint32_t v : {uint32_t(p.plus), uint32_t(p.plus) >> 8, uint32_t(p.minus), uint32_t(p.minus) >> 8,
                           uint32_t(p.gruppa), uint32_t(p.vid)})
            out.push_back(uint8_t(v));
    // Three bytes hold a length in full: the largest is 65535 * 10 = 655350, below 2 to the power
    // of 24.
    for (const TPerehodi::TDlina &d : Perehodi.dlini)
        for (uint32_t v : {d.pryamo, d.pryamo >> 8, d.pryamo >> 16, d.bok, d.bok >> 8, d.bok >> 16, uint32_t(d.gruppa)})
            out.push_back(uint8_t(v));
    for (const TPerehodi::TOgr &o : Perehodi.ogr)
        for (uint32_t v : {uint32_t(o.gruz), uint32_t(o.pass), uint32_t(o.bok)})
            for (int b = 0; b < 32; b += 8)
                out.push_back(uint8_t(v >> b));
    for (const TPerehodi::TOgr &o : Perehodi.ogr) {
        out.push_back(o.gruppa);
        out.push_back(o.vid);
    }
}

void Bajti_Indeksov_Maketa(std::vector<uint8_t> &out)
{
    // Writes the low byte first: 0x1234 in two bytes becomes 34 12.
    auto slovo = [&out](uint32_t w, int bajtov) {
        for (int b = 0; b < bajtov; ++b)
            out.push_back(static_cast<uint8_t>(w >> (8 * b)));
    };
    slovo(Indeks.postroen ? 1 : 0, 1);
    slovo(static_cast<uint32_t>(Indeks.est.size()), 4);
    for (size_t s = 0; s < Indeks.est.size(); ++s) {
        slovo(Indeks.est[s], 1);
        slovo(Indeks.stanz[s], 2);
        slovo(Indeks.put[s], 2);
    }
    // The order of an unordered_map is unspecified, so equal indexes could give different bytes.
    // Sorting by key makes the output depend on the content alone.
    std::vector<std::pair<uint32_t, uint16_t>> po_puti(Indeks.sekz.begin(), Indeks.sekz.end());
    std::sort(po_puti.begin(), po_puti.end());
    slovo(static_cast<uint32_t>(po_puti.size()), 4);
    for (const auto &[kl, s] : po_puti) {
        slovo(kl, 4);
        slovo(s, 2);
    }
    slovo(static_cast<uint32_t>(Indeks.zakr_sv.size()), 4);
    for (const TZakr_Sv &z : Indeks.zakr_sv) {
        slovo(static_cast<uint32_t>(z.lamp), 2);
        slovo(static_cast<uint32_t>(z.sekz), 2);
    }
}

// Stops at the first bad section, shows one error box and sets Oshibka_Zagruzki together with the
// false result. The size of the block is checked before the loop because the loop reads whole
// records.
bool Proverka_Sl_Sekz()
{
    const long konez = Data_Sl_Sekz::Zapis_Sekz(Kol_Sekz > 0 ? Kol_Sekz : 1);
    if (Nach_Data_Sl_Sekz == 0 || konez > static_cast<long>(Mas_Data.size())) {
        Box_Oshibki("Блок данных Data_Sl_Sekz в data.dat короче числа секций", "Ошибка!");
        Oshibka_Zagruzki = 1;
        return false;
    }
    const int kol_grupp = Buf_Str.Count();
    // A group number must also exist in this layout: with a Buf_Str count of 40, real groups 1 to
    // 39 pass and 40 fails.
    auto gruppa_verna = [&](int g) {
        return g == 0 || (Realnaya(g) && g < kol_grupp) ||
               (g >= 100 && g < 100 + static_cast<int>(Virt_Gruppi.size()));
    };
    for (int s = 1; s < Kol_Sekz; ++s) {
        bool pustaya = true;
        for (int w = 0; w < Data_Sl_Sekz::DLINA_ZAPISI; ++w)
            pustaya = pustaya && Slovo_Sl_Sekz(s, w) == 0;
        // An all-zero record is an unused section number; without this skip it would fail the
        // length test.
        if (pustaya)
            continue;
        std::string oshibka;
        using namespace Data_Sl_Sekz;
        for (auto [wg, wp, wm] : {std::tuple{gruppa_nch, sled_plus_nch, sled_minus_nch},
                                  std::tuple{gruppa_ch, sled_plus_ch, sled_minus_ch}}) {
            const int g = Slovo_Sl_Sekz(s, wg);
            const int plus = Slovo_Sl_Sekz(s, wp);
            // The minus link is checked only with a real group, since the table lookup does not
            // follow it for group 0 or a virtual group.
            const int minus = Slovo_Sl_Sekz(s, wm);
            if (!gruppa_verna(g))
                oshibka = "указана несуществующая группа стрелок " + std::to_string(g);
            else if (plus >= Kol_Sekz || (Realnaya(g) && minus >= Kol_Sekz))
                oshibka = "указана несуществующая следующая секция";
            else if (Virtualnaya(g) && Put_Sekz(plus, 1) == 0)
                oshibka = "у виртуальной группы стрелок не указан путь станции";
            // Leaving here keeps the message of the first direction from being replaced by one for
            // the second.
            if (!oshibka.empty())
                break;
        }
        if (oshibka.empty()) {
            // These are the two conditions that Dlina_Sekz_Polnaya reports, caught here at once
            // rather than when a section's length is first asked for.
            if (Slovo_Sl_Sekz(s, Data_Sl_Sekz::dlina) == 0)
                oshibka = "длина равна нулю";
            else if (Slovo_Sl_Sekz(s, Data_Sl_Sekz::dlina_bok) != 0 && !Realnaya(Slovo_Sl_Sekz(s, Data_Sl_Sekz::gruppa_nch)) &&
                     !Realnaya(Slovo_Sl_Sekz(s, Data_Sl_Sekz::gruppa_ch)))
                oshibka = "есть длина набок, но не указана стрелка";
        }
        for (int w : {Data_Sl_Sekz::skor_pass, Data_Sl_Sekz::skor_gruz, Data_Sl_Sekz::skor_bok}) {
            // The limit applies to the converted value: 91 gives about 252.8 and passes, 92 gives
            // about 255.6, which rounds to 256 and is refused.
            if (oshibka.empty() && Km_ch_v_dm_s(Slovo_Sl_Sekz(s, w)) > 255)
                oshibka = "ограничение скорости " + std::to_string(Slovo_Sl_Sekz(s, w)) +
                          " км/ч больше допустимого (91 км/ч)";
        }
        if (!oshibka.empty()) {
            Oshibka_Sekzii(s, oshibka);
            Oshibka_Zagruzki = 1;
            return false;
        }
    }
    return true;
}
