// The normative chart's train lines: every record of a timetable block as a
// line across the day with its minute digits, its label along the runs
// into even stations, the leaders where it enters or leaves the section and
// the cases across midnight.
#pragma once

#include "platform/canvas.h"

// Colour of a timetable line: passenger (groups 0, 1) or freight (2, 3) by nomer1.
platform::TColor Zvet_Nitki_GDP(int gruppa, int nomer1);

// Draws the lines of one block: 0 even passenger, 1 odd passenger, 2 even
// freight, any other value odd freight (TForm_GDP.Ris_Nit_GDP).
void Ris_Nit_GDP(int gruppa, platform::Canvas &c);
