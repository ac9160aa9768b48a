// The train movement step: once per simulated tenth, every train on the line
// whose tenth it is moves by its speed of one second, occupying and freeing
// sections, and gets its aspect, its checks and its speed control; trains at
// the ends of the line leave it, and at midnight the executed chart turns
// over to a new day.
#pragma once

#include "core/model.h"

void Dvij_Poezdov(TBuf_Dvij &spisok);

// The exits of the built-in line (on any layout): a train leaves when its
// tail is on one of these sections in its direction and its head is less
// than 5000 dm from the end of its section.
bool Sekziya_Vihoda(int sekz, int napr);
