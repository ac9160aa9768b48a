// Track topology: lookups over the section records of Data_Sl_Sekz and the
// station tracks of Data_Put, read in place in Mas_Data. Nothing here keeps
// state of its own; every answer follows from the layout tables and from
// the present positions of the switch groups (Buf_Str) and of the virtual
// groups (Virt_Gruppi).
#pragma once

#include <cstdint>
#include <vector>

#include "core/layout_blocks.h"

// Word w of the Data_Sl_Sekz record of section s; 0 outside the tables.
// Read on every look-ahead step, so kept inline.
inline int Slovo_Sl_Sekz(int s, int w)
{
    if (s < 1 || s >= Kol_Sekz || w < 0 || w >= Data_Sl_Sekz::DLINA_ZAPISI)
        return 0;
    // Data_Sl_Sekz::Zapis_Sekz(s) + w.
    const size_t i = size_t{Nach_Data_Sl_Sekz} + size_t{Data_Sl_Sekz::DLINA_ZAPISI} * size_t(s - 1) + size_t(w);
    return i < Mas_Data.size() ? Mas_Data[i] : 0;
}

// The next section in a direction (1 odd, 0 even); 0 = dead end. A virtual
// group with no track chosen shows an error box and gives 0.
int Sled_Sekz(int sekz, int napr);
// As Sled_Sekz, but a virtual group with no track chosen gives 0 without a
// box: for checks that look ahead without moving anything.
int Sled_Sekz_Tiho(int sekz, int napr);

// Length in decimetres; 0 for section 0 and after a data error.
int Dlina_Sekz(int sekz);

// Lamp of the signal at that end of the section (direction 1 the odd end,
// any other value the even end); 0 = none.
inline int Svetofor_Sekz(int sekz, int napr)
{
    return Slovo_Sl_Sekz(sekz, napr == 1 ? Data_Sl_Sekz::svetofor_nch : Data_Sl_Sekz::svetofor_ch);
}

// True when the signal at that end of the section is green and the
// switches beyond it lead back to this section.
bool Svetofor_Otkrit(int sekz, int napr);
// As Svetofor_Otkrit, without the error box of an unset virtual group.
bool Svetofor_Otkrit_Tiho(int sekz, int napr);

// Speed limit in dm/s for a kind of movement (1 freight, 2 passenger,
// 3 shunting, 4 locomotive).
int Ogr_Skorosti(int sekz, int vid);

// Mode 1: the station code of the section's track; any other mode: the
// track code. 0 when the section is no station track (tip 4 records are
// skipped).
int Put_Sekz(int sekz, int rejim);

// The section of a station's track (any tip); 0 when none matches.
int Vspom2(int stanz, int put);

// A record of Data_Zakr_Sv: the signal's lamp, closed while the section is
// occupied.
struct TZakr_Sv {
    int lamp = 0;
    int sekz = 0;
};
// The records of Data_Zakr_Sv in file order, up to its end mark.
const std::vector<TZakr_Sv> &Zakritie_Svetoforov();

// The lookups of Data_Put above and Zakritie_Svetoforov answer from indexes
// built at their first use after a load (the layout is fixed once loaded).
// Dropped by the model's reset and by each build of the model; their bytes
// for comparing states.
void Sbros_Indeksov_Maketa();
void Bajti_Indeksov_Maketa(std::vector<uint8_t> &out);

// Sled_Sekz and Sled_Sekz_Tiho take the steps that the layout alone decides
// (no switch, or a switch group 1..99 outside the built-in exceptions), and
// Dlina_Sekz the lengths of sections without a fault to report, from a
// table of every section's next sections and lengths built at their first
// use after a load. Dropped by the model's reset and by each build of the model; its
// bytes for comparing states.
void Sbros_Perehodov();
void Bajti_Perehodov(std::vector<uint8_t> &out);

// km/h as dm/s, rounded to nearest with ties to even.
int Km_ch_v_dm_s(int km_ch);

// Checks every Data_Sl_Sekz record once, after the model is built. A record
// of 13 zero words is an unused section number. A faulty record shows a box
// naming the section, sets Oshibka_Zagruzki and gives false.
bool Proverka_Sl_Sekz();
