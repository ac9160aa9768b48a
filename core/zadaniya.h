// The tasks of the duty officers: the track phrase, the checks and records
// of the task dialog's operations, the task list of a station and the
// cancellation. Everything here works on the model without a window; the
// task dialog (console/forms/form_zadan_dsp.h) passes its station, the
// checked operation, track and side, and the duty officers call the
// departure check themselves. Every answer goes over the voice channel
// (Selektor) and leaves the simulation running.
#pragma once

#include <string>

// The track phrase of a track code from one of the templates "с *-го",
// "на *-й", "*-й", "по *-му" or the empty one (the bare track name). Any
// other template shows a box "Неверный параметр "<template>"" captioned
// "Ошибка" (no pause) and gives "".
std::string Put_Str(int put, const std::string &shablon);

// Position of a track code in the junction's track order 8, 6, 4, 2, I, 3,
// 5, 7 (1..8); 0 for any other code. Nomer_Puti is its inverse (0 for 0 and
// positions above 8).
int Poziziya_Puti(int put);
int Nomer_Puti(int poz);

// The six operations of the dialog.
enum class TOperaziya { PriemCh, OtprCh, ProhCh, PriemNCh, OtprNCh, ProhNCh };

// Departure check and record. The item is the first with that station and
// napr (and line section kl_per unless 255). Mode 0: the dialog's task,
// every check, every outcome told; mode 1: checks only (the item free and
// the line section clear), nothing written or told; mode 2: writes without
// a check. True when accepted (mode 1: would be).
bool Vsp_Zadan_DSP_otpr(int stanz, int napr, int kl_per, int rejim, int put);

// Accept check and record on item zad for track put of the item's station;
// a, b the approach sections (a 0: none).
void Vsp_Zadan_DSP_priem(int zad, int a, int b, int napr, int put);

// Pass-through check and record: the entry and exit items, the exit
// throat's virtual groups (gb 255: none), the line section and its
// line-side section, the approach sections and the parity.
void Vsp_Zadan_DSP_proh(int vhod, int vihod, int ga, int gb, int peregon, int sekz_per, int a, int b,
                        int napr, int put);

// The dialog's OK: the operation checked, the track checked (Vspom1) and,
// at the junction, whether the northern side is chosen.
void Zadanie_OK(int stanz, TOperaziya op, int put, bool sever);

// The task list of the station as the dialog shows it; "нет" when empty.
std::string Spisok_Zadanii(int stanz);

// "Отмена": every task of the station cleared, with the direction command
// given for its departure; the answer goes over the voice channel.
void Otmena_Zadanii(int stanz);

// Asks the windows to rebuild a shown task list (the UI port).
void Obnovit_Spisok_Zadanii();
