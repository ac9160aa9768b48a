// Stops of trains at stations: the standing-train step of the movement step,
// the turnaround of a passenger train where it stands, the required stop at a
// station (Data_Ost_Lok and the timetables), the distance to the next
// stopping point and the lateness of a queued train against its plan time.
#pragma once

#include "platform/svoi.h"

#include "core/model.h"

// The standing train: called by the movement step for a train whose speed
// is 0, with the station of its head (0 off a station track). Sets the
// start-up delay, the arrival report and the required stop in the first
// standing second, turns a passenger train at its destination into its
// return working when that is due, and counts the seconds standing.
void Stoyashij_Poezd_Polnij(TRec_Buf_Dvij &poezd, int stanz);
// One more second standing, the count held at its top.
inline void Eshe_Sekunda_Stoyanki(TRec_Buf_Dvij &poezd)
{
    if (poezd.stoyanka < 65535)
        ++poezd.stoyanka;
}
// Whether the standing-train step of this second only counts one more
// second (Eshe_Sekunda_Stoyanki): not in the first second standing, nor at
// a passenger train's destination.
inline bool Tolko_Sekunda_Stoyanki(const TRec_Buf_Dvij &poezd, int stanz)
{
    return !(poezd.stoyanka == 0 || (stanz != 0 && stanz == poezd.stanz_nazn && poezd.vid_dvij == 2));
}
// Stoyashij_Poezd_Polnij is the whole of it. Asked of every standing train
// every second; in most of those seconds it only counts one more, which is
// done here, without the call.
inline void Stoyashij_Poezd(TRec_Buf_Dvij &poezd, int stanz)
{
    if (!Tolko_Sekunda_Stoyanki(poezd, stanz)) {
        Stoyashij_Poezd_Polnij(poezd, stanz);
        return;
    }
    Eshe_Sekunda_Stoyanki(poezd);
}

// Whether the movement step hands standing trains to Stoyashij_Poezd and
// looks for stopping points ahead: always in the program, where the duty
// officers end the required stops. Tests of the bare movement switch them
// off.
extern ZOVAV_SVOJ bool Ostanovki_Vklyucheni;
inline bool Ostanovki_Vkl() { return Ostanovki_Vklyucheni; }
void Vkl_Ostanovki(bool vkl);

// Turns the train round where it stands: direction, head and tail, position,
// and the occupation of its sections in the new direction.
void Razvorot_Poezda(TRec_Buf_Dvij &poezd);

// Mode 1: the train's timetable time at the station in minutes of the day
// (0 when its timetable has none). Mode 0: the required stop at the station
// in minutes (draws random numbers). vid: 1 freight, 2 passenger, 4 locomotive.
int Vremya_Stoyanki(int stanz, int vid, int nomer, int rejim);

// Decimetres from the head at poz (km x 10000 + dm) to the next stopping
// point ahead where a passenger train stops; 0 = none within 4000 m.
int Rasst_do_Ost(long poz, int vid, int nomer, int napr);

// Lateness of a queued train against its plan time in minutes, rounded to 5;
// positive when it will arrive late. 1 when the plan has no such train.
int Vich_Opozdaniya(const TRec_Buf_Dvij &zapis);
