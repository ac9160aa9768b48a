// How a train sees and drives: the aspect ahead, the acceleration and braking
// capabilities, the speed margin kept below a limit, the braking distance and
// the braking rules for one point ahead. Nothing here keeps state of its own.
#pragma once

#include "platform/svoi.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/model.h"

// A section of this length (dm) or more is a block section of a line section.
constexpr int Dlina_Blok_Uchastka = 10000;

// Aspect for the train looking ahead from the section in its direction:
// 0 red, 1 yellow, 2 green. Only freight, passenger trains and locomotives
// see aspects; every other kind sees red.
int Vich_Svetofor(const TRec_Buf_Dvij &poezd, int sekz);
// The aspects are kept by section and direction with what they read, and
// given again while none of it changes. The tests switch the keeping off
// to compare with the aspects found anew.
extern ZOVAV_SVOJ bool Pamyat_Aspektov_Vkl;
// The kept aspects are dropped by the model's reset and by each build of
// the model; their bytes for comparing states.
void Sbros_Pamyati_Aspektov();
void Bajti_Pamyati_Aspektov(std::vector<uint8_t> &out);

// Vich_Svetofor for one train while it is handled: the look-ahead asks for
// the aspect from the same sections more than once, and nothing it does in
// between changes what a train sees, unless a lookup shows an error box
// (which may run steps of its own): then every aspect found before is
// found anew.
class TAspekti_Vperedi {
public:
    explicit TAspekti_Vperedi(const TRec_Buf_Dvij &poezd) : poezd_(poezd) {}
    // One found for the walk is looked up here, in line; the rest in Najti.
    int operator()(int sekz)
    {
        if (kol_ > 0 && soobsheniya_ == Pokazano_Soobshenij)
            for (int i = 0; i < kol_; ++i)
                if (sekz_[i] == sekz)
                    return aspekt_[i];
        return Najti(sekz);
    }

private:
    int Najti(int sekz);
    static constexpr int Kol_Zapisej = 8;
    const TRec_Buf_Dvij &poezd_;
    unsigned soobsheniya_ = 0;
    int kol_ = 0;
    int sekz_[Kol_Zapisej] = {};
    int aspekt_[Kol_Zapisej] = {};
};

// Mode 2 sets max_usk, max_torm, d_usk and d_torm from the kind and the
// weight; any other mode changes nothing. Gives the kind of movement.
int Vich_Dinamiki(TRec_Buf_Dvij &poezd, int rejim);

// Margin in dm/s (0..255) that the train keeps below a speed.
inline int Vich_Zapasa(const TRec_Buf_Dvij &poezd, int s)
{
    if (s <= 10)
        return 0;
    // x = s / 250 + 0.15 held within 0.2 .. 1 is x500 / 500; c rounds
    // zapas_skor_2 * x + 0.0001.
    const long long x500 = std::clamp(2LL * s + 75, 100LL, 500LL);
    int c = Okrugl_Drobi(20LL * poezd.zapas_skor_2 * x500 + 1, 10000);
    int zapas = poezd.rejim < 3 ? c : 0;
    if (poezd.rejim == 1 && s - c > poezd.zapas_skor_1)
        zapas = s - poezd.zapas_skor_1;
    return zapas & 0xFF;
}

// Braking distance in dm from speed vs down to ve (both dm/s). A train whose
// braking can never lower its speed gets Tormoj_Put_Beskonechen.
int Vich_Tormoj_Puti(const TRec_Buf_Dvij &poezd, int vs, int ve);
constexpr int Tormoj_Put_Beskonechen = 0x7FFFFFFF;
// Vich_Tormoj_Puti, with the last answer for each pair of speeds and
// braking of the train kept (the speed control asks the same many times).
inline int Tormoj_Put(const TRec_Buf_Dvij &poezd, int vs, int ve)
{
    // The distance depends on the two speeds and the train's d_torm and
    // max_torm alone: the last answer for each slot's key is kept.
    if (vs < 0 || vs > 255 || ve < 0 || ve > 255)
        return Vich_Tormoj_Puti(poezd, vs, ve);
    struct TZapis {
        uint64_t kluch = 0; // 0: empty (a key has bit 32 set)
        int put = 0;
    };
    static TZapis tabliza[1024];
    const uint32_t k = uint32_t(vs) | uint32_t(ve) << 8 | uint32_t(poezd.d_torm) << 16 | uint32_t(poezd.max_torm) << 24;
    const uint64_t kluch = uint64_t{1} << 32 | k;
    TZapis &z = tabliza[(k * 0x9E3779B1u) >> 22];
    if (z.kluch != kluch)
        z = TZapis{kluch, Vich_Tormoj_Puti(poezd, vs, ve)};
    return z.put;
}

// The braking rules for one point ahead: the speed must not exceed `ogr` at
// `rasst` dm ahead of the position where the speed is v; `okno` is the
// look-ahead in metres. May set u2 (the rule that fired), uskorenie (+1 may
// accelerate, 0 coast, -1 brake) and the target speed. Asked for every
// point of every look-ahead, so kept inline with the two above.
inline void Proverka_Tormojeniya(const TRec_Buf_Dvij &poezd, int v, int ogr, int rasst, int okno,
                          int &u2, int &uskorenie, int &skorost_zad)
{
    const int M = poezd.zapas_tek;
    const int R = poezd.zapas_torm;
    if (uskorenie > 0 && ogr <= v + M && (v + M) - ogr < 15 && rasst - (R + 5) * 10 < 10 * v) {
        u2 = 1;
        uskorenie = 0;
        skorost_zad = ogr;
    }
    if (ogr < v + M
        && Tormoj_Put(poezd, v, (ogr - Vich_Zapasa(poezd, ogr)) & 0xFF) >= rasst - 10 * R) {
        u2 = 2;
        uskorenie = -1;
        skorost_zad = ogr;
    }
    if (uskorenie == 1 && poezd.rejim < 3 && 10 * okno > rasst && ogr <= v + M) {
        u2 = 3;
        uskorenie = 0;
        skorost_zad = ogr;
    }
    if (poezd.rejim < 3 && 10 * okno > rasst && ogr > v + M && (skorost_zad == 0 || ogr < skorost_zad)
        && ogr - v + M < 20) {
        u2 = 4;
        uskorenie = -1;
        skorost_zad = ogr;
    }
}
