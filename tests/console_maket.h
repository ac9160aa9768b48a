// A small layout for the console tests, written straight into the model's
// words and tables: the diagram blocks (views, fragments, listed lamps, line
// sections), section lamps, station tracks, blinking lamps, switches, and
// the state arrays sized for it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/mnem.h"
#include "core/model.h"

namespace konsol {

using Slova = std::vector<int>;

struct Maket {
    int kol_stanz = 2;
    int kol_grupp = 3;
    int kol_sekz = 200;
    int kol_lamp = 120;
    // Data_Graph_Vid: per view (shirina, visota, x_chasov), then per station
    // and view (x, y, dy_nazv, liniya), station-major.
    std::vector<std::array<int, 3>> vidi = {{800, 400, 300}};
    std::vector<std::array<int, 4>> mesta; // [station][view] flattened: index (k-1)*views + (v-1)
    std::vector<std::array<int, 12>> fragm;
    int perv_lamp = 100;
    std::vector<std::array<int, 3>> lamp_tochki; // (x, y, forma) in Pult.bmp
    std::vector<std::array<int, 12>> peregoni;
    std::vector<std::array<int, 2>> sekz_lamp; // Data_Sekz (sekz, lamp)
    std::vector<std::array<int, 7>> puti;      // Data_Put
    std::vector<int> mig_lamp;                 // Data_Mig_Lamp
    std::vector<TRec_Data_Str> strelki;
    std::vector<uint8_t> nastr = {1, 1, 100, 1, 10, 10, 1, 10, 1, 1, 1, 0,
                                  2, 5, 2, 5, 1, 2, 5, 1, 80, 128, 80, 0};

    void Zagruzit() const
    {
        Mas_Data.clear();
        auto w = [](int v) { Mas_Data.push_back(static_cast<uint16_t>(v)); };
        auto nach = [](uint16_t &n) { n = static_cast<uint16_t>(Mas_Data.size()); };
        for (int v : {1, kol_stanz, kol_grupp, kol_sekz, 0, 1})
            w(v);
        nach(Nach_Data_Graph_Vid);
        w(int(vidi.size()));
        for (const auto &v : vidi)
            for (int x : v)
                w(x);
        for (const auto &m : mesta)
            for (int x : m)
                w(x);
        nach(Nach_Data_Graph_Fragm);
        for (const auto &f : fragm)
            for (int x : f)
                w(x);
        nach(Nach_Data_Graph_Lamp);
        w(perv_lamp);
        w(int(lamp_tochki.size()));
        for (const auto &t : lamp_tochki)
            for (int x : t)
                w(x);
        nach(Nach_Data_Graph_Peregon);
        for (const auto &p : peregoni)
            for (int x : p)
                w(x);
        w(0xFFFF);
        nach(Nach_Data_Sekz);
        for (const auto &p : sekz_lamp)
            for (int x : p)
                w(x);
        w(0xFFFF);
        nach(Nach_Data_Put);
        for (const auto &p : puti)
            for (int x : p)
                w(x);
        w(0xFFFF);
        nach(Nach_Data_Mig_Lamp);
        for (int x : mig_lamp)
            w(x);
        w(0xFFFF);

        Kol_Lamp = kol_lamp;
        Kol_Sekz = kol_sekz;
        Kol_Mig_Lamp = int(mig_lamp.size());
        Sost_Lamp.assign(size_t(kol_lamp), 0);
        Koord_Lamp.assign(3 * size_t(kol_lamp), 0);
        Sost_Sekz.assign(size_t(kol_sekz), 0);
        Sost_Migan.assign(mig_lamp.size(), 0);
        Tajmeri_Razr.assign(4 * size_t(kol_stanz), 0);
        Buf_Nastr = nastr;
        Strelki = strelki;
        Buf_Str.Clear();
        for (int g = 0; g < kol_grupp; ++g)
            Buf_Str.Add();
        Buf_Pereg.Clear();
        for (const auto &p : peregoni)
            if (p[11] != 0)
                Buf_Pereg.Add();
        Buf_Dvij.Clear();
    }
};

} // namespace konsol
