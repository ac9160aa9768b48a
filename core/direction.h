// Line sections: their exits at the stations, the change of direction of
// the automatic block and the approach bell.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class TBuf_Pereg;

// Carries out the commanded direction changes, once per tenth.
void Shag_Smeni_Napr(TBuf_Pereg &pereg);

// Rings the approach bell while a train stands on, or runs onto, the last
// block section in front of a closed entry signal; once per tenth.
void Zvonok_Podhoda(TBuf_Pereg &pereg);

// The first and the last block section of line section p (from its
// Data_Graph_Peregon record); the first lies next to the station with the
// lower code. False when p is no line section of Buf_Pereg.
bool Bloki_Peregona(int p, int &perv, int &posl);
// The block sections of record p of Data_Graph_Peregon: its first one and
// the first plus the count of its lamps less one, as the record gives them
// (neither checked). False when p is no record up to the block's end.
bool Bloki_Zapisi_Peregona(int p, std::pair<int, int> &bloki);
// The records of Data_Graph_Peregon up to its end (as bloki::Kol_Peregonov
// counts them), counted once after a load.
int Kol_Zapisej_Peregonov();
// Bloki_Peregona reads each line section's record once after a load, and
// Kol_Zapisej_Peregonov counts them once (the layout is fixed once loaded).
// Dropped by the model's reset and by each build of the model; their bytes
// for comparing states.
void Sbros_Blokov_Peregonov();
void Bajti_Blokov_Peregonov(std::vector<uint8_t> &out);

// The bell's conditions kept for the approach sections (with what they read)
// are dropped by the model's reset and by each build of the model; their
// bytes for comparing states.
void Sbros_Pamyati_Zvonkov();
void Bajti_Pamyati_Zvonkov(std::vector<uint8_t> &out);

// Exits into line sections. Exit 11 of station s leads into line section
// s - 2 (direction 0), exit 41 into s - 1 (direction 1); on the built-in
// line exit 13 of the junction also leads into the branch, line section 11,
// in direction 0, and exit 41 of station 13 into it in direction 1.
// Net: the button is no exit; Bez_Peregona: an exit with no line section
// behind it.
enum class Vihod { Net, Bez_Peregona, Est };
Vihod Peregon_Vihoda(int stanz, int knopka, int &peregon, int &napr);

// True when something at the end of line section p from which trains run
// in direction 1 - d leads into it: a pending operation or a set route to
// that exit, an open exit signal toward it, or a train between that signal
// and the line section moving toward it. A line section is not given the
// direction d while this holds.
bool Vstrechnoe_Dvijenie(int p, int d);
