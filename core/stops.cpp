#include "core/stops.h"

void Stoyashij_Poezd(TRec_Buf_Dvij &poezd, int stanz)
{
    // No stop logic yet: a standing train is left as it stands.
    (void)poezd;
    (void)stanz;
}

int Rasst_do_Ost(int poz, int vid_dvij, int nom_poezd, int napr)
{
    // No stopping points yet.
    (void)poz;
    (void)vid_dvij;
    (void)nom_poezd;
    (void)napr;
    return 0;
}
