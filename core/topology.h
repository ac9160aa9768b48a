// Track topology: lookups over the section records of Data_Sl_Sekz and the
// station tracks of Data_Put, read in place in Mas_Data. Nothing here keeps
// state of its own; every answer follows from the layout tables and from
// the present positions of the switch groups (Buf_Str) and of the virtual
// groups (Virt_Gruppi).
#pragma once

#include "platform/svoi.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/layout_blocks.h"

// Word w of the Data_Sl_Sekz record of section s; 0 outside the tables.
// Read on every look-ahead step, so kept inline.
inline int Slovo_Sl_Sekz(int s, int w)
{
    if (s < 1 || s >= Kol_Sekz || w < 0 || w >= Data_Sl_Sekz::DLINA_ZAPISI)
        return 0;
    // Data_Sl_Sekz::Zapis_Sekz(s) + w.
    const size_t i = size_t{Nach_Data_Sl_Sekz} + size_t{Data_Sl_Sekz::DLINA_ZAPISI} * size_t(s - 1) + size_t(w);
    return i < Mas_Data.size() ? Mas_Data[i] : 0;
}

// The next section of each section and direction as far as the layout
// alone decides it, and the lengths of the sections without a fault to
// report: read on every step of every walk, so the lookups below are inline
// and go to the full rules of topology.cpp only for what the table leaves
// open. Built in one walk of Data_Sl_Sekz the first time it is needed after
// a load; a step that depends on a virtual group, on a group number outside
// 1..99 or on one of the built-in exceptions is taken by the full rule.
struct TPerehod {
    uint16_t plus = 0;
    uint16_t minus = 0;
    uint8_t gruppa = 0;
    uint8_t vid = 0; // PEREHOD_*
};
enum : uint8_t { PEREHOD_PRYAMO, PEREHOD_STRELKA, PEREHOD_POLNIJ };

struct TPerehodi {
    bool postroen = false;
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    long nach = 0;
    int kol_sekz = 0;
    int kod_linii = 0;
    std::vector<TPerehod> po_sekz; // section s, direction d (1 odd, else even) at 2s + (d == 1)
    // Section s's length in dm by the position of its group (0 = the full
    // rule: no group 1..99 for a side length, or a zero length to report).
    struct TDlina {
        uint32_t pryamo = 0;
        uint32_t bok = 0;
        uint8_t gruppa = 0;
    };
    std::vector<TDlina> dlini;
    // Section s's speed limits in dm/s: straight for freight and shunting,
    // straight for the others, and over a reversed switch; by the group
    // when the section has one of 1..99 on one end and none on the other
    // (OGR_STRELKA), else by the full rule when it has a group (OGR_POLNOE).
    struct TOgr {
        int32_t gruz = 0;
        int32_t pass = 0;
        int32_t bok = 0;
        uint8_t gruppa = 0;
        uint8_t vid = 0; // OGR_*
    };
    std::vector<TOgr> ogr;
};
enum : uint8_t { OGR_PRYAMO, OGR_STRELKA, OGR_POLNOE };
extern ZOVAV_SVOJ TPerehodi Perehodi_Sekzij;
// Builds the table for the layout loaded now.
const TPerehodi &Postroit_Perehodi();

inline const TPerehodi &Tabliza_Perehodov()
{
    const TPerehodi &t = Perehodi_Sekzij;
    if (!t.postroen || t.data != Mas_Data.data() || t.razmer != Mas_Data.size() || t.nach != Nach_Data_Sl_Sekz ||
        t.kol_sekz != Kol_Sekz || t.kod_linii != Kod_Linii)
        return Postroit_Perehodi();
    return t;
}

// What the lookups of this file read of the layout: a table or an answer
// kept from them holds while the key is the same.
struct TKluch_Maketa {
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    uint16_t nach_sl = 0;
    uint16_t nach_put = 0;
    uint16_t nach_zakr = 0;
    int kol_sekz = 0;
    int kod_linii = 0;

    static TKluch_Maketa Tekuschij()
    {
        return TKluch_Maketa{Mas_Data.data(), Mas_Data.size(), Nach_Data_Sl_Sekz, Nach_Data_Put,
                             Nach_Data_Zakr_Sv, Kol_Sekz, Kod_Linii};
    }
    bool operator==(const TKluch_Maketa &) const = default;
};

// Each number as four bytes, low first: the bytes of a kept table for
// comparing states.
inline void Dob_Chisla(std::vector<uint8_t> &out, std::initializer_list<int> chisla)
{
    for (int v : chisla)
        for (int b8 = 0; b8 < 32; b8 += 8)
            out.push_back(uint8_t(unsigned(v) >> b8));
}

