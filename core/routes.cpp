/*
 * Turns pairs of button presses into route operations and answers lookups in the route tables of
 * Mas_Data. Najatie_Knopki gathers two presses in Knopka1 and Knopka2 and picks a handler by mode;
 * the handler checks room, throat and direction, then asks switches to move and appends a record
 * to Buf_Komand. Helpers take the station and buttons from those globals, so they must be set
 * before a check or an append. Lookups go through an index rebuilt when the loaded layout changes.
 * Walks of set routes are kept in Yacheiki_Marshrutov, guarded by the key in Pamyat_M.
 */
#include "core/routes.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/lamps.h"
#include "core/direction.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/topology.h"
#include "core/ui_port.h"

namespace {

// Runs after every second press, refused requests included, so the operator starts over with a
// first button and with the three modes off.
void Ochistit()
{
    Knopka1 = 0;
    Knopka2 = 0;
    Rejim_Otmena = 0;
    Rejim_Manevr = 0;
    Rejim_Bez_Sign = 0;
}

void Migat(const TMarshrut &m)
{
    Migan_Lamp(m.migan1(), 1);
    Migan_Lamp(m.migan2(), 1);
}

// The route of a pair in the train table, or else in the shunting table.
TMarshrut Poisk_Lyuboj(int stanz, int nach, int kon)
{
    TMarshrut m = Poisk_Marshruta(stanz, nach, kon, TABL_POEZD);
    if (!m)
        m = Poisk_Marshruta(stanz, nach, kon, TABL_MANEVR);
    return m;
}

// A pending operation of the selected station whose end, mirrored, is the
// requested end: a reception onto the same track from the other side.
bool Vstrechnij_Priem()
{
    // Zerkalo_Knopki pairs the two ends of a track: a pending end of 21 mirrors to 31 and so
    // blocks a request ending at 31. An end outside 21-29 and 31-39 mirrors to 0, which matches no
    // nonzero button.
    for (int i = 0; i < Kol_Komand; ++i) {
        const TRec_Buf_Komand &k = Komanda(i);
        if (k.stanz == Vibr_Stanz && Zerkalo_Knopki(k.knopka_kon) == Knopka2)
            return true;
    }
    return false;
}

// A request with its route found, set in one go.
void Ustanovit(const TMarshrut &m, int vid)
{
    // The route must belong to the current Vibr_Stanz, Knopka1 and Knopka2, because Dobav_Komandu
    // records those and not m. Its result is dropped here, so callers check Est_Mesto first;
    // otherwise switches could be set moving with no operation behind them.
    Migat(m);
    Perevod_Strelok(m);
    Dobav_Komandu(vid);
}

bool Est_Mesto(int kol) { return Kol_Komand + kol <= MAKS_KOMAND; }

// Queues kind 1. Unlike the other two setting modes it accepts a route from either table, and it
// tests neither for an opposing reception nor for room among the set routes.
void Bez_Signala()
{
    if (!Gorl_Svobodna() || !Est_Mesto(1))
        return;
    const TMarshrut m = Poisk_Lyuboj(Vibr_Stanz, Knopka1, Knopka2);
    if (m)
        Ustanovit(m, 1);
}

// Queues kind 3. Room in the list of set routes is required already at the request, although
// nothing is added to that list here.
void Manevrovij()
{
    if (!Gorl_Svobodna() || !Est_Mesto(1) || Kol_Marshrutov >= MAKS_MARSHRUTOV)
        return;
    const TMarshrut m = Poisk_Marshruta(Vibr_Stanz, Knopka1, Knopka2, TABL_MANEVR);
    if (!m || Vstrechnij_Priem())
        return;
    Ustanovit(m, 3);
}

// Pending operations are searched before set routes. The buttons must come in the order in which
// the route was set: 21 then 11 does not cancel 11 then 21. A through route is stored as two
// halves, so each half is cancelled by its own pair.
void Otmena()
{
    for (int i = 0; i < Kol_Komand; ++i) {
        TRec_Buf_Komand &k = Komanda(i);
        if (k.stanz != Vibr_Stanz || k.knopka_nach != Knopka1 || k.knopka_kon != Knopka2)
            continue;
        const int vid = k.vid;
        // Kinds 4 and up are already cancellations, so a repeated request leaves their timer
        // running undisturbed.
        if (vid >= 4)
            return;
        // The former kind has to be kept apart, since 5 replaces both 1 and 3 and could not be
        // turned back into the right one.
        Vid_do_Otmeni(k) = static_cast<uint8_t>(vid);
        k.vid = vid == 2 ? 4 : 5;
        k.tajmer = 2;
        k.faza = static_cast<uint8_t>(Desyatie);
        int p = 0;
        int d = 0;
        // Takes back a turn of the line section that Smena_Napr requested for this exit. The test
        // against d leaves a request for the other direction alone; 2 means that no turn is
        // requested, which is what Smena_Napr needs before it accepts a new one.
        if (vid == 2 && Peregon_Vihoda(Vibr_Stanz, Knopka2, p, d) == Vihod::Est) {
            TRec_Buf_Pereg *pr = Buf_Pereg.Items(p);
            if (pr->napr_zad == d) {
                pr->napr_zad = 2;
                pr->tajmer = 0;
                pr->faza = 0;
            }
        }
        return;
    }
    for (int i = 0; i < Kol_Marshrutov; ++i) {
        const TRec_Buf_Marshrutov &m = Marshrut(i);
        if (m.stanz == Vibr_Stanz && m.knopka_nach == Knopka1 && m.knopka_kon == Knopka2) {
            // A set route has no pending record to convert, so its cancellation is a new operation
            // of kind 6. With the list full, Dobav_Komandu adds nothing and the route stays set.
            Dobav_Komandu(6);
            return;
        }
    }
}

// The through route over track I as its two train routes, each checked
// before either is queued.
void Skvoznoj(int nach1, int kon1, int nach2, int kon2)
{
    // Both halves need a place, so the room is tested for two: with MAKS_KOMAND - 1 operations
    // pending the request is refused whole.
    if (!Est_Mesto(2) || Kol_Marshrutov + 2 > MAKS_MARSHRUTOV)
        return;
    const int polovini[2][2] = {{nach1, kon1}, {nach2, kon2}};
    TMarshrut m[2];
    for (int h = 0; h < 2; ++h) {
        // Gorl_Svobodna reads the buttons from the globals, so they are pointed at the half being
        // tested. For 11 to 41 the halves are 11-21 and 31-41. No switch is moved and no operation
        // queued until both have passed.
        Knopka1 = polovini[h][0];
        Knopka2 = polovini[h][1];
        if (!Gorl_Svobodna())
            return;
        m[h] = Poisk_Marshruta(Vibr_Stanz, Knopka1, Knopka2, TABL_POEZD);
        if (!m[h] || !Smena_Napr(Vibr_Stanz, Knopka2))
            return;
    }
    for (int h = 0; h < 2; ++h) {
        // The globals hold the second half after the checks and must be set again, or both
        // operations would be recorded with its buttons.
        Knopka1 = polovini[h][0];
        Knopka2 = polovini[h][1];
        Ustanovit(m[h], 2);
    }
}

// Queues kind 2. Smena_Napr is tested last because it is the one check with an effect: it may
// request a turn of the line section, which a request without a route must not do.
void Poezdnoj()
{
    if (Vstrechnij_Priem() || !Gorl_Svobodna() || !Est_Mesto(1) || Kol_Marshrutov >= MAKS_MARSHRUTOV)
        return;
    const TMarshrut m = Poisk_Marshruta(Vibr_Stanz, Knopka1, Knopka2, TABL_POEZD);
    if (!m || !Smena_Napr(Vibr_Stanz, Knopka2))
        return;
    Ustanovit(m, 2);
}

} // namespace

