// Readers of the layout blocks that the console draws from: station places
// of the views, station fragments, listed lamps, line sections, section
// lamps, track rows and blinking lamps. Every read is bounded by Mas_Data;
// a word past its end reads as FFFFh, the end mark of the lists.
#pragma once

#include <cstdint>
#include <vector>

#include "core/layout_blocks.h"

namespace bloki {

// Word i of Mas_Data, FFFFh outside it.
int Slovo(long i);

// Number of stations (header word 1).
int Kol_Stanz();

// Data_Graph_Vid.
int Kol_Vid();
// Word of view v (Data_Graph_Vid::shirina, visota, x_chasov) and of station
// k in view v (Data_Graph_Vid::x, y, dy_nazv, liniya).
int Vid_Slovo(int vid, int word);
int Stanz_Vid(int stanz, int vid, int word);
// The view of the settings (byte 19), kept within 1..kol_vid.
int Tek_Vid();

// Data_Graph_Fragm: word w (Data_Graph_Fragm::x1 ...) of station k's record.
int Fragm(int stanz, int word);

// Data_Graph_Peregon: record p, word w (Data_Graph_Peregon::stanz1 ...);
// the number of records before the end mark.
int Kol_Peregonov();
int Peregon(int p, int word);

// Data_Sekz: the lamp of a section's first pair, -1 without one.
int Lamp_Sekz(int sekz);

// Data_Put: the first track record of a section (index of its first word),
// -1 without one.
long Put_Sekz(int sekz);

// Lamp_Sekz and Put_Sekz answer from an index of both blocks made at their
// first use after a load; dropped by the model's reset; its bytes for
// comparing states.
void Sbros_Indeksa_Sekzij();
void Bajti_Indeksa_Sekzij(std::vector<uint8_t> &out);

// Data_Mig_Lamp: the lamp of an entry.
int Mig_Lamp(int entry);
// The first entry of a lamp, -1 when the lamp is no entry.
int Mig_Zapis(int lamp);

} // namespace bloki
