// The headless half of the diagram constructor (developer mode): measuring
// a lamp drawn in the diagram, finding lamps and sections by a point, the
// bulk switches, the labels on the diagram, a station's x in the current
// view, the walk along the track and the distance between two sections.
// The constructor's window only forwards its controls to these procedures.
#pragma once

#include "platform/svoi.h"

#include <string>

// Module state of the constructor.
extern ZOVAV_SVOJ int Kons_Lamp;      // lamp shown by Edit2
extern ZOVAV_SVOJ int Kons_Sekz;      // section shown by Edit3
extern ZOVAV_SVOJ int Kons_Sled_Sekz; // current section of the walk, 0 = none
extern ZOVAV_SVOJ bool Kons_Aktiv;    // the window has been activated: its edits act
extern ZOVAV_SVOJ bool Kons_Edit6;    // false while the walk itself rewrites Edit6
// Labels drawn after "Подписать стрелки" stay bold.
extern ZOVAV_SVOJ bool Kons_Jirnij;

// Puts the module state as at the window's creation.
void Kons_Sozdanie();

constexpr int NET_LAMPI = 65535;

// The first lamp (from 0) whose box contains the point; NET_LAMPI for none.
int VichNomLamp(int x, int y);

// A lamp measured in the diagram.
struct TIzmer_Lampi {
    bool est = false; // false: the pixel is black or background
    int left = 0, top = 0, right = 0, bottom = 0;
    int forma = 0; // shape code for Data_Graph_Lamp
};
// Fills the area of the clicked pixel's palette index green, finds its box
// and shape code, and previews lamp 0 there (lamp 0 keeps its place).
TIzmer_Lampi Izmer_Lampi(int x, int y);
// The text a measurement appends to the output line: the box's left and
// top in Pult.bmp coordinates of the first station whose fragment holds the
// whole box, and the shape code ("      40, 30, 11,"); "" for none.
std::string VichKoordLamp(int x, int y);

// A click with "Номер лампы": the lamp's number and ", " (it is painted
// pale); "" for no lamp.
std::string Klik_Nomer_Lampi(int x, int y);
// A click with "Номер секции": the section owning the lamp as "0012h, " (it
// is shown locked); "" for none.
std::string Klik_Nomer_Sekzii(int x, int y);

// Four upper-case hexadecimal digits and "h".
std::string Hex_Nomer(int n);

// Edit2 and Edit3: the previously shown lamp goes pale and the new one red;
// the previously shown section goes free and the new one shunting-red.
void Pokaz_Lampi(int lamp);
void Pokaz_Sekzii(int sekz);

// Station k's x word in the current view; false (nothing read or written)
// for a code outside 1..kol_stanz.
bool X_Stanzii(int stanz, int &x);
bool Ustan_X_Stanzii(int stanz, int x);

// Edit6 took the value: the walk steps from Kons_Sled_Sekz toward the value
// (a larger one odd, a smaller one even) or starts at it. edit6 becomes
// what Edit6 must show, label7 the section in hexadecimal, or "Тупик" when
// the step found no section (the walk then ends).
struct TShag_Obhoda {
    int edit6 = 0;
    std::string label7;
};
TShag_Obhoda Shag_Obhoda(int znachenie);

// "Расстояние": from section ot (whole) in the odd direction up to section
// do_ (whole), in metres with one decimal and the separator given, and
// " м"; "Тупик" when the walk ends or runs longer than the sections there
// are; "" when do_ is 0.
std::string Rasstoyanie(int ot, int do_, char razdelitel);

// The bulk switches.
void Vse_Lampi(bool vkl);
void Vse_Sekzii(bool vkl);
void Vse_Strelki_Nabok(bool vkl);
void Vse_Migayuschie(bool vkl);

// The labels on the diagram.
void Podpisat_Lampi();
void Podpisat_Sekzii();
void Podpisat_Strelki();
void Podpisat_Migayuschie();

// Reads Data.dat anew and rebuilds the model, as at start-up but with saving
// kept off and without restoring Save.sav; false on a load error.
bool Kons_Perechitat();

// The text of an edit as a number: an empty one is 0; false for a text that
// is not a whole number (the fault is reported in a box).
bool Kons_Chislo(const std::string &tekst, int &n);
