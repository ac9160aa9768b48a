// Twenty freight trains put on the sample line by hand: on every other free
// block section of the line sections, in each line section's direction, to
// run under the signals as they stand. Shared by bench_trains and the test
// that keeps the engine's results of such a run.
#pragma once

#include <cstdint>

#include "console/lamps.h"
#include "core/direction.h"
#include "core/model.h"
#include "core/signals.h"
#include "core/topology.h"

namespace dvadzat_poezdov {

constexpr int Poezdov = 20;
constexpr int Dlina_Poezda = 4000; // dm

// The kilometres of the built-in line's ends: the direction-0 end of the
// main tracks of station 1 at 914.100 km, the direction-1 end of the tracks
// of station 12 at 697.780 km. A train's position is found by walking ahead
// to that end over the switches as they lie; 0 when the walk does not get
// there.
inline long Polojenie_Golovi(int sekz, int rasst_gol, int napr)
{
    long d = rasst_gol;
    for (int s = sekz, shag = 0; s != 0 && shag < Kol_Sekz; ++shag) {
        if (napr == 0 && Put_Sekz(s, 1) == 1 && Put_Sekz(s, 0) < 100)
            return 9141000 - d;
        if (napr == 1 && Put_Sekz(s, 1) == 12)
            return 6977800 + d;
        s = Sled_Sekz_Tiho(s, napr);
        d += Dlina_Sekz(s);
    }
    return 0;
}

// Puts up to Poezdov trains on the line; gives the number placed.
inline int Rasstanovka()
{
    int kol = 0;
    for (int p = 0; p < Buf_Pereg.Count() && kol < Poezdov; ++p) {
        int perv = 0, posl = 0;
        if (!Bloki_Peregona(p, perv, posl))
            continue;
        const int napr = Buf_Pereg.Items(p)->napr;
        for (int s = perv; s <= posl && kol < Poezdov; s += 2) {
            if (Sost_Sekz[s] != 0 || Dlina_Sekz(s) < Dlina_Poezda + 2000)
                continue;
            TRec_Buf_Dvij &t = *Buf_Dvij.Add();
            t.nom_poezd = static_cast<uint16_t>(2001 + 2 * kol + (napr == 1 ? 0 : 1));
            t.vid_dvij = 1;
            t.napr = napr;
            t.ves = 30;
            Vich_Dinamiki(t, 2);
            t.rejim = 2;
            t.konstr_skorost = 222;
            t.zapas_skor_1 = t.zapas_skor_2 = 12;
            t.zaderjka = 15;
            t.faza = kol % 10;
            t.sekz_gol = t.sekz_hv = s;
            // Near the start of the block section, the tail 50 m inside it.
            t.rasst_gol = static_cast<uint16_t>(Dlina_Sekz(s) - Dlina_Poezda - 500);
            t.rasst_hv = static_cast<uint16_t>(t.rasst_gol + Dlina_Poezda);
            t.dlina_sost = Dlina_Poezda;
            t.skorost = 100;
            const long poz = Polojenie_Golovi(s, t.rasst_gol, napr);
            t.km = static_cast<uint16_t>(poz / 10000);
            t.dm = static_cast<uint16_t>(poz % 10000);
            Ustan_Sekz(s, napr == 1 ? 1 : 2);
            ++kol;
        }
    }
    return kol;
}

} // namespace dvadzat_poezdov
