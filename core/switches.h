// The switch groups move, the pending route operations are carried out,
// and the set routes are supervised; each once per simulated tenth.
#pragma once

#include <cstdint>
#include <vector>

// Switch groups with a commanded position count down their throw at their
// tenth while their first two switch sections are free, then move.
void Dvij_Strelok();

// The pending route operations of Buf_Komand: routes wait for their
// switches, sections and line-section direction, lock and open their
// signal; cancels, signal closing and releases.
void Obrab_Marshrutov();

// The set routes of Buf_Marshrutov: the signal closes once the movement has
// entered, a route with no locked section left is forgotten, and the
// signals of Data_Zakr_Sv close when their section is occupied.
void Kontrol_Marshrutov();

// What the closing of the signals of Data_Zakr_Sv kept from its last walk
// to look only at the pairs that can act: dropped by the model's reset and
// by each build of the model; its bytes for comparing states.
void Sbros_Zakritiya_Svetoforov();
void Bajti_Zakritiya_Svetoforov(std::vector<uint8_t> &out);
