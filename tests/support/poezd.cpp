/*
 * Puts a train into Buf_Dvij by hand and marks the track under it as occupied. Poezd and
 * Sekzii_Poezda share one walk from tail to head, so both see the same sections.
 */
#include "tests/support/poezd.h"

#include "console/lamps.h"
#include "core/signals.h"
#include "core/topology.h"

namespace {

// The sections from the tail toward the head, at most a train's reach.
template <class F> void Ot_Hvosta(int sekz_hv, int sekz_gol, int napr, F &&f)
{
    // The walk ends after the head, at section 0 where the track ends, or after 12 sections, even
    // if the head was not reached.
    for (int s = sekz_hv, shag = 0; s != 0 && shag < 12; s = Sled_Sekz(s, napr), ++shag) {
        f(s);
        if (s == sekz_gol)
            break;
    }
}

} // namespace

TRec_Buf_Dvij &Poezd(int nom, int sekz_hv, int rasst_hv, int sekz_gol, int rasst_gol, int dlina, int skorost,
                     int vid, int napr)
{
    TRec_Buf_Dvij &p = *Buf_Dvij.Add();
    p.nom_poezd = static_cast<uint16_t>(nom);
    p.vid_dvij = static_cast<uint8_t>(vid);
    p.napr = static_cast<uint8_t>(napr);
    // Counted in hundreds of tonnes.
    p.ves = 10;
    Vich_Dinamiki(p, 2);
    p.rejim = 2;
    p.konstr_skorost = vid == 3 ? 167 : 222;
    p.zapas_skor_1 = p.zapas_skor_2 = 10;
    p.faza = 5;
    p.sekz_hv = static_cast<uint16_t>(sekz_hv);
    p.rasst_hv = static_cast<uint16_t>(rasst_hv);
    p.sekz_gol = static_cast<uint16_t>(sekz_gol);
    p.rasst_gol = static_cast<uint16_t>(rasst_gol);
    p.dlina_sost = static_cast<uint16_t>(dlina);
    p.skorost = static_cast<uint8_t>(skorost);
    p.km = 900;
    // Kind 3 marks its sections 3 in either direction; other kinds mark 1 for napr 1 and 2 for
    // napr 0.
    const int sost = vid == 3 ? 3 : napr == 1 ? 1 : 2;
    Ot_Hvosta(sekz_hv, sekz_gol, napr, [sost](int s) { Ustan_Sekz(s, sost); });
    return p;
}

std::set<int> Sekzii_Poezda(const TRec_Buf_Dvij &p)
{
    std::set<int> pod;
    Ot_Hvosta(p.sekz_hv, p.sekz_gol, p.napr, [&pod](int s) { pod.insert(s); });
    return pod;
}
