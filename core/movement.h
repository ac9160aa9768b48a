// The train movement step: once per simulated tenth, every train on the line
// whose tenth it is moves by its speed of one second, occupying and freeing
// sections, and gets its aspect, its checks and its speed control; trains at
// the ends of the line leave it, and at midnight the executed chart turns
// over to a new day.
#pragma once

#include <cstdint>
#include <vector>

#include "core/line_numbers.h"
#include "core/model.h"

void Dvij_Poezdov(TBuf_Dvij &spisok);

// The exits of the built-in line (on any layout): a train leaves when its
// tail is on one of these sections in its direction and its head is less
// than 5000 dm from the end of its section.
inline bool Sekziya_Vihoda(int sekz, int napr)
{
    using namespace Liniya;
    // Without a branch on the direction: the trains are handled in random
    // order.
    const bool chet = (sekz == SEKZ_ELD_PUT_1) | (sekz == SEKZ_KAM_19) | (sekz == SEKZ_KAM_15);
    const bool nechet = (sekz == SEKZ_BOR_313) | (sekz == SEKZ_BOR_314);
    return napr == 0 ? chet : nechet;
}

// A standing train's aspect and speed control are kept from its last second
// while nothing they read has changed (core/movement.cpp). The tests switch
// the keeping off to compare with the step taken anew, and read how often a
// kept second was used.
extern bool Pamyat_Dvijeniya_Vkl;
extern long Pamyat_Dvijeniya_Popadanij;

// The kept seconds are dropped by the model's reset and by each build of
// the model; their bytes for comparing states.
void Sbros_Pamyati_Dvijeniya();
void Bajti_Pamyati_Dvijeniya(std::vector<uint8_t> &out);
