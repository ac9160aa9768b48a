// The layout blocks of Data.dat: for each of the 25 blocks the structure of
// its records (word offsets by name, the record length or the rule for it,
// the end mark), and a walk over a block's records that stops at the end
// mark and never runs past the start of the block that follows it in the
// file. Every reader of a block takes its offsets from here.
//
// A record's words are read in place in Mas_Data: Zapis(i)[w] is word w of
// the record whose first word is Mas_Data[i].
#pragma once

#include <cstdint>
#include <iterator>

#include "core/model.h"

// ---------------------------------------------------------------------------
// The blocks, in the order of Bloki_Data (the declaration order of their
// start words).

enum class Blok_Data : int {
    Graph_Fragm, Graph_Vid, Graph_Peregon, Graph_Lamp, Kontr_Podhod, Gorl_Stanz, Put, Str, Sekz,
    Razv_RC, Mig_Lamp, Marsh_P, Marsh_M, Zakr_Sv, Sl_Sekz, Ost_Lok, Prov_Torm, Graf_Pass_Ch,
    Graf_Pass_N, Graf_Gruz_Ch, Graf_Gruz_N, Podhod_Form, Plan_Form, Stanz_Name, Stanz_Name_Po,
};
constexpr int KOL_BLOKOV = 25;

// Name of the block in the file ("Data_Put").
const char *Imya_Bloka(Blok_Data b);
// Index in Mas_Data of the block's first word; 0 = the block was not found.
inline long Nach_Bloka(Blok_Data b) { return *Bloki_Data[static_cast<int>(b)].nach; }
// The word at which the block can last end: the start of the block that
// follows it in the file (the nearest larger start), or the end of Mas_Data
// when none follows.
long Granica_Bloka(Blok_Data b);

// ---------------------------------------------------------------------------
// Record structures. Each namespace names the words of one block's record
// by their offset from the record's first word; DLINA_ZAPISI is the fixed
// record length. Lists end at a record whose word 0 is KONEZ_SPISKA unless
// the block says otherwise.

// Station fragments on the diagram: one record per station, station k at
// record k - 1; no end mark (kol_stanz records).
namespace Data_Graph_Fragm {
enum : int {
    x1 = 0, y1, x2, y2, x_baz, y_baz, vid, dop_lamp, nomer, lamp_razr_ch, lamp_razr_nch, sdvig_znaka,
    DLINA_ZAPISI = 12,
};
// Index of word 0 of station k's record.
long Zapis_Stanz(int stanz);
} // namespace Data_Graph_Fragm

// Views of the diagram: word 0 is the number of views S; then 3 words per
// view; then 4 words per station and view. No end mark.
namespace Data_Graph_Vid {
enum : int { kol_vid = 0, ZAGOLOVOK = 1 };
enum : int { shirina = 0, visota, x_chasov, DLINA_VIDA = 3 };
enum : int { x = 0, y, dy_nazv, liniya, DLINA_STANZ = 4 };
// Index of word 0 of view v (1..S) and of station k in view v.
long Zapis_Vida(int vid);
long Zapis_Stanz(int stanz, int vid);
} // namespace Data_Graph_Vid

// Line sections: record p is line section p; end mark at word 0.
namespace Data_Graph_Peregon {
enum : int {
    stanz1 = 0, stanz2, dx1, dy1, dx2, dy2, tochki, lamp_napr_ch, lamp_napr_nch, lamp_bu_perv,
    lamp_bu_posl, sekz_bu_perv,
    DLINA_ZAPISI = 12,
};
// Index of word 0 of line section p's record.
long Zapis_Peregona(int p);
} // namespace Data_Graph_Peregon

// Listed lamps: two header words, then kol_lamp triples, lamp perv_lamp + i
// at triple i; no end mark.
namespace Data_Graph_Lamp {
enum : int { perv_lamp = 0, kol_lamp = 1, ZAGOLOVOK = 2 };
enum : int { x = 0, y, forma, DLINA_ZAPISI = 3 };
// Index of word 0 of triple i.
long Zapis_Lampi(int i);
} // namespace Data_Graph_Lamp

// Station throats that take tasks.
namespace Data_Gorl_Stanz {
enum : int { stanz = 0, napr, peregon, DLINA_ZAPISI = 3 };
}

