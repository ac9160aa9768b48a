// Formation of trains: queued train records for the approach queues, the
// placing of such a record on its entry section, trains formed at once by
// the dispatcher's orders, the choice of a receiving track and the kind of
// movement by train number.
#pragma once

#include "platform/svoi.h"

#include <string>

#include "core/model.h"

namespace platform {
class Canvas;
}

// Creates a queued record (record none, immediate off), places a queued
// record on the line (record given, immediate off) or forms a train at once
// with the refusal checks (immediate on, record none). Returns the new queued
// record in the first use, nullptr otherwise and on a refusal.
TRec_Buf_Dvij *Formirovanie_Poezda(int stanz, int vid, int napr, int tip_sostav, int stanz_otpr,
                                   int stanz_nazn, int nom_poezd, bool srazu,
                                   TRec_Buf_Dvij *zapis);

// Code of a free receiving track at the station for the kind of movement;
// filter 0 any track, 1 only codes above 100, 2 only codes below 100; 0 = none.
int Vibor_Puti(int stanz, int vid, int filtr);

// Kind of movement by train number: 2 passenger, 4 locomotive, 1 freight.
int Vid_po_Nomeru(int nom_poezd);

// Draws the empty band of the n-th train on the speed charts' canvas, whose
// picture is shirina pixels wide: a silver ground 110 px high from
// y = 110n - 80, the speed lines every 10 km/h with their labels, and a
// line at every minute.
void Ris_Polosu_Skorosti(platform::Canvas &c, int shirina, int n);

// Texts of the refusals and of the voice messages.
namespace formation_text {
extern ZOVAV_SVOJ const char *const Net_Puti;
extern ZOVAV_SVOJ const char *const Zanyat_Podhod;
extern ZOVAV_SVOJ const char *const Zanyat_Put_2_Eldagir;
extern ZOVAV_SVOJ const char *const Net_Nomera;
std::string Ojidaetsya_Poezd(int min, int nom);  // Борчан: a train expected
std::string Budet_Vistavlen(int min, int nom);   // Каменноозерск-I: a train about to be put out
} // namespace formation_text
