// The console buttons under the diagram as the engine sees them: the route
// keypad, the switch-position button "КС", the three mode buttons, the two
// permission buttons with their two-minute lamps, the station buttons, and
// the console lock Knopka_Najata that keeps two of them from acting at once.
// The console window calls these from its button, key and diagram handlers.
#pragma once

#include "core/line_numbers.h"

// Console button numbers (slots of Knopki; there are no buttons 4 and 9).
enum : int {
    Knopka_KS = 29, Knopka_Bez_Sign = 30, Knopka_Otmena = 31, Knopka_Manevr = 32,
    Knopka_Razr_Ch = 33, Knopka_Razr_Nch = 34
};

// True for the numbers 1..34 that have a button.
bool Est_Knopka(int n);

// The route code of keypad button n (1..16), 0 for a number without one.
int Kod_Marsh_Knopki(int n);

// Press of keypad button n: with the lock free it takes the lock and asks
// for the route button's code; with the lock set nothing happens.
void Najatie_Marsh_Knopki(int n);

// "КС": the press takes the lock and, while the simulation runs, shows the
// switch-position display of the selected station; the release hides it
// and frees the lock.
void Najatie_KS();
void Otpusk_KS();

// Mode buttons (30 without signal, 31 cancel, 32 shunting).
void Najatie_Rejima(int n);

// Permission buttons (33 even "Разр. Ч", 34 odd "Разр. Н").
void Najatie_Razr(int n);

// Press of the station button of a station code. At the five stations with
// duty officers a press with Shift, or one made by a right click on the
// diagram, asks for the station's task dialog instead (true is returned and
// the lock is neither tested nor set); otherwise, with the lock free, the
// press takes the lock and selects the station.
bool Najatie_Knopki_Stanzii(int stanz, bool shift);

// The station code of station button n (17..28).
int Stanziya_Knopki(int n);
// True for the stations whose duty officers take tasks.
using Liniya::Stanziya_DSP;

// The release of a console button frees the lock.
void Otpusk_Knopki();

// Once per tenth: the permission lamps go dark 120 seconds after the last
// press of their button.
void Tajmer_Razr();
