// How a train sees and drives: the aspect ahead, the acceleration and braking
// capabilities, the speed margin kept below a limit, the braking distance and
// the braking rules for one point ahead. Nothing here keeps state of its own.
#pragma once

#include <cstdint>
#include <vector>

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
extern bool Pamyat_Aspektov_Vkl;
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
    int operator()(int sekz);

private:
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
int Vich_Zapasa(const TRec_Buf_Dvij &poezd, int skorost);

// Braking distance in dm from speed vs down to ve (both dm/s). A train whose
// braking can never lower its speed gets Tormoj_Put_Beskonechen.
int Vich_Tormoj_Puti(const TRec_Buf_Dvij &poezd, int vs, int ve);
constexpr int Tormoj_Put_Beskonechen = 0x7FFFFFFF;
// Vich_Tormoj_Puti, with the last answer for each pair of speeds and
// braking of the train kept (the speed control asks the same many times).
int Tormoj_Put(const TRec_Buf_Dvij &poezd, int vs, int ve);

// The braking rules for one point ahead: the speed must not exceed `ogr` at
// `rasst` dm ahead of the position where the speed is v; `okno` is the
// look-ahead in metres. May set u2 (the rule that fired), uskorenie (+1 may
// accelerate, 0 coast, -1 brake) and the target speed.
void Proverka_Tormojeniya(const TRec_Buf_Dvij &poezd, int v, int ogr, int rasst, int okno,
                          int &u2, int &uskorenie, int &skorost_zad);
