// Lookups shared by the task checks and the duty officers: every index that
// comes from the layout or a record is checked here before use.
#pragma once

#include <string>

#include "core/model.h"

// Task item i; nullptr outside the list.
TRec_Buf_Zadan_Uch_St *Zadanie(int i);
// State of a section; 0 (free) for section 0 and numbers outside Sost_Sekz.
int Sost(int sekz);
// State of a lamp; 0 (dark) outside Sost_Lamp.
int Lamp(int lamp);
// The line section of a task item; nullptr for 255 and numbers outside Buf_Pereg.
TRec_Buf_Pereg *Peregon_Zad(const TRec_Buf_Zadan_Uch_St &z);
// The block section of a line section at its end in direction napr (the
// last one for 1, the first for 0), and at the other end.
int Blok_Dalnij(int peregon, int napr);
int Blok_Blijnij(int peregon, int napr);
// A refusal: information with the error sound. A question: OK or Cancel
// with the error sound; true for OK.
void Otvet(const std::string &tekst);
bool Vopros(const std::string &tekst);