// These read the layout words at offsets from ind, so they make sense only for a route that
// Poisk_Marshruta has found.
int TMarshrut::knopka_nach() const { return Slovo_Data(ind + Data_Marsh::knopka_nach); }
int TMarshrut::knopka_kon() const { return Slovo_Data(ind + Data_Marsh::knopka_kon); }
int TMarshrut::migan1() const { return Slovo_Data(ind + Data_Marsh::migan1); }
int TMarshrut::migan2() const { return Slovo_Data(ind + Data_Marsh::migan2); }
int TMarshrut::sekz_pered() const { return Slovo_Data(ind + Data_Marsh::sekz_pered); }
int TMarshrut::sekz_posl() const { return Slovo_Data(ind + Data_Marsh::sekz_posl); }
int TMarshrut::gruppa(int i) const
{
    // An index out of range gives 0, the same as an unused place, which Perevod_Strelok skips.
    return i >= 0 && i < kol_strelok ? Slovo_Data(ind + Data_Marsh::gruppi + i) : 0;
}

void Dobav_Marshrut(int stanz, int nach, int kon, int vid)
{
    // The list is a byte buffer holding whole records, so sizes are multiplied by the record size.
    // Growing may move the storage: a reference to an earlier record must not be used after this
    // call. The limit MAKS_MARSHRUTOV is not tested here but when a route is requested.
    Buf_Marshrutov.resize(static_cast<size_t>(Kol_Marshrutov + 1) * sizeof(TRec_Buf_Marshrutov));
    TRec_Buf_Marshrutov &m = Marshrut(Kol_Marshrutov);
    m.stanz = static_cast<uint8_t>(stanz);
    m.knopka_nach = static_cast<uint8_t>(nach);
    m.knopka_kon = static_cast<uint8_t>(kon);
    m.vid = static_cast<uint8_t>(vid);
    ++Kol_Marshrutov;
}