// What a computation read of the state that changes while the model runs:
// the positions of the switch groups, the lamps it asked to be green, the
// states of sections, the virtual groups and whether the diagram
// constructor is shown, each with the answer it got. While a journal is
// open (see TOtkritij_Zhurnal) the lookups of this file and the section
// states read by the walks ahead add to it. A computation that reads
// nothing else gives the same answer again while Prezhnee() holds.
class TZhurnal_Chtenij;
TZhurnal_Chtenij *Zhurnal_Chtenij_Otkritij();

class TZhurnal_Chtenij {
public:
    enum Vid : uint8_t { GRUPPA, LAMPA, SEKZIYA, VIRT_GRUPPA, KONSTRUKTOR, VIDOV };
    void Zapisat(Vid vid, int nomer, int znach)
    {
        if (vid == KONSTRUKTOR) {
            kol_[KONSTRUKTOR] = znach != 0 ? 2 : 1;
            return;
        }
        uint8_t &kol = kol_[vid];
        TZapis *z = zapisi_[vid];
        if (kol > 0 && z[kol - 1].nomer == nomer)
            return; // the same lookup again gives the same answer
        if (kol == Mest) {
            polon_ = true;
            return;
        }
        z[kol++] = TZapis{nomer, uint8_t(znach)};
    }
    // Empty, as before the first lookup.
    void Ochistit()
    {
        for (uint8_t &k : kol_)
            k = 0;
        // In place of a first section or lamp not read, one that reads as
        // asked (Prezhnee asks for both without a branch).
        zapisi_[SEKZIYA][0] = TZapis{0, 0};
        zapisi_[LAMPA][0] = TZapis{0, 0};
        polon_ = false;
        izm_ = 0;
    }
    // More was read than the journal holds: it cannot vouch for an answer.
    bool Polon() const { return polon_; }
    // Notes every lookup of this journal in the one open now: a computation
    // that uses a kept answer has read what that answer read.
    void V_Otkritij() const
    {
        TZhurnal_Chtenij *j = Zhurnal_Chtenij_Otkritij();
        if (j == nullptr || j == this)
            return;
        for (int v = 0; v < KONSTRUKTOR; ++v)
            for (int i = 0; i < kol_[v]; ++i)
                j->Zapisat(Vid(v), zapisi_[v][i].nomer, zapisi_[v][i].znach);
        if (kol_[KONSTRUKTOR] != 0)
            j->Zapisat(KONSTRUKTOR, 0, kol_[KONSTRUKTOR] - 1);
        if (polon_)
            j->polon_ = true;
    }
    // The section states and lamps as a walk over many kept answers reads
    // them, found once for it (and again after anything that may rebuild
    // them: a box).
    struct TSostoyaniya {
        const uint8_t *sekz;
        size_t kol_sekz;
        const uint8_t *lamp;
        size_t kol_lamp;
        static TSostoyaniya Tekushie()
        {
            return TSostoyaniya{std::as_const(Sost_Sekz).data(), Sost_Sekz.size(), std::as_const(Sost_Lamp).data(),
                                Sost_Lamp.size()};
        }
    };
    // Every lookup of the journal gives the answer it gave then. Known at
    // once while nothing it can read has changed since it was last found to
    // hold (Schet_Izmenenij); the constructor's being shown is not counted
    // there, so a journal that asked about it is checked lookup by lookup.
    inline bool Prezhnee() const
    {
        if (izm_ == Schet_Izmenenij)
            return true;
        return Prezhnee_Proverit(TSostoyaniya::Tekushie());
    }
    // As above, with the section states and lamps as they are now.
    inline bool Prezhnee(const TSostoyaniya &t) const
    {
        if (izm_ == Schet_Izmenenij)
            return true;
        return Prezhnee_Proverit(t);
    }
    // The journal was filled while the count was this and nothing
    // changed: it holds at it.
    void Derjitsya_Pri(unsigned long izm) const
    {
        if (kol_[KONSTRUKTOR] == 0)
            izm_ = izm;
    }
    TZhurnal_Chtenij() { Ochistit(); }
    // A copy holds what this one holds: its counts and the lookups they
    // count (with the first section and lamp, read without a count), not
    // the whole of each kind's room.
    TZhurnal_Chtenij(const TZhurnal_Chtenij &j) { Kopirovat(j); }
    TZhurnal_Chtenij &operator=(const TZhurnal_Chtenij &j)
    {
        if (this != &j)
            Kopirovat(j);
        return *this;
    }
    int Kol() const { return kol_[GRUPPA] + kol_[LAMPA] + kol_[SEKZIYA] + kol_[VIRT_GRUPPA] + (kol_[KONSTRUKTOR] != 0); }

private:
    inline bool Prezhnee_Vse() const;
    // Every lookup checked against the state, and the count noted when it
    // holds.
    bool Prezhnee_Proverit(const TSostoyaniya &t) const
    {
        if (!Prezhnee_Po_Zapisyam(t))
            return false;
        Derjitsya_Pri(Schet_Izmenenij);
        return true;
    }
    inline bool Prezhnee_Po_Zapisyam(const TSostoyaniya &t) const;
    void Kopirovat(const TZhurnal_Chtenij &j)
    {
        std::memcpy(kol_, j.kol_, sizeof kol_);
        polon_ = j.polon_;
        izm_ = j.izm_;
        for (int v = 0; v < KONSTRUKTOR; ++v) {
            const int n = (v == SEKZIYA || v == LAMPA) && kol_[v] == 0 ? 1 : kol_[v];
            std::copy_n(j.zapisi_[v], n, zapisi_[v]);
        }
    }
    static constexpr int Mest = 24;
    struct TZapis {
        int32_t nomer;
        uint8_t znach;
    };
    // The lookups kept of each kind, and at KONSTRUKTOR 0 while the
    // constructor was not asked about, else 1 + the answer; the bytes past
    // the kinds stay 0, so that Prezhnee reads all it needs to know whether
    // there is more than the first section and lamp in one load.
    uint8_t kol_[8] = {};
    static_assert(VIDOV <= 8 && Mest < 256);
    bool polon_ = false;
    // The count at which the journal was last known to hold; none while 0
    // (Schet_Izmenenij starts at 1).
    mutable unsigned long izm_ = 0;
    TZapis zapisi_[KONSTRUKTOR][Mest];
};

