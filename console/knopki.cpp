#include "console/knopki.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "console/bloki.h"
#include "console/lamps.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"

using namespace bloki;

bool Est_Knopka(int n) { return n >= 1 && n <= 34 && n != 4 && n != 9; }

int Kod_Marsh_Knopki(int n)
{
    static const int kod[17] = {0, 12, 11, 13, 0, 22, 21, 23, 25, 0, 32, 31, 33, 35, 42, 41, 43};
    return (n >= 1 && n <= 16) ? kod[n] : 0;
}

void Najatie_Marsh_Knopki(int n)
{
    const int kod = Kod_Marsh_Knopki(n);
    if (kod == 0 || Knopka_Najata)
        return;
    Knopka_Najata = 1;
    Najatie_Knopki(kod);
}

void Najatie_KS()
{
    if (Knopka_Najata)
        return;
    Knopka_Najata = 1;
    if (Timer1_Vkl)
        Kontrol_Strelok(Lamp_Bel, 1);
}

void Otpusk_KS()
{
    Kontrol_Strelok(Lamp_Temn, 1);
    Knopka_Najata = 0;
}

void Najatie_Rejima(int n)
{
    if (Knopka_Najata)
        return;
    Knopka_Najata = 1;
    if (Vibr_Stanz == 0 || !Timer1_Vkl)
        return;
    Rejim_Bez_Sign = n == Knopka_Bez_Sign ? 1 : 0;
    Rejim_Otmena = n == Knopka_Otmena ? 1 : 0;
    Rejim_Manevr = n == Knopka_Manevr ? 1 : 0;
}

void Najatie_Razr(int n)
{
    if (Knopka_Najata)
        return;
    Knopka_Najata = 1;
    const int s = Vibr_Stanz;
    if (s == 0 || !Timer1_Vkl)
        return;
    Rejim_Bez_Sign = 0;
    Rejim_Otmena = 0;
    Rejim_Manevr = 0;
    const bool ch = n == Knopka_Razr_Ch;
    const int lamp = Fragm(s, ch ? Data_Graph_Fragm::lamp_razr_ch : Data_Graph_Fragm::lamp_razr_nch);
    if (Fragm(s, Data_Graph_Fragm::vid) != 1 || lamp == 0 || size_t(s) * 4 > Tajmeri_Razr.size())
        return;
    Ris_Lamp(lamp, Lamp_Bel);
    TRec_Tajmeri_Razr &t = Tajmer_Razr(s);
    if (ch) {
        t.tajmer_ch = 120;
        t.faza_ch = uint8_t(Desyatie);
    } else {
        t.tajmer_nch = 120;
        t.faza_nch = uint8_t(Desyatie);
    }
}

void Vibor_Stanzii(int k)
{
    if (!Timer1_Vkl)
        return;
    if (k != Vibr_Stanz && Tajmer_Vibora > 0)
        Ris_Lamp((Vibr_Stanz - 1) * 8, Lamp_Temn);
    Tajmer_Vibora = 20;
    Faza_Vibora = Desyatie;
    Kontrol_Strelok(0, 1);
    Knopka1 = 0;
    Knopka2 = 0;
    Rejim_Otmena = 0;
    Rejim_Manevr = 0;
    Rejim_Bez_Sign = 0;
    if (k != Vibr_Stanz) {
        Ris_Lamp((k - 1) * 8, Lamp_Bel);
        Vibr_Stanz = k;
    }
}


int Stanziya_Knopki(int n) { return (n >= 17 && n <= 28) ? n - 16 : 0; }

bool Najatie_Knopki_Stanzii(int stanz, bool shift)
{
    if (Stanziya_DSP(stanz) && (shift || Pravij_Klik))
        return true;
    if (Knopka_Najata)
        return false;
    Knopka_Najata = 1;
    Vibor_Stanzii(stanz);
    return false;
}

void Otpusk_Knopki() { Knopka_Najata = 0; }

namespace {

// One permission countdown; the lamp goes dark when it reaches 0. A
// permission without a lamp darkens nothing.
// The lamp (word w of the station's fragment) is read only when the
// permission ends: the countdowns run every tenth.
void Shag_Razr(uint8_t &tajmer, uint8_t &faza, int s, int w)
{
    if (tajmer == 0 || faza != Desyatie)
        return;
    if (--tajmer == 0) {
        faza = 0;
        const int lamp = Fragm(s, w);
        if (lamp != 0)
            Ris_Lamp(lamp, Lamp_Temn);
    }
}

// The countdown bytes of the records read eight at a time: a byte 0xFF
// under each tajmer_ch and tajmer_nch, whatever the byte order.
constexpr uint64_t Maska_Tajmerov()
{
    std::array<uint8_t, 8> b{};
    for (size_t i = 0; i < b.size(); i += sizeof(TRec_Tajmeri_Razr)) {
        b[i + offsetof(TRec_Tajmeri_Razr, tajmer_ch)] = 0xFF;
        b[i + offsetof(TRec_Tajmeri_Razr, tajmer_nch)] = 0xFF;
    }
    return std::bit_cast<uint64_t>(b);
}

constexpr int V_Slove = int(sizeof(uint64_t) / sizeof(TRec_Tajmeri_Razr));

// From station s on (the first of a pair), the first station whose pair of
// records has a countdown running, or the last station when it has no pair;
// past kol when none is left.
inline int Sled_s_Otschetom(int s, int kol)
{
    constexpr uint64_t maska = Maska_Tajmerov();
    const uint8_t *z = Tajmeri_Razr.data();
    for (; s + V_Slove - 1 <= kol; s += V_Slove) {
        uint64_t slovo;
        std::memcpy(&slovo, z + size_t(s - 1) * sizeof(TRec_Tajmeri_Razr), sizeof slovo);
        if ((slovo & maska) != 0)
            break;
    }
    return s;
}

void Shag_Stanzii(int s)
{
    TRec_Tajmeri_Razr &t = Tajmer_Razr(s);
    Shag_Razr(t.tajmer_ch, t.faza_ch, s, Data_Graph_Fragm::lamp_razr_ch);
    Shag_Razr(t.tajmer_nch, t.faza_nch, s, Data_Graph_Fragm::lamp_razr_nch);
}

// Steps the stations from s to kol, pair by pair, passing over the pairs
// with no countdown running. Out of line, so that the scan of a tenth with
// no countdown running saves no registers.
[[gnu::noinline]] void Shag_Ot(int s, int kol)
{
    while (s <= kol) {
        const int posl = std::min(s + V_Slove - 1, kol);
        for (; s <= posl; ++s)
            Shag_Stanzii(s);
        s = Sled_s_Otschetom(s, kol);
    }
}

} // namespace

void Tajmer_Razr()
{
    // The stations whose records the list holds (a lamp drawn on the way
    // changes neither). Most tenths no countdown runs: the records are read
    // two stations at a time until one does.
    const int kol = std::min<long>(Kol_Stanz(), long(Tajmeri_Razr.size() / sizeof(TRec_Tajmeri_Razr)));
    const int s = Sled_s_Otschetom(1, kol);
    if (s <= kol)
        Shag_Ot(s, kol);
}