void Udal_Komandu(int i)
{
    // The index must be below Kol_Komand; it is not checked. Later records move down one place, so
    // a loop going upwards must look at index i again after a removal.
    auto nach = Buf_Komand.begin() + static_cast<long>(i) * sizeof(TRec_Buf_Komand);
    Buf_Komand.erase(nach, nach + sizeof(TRec_Buf_Komand));
    --Kol_Komand;
}

void Udal_Marshrut(int i)
{
    // The same shift as in Udal_Komandu applies: indices above i that were taken before the call
    // are one too high afterwards.
    auto nach = Buf_Marshrutov.begin() + static_cast<long>(i) * sizeof(TRec_Buf_Marshrutov);
    Buf_Marshrutov.erase(nach, nach + sizeof(TRec_Buf_Marshrutov));
    --Kol_Marshrutov;
}

void Najatie_Knopki(int code)
{
    if (Vibr_Stanz == 0 || !Timer1_Vkl)
        return;
    // 0 in Knopka1 means that no first button is held, so 0 cannot serve as a button code.
    if (Knopka1 == 0) {
        Knopka1 = code;
        return;
    }
    Knopka2 = code;
    // The order decides when several modes are on: without signal, then shunting, then cancelling.
    // The through pairs 11-41 and 41-11 are split into halves only when no mode is on.
    if (Rejim_Bez_Sign == 1)
        Bez_Signala();
    else if (Rejim_Manevr == 1)
        Manevrovij();
    else if (Rejim_Otmena == 1)
        Otmena();
    else if (Knopka1 == 11 && Knopka2 == 41)
        Skvoznoj(11, 21, 31, 41);
    else if (Knopka1 == 41 && Knopka2 == 11)
        Skvoznoj(41, 31, 21, 11);
    else
        Poezdnoj();
    Ochistit();
}

bool Gorl_Svobodna()
{
    // The throat is the tens digit of the smaller code, whichever way the route runs: 11-21 and
    // 21-11 give 1, 31-41 gives 3. One pending operation therefore blocks its own throat of the
    // station and leaves the other free.
    const int gorl = std::min(Knopka1, Knopka2) / 10;
    for (int i = 0; i < Kol_Komand; ++i) {
        const TRec_Buf_Komand &k = Komanda(i);
        if (k.stanz == Vibr_Stanz && std::min(k.knopka_nach, k.knopka_kon) / 10 == gorl)
            return false;
    }
    return true;
}

