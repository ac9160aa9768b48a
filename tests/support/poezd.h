// Trains placed on a loaded layout by hand, and the sections they hold.
#pragma once

#include <set>

#include "core/model.h"

// A train of 1000 t in mode 2 (freight unless told), handled at tenth 5,
// appended to Buf_Dvij with its tail and head placed as given and every
// section from the tail to the head occupied.
TRec_Buf_Dvij &Poezd(int nom, int sekz_hv, int rasst_hv, int sekz_gol, int rasst_gol, int dlina, int skorost = 0,
                     int vid = 1, int napr = 0);

// Sections from the tail to the head of a train.
std::set<int> Sekzii_Poezda(const TRec_Buf_Dvij &p);
