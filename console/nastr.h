// The settings: the 24-byte block Buf_Nastr (TRec_Nastr) that travels in the
// state image, and the live values of the settings window's controls, which
// most readers read directly. The settings window (TForm_Nastr) edits the
// live values through the operations below; the engine reads them without a
// window.
#pragma once

#include "platform/svoi.h"

#include <cstdint>
#include <string>

// Byte numbers of TRec_Nastr in Buf_Nastr, and the indices of the controls
// in Nastr_Upr (one control per byte, in the same order).
namespace Nastr_Bajt {
enum : int {
    Pokaz_Knopki = 0,     // CheckBox_Pokaz_Knopki
    Podskazki_Knopki = 1, // CheckBox_Podskazki_Knopki
    Yarkost = 2,          // TrackBar_Yarkost, per cent
    Sohr_Kajd = 3,        // CheckBox_Sohr_Kajd
    Sohr_Kajd_Min = 4,    // SpinEdit_Sohr_Kajd_Min, minutes between saves
    Vsego_Zagr = 5,       // SpinEdit_Vsego_Zagr
    Sohr_Gid = 6,         // CheckBox_Sohr_Gid
    Vsego_File = 7,       // SpinEdit_Vsego_File
    Sinhr_Prokr = 8,      // CheckBox_Sinhr_Prokr
    Podskazki_Graf = 9,   // CheckBox_Podskazki_Graf
    Dokl = 10,            // CheckBox_Dokl
    Golos = 11,           // CheckBox_Golos (always disabled)
    Max_Opozd_Pass = 12,  // SpinEdit_Max_Opozd_Pass, hours
    Max_Opozd_Gruz = 13,  // SpinEdit_Max_Opozd_Gruz, hours
    Sr_Opozd_Pass = 14,   // SpinEdit_Sr_Opozd_Pass, per approach per day
    Sr_Opozd_Gruz = 15,   // SpinEdit_Sr_Opozd_Gruz, per approach per day
    Avtom = 16,           // CheckBox_Avtom
    Avt_Gen_Kamo = 17,    // SpinEdit_Avt_Gen_Kamo, pairs per day
    Avt_Gen_Sever = 18,   // SpinEdit_Avt_Gen_Sever, pairs per day
    Vid = 19,             // SpinEdit_Vid, view of the diagram 1..kol_vid
    Fon_Blue = 20,        // SpinEdit_Fon_Blue
    Fon_Green = 21,       // SpinEdit_Fon_Green
    Fon_Red = 22,         // SpinEdit_Fon_Red
    Vse_Tochki = 23,      // CheckBox_Vse_Tochki
    Kol = 24
};
}

enum class TVid_Upravl { CheckBox, SpinEdit, TrackBar };

// One control of the settings window: its kind, range and default.
struct TOpis_Nastr {
    TVid_Upravl vid;
    int min;
    int max;
    int po_umolch;
};
extern ZOVAV_SVOJ const TOpis_Nastr Opis_Nastr[Nastr_Bajt::Kol];

// Live values of the controls (check boxes 1 checked, 0 not).
extern ZOVAV_SVOJ int Nastr_Upr[Nastr_Bajt::Kol];
// The largest view number that SpinEdit_Vid allows (kol_vid of the layout).
extern ZOVAV_SVOJ int Nastr_Max_Vid;

// Check box of the given byte is checked.
bool Nastr_Vkl(int bajt);

// Puts every control back to its default (the window as designed).
void Nastr_Po_Umolch();

// The headless part of TForm_Nastr.FormCreate: with a restored state
// (est_sav) the controls take the block's values, each kept within its
// control's range and the view within 1..kol_vid, and the block keeps the
// values the controls took; otherwise the block takes the controls'
// defaults with view 1.
void Nastr_Sozdanie(bool est_sav);

// The headless part of TForm_Nastr.FormHide: restarts the count to the next
// periodic save when the saving period differs from byte 4, then copies the
// spin values of bytes 4, 5, 7, 12..15, 17 and 18 into the block.
void Nastr_Skritie();

// The state writer's refresh of the block: bytes 0, 1, 3..19 and 23 from
// the controls.
void Nastr_v_Bufer();

// Sets a control's value kept within its range (the view within
// 1..Nastr_Max_Vid). The brightness and the three background colours are
// written to the block at once, as their change handlers do. Returns the
// value the control took.
int Ustan_Nastr(int bajt, int value);

// Label2 of the brightness: "N%".
std::string Tekst_Yarkosti();
// Label18 of the view: "shirina x visota" of view v of Data_Graph_Vid.
std::string Tekst_Vida(int v);
