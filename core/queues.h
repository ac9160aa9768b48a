// The approach queues: one per entry point (Data_Podhod_Form), holding the
// queued train records (vid_dvij 0) that Buf_Dvij owns. Once a simulated
// minute each record counts its minutes to the entry point down, keeps the
// 8-minute headway behind the record before it, may be delayed at random
// and passed; the head is put on the line through the formation of trains
// when it is due and the entry section is free.
#pragma once

#include "core/model.h"

// The least headway between two trains of one queue, minutes.
constexpr int INTERVAL_OCHEREDI = 8;
// min_do_podhoda of a record being put on the line.
constexpr int MIN_RAZMESCHENIE = 0xFFFF;

// Creates a queued record through the formation of trains and inserts it in
// its place: records in their place come first in the order of their
// arrival at the entry point, waiting records follow in the order of their
// waits. Gives the new record, nullptr when none could be made.
TRec_Buf_Dvij *Dobav_v_Ochered(TOchered_Form &ochered, int nomer, int ojid, int minuti, int stanz_otpr,
                               int stanz_nazn, int tip_sostav);

// One step of a queue (called every tenth; each record acts once a minute,
// at its own second).
void Shag_Ocheredi(TOchered_Form &ochered);

// Records of the queue whose tip_sostav is 2 (passenger) or is not 2.
int Kol_po_Vidu(const TOchered_Form &ochered, bool pass);
// Records from the head on that are held at the headway (state 3), up to
// the first that is not.
int Kol_Zatora(const TOchered_Form &ochered);
// A random delay in minutes: at least 10, small values far more likely.
int Sluch_Zaderjka(int x);
