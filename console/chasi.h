// The console clock: a 74 x 25 picture of four seven-segment digits and a
// colon, in the palette of the built-in sprite picture, which is never
// rewritten. Digits are drawn by flood-filling their segments.
#pragma once

#include "platform/svoi.h"

#include <QImage>

// The picture of Image_Clock; null until the console window sets it. Every
// change is reported to the window through the UI port (clock_changed).
extern ZOVAV_SVOJ QImage Bitmap_Chasov;

// Position 0..3 (hour tens, hour units, minute tens, minute units), digit
// 0..9 or 10 for a blank cell.
void Ris_Zifra_Chasov(int position, int digit);

// The four digits of the time Chas:Minuti (a blank hour tens below 10).
void Ris_Chasi();
// The hour digits, the minute digits.
void Ris_Chasi_Chas();
void Ris_Chasi_Minuti();

// The colon: lit (the first four tenths of each second) or dark.
void Ris_Dvoetochie(bool lit);
