// Speed control of a train: once per handled second, after the train has
// moved, finds the speed limit over its length, caps it before a red signal,
// looks ahead for signals, lower limits, dead ends and the stopping point, lets
// the braking rules decide, and drives the acceleration or braking by steps.
#pragma once

#include "platform/svoi.h"

#include <cstdint>
#include <vector>

#include "core/model.h"
#include "core/signals.h"

// Working values of one second that the movement step and the speed chart use.
struct TUpr_Skorosti {
    int max_skorost = 255;  // limit now: the train's length, its own top speed, the red cap
    int max_skorost2 = 255; // lowest limit met while the present acceleration runs out
    int okno = 0;           // look-ahead in metres
    int v = 0;              // predicted speed once the present acceleration has run out
    int probeg = 0;         // distance counted for that prediction
    int uskorenie = 1;      // decision of the braking rules: +1, 0 or -1
    int zad = 0;            // target asked for by the braking rule that fired last
    int u2 = 0;             // braking rule that fired last (1..4), 0 none
    int u = 0;              // case that chose skorost_zad (0..6)
};

// Limit over the train's length (head back to tail) and its own top speed.
// A broken chain between head and tail is reported and ends the walk.
int Ogr_pod_Poezdom(const TRec_Buf_Dvij &poezd);

// Red cap: with the signal ahead closed, the limit by the distance to the end
// of the first block section ahead.
int Ogr_pered_Krasnim(const TRec_Buf_Dvij &poezd, int max_skorost);

// One second of the speed control for a train whose aspect ahead is svetofor.
// Sets skorost, tek_usk, skorost_zad, zapas_tek and zaderjka.
TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &poezd, int svetofor);
// The same for train i of the list, asking for the aspects through the
// train's aspekti: first the one at its head, given in svetofor, then those
// ahead. The way ahead is kept in the train's place (none for i < 0).
TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &poezd, TAspekti_Vperedi &aspekti, int i, int &svetofor);

// The controller: steps tek_usk toward the target skorost_zad (kept with the
// margin zapas_tek) by the jerk limits and applies it to skorost. v is the
// predicted speed and max_skorost2 the lowest limit met while the present
// acceleration runs out. May count zaderjka down for a standing train.
void Regulyator_Uskoreniya(TRec_Buf_Dvij &poezd, int v, int max_skorost2);

// The way ahead of a moving train's head, as its speed control's walks found
// it, is kept for its next second while its head is in the same section and
// nothing the walks read has changed (core/speed.cpp). The tests switch the
// keeping off to compare with the walks taken anew, and read how often a
// kept way was used.
extern ZOVAV_SVOJ bool Pamyat_Puti_Vkl;
extern ZOVAV_SVOJ long Pamyat_Puti_Popadanij;
// The kept ways are dropped by the model's reset and by each build of the
// model; their bytes for comparing states.
void Sbros_Pamyati_Puti();
void Bajti_Pamyati_Puti(std::vector<uint8_t> &out);
