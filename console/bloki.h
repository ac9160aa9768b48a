// Readers of the layout blocks that the console draws from: station places
// of the views, station fragments, listed lamps, line sections, section
// lamps, track rows and blinking lamps. Every read is bounded by Mas_Data;
// a word past its end reads as FFFFh, the end mark of the lists.
#pragma once

#include <cstdint>

namespace bloki {

constexpr int Konez = 0xFFFF;

// Word i of Mas_Data, FFFFh outside it.
int Slovo(long i);

// Number of stations (header word 1).
int Kol_Stanz();

// Data_Graph_Vid.
int Kol_Vid();
int Vid_Slovo(int vid, int word);             // shirina 0, visota 1, x_chasov 2
int Stanz_Vid(int stanz, int vid, int word);  // x 0, y 1, dy_nazv 2, liniya 3
// The view of the settings (byte 19), kept within 1..kol_vid.
int Tek_Vid();

// Data_Graph_Fragm: word w (0..11) of station k's record.
int Fragm(int stanz, int word);
enum : int {
    F_x1 = 0, F_y1, F_x2, F_y2, F_x_baz, F_y_baz, F_vid, F_dop_lamp, F_nomer,
    F_lamp_razr_ch, F_lamp_razr_nch, F_sdvig_znaka
};

// Data_Graph_Peregon: record p, word w; the number of records before the
// end mark.
int Kol_Peregonov();
int Peregon(int p, int word);
enum : int {
    P_stanz1 = 0, P_stanz2, P_dx1, P_dy1, P_dx2, P_dy2, P_tochki, P_lamp_napr_ch,
    P_lamp_napr_nch, P_lamp_bu_perv, P_lamp_bu_posl, P_sekz_bu_perv
};

// Data_Sekz: the lamp of a section's first pair, -1 without one.
int Lamp_Sekz(int sekz);

// Data_Put: the first track record of a section (index of its first word),
// -1 without one. Words: sekz 0, perv_lamp 1, kol_lamp 2.
long Put_Sekz(int sekz);

// Data_Mig_Lamp: the lamp of an entry.
int Mig_Lamp(int entry);
// The first entry of a lamp, -1 when the lamp is no entry.
int Mig_Zapis(int lamp);

} // namespace bloki
