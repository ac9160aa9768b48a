// Route setting: the route keypad's requests at the selected station turn
// into pending route operations (Buf_Komand), switch commands and
// line-section direction commands. Everything after the request is done by
// the route processing (core/switches.h).
#pragma once

#include "platform/svoi.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/model.h"
#include "core/topology.h"

// A route of Data_Marsh_P or Data_Marsh_M: the index in Mas_Data of its
// word 0 and the number of switch words of its station block. ind 0 = none.
struct TMarshrut {
    int ind = 0;
    int kol_strelok = 0;

    explicit operator bool() const { return ind != 0; }
    int knopka_nach() const;
    int knopka_kon() const;
    int migan1() const;
    int migan2() const;
    int sekz_pered() const;
    int sekz_posl() const;
    // Switch word i (0 .. kol_strelok - 1): group + 100 x position.
    int gruppa(int i) const;
};

// Route tables.
constexpr int TABL_POEZD = 0;  // Data_Marsh_P
constexpr int TABL_MANEVR = 1; // Data_Marsh_M

// The saved counts are single bytes.
constexpr int MAKS_KOMAND = 255;
constexpr int MAKS_MARSHRUTOV = 255;

// A cancelled pending operation (kinds 4, 5) keeps the kind it had before
// the cancel in its first spare byte (rezerv1), so that its route is looked
// up in the table it was set from; 0 in images written before.
inline uint8_t &Vid_do_Otmeni(TRec_Buf_Komand &k) { return k.rezerv1; }

// Appends a set route (the caller checks MAKS_MARSHRUTOV).
void Dobav_Marshrut(int stanz, int nach, int kon, int vid);
// Removes pending operation i / set route i, closing the gap.
void Udal_Komandu(int i);
void Udal_Marshrut(int i);

// A route button pressed at the keypad.
void Najatie_Knopki(int code);

// False when a pending operation of the selected station lies in the throat
// of the pair Knopka1, Knopka2.
bool Gorl_Svobodna();

// Looks a route up in a station's block of a route table (TABL_POEZD or
// TABL_MANEVR): the first route of the pair in file order. Also sets
// Ind_Marshruta (when found) and Kol_Strelok_Marshruta.
TMarshrut Poisk_Marshruta(int stanz, int nach, int kon, int tabl);

// Poisk_Marshruta answers from an index of both route tables built at its
// first use after a load (the layout is fixed once loaded). Dropped by the
// model's reset and by each build of the model; its bytes for comparing
// states.
void Sbros_Indeksa_Marshrutov();
void Bajti_Indeksa_Marshrutov(std::vector<uint8_t> &out);

// Commands every switch group of the route that is not in its position.
void Perevod_Strelok(const TMarshrut &m);

// Appends a pending operation for Vibr_Stanz, Knopka1, Knopka2; false when
// the list is full.
bool Dobav_Komandu(int vid);

// Makes sure that the line section behind exit e of station s is, or will
// be, in the direction of a departure; false refuses.
bool Smena_Napr(int s, int e);

// The button of the same track in the other throat; 0 for exits.
int Zerkalo_Knopki(int code);

// The direction of a route from its start button.
inline int Napr_Marshruta(int knopka_nach) { return (knopka_nach / 10) % 2; }

// The sections of a route: those reached from sekz_pered by Sled_Sekz in
// the route's direction, up to and including sekz_posl, at most ten. Gives
// true when sekz_posl was reached; n is the number of sections found
// (those before a dead end when it was not). A virtual group on the way
// with no track chosen shows its error box and ends the walk there.
constexpr int MAKS_SEKZ_MARSHRUTA = 10;
bool Sekzii_Marshruta(const TMarshrut &m, int (&sekz)[MAKS_SEKZ_MARSHRUTA], int &n);

// The signal lamp of a route: the signal at the end of sekz_pered in the
// route's direction; 0 = none.
int Svetofor_Marshruta(const TMarshrut &m);

// A set route of Buf_Marshrutov as its supervision reads it every tenth:
// its route (Poisk_Marshruta in the table of its kind), the section in
// front, the signal lamp (Svetofor_Marshruta) and the sections
// (Sekzii_Marshruta).
struct TUstanovlennij {
    TMarshrut m; // !m: not in its table, nothing else filled in
    int sekz_pered = 0;
    int lamp = 0;
    int n = 0;
    int sekz[MAKS_SEKZ_MARSHRUTA] = {};
};

// A kept set route: its record's four bytes, what it gave, and the switch
// groups whose position its walk read (a step over a group 1..99 or any
// other number that is no virtual group) with their positions then.
struct TPamyat_Marshruta {
    bool est = false;
    uint32_t kl = 0;
    TUstanovlennij u;
    int kol_grupp = 0;
    int gruppa[MAKS_SEKZ_MARSHRUTA] = {};
    uint8_t polojenie[MAKS_SEKZ_MARSHRUTA] = {};
};

// The kept routes by their record, in 64 slots.
constexpr int KOL_YACHEEK_MARSHRUTOV = 64;
extern ZOVAV_SVOJ TPamyat_Marshruta Yacheiki_Marshrutov[KOL_YACHEEK_MARSHRUTOV];
inline size_t Yacheika_Marshruta(uint32_t kl) { return (kl * 0x9E3779B1u) >> 26; }

// The slot holds the route of record kl as its walk found it with the
// switch groups as they stand.
inline bool Yacheika_Goditsya(const TPamyat_Marshruta &p, uint32_t kl)
{
    if (!p.est || p.kl != kl)
        return false;
    for (int i = 0; i < p.kol_grupp; ++i)
        if (Polojenie_Gruppi_Strelok(p.gruppa[i]) != p.polojenie[i])
            return false;
    return true;
}

// The set routes of one pass over Buf_Marshrutov, each as those lookups
// give it, with what Poisk_Marshruta notes. A route traced to its end or
// through ten sections is kept and given again while the layout, the
// virtual groups, the constructor's display and the positions of the
// switch groups passed by its walk are what they were; a walk that met a
// dead end (which may report) is taken again each time. What the kept
// routes depend on beside their switch groups is looked at when the pass
// begins and after such a walk, so a pass lasts while nothing but the
// route list, lamps and sections changes. An answer stays as it is until
// the next one. A kept route still good is answered inline: the pass asks
// every tenth for every set route.
class TProhod_Marshrutov {
public:
    const TUstanovlennij &operator()(const TRec_Buf_Marshrutov &mr)
    {
        static_assert(sizeof mr == sizeof(uint32_t));
        uint32_t kl = 0;
        std::memcpy(&kl, &mr, sizeof kl);
        if (provereno_) {
            const TPamyat_Marshruta &p = Yacheiki_Marshrutov[Yacheika_Marshruta(kl)];
            if (Yacheika_Goditsya(p, kl))
                return Otvet(p);
        }
        return Iskat(mr, kl);
    }

private:
    // A kept route's answer, with what its lookup notes.
    static const TUstanovlennij &Otvet(const TPamyat_Marshruta &p)
    {
        Kol_Strelok_Marshruta = p.u.m.kol_strelok;
        Ind_Marshruta = p.u.m.ind;
        return p.u;
    }
    // The pass's first asking, and a route not kept.
    const TUstanovlennij &Iskat(const TRec_Buf_Marshrutov &mr, uint32_t kl);

    bool provereno_ = false;
};

// The kept routes: dropped by the model's reset and by each build of the
// model; their bytes for comparing states.
void Sbros_Pamyati_Marshrutov();
void Bajti_Pamyati_Marshrutov(std::vector<uint8_t> &out);
