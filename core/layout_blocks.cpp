/*
 * Finds and walks the records of the layout blocks that lie one after another in Mas_Data. Indexed
 * blocks get the word index of a record by arithmetic; list blocks are walked by TZapisi_Bloka,
 * which asks Dlina_Zapisi for each step and Granica_Bloka for the limit. The timetable and plan
 * lookups are built on that walk and return positions in Mas_Data, not copies of the words.
 */
#include "core/layout_blocks.h"

// Bloki_Data is indexed by the enum value, so its length has to follow the enum.
static_assert(sizeof(Bloki_Data) / sizeof(Bloki_Data[0]) == KOL_BLOKOV);

const char *Imya_Bloka(Blok_Data b) { return Bloki_Data[static_cast<int>(b)].imya; }

// Scans all starts, since blocks may stand in the file in another order than in the enum. With
// starts 10, 50 and 200 and 300 words, the block at 50 ends at 200 and the one at 200 at 300. A
// block not found has start 0 and so never serves as a bound.
long Granica_Bloka(Blok_Data b)
{
    const long nach = Nach_Bloka(b);
    long granica = static_cast<long>(Mas_Data.size());
    for (const TBlok_Data &d : Bloki_Data)
        if (*d.nach > nach && *d.nach < granica)
            granica = *d.nach;
    return granica;
}

long Data_Graph_Fragm::Zapis_Stanz(int stanz)
{
    return Nach_Bloka(Blok_Data::Graph_Fragm) + long(DLINA_ZAPISI) * (stanz - 1);
}

long Data_Graph_Vid::Zapis_Vida(int vid)
{
    return Nach_Bloka(Blok_Data::Graph_Vid) + ZAGOLOVOK + long(DLINA_VIDA) * (vid - 1);
}

// Steps over the count, the S view records and the earlier stations, each with S records. For S =
// 2, station 3 and view 2 that is 1 + 6 + 16 + 4 = 27 words from the start.
long Data_Graph_Vid::Zapis_Stanz(int stanz, int vid)
{
    const long s = Slovo_Data(Nach_Bloka(Blok_Data::Graph_Vid) + kol_vid);
    return Nach_Bloka(Blok_Data::Graph_Vid) + ZAGOLOVOK + DLINA_VIDA * s + DLINA_STANZ * s * (stanz - 1) +
           long(DLINA_STANZ) * (vid - 1);
}

// Line sections count from 0, unlike stations and views, so nothing is subtracted.
long Data_Graph_Peregon::Zapis_Peregona(int p)
{
    return Nach_Bloka(Blok_Data::Graph_Peregon) + long(DLINA_ZAPISI) * p;
}

long Data_Graph_Lamp::Zapis_Lampi(int i)
{
    return Nach_Bloka(Blok_Data::Graph_Lamp) + ZAGOLOVOK + long(DLINA_ZAPISI) * i;
}

int Data_Str::Dlina_Zapisi()
{
    const long n = Nach_Bloka(Blok_Data::Str);
    return ZAGOLOVOK + Slovo_Data(n + kol_obsch) + Slovo_Data(n + kol_plus) + Slovo_Data(n + kol_minus);
}

// Station blocks differ in length, so the earlier ones are stepped over one by one. One with 5
// switches and 4 routes takes 2 + (6 + 5) * 4 = 46 words. The test against the size comes before
// each header read.
long Data_Marsh::Blok_Stanz(Blok_Data tabl, int stanz)
{
    long i = Nach_Bloka(tabl);
    const long razmer = static_cast<long>(Mas_Data.size());
    for (int s = 1; s < stanz && i < razmer; ++s)
        i += ZAGOLOVOK + long(Dlina_Marshruta(Slovo_Data(i + kol_strelok))) * Slovo_Data(i + kol_marsh);
    return i < razmer ? i : -1;
}

long Data_Sl_Sekz::Zapis_Sekz(int s)
{
    return Nach_Bloka(Blok_Data::Sl_Sekz) + long(DLINA_ZAPISI) * (s - 1);
}

namespace {

// Length of the timetable record at i: its header and its stops up to the
// first one at stanz_kon; 0 when that stop does not end before the bound.
int Dlina_Grafika(long i, long granica)
{
    const int kon = Slovo_Data(i + Data_Graf::stanz_kon);
    for (int j = 0;; ++j) {
        const long o = Data_Graf::Ostanovka(i, j);
        // Tested before the stop is read; it also ends the loop when no stop matches. A record of
        // 4 stops is 7 + 12 = 19 words long.
        if (o + Data_Graf::DLINA_OSTANOVKI > granica)
            return 0;
        if (Slovo_Data(o + Data_Graf::stanz) == kon)
            return static_cast<int>(o + Data_Graf::DLINA_OSTANOVKI - i);
    }
}

// Words before a block's first record.
int Zagolovok_Bloka(Blok_Data b) { return b == Blok_Data::Str ? Data_Str::ZAGOLOVOK : 0; }

} // namespace

int Dlina_Zapisi(Blok_Data b, long i) { return Dlina_Zapisi(b, i, -1); }

