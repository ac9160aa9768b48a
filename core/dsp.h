// The duty officers of the built-in line: their route work for the tasks
// of the station throats (Avto_Marshruti_DSP, each tenth), and their own
// actions, reports and questions (Deistviya_DSP, right after it).
#pragma once

// Every task item of the built-in line in its fixed order, then the
// Ельдагир automation.
void Avto_Marshruti_DSP();

// The entry route of a reception task: true when it was set in this call.
// T the throat section next to the tracks, E the section inside the entry
// signal L, P the line section (255 none), g the throat's virtual group.
bool Priem_DSP(int zad, int t, int e, int l, int p, int g);

// The exit route of a departure task: true when it was set in this call.
bool Otpravlenie_DSP(int zad);

// True when a task item of the station sends a train in that direction
// from that track.
bool Est_Zadanie(int stanz, int napr, int put);

// The end stations, the reports of arrivals, departures and passings, the
// readiness questions and the end of the required stop at the terminus.
void Deistviya_DSP();
