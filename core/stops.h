// Stops: how long trains stand at stations, the distance to the next
// stopping point, and the turnaround of a passenger train at its
// destination.
#pragma once

#include "core/model.h"

// The standing train: called by the movement step for a train whose speed
// is 0, with the station of its head (0 off a station track).
void Stoyashij_Poezd(TRec_Buf_Dvij &poezd, int stanz);

// Distance in dm from the head at position km x 10000 + dm to the next
// stopping point where the train stops, 0 when none is within reach.
int Rasst_do_Ost(int poz, int vid_dvij, int nom_poezd, int napr);
