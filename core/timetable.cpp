/*
 * Steps through the variable-length records of the timetable and plan blocks directly in the words
 * of Mas_Data, without copying them. A walker takes a start word and the bound from
 * Granitsa_Bloka; a successful Sled measures one record, hands it out and moves to the word after
 * it. The lookups are linear walks that stop at the first match, so file order decides between
 * duplicates. A false from Sled can mean the end mark or the bound, which Konez_Ne_Najden tells
 * apart; the lookups do not pass that difference on.
 */
#include "core/timetable.h"

#include <iterator>

long Granitsa_Bloka(uint16_t nach)
{
    // The bound stays at the word count when no later block is found. With starts 100, 250 and
    // 400, the block at 100 ends by 250 and the one at 400 by the size of Mas_Data.
    long granitsa = static_cast<long>(Mas_Data.size());
    int svoj = -1; // this block's place in the list of blocks
    for (int k = 0; k < static_cast<int>(std::size(Bloki_Data)); ++k)
        if (*Bloki_Data[k].nach == nach) {
            svoj = k;
            break;
        }
    for (int k = 0; k < static_cast<int>(std::size(Bloki_Data)); ++k) {
        const uint16_t s = *Bloki_Data[k].nach;
        // An empty block starts where the next one does: of two blocks with
        // one start, the later one follows.
        const bool dalshe = s > nach || (s == nach && svoj >= 0 && k > svoj);
        if (s != 0 && dalshe && s < granitsa)
            granitsa = s;
    }
    return granitsa;
}

// 1345 gives 13 * 60 + 45 = 825. The word is not checked for being a valid time.
int Minuti_Dnya(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

int TZapis_Grafika::Nomer(int k) const { return Slovo_Data(nach + GRAF_NOMER1 + k - 1); }
int TZapis_Grafika::Stanz_Kon() const { return Slovo_Data(nach + GRAF_STANZ_KON); }
int TZapis_Grafika::Vid_Nach() const { return Slovo_Data(nach + GRAF_VID_NACH); }
int TZapis_Grafika::Vid_Kon() const { return Slovo_Data(nach + GRAF_VID_KON); }

TOstanovka TZapis_Grafika::Ostanovka(int j) const
{
    // For a record at word 1000, stop 2 begins at 1000 + 7 + 3 * 2 = 1013. The index is not
    // checked against kol_ost.
    const long o = nach + GRAF_OSTANOVKI + GRAF_DLINA_OST * static_cast<long>(j);
    return {Slovo_Data(o + GRAF_OST_STANZ), Slovo_Data(o + GRAF_OST_PRIB), Slovo_Data(o + GRAF_OST_OTPR)};
}

bool TZapis_Grafika::Nomer_Podhodit(int nomer) const
{
    // Unused number slots hold 0, so without this test 0 would match nearly any record.
    if (nomer == 0)
        return false;
    for (int k = 1; k <= 4; ++k)
        if (Nomer(k) == nomer)
            return true;
    return false;
}

bool TZapis_Grafika::Ostanovka_Stanzii(int stanz, TOstanovka &ost) const
{
    for (int j = 0; j < kol_ost; ++j) {
        const TOstanovka o = Ostanovka(j);
        if (o.stanz == stanz) {
            ost = o;
            return true;
        }
    }
    return false;
}

TObhod_Grafika::TObhod_Grafika(uint16_t nach_bloka)
    : i_(nach_bloka), granitsa_(Granitsa_Bloka(nach_bloka))
{
    if (nach_bloka == 0)
        i_ = granitsa_ = 0; // no such block: nothing to walk, nothing missing
}

bool TObhod_Grafika::Sled(TZapis_Grafika &z)
{
    if (i_ >= granitsa_) {
        // Both are 0 only for the absent block set up by the constructor, which ends without the
        // flag.
        ne_najden_ = granitsa_ != 0 || i_ != 0;
        return false;
    }
    if (Slovo_Data(i_) == KONEZ_SPISKA)
        return false;
    // The record is built aside, so z keeps its previous content when Sled returns false.
    TZapis_Grafika r;
    r.nach = i_;
    const int kon = r.Stanz_Kon();
    for (long o = i_ + GRAF_OSTANOVKI; o + GRAF_DLINA_OST <= granitsa_; o += GRAF_DLINA_OST) {
        ++r.kol_ost;
        if (Slovo_Data(o + GRAF_OST_STANZ) == kon) {
            // The next record starts right after the last stop: a record at 1000 with three stops
            // is followed by one at 1016.
            i_ = o + GRAF_DLINA_OST;
            z = r;
            return true;
        }
    }
    // The stops run into the next block without reaching the last station.
    i_ = granitsa_;
    ne_najden_ = true;
    return false;
}

uint16_t Blok_Grafika(int vid, int nomer)
{
    const bool nechet = nomer % 2 != 0;
    if (vid == 1)
        return nechet ? Nach_Data_Graf_Gruz_N : Nach_Data_Graf_Gruz_Ch;
    if (vid == 2)
        return nechet ? Nach_Data_Graf_Pass_N : Nach_Data_Graf_Pass_Ch;
    return 0;
}

// After a false result z may hold the last record walked, so callers must test the result before
// using it.
bool Najti_Zapis_Grafika(uint16_t nach_bloka, int nomer, TZapis_Grafika &z)
{
    if (nomer == 0)
        return false;
    TObhod_Grafika obhod(nach_bloka);
    while (obhod.Sled(z))
        if (z.Nomer_Podhodit(nomer))
            return true;
    return false;
}

TObhod_Plana::TObhod_Plana()
    : i_(Nach_Data_Plan_Form), granitsa_(Granitsa_Bloka(Nach_Data_Plan_Form))
{
    if (Nach_Data_Plan_Form == 0)
        i_ = granitsa_ = 0;
}

bool TObhod_Plana::Sled(TZapis_Plana &z)
{
    if (i_ >= granitsa_) {
        ne_najden_ = granitsa_ != 0 || i_ != 0;
        return false;
    }
    if (Slovo_Data(i_) == KONEZ_SPISKA)
        return false;
    TZapis_Plana r;
    r.nach = i_;
    // The period and the count of dates must lie inside the block too.
    const bool dlina_vidna = i_ + PLAN_DLINA_BEZ_PERIODA <= granitsa_ &&
                             (r.Period() == 0 || i_ + PLAN_DATI <= granitsa_);
    // Dlina reads the period and the count, so it may run only once both are known to lie inside
    // the block. An entry takes 10 words without a period and 11 + 3 = 14 with three dates.
    if (!dlina_vidna || i_ + r.Dlina() > granitsa_) {
        i_ = granitsa_;
        ne_najden_ = true;
        return false;
    }
    i_ += r.Dlina();
    z = r;
    return true;
}

bool Najti_Plan_po_Pribiv(int nomer, TZapis_Plana &z)
{
    if (nomer == 0)
        return false;
    TObhod_Plana obhod;
    while (obhod.Sled(z))
        if (z.Nom_Pribiv() == nomer)
            return true;
    return false;
}

bool Najti_Plan_po_Nomeru(int nomer, TZapis_Plana &z)
{
    if (nomer == 0)
        return false;
    TObhod_Plana obhod;
    while (obhod.Sled(z))
        if (z.Nom_Poezd() == nomer)
            return true;
    return false;
}