namespace {

// The route tables by station and button pair, built in one walk of both
// tables the first time a lookup needs them after a load (the layout is
// fixed once loaded): for each table and station its block's start and
// switch count, and the first route of each button pair in file order,
// which is the one a scan of the block stops at.
struct TIndeks_Marshrutov {
    struct TStanz {
        long blok = -1; // -1: the table ends before the station's block
        int kol_str = 0;
        std::unordered_map<uint32_t, int> po_knopkam; // nach << 16 | kon: route
    };
    bool postroen = false;
    // From here to kol_stanz is what the index was built from. The address alone would not do,
    // since another layout can be loaded into the same storage.
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    uint16_t nach_p = 0;
    uint16_t nach_m = 0;
    int kol_stanz = 0;
    std::vector<TStanz> tabl[2]; // TABL_POEZD, TABL_MANEVR; station s at s - 1
};

TIndeks_Marshrutov Indeks_M;

void Postroit_Indeks_Marshrutov()
{
    using namespace Data_Marsh;
    Indeks_M = TIndeks_Marshrutov{};
    Indeks_M.postroen = true;
    Indeks_M.data = Mas_Data.data();
    Indeks_M.razmer = Mas_Data.size();
    Indeks_M.nach_p = Nach_Data_Marsh_P;
    Indeks_M.nach_m = Nach_Data_Marsh_M;
    Indeks_M.kol_stanz = Slovo_Data(ZAG_KOL_STANZ);
    const long razmer = static_cast<long>(Mas_Data.size());
    for (int t = 0; t < 2; ++t) {
        std::vector<TIndeks_Marshrutov::TStanz> &stanzii = Indeks_M.tabl[t];
        stanzii.resize(static_cast<size_t>(std::max(Indeks_M.kol_stanz, 0)));
        for (int s = 1; s <= Indeks_M.kol_stanz; ++s) {
            TIndeks_Marshrutov::TStanz &st = stanzii[static_cast<size_t>(s - 1)];
            st.blok = Blok_Stanz(t == TABL_POEZD ? Blok_Data::Marsh_P : Blok_Data::Marsh_M, s);
            // The entry keeps blok at -1, which Poisk_Marshruta answers with an empty route.
            if (st.blok < 0)
                continue;
            st.kol_str = Slovo_Data(st.blok + kol_strelok);
            const int kol = Slovo_Data(st.blok + kol_marsh);
            long r = st.blok + ZAGOLOVOK;
            // The length of a route record depends on the station's switch count, so the step
            // differs between stations. The bound on r stops a count that runs past the loaded
            // data.
            for (int n = 0; n < kol && r < razmer; ++n, r += Dlina_Marshruta(st.kol_str)) {
                // The start button fills the high half: 11 to 21 gives 11 * 65536 + 21 = 720917,
                // while 21 to 11 gives 1376267, so the two directions stay separate.
                const uint32_t kl = static_cast<uint32_t>(Slovo_Data(r + knopka_nach)) << 16 |
                                    static_cast<uint32_t>(Slovo_Data(r + knopka_kon));
                // emplace leaves an existing key alone, which is what makes the first route in
                // file order win; assigning through the key would let the last one win.
                st.po_knopkam.emplace(kl, static_cast<int>(r));
            }
        }
    }
}

const TIndeks_Marshrutov &Indeks_Marshrutov()
{
    if (!Indeks_M.postroen || Indeks_M.data != Mas_Data.data() || Indeks_M.razmer != Mas_Data.size() ||
        Indeks_M.nach_p != Nach_Data_Marsh_P || Indeks_M.nach_m != Nach_Data_Marsh_M ||
        Indeks_M.kol_stanz != Slovo_Data(ZAG_KOL_STANZ))
        Postroit_Indeks_Marshrutov();
    return Indeks_M;
}

} // namespace

