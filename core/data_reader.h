// Reader of the layout file: every numeric item into Mas_Data, the station
// names into Nazv_Stanz / Nazv_Stanz_Po, the block starts, Kod_Linii.
#pragma once

#include <cstdint>
#include <string>

// Reads "data.dat" of the working directory (found without regard to case).
// Any fault shows its box or error dialog, sets Oshibka_Zagruzki and stops
// the reading at once; gives true when the file was read without fault and
// every block was found.
bool Chtenie_Data();

// Converts one item (decimal, or hexadecimal with a final "h"/"H") to a word.
// On a fault gives false and the fault's text (to follow the line number).
bool Chislo_iz_Stroki(const std::string &item, uint16_t &znach, std::string &oshibka);

// The text of the error dialog of a faulty line.
std::string Tekst_Oshibki_Stroki(int nomer_stroki, const std::string &oshibka);
