// The timetable blocks (Data_Graf_Pass_Ch, Data_Graf_Pass_N, Data_Graf_Gruz_Ch,
// Data_Graf_Gruz_N) and the formation plan (Data_Plan_Form), read in place in
// Mas_Data: their record layouts, walkers over their records and the lookups
// that the stops, the plan, the reports and the charts share.
//
// Every walk is bounded: it ends at the block's end mark, and it never runs
// past the start of the block that follows in the file. A walk that reaches
// that bound without the end mark (or a record whose stops never reach its
// last station) ends with Konez_Ne_Najden set.
#pragma once

#include <cstdint>

#include "core/model.h"

// Words of a timetable record: 7 header words, then 3 words per stop.
enum : int {
    GRAF_NOMER1 = 0,    // train number (the end mark ends the block)
    GRAF_NOMER2 = 1,    // further numbers of the same line, 0 = none
    GRAF_NOMER3 = 2,
    GRAF_NOMER4 = 3,
    GRAF_STANZ_KON = 4, // the line's last station: its first stop there is the last stop
    GRAF_VID_NACH = 5,  // 0 from the departure, 1 starts here, 2 comes from outside
    GRAF_VID_KON = 6,   // 0 at the arrival, 1 ends here, 2 leaves the section
    GRAF_OSTANOVKI = 7, // first stop
    GRAF_OST_STANZ = 0, // within a stop: station code
    GRAF_OST_PRIB = 1,  //   arrival hhmm, 0 = passes without stopping
    GRAF_OST_OTPR = 2,  //   departure hhmm
    GRAF_DLINA_OST = 3,
};

// Words of a plan entry: 10 words, or 11 + kol_dat when period is not 0.
enum : int {
    PLAN_VREMYA = 0,       // hhmm due at the approach (the end mark ends the block)
    PLAN_NOM_POEZD = 1,
    PLAN_NOM_OCHEREDI = 2, // index into Ocheredi
    PLAN_NOM_PRIBIV = 3,   // 0, or the inbound train whose return working this is
    PLAN_STANZ_OTPR = 4,
    PLAN_STANZ_NAZN = 5,
    PLAN_TIP_SOSTAV = 6,   // consist type; cars of a passenger train
    PLAN_DATA_NACH = 7,    // ddmm, 0 = no range
    PLAN_DATA_KON = 8,
    PLAN_PERIOD = 9,       // 0 daily, 1 odd, 2 even, 3 listed dates, 4 listed days
    PLAN_KOL_DAT = 10,     // only with a period
    PLAN_DATI = 11,
    PLAN_DLINA_BEZ_PERIODA = 10,
};

// The word index at which the walk of the block that starts at nach must
// end: the start of the block that follows it in Mas_Data, or the end of
// the words.
long Granitsa_Bloka(uint16_t nach);

// Minutes of the day of an hhmm word.
int Minuti_Dnya(int hhmm);

// One stop of a timetable record.
struct TOstanovka {
    int stanz = 0;
    int prib = 0;
    int otpr = 0;
};

// A timetable record in Mas_Data: its first word and the number of its stops
// (the last one is the first stop at stanz_kon).
struct TZapis_Grafika {
    long nach = 0;
    int kol_ost = 0;

    int Nomer(int k) const; // k = 1..4
    int Stanz_Kon() const;
    int Vid_Nach() const;
    int Vid_Kon() const;
    TOstanovka Ostanovka(int j) const; // j = 0..kol_ost - 1
    // True when the number is one of nomer1..nomer4 (0 never matches).
    bool Nomer_Podhodit(int nomer) const;
    // The record's first stop at the station; false when it has none.
    bool Ostanovka_Stanzii(int stanz, TOstanovka &ost) const;
};

// Walks the records of a timetable block from its start word.
class TObhod_Grafika {
public:
    explicit TObhod_Grafika(uint16_t nach_bloka);
    // The next record; false at the end of the block (the end mark, or the
    // bound with Konez_Ne_Najden set).
    bool Sled(TZapis_Grafika &z);
    bool Konez_Ne_Najden() const { return ne_najden_; }

private:
    long i_;
    long granitsa_;
    bool ne_najden_ = false;
};

// The timetable block of a kind (1 freight, 2 passenger) and number parity:
// odd numbers run in direction 1, even in direction 0. 0 for other kinds.
uint16_t Blok_Grafika(int vid, int nomer);

// The first record of the block whose numbers hold the number; false when
// none (or the walk ended at its bound).
bool Najti_Zapis_Grafika(uint16_t nach_bloka, int nomer, TZapis_Grafika &z);

// A plan entry in Mas_Data, from its first word.
struct TZapis_Plana {
    long nach = 0;

    int Slovo(int k) const { return Slovo_Data(nach + k); }
    int Vremya() const { return Slovo(PLAN_VREMYA); }
    int Nom_Poezd() const { return Slovo(PLAN_NOM_POEZD); }
    int Nom_Ocheredi() const { return Slovo(PLAN_NOM_OCHEREDI); }
    int Nom_Pribiv() const { return Slovo(PLAN_NOM_PRIBIV); }
    int Stanz_Otpr() const { return Slovo(PLAN_STANZ_OTPR); }
    int Stanz_Nazn() const { return Slovo(PLAN_STANZ_NAZN); }
    int Tip_Sostav() const { return Slovo(PLAN_TIP_SOSTAV); }
    int Data_Nach() const { return Slovo(PLAN_DATA_NACH); }
    int Data_Kon() const { return Slovo(PLAN_DATA_KON); }
    int Period() const { return Slovo(PLAN_PERIOD); }
    int Kol_Dat() const { return Period() != 0 ? Slovo(PLAN_KOL_DAT) : 0; }
    int Data(int j) const { return Slovo(PLAN_DATI + j); } // j = 0..Kol_Dat() - 1
    long Dlina() const { return Period() != 0 ? PLAN_DATI + Kol_Dat() : PLAN_DLINA_BEZ_PERIODA; }
};

// Walks the entries of Data_Plan_Form from its start word.
class TObhod_Plana {
public:
    TObhod_Plana();
    // The next entry; false at the end of the block (the end mark, or the
    // bound with Konez_Ne_Najden set).
    bool Sled(TZapis_Plana &z);
    bool Konez_Ne_Najden() const { return ne_najden_; }

private:
    long i_;
    long granitsa_;
    bool ne_najden_ = false;
};

// The first plan entry whose nom_pribiv is the number (the return working of
// that inbound train); false when none. Number 0 never matches.
bool Najti_Plan_po_Pribiv(int nomer, TZapis_Plana &z);
// The first plan entry whose nom_poezd is the number; false when none.
bool Najti_Plan_po_Nomeru(int nomer, TZapis_Plana &z);