TMarshrut Poisk_Marshruta(int stanz, int nach, int kon, int tabl)
{
    TMarshrut m;
    const TIndeks_Marshrutov &ind = Indeks_Marshrutov();
    if (stanz < 1 || stanz > ind.kol_stanz)
        return m;
    const TIndeks_Marshrutov::TStanz &st = ind.tabl[tabl == TABL_POEZD ? 0 : 1][static_cast<size_t>(stanz - 1)];
    if (st.blok < 0)
        return m;
    // Set as soon as the station has a block, even if the pair is then not found; Ind_Marshruta
    // changes only on a hit.
    Kol_Strelok_Marshruta = st.kol_str;
    // Each button has 16 bits of the key. Without this test a larger value would spill into the
    // other half: 10 with 65557 would form the key of 11 with 21.
    if (nach < 0 || nach > 0xFFFF || kon < 0 || kon > 0xFFFF)
        return m;
    const auto it = st.po_knopkam.find(static_cast<uint32_t>(nach) << 16 | static_cast<uint32_t>(kon));
    if (it == st.po_knopkam.end())
        return m;
    m.ind = it->second;
    m.kol_strelok = st.kol_str;
    Ind_Marshruta = m.ind;
    return m;
}

// The next lookup builds the index anew. This is needed when words of the layout change in place,
// which the comparison in Indeks_Marshrutov does not see.
void Sbros_Indeksa_Marshrutov() { Indeks_M = TIndeks_Marshrutov{}; }

