// The console's main menu, engine side: the formation orders of its
// "Сформировать..." submenu and the About box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One formation order of the menu: the item, its caption and what it forms.
struct TZakaz_Poezda {
    const char *punkt;   // menu item name, "N11"
    const char *nadpis;  // caption
    int stanz;           // entry station
    int vid;             // kind of movement
    int napr;            // direction
    int tip_sostav;      // consist type
    int stanz_otpr;      // origin
    int stanz_nazn;      // destination, 0 = ask
};

// The orders in menu order: seven at station 1, seven at 13, seven at 12.
const std::vector<TZakaz_Poezda> &Zakazi_Poezdov();

// The order of a menu item by its name; nullptr for any other name.
const TZakaz_Poezda *Zakaz_po_Punktu(const std::string &punkt);

// Carries out an order: forms its train at once with a drawn number.
void Vipolnit_Zakaz(const TZakaz_Poezda &zakaz);

// Version text of a version word: "v 0.8.2.2" for 0822h.
std::string Tekst_Versii(uint16_t versiya);

// Text of the About box for a version word.
std::string Tekst_O_Programme(uint16_t versiya);

// Shows the About box.
void Pokaz_O_Programme();
