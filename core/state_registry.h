// The registry of the engine's state: one entry for every global the engine
// keeps between steps, saying what it is, its size, its value at a new
// start and the section of the state image it belongs to. The model's reset
// (Sbros_Modeli), the state image and the tests that compare whole states
// all walk this one table, so nothing can be saved and not reset, or reset
// and not compared.
//
// The state image has 13 sections; each has one body entry (razdel set,
// telo_* set), and section 1's header is filled from the entries that name
// a header byte (bajt_zagolovka). Every other entry (razdel 0) is rebuilt
// from the layout file, belongs to the console's windows or to the charts
// (their pictures are files of their own beside the image), or is a seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/memory_stream.h"

// Sections of the state image, in the order they are written.
namespace Razdel {
enum : int {
    Net = 0,           // not in the image
    Zagolovok = 1,     // header Zagolovok_Sav, 18 bytes
    Nastr = 2,         // settings block Buf_Nastr, 24 bytes
    Lampi = 3,         // Sost_Lamp
    Gruppi_Strelok = 4, // Buf_Str, 8 bytes per switch group
    Sekzii = 5,        // Sost_Sekz
    Peregoni = 6,      // Buf_Pereg, 8 bytes per line section
    Migan = 7,         // Sost_Migan
    Komandi = 8,       // Buf_Komand
    Marshruti = 9,     // Buf_Marshrutov
    Razresheniya = 10, // Tajmeri_Razr
    Zadaniya = 11,     // Buf_Zadan_Uch_St, 8 bytes per task item
    Virt_Gruppi = 12,  // Virt_Gruppi, 16 bytes
    Poezda = 13,       // Buf_Dvij, 80 bytes per record
    Kol = 13
};
}

// Length of the state header (section 1's body).
constexpr int DLINA_ZAGOLOVKA = 18;

struct TGlobal_Modeli {
    const char *imya;   // the global's name
    const char *chto;   // what it holds
    const char *razmer; // its size
    int razdel;         // the image section it belongs to, Razdel::Net for none

    // Puts the global to its value at a new start of the program.
    void (*sbros)();
    // Appends every byte of its present value (every field of every item),
    // so that two states can be compared byte for byte.
    void (*bajti)(std::vector<uint8_t> &out);

    // Section bodies only (nullptr for the others).
    // Length in bytes of its body as the structure stands now.
    size_t (*dlina_tela)();
    // Writes its body in the image's form.
    void (*telo_v_potok)(TMemoryStream &potok);
    // Reads a body of dlina bytes: byte arrays take that length, the lists
    // of switch groups, line sections and task items fill their existing
    // items, the train list appends one record per 80 bytes. False when the
    // stream ends inside the body.
    bool (*telo_iz_potoka)(TMemoryStream &potok, size_t dlina);

    // Header fields only: the first of its bytes in Zagolovok_Sav (-1 for
    // none), how many (1, or 2 high byte first) and the value they take
    // (its low byte or bytes).
    int bajt_zagolovka;
    int bajtov_zagolovka;
    long (*chislo)();
};

// Every entry: the section bodies in section order first (the header's
// fields beside section 1's body), then the globals outside the image.
const std::vector<TGlobal_Modeli> &Reestr_Sostoyaniya();

// The entry whose body is the section (1..13); nullptr for other numbers.
const TGlobal_Modeli *Telo_Razdela(int razdel);

// The entry of the global of that name; nullptr when none is registered.
const TGlobal_Modeli *Global_Modeli(const char *imya);

// Puts every registered global to its new-start value, in table order.
void Sbros_Reestra();

// Fills Zagolovok_Sav (sized to 18 bytes) from the header fields of the
// registry: the version, the clock and date, the console selection and
// blinking, the speed chart's position and the three counts.
void Zapolnit_Zagolovok();