void Bajti_Indeksa_Marshrutov(std::vector<uint8_t> &out)
{
    const auto slovo = [&out](uint32_t v, int n) {
        for (int k = n - 1; k >= 0; --k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    slovo(Indeks_M.postroen ? 1 : 0, 1);
    slovo(static_cast<uint32_t>(Indeks_M.kol_stanz), 4);
    for (const auto &tabl : Indeks_M.tabl) {
        for (const TIndeks_Marshrutov::TStanz &st : tabl) {
            slovo(static_cast<uint32_t>(st.blok), 4);
            slovo(static_cast<uint32_t>(st.kol_str), 4);
            // The order of an unordered map is not fixed, so the pairs are sorted to make equal
            // indexes give equal bytes.
            std::vector<std::pair<uint32_t, int>> pari(st.po_knopkam.begin(), st.po_knopkam.end());
            std::sort(pari.begin(), pari.end());
            slovo(static_cast<uint32_t>(pari.size()), 4);
            for (const auto &[kl, r] : pari) {
                slovo(kl, 4);
                slovo(static_cast<uint32_t>(r), 4);
            }
        }
    }
}

void Perevod_Strelok(const TMarshrut &m)
{
    for (int i = 0; i < m.kol_strelok; ++i) {
        // A word holds the position in the hundreds and the switch group below them: 205 asks for
        // group 5 in position 2. Group 0 is an empty place.
        const int w = m.gruppa(i);
        const int g = w % 100;
        const int p = w / 100;
        if (g == 0 || g >= Buf_Str.Count())
            continue;
        TRec_Buf_Str *str = Buf_Str.Items(g);
        // A group already in position gets no timer. For the others just the wanted position is
        // noted; polojenie itself is not changed here.
        if (str->polojenie != p) {
            str->polojenie_zad = static_cast<uint8_t>(p);
            str->tajmer = 4;
            str->faza = static_cast<uint8_t>(Desyatie);
        }
    }
}

bool Dobav_Komandu(int vid)
{
    if (Kol_Komand >= MAKS_KOMAND)
        return false;
    Buf_Komand.resize(static_cast<size_t>(Kol_Komand + 1) * sizeof(TRec_Buf_Komand));
    TRec_Buf_Komand &k = Komanda(Kol_Komand);
    // The values are matched to the fields by position, so reordering the record's fields would
    // silently change their meaning. The timer starts at 2 and the phase is the current tenth.
    k = TRec_Buf_Komand{static_cast<uint8_t>(Vibr_Stanz), static_cast<uint8_t>(Knopka1),
                        static_cast<uint8_t>(Knopka2), static_cast<uint8_t>(vid), 2,
                        static_cast<uint8_t>(Desyatie), 0, 0};
    ++Kol_Komand;
    return true;
}

// True means that the route may be set: the exit needs no turn, the section already has direction
// d, or a turn has just been requested. False leaves the section as it was.
bool Smena_Napr(int s, int e)
{
    int p = 0;
    int d = 0;
    switch (Peregon_Vihoda(s, e, p, d)) {
    case Vihod::Net:
        return true;
    case Vihod::Bez_Peregona:
        return false;
    case Vihod::Est:
        break;
    }
    if (Vstrechnoe_Dvijenie(p, d))
        return false;
    TRec_Buf_Pereg *pr = Buf_Pereg.Items(p);
    if (pr->napr == d)
        return true;
    // A turn is still pending. Even a request for the same direction is refused until napr_zad is
    // back at 2.
    if (pr->napr_zad != 2)
        return false;
    pr->napr_zad = static_cast<uint8_t>(d);
    pr->tajmer = 3;
    pr->faza = static_cast<uint8_t>(Desyatie);
    return true;
}

// 24 gives 34 and 34 gives 24, so mirroring twice returns the code. Any other code, 11 or 30 for
// example, gives 0.
int Zerkalo_Knopki(int code)
{
    if (code >= 21 && code <= 29)
        return code + 10;
    if (code >= 31 && code <= 39)
        return code - 10;
    return 0;
}

namespace {

// The walk of Sekzii_Marshruta; shag(s, napr) is told of each step before
// it is taken from section s. tupik: a step led nowhere.
template <class F>
bool Hod_Marshruta(const TMarshrut &m, int (&sekz)[MAKS_SEKZ_MARSHRUTA], int &n, bool &tupik, F shag)
{
    // The section before the route is where the walk starts and is not stored. If the sections run
    // 5, 6, 7 with 5 before the route and 7 last, sekz gets 6 and 7, n is 2, and shag is told of 5
    // and 6. False with tupik unset means that the array filled up before the last section was
    // met.
    const int napr = Napr_Marshruta(m.knopka_nach());
    const int posl = m.sekz_posl();
    int s = m.sekz_pered();
    n = 0;
    tupik = false;
    while (n < MAKS_SEKZ_MARSHRUTA) {
        shag(s, napr);
        s = Sled_Sekz(s, napr);
        if (s == 0) {
            tupik = true;
            return false;
        }
        sekz[n++] = s;
        if (s == posl)
            return true;
    }
    return false;
}

// What every kept walk read beside its switch groups: the layout (as the tables of the route,
// section and track lookups are keyed), the line's code, the virtual groups
// and the constructor's display. A change of any of these drops them all.
struct TPamyat_Marshrutov {
    bool est = false;
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    uint16_t nach_sl = 0;
    uint16_t nach_put = 0;
    uint16_t nach_p = 0;
    uint16_t nach_m = 0;
    int kol_stanz = 0;
    int kol_sekz = 0;
    int kod_linii = 0;
    bool konstruktor = false;
    // A full copy, because the groups change in place and neither an address nor a size would show
    // it.
    std::vector<uint8_t> virt;
    TUstanovlennij tekuschij; // the answer of a walk not kept
};

TPamyat_Marshrutov Pamyat_M;

// Two byte arrays hold the same bytes. Asked at every pass of the virtual
// groups, whose array holds 16: those are compared as two words in place.
bool Te_Zhe_Bajti(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 2 * sizeof(uint64_t)) {
        uint64_t x[2];
        uint64_t y[2];
        // memcpy reads the bytes as words without breaking the alignment and aliasing rules that a
        // pointer cast would.
        std::memcpy(x, a.data(), sizeof x);
        std::memcpy(y, b.data(), sizeof y);
        return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
    }
    // An empty vector may give a null pointer, which memcmp must not receive even for length 0.
    return a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The kept routes were walked over what is loaded and shown now.
bool Pamyat_Verna(bool konstruktor)
{
    const TPamyat_Marshrutov &p = Pamyat_M;
    return p.est && p.data == Mas_Data.data() && p.razmer == Mas_Data.size() && p.nach_sl == Nach_Data_Sl_Sekz &&
           p.nach_put == Nach_Data_Put && p.nach_p == Nach_Data_Marsh_P && p.nach_m == Nach_Data_Marsh_M &&
           p.kol_sekz == Kol_Sekz && p.kod_linii == Kod_Linii && p.konstruktor == konstruktor &&
           p.kol_stanz == Slovo_Data(ZAG_KOL_STANZ) && Te_Zhe_Bajti(p.virt, Virt_Gruppi);
}

[[gnu::noinline]] void Novaya_Pamyat(bool konstruktor)
{
    TPamyat_Marshrutov &p = Pamyat_M;
    p = TPamyat_Marshrutov{};
    // A cell carries no layout key of its own, so the cells must be emptied together with the
    // change of key; otherwise a route walked over the old layout would still be answered.
    for (TPamyat_Marshruta &y : Yacheiki_Marshrutov)
        y = TPamyat_Marshruta{};
    p.est = true;
    p.data = Mas_Data.data();
    p.razmer = Mas_Data.size();
    p.nach_sl = Nach_Data_Sl_Sekz;
    p.nach_put = Nach_Data_Put;
    p.nach_p = Nach_Data_Marsh_P;
    p.nach_m = Nach_Data_Marsh_M;
    p.kol_stanz = Slovo_Data(ZAG_KOL_STANZ);
    p.kol_sekz = Kol_Sekz;
    p.kod_linii = Kod_Linii;
    p.konstruktor = konstruktor;
    p.virt = Virt_Gruppi;
}

void Proverit_Pamyat_Marshrutov()
{
    // Asked once and passed on, so that the test and the stored key use the same value.
    const bool konstruktor = ui_port().constructor_shown();
    if (!Pamyat_Verna(konstruktor))
        Novaya_Pamyat(konstruktor);
}

} // namespace

bool Sekzii_Marshruta(const TMarshrut &m, int (&sekz)[MAKS_SEKZ_MARSHRUTA], int &n)
{
    bool tupik = false;
    return Hod_Marshruta(m, sekz, n, tupik, [](int, int) {});
}

int Svetofor_Marshruta(const TMarshrut &m)
{
    return Svetofor_Sekz(m.sekz_pered(), Napr_Marshruta(m.knopka_nach()));
}

namespace {

// A set route not kept (or kept for other switch positions) looked up and
// walked; kept unless the walk met a dead end, which gives false in kept.
[[gnu::noinline]] const TUstanovlennij &Projti(const TRec_Buf_Marshrutov &mr, uint32_t kl,
                                                 TPamyat_Marshruta &yacheika, bool &kept)
{
    TUstanovlennij &u = Pamyat_M.tekuschij;
    // Blanked so that sections past u.n do not linger from an earlier, longer walk;
    // Bajti_Pamyati_Marshrutov writes the whole array.
    u = TUstanovlennij{};
    u.m = Poisk_Marshruta(mr.stanz, mr.knopka_nach, mr.knopka_kon, mr.vid == 2 ? TABL_POEZD : TABL_MANEVR);
    if (!u.m)
        return u;
    TPamyat_Marshruta nov;
    bool tupik = false;
    Hod_Marshruta(u.m, u.sekz, u.n, tupik, [&nov](int s, int napr) {
        // The group that governs leaving s in this direction is noted with its position, so the
        // cell records which switch positions its walk rested on. A step adds at most one entry,
        // so the arrays need room for MAKS_SEKZ_MARSHRUTA of them.
        const int g = Slovo_Sl_Sekz(s, napr == 1 ? Data_Sl_Sekz::gruppa_nch : Data_Sl_Sekz::gruppa_ch);
        // Groups 100 to 199 are not noted in the cell. Changes of Virt_Gruppi are caught by
        // Pamyat_Verna, which drops all cells at once.
        if (g == 0 || (g >= 100 && g <= 199))
            return;
        nov.gruppa[nov.kol_grupp] = g;
        nov.polojenie[nov.kol_grupp] = static_cast<uint8_t>(Polojenie_Gruppi_Strelok(g));
        ++nov.kol_grupp;
    });
    u.sekz_pered = u.m.sekz_pered();
    u.lamp = Svetofor_Marshruta(u.m);
    // The answer stays in tekuschij, where the next walk overwrites it. Clearing kept clears
    // provereno_ in the caller, so its next Iskat compares the whole key again. A walk that merely
    // ran out of places is not a dead end and is kept.
    if (tupik) {
        kept = false;
        return u;
    }
    nov.est = true;
    nov.kl = kl;
    nov.u = u;
    yacheika = nov;
    return yacheika.u;
}

} // namespace

const TUstanovlennij &TProhod_Marshrutov::Iskat(const TRec_Buf_Marshrutov &mr, uint32_t kl)
{
    TPamyat_Marshruta &p = Yacheiki_Marshrutov[Yacheika_Marshruta(kl)];
    // The key is compared once and then taken as valid until a dead end clears the flag. With the
    // flag set, the cell is not tested here: the route is walked again and the cell refilled. The
    // returned reference holds until its cell or tekuschij is next overwritten.
    if (!provereno_) {
        Proverit_Pamyat_Marshrutov();
        provereno_ = true;
        if (Yacheika_Goditsya(p, kl))
            return Otvet(p);
    }
    return Projti(mr, kl, p, provereno_);
}

TPamyat_Marshruta Yacheiki_Marshrutov[KOL_YACHEEK_MARSHRUTOV];

void Sbros_Pamyati_Marshrutov()
{
    // This clears est, so the next comparison of the key fails and stores a new one.
    Pamyat_M = TPamyat_Marshrutov{};
    for (TPamyat_Marshruta &y : Yacheiki_Marshrutov)
        y = TPamyat_Marshruta{};
}

void Bajti_Pamyati_Marshrutov(std::vector<uint8_t> &out)
{
    const auto slovo = [&out](uint32_t v) {
        for (int k = 3; k >= 0; --k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    // The address and size of the layout are left out; an address may differ between runs with
    // equal contents.
    const TPamyat_Marshrutov &p = Pamyat_M;
    slovo(p.est ? 1 : 0);
    for (uint32_t v : {uint32_t{p.nach_sl}, uint32_t{p.nach_put}, uint32_t{p.nach_p}, uint32_t{p.nach_m},
                       static_cast<uint32_t>(p.kol_stanz), static_cast<uint32_t>(p.kol_sekz),
                       static_cast<uint32_t>(p.kod_linii), uint32_t{p.konstruktor}})
        slovo(v);
    slovo(static_cast<uint32_t>(p.virt.size()));
    out.insert(out.end(), p.virt.begin(), p.virt.end());
    const auto marshrut = [&slovo](const TUstanovlennij &u) {
        for (int v : {u.m.ind, u.m.kol_strelok, u.sekz_pered, u.lamp, u.n})
            slovo(static_cast<uint32_t>(v));
        for (int s : u.sekz)
            slovo(static_cast<uint32_t>(s));
    };
    // Empty cells are written too, so a cell's place in the table shows in the bytes. Of the
    // groups just the used ones follow, after their count.
    for (const TPamyat_Marshruta &y : Yacheiki_Marshrutov) {
        slovo(y.est ? 1 : 0);
        slovo(y.kl);
        marshrut(y.u);
        slovo(static_cast<uint32_t>(y.kol_grupp));
        for (int i = 0; i < y.kol_grupp; ++i) {
            slovo(static_cast<uint32_t>(y.gruppa[i]));
            slovo(y.polojenie[i]);
        }
    }
    marshrut(p.tekuschij);
}