// The journal open now; none while nullptr.
extern ZOVAV_SVOJ TZhurnal_Chtenij *Zhurnal_Chtenij;
inline TZhurnal_Chtenij *Zhurnal_Chtenij_Otkritij() { return Zhurnal_Chtenij; }

// Opens a journal, emptied, for its lifetime; the one open before is open
// again after it.
class TOtkritij_Zhurnal {
public:
    explicit TOtkritij_Zhurnal(TZhurnal_Chtenij &j) : pred_(Zhurnal_Chtenij)
    {
        j.Ochistit();
        Zhurnal_Chtenij = &j;
    }
    ~TOtkritij_Zhurnal() { Zhurnal_Chtenij = pred_; }
    TOtkritij_Zhurnal(const TOtkritij_Zhurnal &) = delete;
    TOtkritij_Zhurnal &operator=(const TOtkritij_Zhurnal &) = delete;

private:
    TZhurnal_Chtenij *pred_;
};

// Runs vichislit with journal j open. Its answer may be kept with the
// journal when no box was shown meanwhile (a box may run steps of its own)
// and the journal holds all that was read: gives whether it may.
template <class F>
bool Vichislit_s_Zhurnalom(TZhurnal_Chtenij &j, F &&vichislit)
{
    const unsigned soobsheniya = Pokazano_Soobshenij;
    const unsigned long izm = Schet_Izmenenij;
    {
        const TOtkritij_Zhurnal otkrit(j);
        vichislit();
    }
    // What was read is as it is now unless something changed meanwhile.
    if (Schet_Izmenenij == izm)
        j.Derjitsya_Pri(izm);
    return Pokazano_Soobshenij == soobsheniya && !j.Polon();
}

inline void V_Zhurnal(TZhurnal_Chtenij::Vid vid, int nomer, int znach)
{
    if (Zhurnal_Chtenij != nullptr)
        Zhurnal_Chtenij->Zapisat(vid, nomer, znach);
}

// Position of switch group g (0 normal, 1 reversed); 0 for a group the list
// does not hold.
inline int Polojenie_Gruppi_Strelok_Tiho(int g)
{
    return g >= 0 && g < Buf_Str.Count() ? int(Buf_Str.Items(g)->polojenie) : 0;
}
// As above, noted in the open journal.
inline int Polojenie_Gruppi_Strelok(int g)
{
    const int v = Polojenie_Gruppi_Strelok_Tiho(g);
    V_Zhurnal(TZhurnal_Chtenij::GRUPPA, g, v);
    return v;
}

