// The geometry both schedule charts share, and their blank drawing: the x of
// a time of day (108 pixels per hour, 00:00 at x 120), the heights of track
// rows, station blocks and station lines (Vich_Visoti), the empty chart
// with its grid, title, rows, labels and names (RisPustGIDiGDP), the dotted
// normative passenger lines on the executed chart (Ris_Nit_PGD) and the
// label written along a sloping line (Nadpis_Vdol_Linii).
#pragma once

#include "platform/svoi.h"

#include <cstdint>
#include <string>

#include <QImage>

#include "platform/canvas.h"

// Width of both chart pictures; x 120 is 00:00, x 2712 is 24:00.
constexpr int SHIRINA_GRAFIKA = 2832;
constexpr int X_POLUNOCHI = 120;
constexpr int X_KONZA_SUTOK = 2712;
constexpr int PIKSELEJ_SUTOK = 2592;

// Pixels per unit of otstup_graf (header word masshtab), set when the
// executed chart is made.
extern ZOVAV_SVOJ int32_t Masshtab_GID;
// The part of the executed chart last drawn empty: 0 whole, 1 before 21 h, 2 from 21 h.
extern ZOVAV_SVOJ int32_t Chast_GID;
// Points visited by the dotted-line walk since the start of the group.
extern ZOVAV_SVOJ int32_t Schet_Punktir;
// The executed chart's canvas (the recorder and the blank drawing write
// through it); nullptr while there is no executed chart.
extern ZOVAV_SVOJ platform::Canvas *Canvas_GID;

// x of t minutes after midnight.
int X_Vremeni(int minuti);
// x of an hhmm word of the timetables.
int X_Vremeni_hhmm(int hhmm);
// x of the current simulated minute.
int X_Tek_Vremeni();

// The background colour of both charts: silver when fon_grafika is 1, else white.
platform::TColor Zvet_Fona_Grafika();

// Vertical positions (TForm_Graf_Isp.Vich_Visoti). Kinds: 0 height of the
// executed chart; 1 line of a section's track row (50 when it has none);
// 2, 3 top and bottom of the block of a section's row; 4 height of the
// normative chart; 5 a station's line on the normative chart; 6, 7 top and
// bottom of a station's block. An unknown key of kinds 2, 3, 5, 6, 7 gives
// the height of that kind's chart.
int Vich_Visoti(int kluch, int vid);

// Draws an empty chart into a picture of the chart's width and height:
// 0 the whole executed chart, 1 its part before 21 h, 2 its part from 21 h,
// 4 the normative chart. Modes 0 to 2 then lay the normative passenger
// lines onto it.
void RisPustGIDiGDP(QImage &kartinka, int rejim);

// The dotted normative passenger lines of one group (0 even, 1 odd) on Canvas_GID.
void Ris_Nit_PGD(int gruppa);
// The same on a given canvas.
void Ris_Nit_PGD(int gruppa, platform::Canvas &canvas);

// The point callback of the dotted lines: every second point of the walk
// is set red, within the part of the executed chart being redrawn.
void Ris_Punktir(int x, int y, platform::Canvas &canvas);

// Writes the text along the segment, read from point 2 toward point 1, 19
// pixels off the line on the text's top side; numbers joined by "/" that
// do not fit the segment's height are split onto a second line further out.
// The pen position and the canvas font stay as they were.
void Nadpis_Vdol_Linii(platform::Canvas &canvas, int x1, int y1, int x2, int y2, const std::string &tekst);

// The label of a track row: the bare track name, a blank in front of I and IА.
std::string Metka_Puti(int put);

// The station name of block k (from 0), empty outside the name table.
std::string Imya_Bloka_Stanz(int k);
// The name of station code s (Nazv_Stanz[s - 1]) with its first "&" left
// out; empty outside the name table.
std::string Imya_Stanz_Podskazki(int stanz);
