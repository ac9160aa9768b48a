// The executed chart's plan layer and hints, without the window: plan
// lines drawn with Ctrl and the left button (snapped to train lines and
// track rows, shown as an inverted rubber band while drawn), the eraser on
// the right button, and the hint texts of both schedule charts.
#pragma once

#include "platform/svoi.h"

#include <string>

#include <QPoint>

extern ZOVAV_SVOJ bool PGD_Liniya;       // a plan line is being drawn
extern ZOVAV_SVOJ QPoint PGD_Nach;       // its start
extern ZOVAV_SVOJ int PGD_Kon_X, PGD_Kon_Y; // its current end
extern ZOVAV_SVOJ bool PGD_Lastik;       // the eraser is held
extern ZOVAV_SVOJ int Lastik_X, Lastik_Y; // centre of the eraser square now shown

// The snapping of plan-line points: a train's line end within 5 px (one
// pixel higher for a standing train), else a track row's line (one pixel
// above it) or its top border, else the point itself.
QPoint Prilip(int X, int Y);

// Ctrl + left button: a plan line starts (a grey piece from the snapped
// start to the pointer when they differ).
void PGD_Nachalo_Linii(int X, int Y);
// Right button: the eraser square at the pointer.
void PGD_Nachalo_Lastika(int X, int Y);
// A move while a plan line is drawn: the rubber band follows the snapped
// pointer; false when no plan line is drawn.
bool PGD_Dvijenie_Linii(int X, int Y);
// A move while the eraser is held: the square moves, erasing what it passes.
void PGD_Dvijenie_Lastika(int X, int Y);
// The release: ends the eraser, else the plan line (drawn for good at its
// last snapped end); false when neither was held.
bool PGD_Otpuskanie();

// Hint texts for a chart point: the time, station and track of the
// executed chart's rows and block tops, and the train at its line's end;
// the time and station within 9 px of a normative chart's station line.
std::string Tekst_Podskazki_GID(int X, int Y);
std::string Tekst_Podskazki_GDP(int X, int Y);