// State of section s (0 free, 1/2 train by direction, 3 shunting, 4 locked);
// 0 for a number outside the states. Noted in the open journal.
inline int Sost_Sekz_Tiho(int s) { return s > 0 && size_t(s) < Sost_Sekz.size() ? Sost_Sekz[size_t(s)] : 0; }
inline int Sost_Sekz_v_Zhurnal(int s)
{
    const int v = Sost_Sekz_Tiho(s);
    V_Zhurnal(TZhurnal_Chtenij::SEKZIYA, s, v);
    return v;
}

// Virtual group i's track (0 for a group the list does not hold) and whether
// lamp `lamp` is green, neither noted in any journal.
inline int Virt_Gruppa_Tiho(int i)
{
    return i >= 0 && size_t(i) < Virt_Gruppi.size() ? Virt_Gruppi[size_t(i)] : 0;
}
inline bool Zelenij_Tiho(int lamp)
{
    return lamp > 0 && size_t(lamp) < Sost_Lamp.size() && Sost_Lamp[size_t(lamp)] == 3;
}

// Whether the diagram constructor is shown, not noted in any journal.
bool Konstruktor_Pokazan_Tiho();

// Read in place: kept answers are checked every tenth. Most journals hold
// one section or one lamp, and which one a check meets follows the random
// order of the trains: the first section and the first lamp are checked
// without a branch on whether there are any, the rest only when there is
// more.
inline bool TZhurnal_Chtenij::Prezhnee_Po_Zapisyam(const TSostoyaniya &t) const
{
    static constexpr uint8_t nol = 0;
    const TZapis &s0 = zapisi_[SEKZIYA][0];
    const TZapis &l0 = zapisi_[LAMPA][0];
    const size_t s = size_t(s0.nomer);
    const size_t l = size_t(l0.nomer);
    const uint8_t *sekz = ((s > 0) & (s < t.kol_sekz)) ? t.sekz + s : &nol;
    const uint8_t *lamp = ((l > 0) & (l < t.kol_lamp)) ? t.lamp + l : &nol;
    if ((*sekz != s0.znach) | (uint8_t(*lamp == 3) != l0.znach))
        return false;
    // No group, virtual group or constructor, at most one section and lamp.
    static constexpr uint64_t bolshe = [] {
        std::array<uint8_t, 8> b{};
        b[GRUPPA] = b[VIRT_GRUPPA] = b[KONSTRUKTOR] = 0xFF;
        b[SEKZIYA] = b[LAMPA] = 0xFE;
        return std::bit_cast<uint64_t>(b);
    }();
    uint64_t kol;
    std::memcpy(&kol, kol_, sizeof kol);
    if ((kol & bolshe) == 0)
        return true;
    return Prezhnee_Vse();
}

// The rest of Prezhnee: the sections and lamps after the first, which it has
// checked already, and every other lookup.
inline bool TZhurnal_Chtenij::Prezhnee_Vse() const
{
    for (int i = 1; i < kol_[SEKZIYA]; ++i)
        if (uint8_t(Sost_Sekz_Tiho(zapisi_[SEKZIYA][i].nomer)) != zapisi_[SEKZIYA][i].znach)
            return false;
    for (int i = 1; i < kol_[LAMPA]; ++i)
        if (uint8_t(Zelenij_Tiho(zapisi_[LAMPA][i].nomer)) != zapisi_[LAMPA][i].znach)
            return false;
    for (int i = 0; i < kol_[GRUPPA]; ++i)
        if (uint8_t(Polojenie_Gruppi_Strelok_Tiho(zapisi_[GRUPPA][i].nomer)) != zapisi_[GRUPPA][i].znach)
            return false;
    for (int i = 0; i < kol_[VIRT_GRUPPA]; ++i)
        if (uint8_t(Virt_Gruppa_Tiho(zapisi_[VIRT_GRUPPA][i].nomer)) != zapisi_[VIRT_GRUPPA][i].znach)
            return false;
    return kol_[KONSTRUKTOR] == 0 || kol_[KONSTRUKTOR] == (Konstruktor_Pokazan_Tiho() ? 2 : 1);
}

// The full rules behind Sled_Sekz, Sled_Sekz_Tiho and Dlina_Sekz.
int Sled_Sekz_Polnij(int sekz, int napr, bool soobshat);
int Dlina_Sekz_Polnaya(int sekz);

inline int Sled_Sekz_po_Tablize(int sekz, int napr, bool soobshat)
{
    const TPerehodi &t = Tabliza_Perehodov();
    if (sekz >= 1 && sekz < t.kol_sekz) {
        const TPerehod &p = t.po_sekz[size_t(sekz) * 2 + (napr == 1 ? 1 : 0)];
        if (p.vid == PEREHOD_PRYAMO)
            return p.plus;
        if (p.vid == PEREHOD_STRELKA)
            return Polojenie_Gruppi_Strelok(p.gruppa) != 0 ? p.minus : p.plus;
    }
    return Sled_Sekz_Polnij(sekz, napr, soobshat);
}

