// Building the model from the words of the layout file, and setting the
// clock, date and console state from the state header.
#pragma once

#include <string>

// Builds Zanyat_DSP, Buf_Str, Strelki, Buf_Pereg, Buf_Zadan_Uch_St,
// Ocheredi, the counts and the state arrays, and empties Buf_Dvij. A faulty
// block record (a word FFFFh inside it, a lamp, section or line-section
// number outside its table, a list that runs past the words of the file, a
// line section with block sections after one without) shows the block's
// format box, sets Oshibka_Zagruzki and stops; gives true when all is built.
bool Postroenie_Modeli();

// The clock, date and console state from Zagolovok_Sav, and the remaining
// display state (the clock picture is drawn by the caller).
void Ustanovka_Sostoyaniya();

// The box of a malformed block ("Data_Str", ...), and the load error.
void Oshibka_Formata_Bloka(const std::string &imya_bloka);
