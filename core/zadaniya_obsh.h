// Lookups shared by the task checks and the duty officers: every index that
// comes from the layout or a record is checked here before use.
#pragma once

#include <string>

#include "core/model.h"

// Task item i; nullptr outside the list. Read several times a tenth, so
// kept inline, as are the two below.
inline TRec_Buf_Zadan_Uch_St *Zadanie(int i)
{
    if (i < 0 || i >= Buf_Zadan_Uch_St.Count())
        return nullptr;
    return Buf_Zadan_Uch_St.Items(i);
}
// State of a section; 0 (free) for section 0 and numbers outside Sost_Sekz.
inline int Sost(int sekz)
{
    if (sekz <= 0 || sekz >= static_cast<int>(Sost_Sekz.size()))
        return 0;
    return Sost_Sekz[static_cast<size_t>(sekz)];
}
// State of a lamp; 0 (dark) outside Sost_Lamp.
inline int Lamp(int lamp)
{
    if (lamp <= 0 || lamp >= static_cast<int>(Sost_Lamp.size()))
        return 0;
    return Sost_Lamp[static_cast<size_t>(lamp)];
}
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
