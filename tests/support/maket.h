// Small layouts made up in a test: the words of every block of the layout
// file written straight into Mas_Data, then the model built from them by the
// engine's own builder (Postroenie_Modeli), as a loaded Data.dat would be.
// A field left empty gives an empty block.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/direction.h"
#include "core/model.h"
#include "core/switches.h"

namespace maket {

// A Data_Sl_Sekz record: gruppa_nch, plus, minus, gruppa_ch, plus, minus,
// dlina, dlina_bok, svetofor_nch, svetofor_ch, pass, gruz, bok.
using Sl = std::array<uint16_t, 13>;
// A Data_Put record: sekz, perv_lamp, kol_lamp, stanz, put, tip, otstup.
using Put = std::array<int, 7>;
// A route: knopka_nach, knopka_kon, migan1, migan2, sekz_pered, sekz_posl,
// then the switch words.
using Marsh = std::vector<uint16_t>;

struct Stanz_Marsh {
    int kol_strelok = 1;
    std::vector<Marsh> marsh;
};

// A straight section of dlina metres at 60 km/h leading from a to b.
inline Sl Pryamaya(uint16_t nch, uint16_t ch, uint16_t dlina = 1000)
{
    return Sl{0, nch, 0, 0, ch, 0, dlina, 0, 0, 0, 60, 60, 40};
}

// A switch section of a group.
inline TRec_Data_Str Strelka(uint16_t sekz, uint8_t gruppa)
{
    TRec_Data_Str s;
    s.sekz = sekz;
    s.gruppa = gruppa;
    return s;
}

struct Maket {
    // Header words.
    int kod_linii = 0;
    int kol_stanz = 2;
    int kol_grupp = 4;
    int kol_sekz = 0; // 0: one more than the highest section of `sekz`
    int kol_lamp = 400;
    int fon_grafika = 0; // 1: the charts on silver
    int masshtab = 1;    // pixels per unit of otstup_graf

    // Data_Graph_Vid: per view (shirina, visota, x_chasov), then per station
    // and view (x, y, dy_nazv, liniya), station-major.
    std::vector<std::array<int, 3>> vidi = {{800, 400, 300}};
    std::vector<std::array<int, 4>> mesta;
    std::vector<std::array<int, 12>> fragm; // Data_Graph_Fragm, station k at k - 1
    // Data_Graph_Lamp: the listed lamps perv_lamp .. kol_lamp - 1, the
    // points (x, y, forma) of the first of them given, the others at 0.
    int perv_lamp = 100;
    std::vector<std::array<int, 3>> lamp_tochki;
    // Data_Graph_Peregon: whole records first, then one record for each
    // pair of first and last block section (its block lamps from
    // 300 + 10 x its index).
    std::vector<std::array<int, 12>> peregoni;
    std::vector<std::array<int, 2>> bloki;
    std::vector<std::array<int, 3>> gorl;    // Data_Gorl_Stanz: stanz, napr, peregon
    std::vector<Put> puti;                   // Data_Put
    std::vector<TRec_Data_Str> strelki;      // Data_Str
    std::vector<std::array<int, 2>> sekz_lamp; // Data_Sekz: sekz, lamp
    std::vector<int> mig_lamp;               // Data_Mig_Lamp
    std::map<int, Stanz_Marsh> marsh_p;      // Data_Marsh_P by station
    std::map<int, Stanz_Marsh> marsh_m;      // Data_Marsh_M by station
    std::vector<std::array<int, 2>> zakr_sv; // Data_Zakr_Sv: lamp, section
    // Data_Sl_Sekz: the records by section; a section not given has the
    // record sekz_inache.
    std::map<int, Sl> sekz;
    Sl sekz_inache{};
    std::vector<std::array<int, 4>> podhodi;       // Data_Podhod_Form
    std::vector<std::vector<uint16_t>> plan;       // Data_Plan_Form entries
    // The timetable blocks Data_Graf_Pass_Ch, _Pass_N, _Gruz_Ch, _Gruz_N:
    // records of nomer1..nomer4, stanz_kon, vid_nach, vid_kon, then the stops.
    std::array<std::vector<std::vector<uint16_t>>, 4> graf;

    // The settings block after building (empty: as the builder leaves it).
    std::vector<uint8_t> nastr;
    // Every switch group and line section without a command, as after the
    // first simulated second of a new start.
    bool bez_komand = false;

    // Resets the engine, writes the words and builds the model; a test
    // failure when the builder refuses the layout.
    void Zagruzit() const;
};

// A layout for the console's tests: three switch groups, 200 sections,
// lamps up to 120 (the listed ones from 100) and the settings block at the
// settings window's defaults.
Maket Maket_Pulta();

// One simulated tenth of the interlocking alone: the clock's tenth, then
// its five procedures in the order of the main loop.
inline void Shag_Blokirovki()
{
    Desyatie = (Desyatie + 1) % 10;
    Dvij_Strelok();
    Obrab_Marshrutov();
    Shag_Smeni_Napr(Buf_Pereg);
    Zvonok_Podhoda(Buf_Pereg);
    Kontrol_Marshrutov();
}

} // namespace maket