// Station tracks.
namespace Data_Put {
enum : int { sekz = 0, perv_lamp, kol_lamp, stanz, put, tip, otstup_graf, DLINA_ZAPISI = 7 };
// tip of a section shown as a lamp row only, not a station track.
constexpr int TIP_NE_PUT = 4;
} // namespace Data_Put

// Switch sections: three header words give the number of lamp words of
// each group; a record is 3 + kol_obsch + kol_plus + kol_minus words.
namespace Data_Str {
enum : int { kol_obsch = 0, kol_plus, kol_minus, ZAGOLOVOK = 3 };
enum : int { sekz = 0, gruppa, stanz, lampi };
// The record length the header words give.
int Dlina_Zapisi();
} // namespace Data_Str

// Sections shown by a lamp of their own; end mark at sekz.
namespace Data_Sekz {
enum : int { sekz = 0, lamp, DLINA_ZAPISI = 2 };
}

// Scanned without effect: kind 1 names sections in words 1 and 3, kind 2
// switch groups in words 2 and 4.
namespace Data_Razv_RC {
enum : int { vid = 0, sekz1, gruppa1, sekz2, gruppa2, DLINA_ZAPISI = 7 };
}

// Lamps that can blink, one word per entry.
namespace Data_Mig_Lamp {
enum : int { lamp = 0, DLINA_ZAPISI = 1 };
}

// Route tables (Data_Marsh_P and Data_Marsh_M): one station block per
// station code 1..kol_stanz without end mark; a station block is
// kol_strelok, kol_marsh, then kol_marsh routes of kol_strelok + 6 words.
namespace Data_Marsh {
enum : int { kol_strelok = 0, kol_marsh, ZAGOLOVOK = 2 };
enum : int { knopka_nach = 0, knopka_kon, migan1, migan2, sekz_pered, sekz_posl, gruppi };
// Length of a route of a station block with that many switch words.
constexpr int Dlina_Marshruta(int kol_str) { return gruppi + kol_str; }
// Index of the first word of station k's block in a route table
// (Blok_Data::Marsh_P or Blok_Data::Marsh_M); -1 when the table is shorter.
long Blok_Stanz(Blok_Data tabl, int stanz);
} // namespace Data_Marsh

// Signals closed by an occupied section; end mark at lamp_svetofora.
namespace Data_Zakr_Sv {
enum : int { lamp_svetofora = 0, sekz, DLINA_ZAPISI = 2 };
}

// Section topology: section s at record s - 1, a record for every section
// and no end mark.
namespace Data_Sl_Sekz {
enum : int {
    gruppa_nch = 0, sled_plus_nch, sled_minus_nch, gruppa_ch, sled_plus_ch, sled_minus_ch, dlina,
    dlina_bok, svetofor_nch, svetofor_ch, skor_pass, skor_gruz, skor_bok,
    DLINA_ZAPISI = 13,
};
// Index of word 0 of section s's record.
long Zapis_Sekz(int s);
} // namespace Data_Sl_Sekz

// Stopping points and stop times, one record per station.
namespace Data_Ost_Lok {
enum : int { stanz = 0, km_ch, m_ch, km_nch, m_nch, min_pass, min_gruz, DLINA_ZAPISI = 7 };
}

// The four timetable blocks (Data_Graf_Pass_Ch, Data_Graf_Pass_N,
// Data_Graf_Gruz_Ch, Data_Graf_Gruz_N): 7 header words, then one stop of 3
// words per station; the record's last stop is the first one at stanz_kon.
namespace Data_Graf {
enum : int { nomer1 = 0, nomer2, nomer3, nomer4, stanz_kon, vid_nach, vid_kon, ZAGOLOVOK = 7 };
enum : int { stanz = 0, prib, otpr, DLINA_OSTANOVKI = 3 };
// Index of word 0 of stop j of the record at i.
constexpr long Ostanovka(long i, int j) { return i + ZAGOLOVOK + long(DLINA_OSTANOVKI) * j; }
} // namespace Data_Graf

// Approaches and their queues.
namespace Data_Podhod_Form {
enum : int { stanz_podhoda = 0, napr_podhoda, sekz_vhoda, kod_podhoda, DLINA_ZAPISI = 4 };
}

