// The train movement step: once per simulated tenth, every train on the line
// whose tenth it is moves by its speed of one second, occupying and freeing
// sections, and gets its aspect, its checks and its speed control; trains at
// the ends of the line leave it, and at midnight the executed chart turns
// over to a new day.
#pragma once

#include "core/model.h"

void Dvij_Poezdov(TBuf_Dvij &spisok);

// Calls into the stop logic and the formation plan. Until these are
// installed a standing train is handed to nobody, no stopping point is seen
// ahead and no return working is queued.
// The standing train: called for a train whose speed is 0, with the station
// of its head (0 off a station track).
extern void (*Stoyashij_Poezd_Hook)(TRec_Buf_Dvij &poezd, int stanz);
// Distance in dm from the head at position km x 10000 + dm to the next
// stopping point where the train stops, 0 when none.
extern int (*Rasst_do_Ost_Hook)(int poz, int vid_dvij, int nom_poezd, int napr);
// The return working of a train that has just left the line.
extern void (*Oborot_Poezda_Hook)(int nom_poezd);

// The exits of the built-in line (on any layout): a train leaves when its
// tail is on one of these sections in its direction and its head is less
// than 5000 dm from the end of its section.
bool Sekziya_Vihoda(int sekz, int napr);
