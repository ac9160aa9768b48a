// The main loop: the simulated clock, the pacing of the steps against the
// system tick count, the fixed order of the engine procedures in one step,
// and the pause and speed actions of the console.
#pragma once

#include "platform/svoi.h"

#include <string>

// Run state of the console window's Timer1 as the engine keeps it; the
// window's timer follows it through the UI port (core/ui_port.h).
extern ZOVAV_SVOJ bool Timer1_Vkl;
// Text that the console's Label_pause shows: "Пауза", "x N" or nothing.
extern ZOVAV_SVOJ std::string Label_pause_Tekst;

// TForm1.Timer1Timer: one timer event. Paces the steps against the tick
// count: one simulated tenth per 100 ms, repeated 1 + Temp_Modeli times.
// Called by Timer1 and, while a box that lets the simulation go on is
// open, by the second timer of the nested pacing. Does nothing while
// Timer1 is off.
void Timer1Timer();

// Milliseconds from now until the next timer event that can change
// anything under the pacing rule (0: at once): while a step is not yet due
// the next one falls due at Takt_Baza + 100; while the loop lags more than
// 150 ms, events under 70 ms after the last one are ignored. The events
// before it would only note their time. For a timer that sleeps until
// then instead of waking every millisecond.
uint32_t Do_Sleduyushego_Takta();

// One simulated tenth: the clock, the selection timeout, the blink phase,
// then every engine procedure in its fixed order and the periodic actions.
void Shag_Modeli();

// Developer mode (Otladka): after a batch that ended on a whole second the
// approach queues are written over the diagram.
void Otladka_Ocheredei();

// Key "=": faster, up to x 500 (only while Timer1 is on).
void ActionPlusExecute();
// Key "-": back to real speed (only while Timer1 is on).
void ActionMinusExecute();
// Key P: pause or resume.
void ActionPExecute();

// Starts the simulation from the present tick count (start-up with a saved
// state, or the date dialog closing).
void Pusk_Modeli();

// The saving period in simulated seconds (settings byte 4 in minutes).
int Period_Sohr_Sek();