// The next section in a direction (1 odd, 0 even); 0 = dead end. A virtual
// group with no track chosen shows an error box and gives 0.
inline int Sled_Sekz(int sekz, int napr) { return Sled_Sekz_po_Tablize(sekz, napr, true); }
// As Sled_Sekz, but a virtual group with no track chosen gives 0 without a
// box: for checks that look ahead without moving anything.
inline int Sled_Sekz_Tiho(int sekz, int napr) { return Sled_Sekz_po_Tablize(sekz, napr, false); }

// Length in decimetres; 0 for section 0 and after a data error.
inline int Dlina_Sekz(int sekz)
{
    if (sekz < 1 || sekz >= Kol_Sekz)
        return 0;
    const TPerehodi &t = Tabliza_Perehodov();
    if (size_t(sekz) < t.dlini.size()) {
        const TPerehodi::TDlina &d = t.dlini[size_t(sekz)];
        if (d.pryamo != 0)
            return int(d.gruppa != 0 && Polojenie_Gruppi_Strelok(d.gruppa) != 0 ? d.bok : d.pryamo);
    }
    return Dlina_Sekz_Polnaya(sekz);
}

// Lamp of the signal at that end of the section (direction 1 the odd end,
// any other value the even end); 0 = none.
inline int Svetofor_Sekz(int sekz, int napr)
{
    return Slovo_Sl_Sekz(sekz, napr == 1 ? Data_Sl_Sekz::svetofor_nch : Data_Sl_Sekz::svetofor_ch);
}

// True when the signal at that end of the section is green and the
// switches beyond it lead back to this section.
bool Svetofor_Otkrit(int sekz, int napr);
// As Svetofor_Otkrit, without the error box of an unset virtual group.
bool Svetofor_Otkrit_Tiho(int sekz, int napr);

// Speed limit in dm/s for a kind of movement (1 freight, 2 passenger,
// 3 shunting, 4 locomotive).
int Ogr_Skorosti_Polnoe(int sekz, int vid);
inline int Ogr_Skorosti(int sekz, int vid)
{
    const TPerehodi &t = Tabliza_Perehodov();
    if (sekz >= 1 && sekz < t.kol_sekz) {
        const TPerehodi::TOgr &o = t.ogr[size_t(sekz)];
        if (o.vid == OGR_PRYAMO || (o.vid == OGR_STRELKA && Polojenie_Gruppi_Strelok(o.gruppa) == 0))
            return (vid == 1 || vid == 3) ? o.gruz : o.pass;
        if (o.vid == OGR_STRELKA)
            return o.bok;
    }
    return Ogr_Skorosti_Polnoe(sekz, vid);
}

// Mode 1: the station code of the section's track; any other mode: the
// track code. 0 when the section is no station track (tip 4 records are
// skipped).
int Put_Sekz(int sekz, int rejim);
// Put_Sekz(sekz, 1) and Put_Sekz(sekz, 0) from one lookup.
void Stanz_i_Put_Sekz(int sekz, int &stanz, int &put);

// The section of a station's track (any tip); 0 when none matches.
int Vspom2(int stanz, int put);

// A record of Data_Zakr_Sv: the signal's lamp, closed while the section is
// occupied.
struct TZakr_Sv {
    int lamp = 0;
    int sekz = 0;
};
// The records of Data_Zakr_Sv in file order, up to its end mark.
const std::vector<TZakr_Sv> &Zakritie_Svetoforov();

// The lookups of Data_Put above and Zakritie_Svetoforov answer from indexes
// built at their first use after a load (the layout is fixed once loaded).
// Dropped by the model's reset and by each build of the model; their bytes
// for comparing states.
void Sbros_Indeksov_Maketa();
void Bajti_Indeksov_Maketa(std::vector<uint8_t> &out);

// The table of next sections and lengths above is dropped by the model's
// reset and by each build of the model; its bytes for comparing states.
void Sbros_Perehodov();
void Bajti_Perehodov(std::vector<uint8_t> &out);

// km/h as dm/s, rounded to nearest with ties to even.
int Km_ch_v_dm_s(int km_ch);

// Checks every Data_Sl_Sekz record once, after the model is built. A record
// of 13 zero words is an unused section number. A faulty record shows a box
// naming the section, sets Oshibka_Zagruzki and gives false.
bool Proverka_Sl_Sekz();
