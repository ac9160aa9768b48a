// Test helpers for the main loop: the clock at a known start, the simulation
// started and stopped around a test, and console timer events against the
// scripted tick count.
#pragma once

#include <cstdint>

#include "platform/scripted.h"

// The clock at midnight of 1 January at real speed, the console timer off,
// and the settings block empty but for a save every 10 minutes.
void Chasi_s_Polunochi();

// Simulated tenths since midnight.
long Desyatih();

// The pause before an error installed and the simulation started at the
// tick count ms.
void Pusk_s_Pauzoj(platform::ScriptedTicks &ticks, uint32_t ms);

// The console timer off and the pause before an error removed (after a
// test that started the simulation).
void Ostanovit_Model();

// n events of the console timer, the tick count advanced by ms before each.
void Sobitiya_Tajmera(platform::ScriptedTicks &ticks, long n, uint32_t ms = 1);
