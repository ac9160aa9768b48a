// The saved form of the switch groups, the line sections and the station
// throat tasks: one 8-byte record per item, its saved fields from byte 0,
// the rest 0.
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "core/model.h"

namespace {

// Pointers to the byte fields of T that are saved; a field's place in the list is its offset in
// the record, so both directions share one layout.
template <class T>
using Polya = std::initializer_list<uint8_t T::*>;

// Writes no item count, so the reader must already hold a list of the same length. A field list
// longer than DLINA_ZAPISI_SPISKA would overrun bajti.
template <class T>
void Zapis_Zapisej(const TObjectList<T> &spisok, Polya<T> polya, TMemoryStream &potok)
{
    uint8_t bajti[DLINA_ZAPISI_SPISKA];
    for (int i = 0; i < spisok.Count(); ++i) {
        std::memset(bajti, 0, sizeof bajti);
        int k = 0;
        for (uint8_t T::*p : polya)
            bajti[k++] = spisok.Items(i)->*p;
        potok.Write(bajti, sizeof bajti);
    }
}

template <class T>
bool Chtenie_Zapisej(TObjectList<T> &spisok, Polya<T> polya, TMemoryStream &potok)
{
    uint8_t bajti[DLINA_ZAPISI_SPISKA];
    for (int i = 0; i < spisok.Count(); ++i) {
        // A short read stops here with false; items already read keep their new values, so the
        // list may be partly restored. An empty list reads nothing and returns true.
        if (potok.Read(bajti, sizeof bajti) != sizeof bajti)
            return false;
        int k = 0;
        for (uint8_t T::*p : polya)
            spisok.Items(i)->*p = bajti[k++];
    }
    return true;
}

using S = TRec_Buf_Str;
using P = TRec_Buf_Pereg;
using Z = TRec_Buf_Zadan_Uch_St;

// Reordering these fields changes the meaning of saved records. Values 1, 2, 30, 4 are stored as
// bytes 1, 2, 30, 4, 0, 0, 0, 0.
const Polya<S> POLYA_STR = {&S::polojenie, &S::polojenie_zad, &S::tajmer, &S::faza};
const Polya<P> POLYA_PEREG = {&P::napr, &P::napr_zad, &P::tajmer, &P::faza, &P::tajmer_zvonka, &P::faza_zvonka};
const Polya<Z> POLYA_ZADAN = {&Z::put, &Z::napr_zad, &Z::tajmer, &Z::faza, &Z::tajmer_vizova, &Z::priznak};

} // namespace

void TBuf_Str::Zapis_v_Potok(TMemoryStream &potok) const { Zapis_Zapisej(*this, POLYA_STR, potok); }
bool TBuf_Str::Chtenie_iz_Potoka(TMemoryStream &potok) { return Chtenie_Zapisej(*this, POLYA_STR, potok); }

void TBuf_Pereg::Zapis_v_Potok(TMemoryStream &potok) const { Zapis_Zapisej(*this, POLYA_PEREG, potok); }
bool TBuf_Pereg::Chtenie_iz_Potoka(TMemoryStream &potok) { return Chtenie_Zapisej(*this, POLYA_PEREG, potok); }

void TBuf_Zadan_Uch_St::Zapis_v_Potok(TMemoryStream &potok) const { Zapis_Zapisej(*this, POLYA_ZADAN, potok); }
bool TBuf_Zadan_Uch_St::Chtenie_iz_Potoka(TMemoryStream &potok)
{
    return Chtenie_Zapisej(*this, POLYA_ZADAN, potok);
}