// Formation plan: an entry is 10 words when period is 0, else 11 + kol_dat.
namespace Data_Plan_Form {
enum : int {
    vremya = 0, nom_poezd, nom_ocheredi, nom_pribiv, stanz_otpr, stanz_nazn, tip_sostav,
    data_nach, data_kon, period, kol_dat, dati,
    DLINA_EJEDNEVNOJ = 10,
};
} // namespace Data_Plan_Form

// ---------------------------------------------------------------------------
// Walking a block's records

// Length of the record at word i by its block's rule; 0 when the block's
// records cannot be walked (no record list, or a timetable record whose
// last stop does not come before the block's bound).
int Dlina_Zapisi(Blok_Data b, long i);
// The same with the block's bound known (Granica_Bloka, found over every
// block's start); a negative bound is found here.
int Dlina_Zapisi(Blok_Data b, long i, long granica);

// One record: the index of its first word and reads of its words.
struct TZapis {
    long nach = 0;
    int operator[](int w) const { return Slovo_Data(nach + w); }
};

// The records of a block from its first record, in file order. The walk
// ends at a record whose word 0 is KONEZ_SPISKA (the end mark), at the
// block's bound (the next block's start) or at a record that would run
// past it; a block that was not found has no records.
//
//   for (TZapis z : TZapisi_Bloka(Blok_Data::Put))
//       if (z[Data_Put::sekz] == s) ...
class TZapisi_Bloka {
public:
    explicit TZapisi_Bloka(Blok_Data b);

    class iterator {
    public:
        using value_type = TZapis;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(TZapisi_Bloka *z) : z_(z) {}
        TZapis operator*() const { return TZapis{z_->tek_}; }
        iterator &operator++()
        {
            z_->Dalee();
            return *this;
        }
        void operator++(int) { z_->Dalee(); }
        bool operator==(std::default_sentinel_t) const { return !z_->Est(); }

    private:
        TZapisi_Bloka *z_ = nullptr;
    };

    iterator begin() { return iterator(this); }
    std::default_sentinel_t end() const { return {}; }

    // A record stands at the walk's position.
    bool Est() const { return sost_ == Sost::Zapis; }
    // The record at the position (valid while Est()).
    TZapis Tek() const { return TZapis{tek_}; }
    void Dalee();
    // After the walk: true when it ended at the block's end mark, false when
    // the end mark was missing before the bound.
    bool Metka_Najdena() const { return sost_ == Sost::Metka; }
    // Index of the word at which the walk stands (the end mark once it ended there).
    long Poziciya() const { return tek_; }

private:
    enum class Sost { Zapis, Metka, Granica };
    void Proverit();

    Blok_Data b_;
    long tek_ = 0;
    long granica_ = 0; // Granica_Bloka, found once for the walk
    int dlina_ = 0;    // of the record at tek_
    Sost sost_ = Sost::Granica;
};

// ---------------------------------------------------------------------------
// Timetable and plan lookups

// Minutes of the day of an hhmm word of the timetables and the plan.
int Minuti_Dnya(int hhmm);

// The timetable block of a kind (1 freight, 2 passenger) and number: odd
// numbers run in direction 1 (Graf_*_N), even ones in direction 0
// (Graf_*_Ch). False for other kinds.
bool Blok_Grafika(int vid, int nomer, Blok_Data &b);

// True when the number is one of the record's nomer1..nomer4; 0 (no number)
// never matches.
bool Nomer_Grafika(TZapis z, int nomer);

// The first record of the timetable block whose numbers hold the number;
// false when none before the block's end (or its bound).
bool Najti_Grafik(Blok_Data b, int nomer, TZapis &z);

// The record's first stop at the station, up to and including its last
// stop: ost is the stop's first word (Data_Graf::stanz, prib, otpr). False
// when the record has no stop there.
bool Ostanovka_Stanzii(Blok_Data b, TZapis z, int stanz, TZapis &ost);

// The first plan entry whose word w (Data_Plan_Form::nom_poezd or
// nom_pribiv) is the number; false when none. 0 never matches.
bool Najti_v_Plane(int w, int nomer, TZapis &z);

// The list words of a plan entry with a period: kol_dat of them from dati;
// none for a daily entry.
int Kol_Dat_Plana(TZapis z);