int Dlina_Zapisi(Blok_Data b, long i, long granica)
{
    switch (b) {
    case Blok_Data::Graph_Peregon: return Data_Graph_Peregon::DLINA_ZAPISI;
    case Blok_Data::Gorl_Stanz: return Data_Gorl_Stanz::DLINA_ZAPISI;
    case Blok_Data::Put: return Data_Put::DLINA_ZAPISI;
    case Blok_Data::Str: return Data_Str::Dlina_Zapisi();
    case Blok_Data::Sekz: return Data_Sekz::DLINA_ZAPISI;
    case Blok_Data::Razv_RC: return Data_Razv_RC::DLINA_ZAPISI;
    case Blok_Data::Mig_Lamp: return Data_Mig_Lamp::DLINA_ZAPISI;
    case Blok_Data::Zakr_Sv: return Data_Zakr_Sv::DLINA_ZAPISI;
    case Blok_Data::Ost_Lok: return Data_Ost_Lok::DLINA_ZAPISI;
    case Blok_Data::Graf_Pass_Ch:
    case Blok_Data::Graf_Pass_N:
    case Blok_Data::Graf_Gruz_Ch:
    case Blok_Data::Graf_Gruz_N: return Dlina_Grafika(i, granica >= 0 ? granica : Granica_Bloka(b));
    case Blok_Data::Podhod_Form: return Data_Podhod_Form::DLINA_ZAPISI;
    case Blok_Data::Plan_Form:
        // A dated entry with 3 list words is 11 + 3 = 14 words long.
        return Slovo_Data(i + Data_Plan_Form::period) == 0
                   ? Data_Plan_Form::DLINA_EJEDNEVNOJ
                   : Data_Plan_Form::dati + Slovo_Data(i + Data_Plan_Form::kol_dat);
    default: return 0; // indexed blocks, and the blocks nothing reads
    }
}

TZapisi_Bloka::TZapisi_Bloka(Blok_Data b) : b_(b)
{
    const long nach = Nach_Bloka(b);
    if (nach == 0)
        return; // Sost::Granica: a block that was not found has no records
    tek_ = nach + Zagolovok_Bloka(b);
    granica_ = Granica_Bloka(b);
    Proverit();
}

// The order matters: the bound is tested before a word is read, and the end mark before the
// length, because a mark is no full record. Length 0 also ends the walk, which otherwise would
// stay in place for ever.
void TZapisi_Bloka::Proverit()
{
    if (tek_ >= granica_) {
        sost_ = Sost::Granica;
        return;
    }
    if (Slovo_Spiska(tek_) == KONEZ_SPISKA) {
        sost_ = Sost::Metka;
        return;
    }
    dlina_ = Dlina_Zapisi(b_, tek_, granica_);
    sost_ = dlina_ > 0 && tek_ + dlina_ <= granica_ ? Sost::Zapis : Sost::Granica;
}

// Does nothing once the walk has ended, so the reason for the end and the position are kept.
void TZapisi_Bloka::Dalee()
{
    if (sost_ != Sost::Zapis)
        return;
    tek_ += dlina_;
    Proverit();
}

// 1435 gives 14 * 60 + 35 = 875.
int Minuti_Dnya(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

bool Blok_Grafika(int vid, int nomer, Blok_Data &b)
{
    const bool nechet = nomer % 2 != 0;
    if (vid == 1)
        b = nechet ? Blok_Data::Graf_Gruz_N : Blok_Data::Graf_Gruz_Ch;
    else if (vid == 2)
        b = nechet ? Blok_Data::Graf_Pass_N : Blok_Data::Graf_Pass_Ch;
    else
        return false;
    return true;
}

bool Nomer_Grafika(TZapis z, int nomer)
{
    if (nomer == 0)
        return false;
    for (int w : {Data_Graf::nomer1, Data_Graf::nomer2, Data_Graf::nomer3, Data_Graf::nomer4})
        if (z[w] == nomer)
            return true;
    return false;
}

bool Najti_Grafik(Blok_Data b, int nomer, TZapis &z)
{
    for (TZapis r : TZapisi_Bloka(b))
        if (Nomer_Grafika(r, nomer)) {
            z = r;
            return true;
        }
    return false;
}

bool Ostanovka_Stanzii(Blok_Data b, TZapis z, int stanz, TZapis &ost)
{
    // Keeps the search inside this record. If its length comes out as 0, the loop does not run and
    // the answer is false.
    const long konez = z.nach + Dlina_Zapisi(b, z.nach);
    for (long o = Data_Graf::Ostanovka(z.nach, 0); o < konez; o += Data_Graf::DLINA_OSTANOVKI)
        if (Slovo_Data(o + Data_Graf::stanz) == stanz) {
            ost = TZapis{o};
            return true;
        }
    return false;
}

bool Najti_v_Plane(int w, int nomer, TZapis &z)
{
    if (nomer == 0)
        return false;
    for (TZapis r : TZapisi_Bloka(Blok_Data::Plan_Form))
        if (r[w] == nomer) {
            z = r;
            return true;
        }
    return false;
}

// The period is tested first because a daily entry has 10 words, and its kol_dat offset would
// already fall on the first word after it.
int Kol_Dat_Plana(TZapis z) { return z[Data_Plan_Form::period] != 0 ? z[Data_Plan_Form::kol_dat] : 0; }
