// The formation plan and the random trains: every ten simulated minutes the
// plan trains that run and are due within 12 hours go into their approach
// queues; a passenger train's running calendar; the return working of a
// passenger train that has left the line; random freight trains outside the
// timetable at the rates of the settings.
#pragma once

#include "platform/svoi.h"

#include <set>
#include <string>

// Called every tenth; acts at tenth 1 of second 0 of every tenth minute.
void Plan_Formirovaniya();

// True when the plan entry that starts at word index zapis runs on the date
// (ddmm). A fault of the entry's calendar shows its box once for that entry
// and gives false.
bool Kursiruet(long zapis, int data);

// Queues the return working of the passenger train with that number, which
// has just left the line, when the plan has one.
void Oborot_Poezda(int nomer);

// Called every tenth; at tenth 0 of the built-in line, with automatic
// generation on, four draws may queue random freight trains.
void Gener_Negrafik();

// Forgets which entries' calendar faults were shown (a new start).
void Sbros_Plana();
// The word indices of the entries whose calendar fault has been shown.
const std::set<long> &Pokazannie_Oshibki_Kalendarya();

// The minimum layover in minutes of a return working from that origin.
int Min_Oborot(int stanz_otpr);

namespace plan_text {
std::string Zator(const std::string &stanz);
extern ZOVAV_SVOJ const char *const Net_Konza_Bloka;
std::string Net_Dati(int nomer);
std::string Diapazon_i_Dati(int nomer);
std::string Neverna_Periodichnost(int nomer);
} // namespace plan_text
