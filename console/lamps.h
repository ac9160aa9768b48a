// Lamps of the mnemonic diagram and the indication of track sections.
//
// Every procedure here stores its state in the model's arrays (Sost_Lamp,
// Sost_Sekz, Sost_Migan) and recolours the diagram picture when it has been
// built (console/mnem.h); without a diagram the engine runs headless and only
// the states change. Lamp and section numbers outside their tables are
// ignored.
#pragma once

#include <cstdint>

#include "core/model.h"
#include "platform/bitmap.h"

// Lamp colour states (values of Sost_Lamp).
enum : int { Lamp_Temn = 0, Lamp_Krasn = 1, Lamp_Bel = 2, Lamp_Zel = 3 };

// --- Lamp drawing, colours (console/lamps.cpp) ---

// Stores colour in Sost_Lamp[lamp] and repaints the lamp's own pixels.
void Ris_Lamp(int lamp, int colour);

// Colours are $BBGGRR values (blue in the high byte, red in the low one).
using TZvet = TColor;
// A colour from its red, green and blue parts.
constexpr TZvet Zvet_RGB(int r, int g, int b) { return platform::RGB(r, g, b); }

// Per channel the nearest integer to (a + b) / 2, halves to even.
TZvet Sred_Zvet(TZvet a, TZvet b);

// Background colour from the settings block (bytes 20..22 and the brightness
// of byte 2), its half tones (Zvet_Fona, Sred_* of core/model.h), and the
// palette of the diagram rewritten.
void Ustan_Zvet_Fona();

// The colour that Ris_Lamp paints for a lamp state (above 3: green).
TZvet Zvet_Lampi(int colour);

// --- Section indication, selection and blinking (console/sekzii.cpp) ---

// Sets and shows a section state 0..4, or shows (5) / hides (6) the
// position of a switch section. Section 0 is ignored.
void Ustan_Sekz(int section, int state);

// Mode 0: no block section occupied; 1: every block section free;
// 2 / 3: no passenger train has its head on a block section in state 2 / 1.
// Any other mode: true.
bool Peregon_Svoboden(int peregon, int mode);

// The two arrows of the line section's current direction in a colour.
void Ris_Strelki_Napr(int peregon, int colour);

// Sets a lamp's colour through the blinking filter.
void Lamp_s_Migan(int lamp, int colour);

// The common and current-branch lamps of a switch section.
void Ris_Strelku(int section, int colour);

// The switch-position display of the selected station: colour 2 shows it,
// 0 hides it; flag 1 also sets Rejim_KS.
void Kontrol_Strelok(int colour, int flag);

// Selects a station on the console (lights its lamp for 20 seconds).
void Vibor_Stanzii(int stanz);

// Phase 1 or 0 of the blinking, called by the main loop.
void Faza_Migan(int phase);

// Starts (1) or stops (0) the blinking of a Data_Mig_Lamp entry.
void Migan_Lamp(int entry, int on);

// What a lamp belongs to: section, switch group and branch (0 common,
// 1 plus, 2 minus, 255 none).
void Vladelez_Lamp(int lamp, int &section, int &group, int &branch);
