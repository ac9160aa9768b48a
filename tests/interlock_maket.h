// A small layout for the interlocking tests, put straight into the model's
// words and tables: section records, station tracks, line sections, route
// tables, signals closed by sections and blinking lamps.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "core/direction.h"
#include "core/model.h"
#include "core/switches.h"
#include "tests/support/slova_maketa.h"

namespace maket {

using Sl = std::array<uint16_t, 13>; // gruppa_nch, plus, minus, gruppa_ch, plus, minus, dlina,
                                     // dlina_bok, svetofor_nch, svetofor_ch, pass, gruz, bok
using Put = std::array<uint16_t, 7>; // sekz, perv_lamp, kol_lamp, stanz, put, tip, otstup

// A route: knopka_nach, knopka_kon, migan1, migan2, sekz_pered, sekz_posl, then
// the switch words.
using Marsh = std::vector<uint16_t>;

struct Stanz_Marsh {
    int kol_strelok = 1;
    std::vector<Marsh> marsh;
};

// A straight section of 1000 m at 60 km/h leading from a to b.
inline Sl Pryamaya(uint16_t nch, uint16_t ch, uint16_t dlina = 1000)
{
    return Sl{0, nch, 0, 0, ch, 0, dlina, 0, 0, 0, 60, 60, 40};
}

struct Maket {
    int kod_linii = 0;
    int kol_stanz = 2;
    int kol_grupp = 4;
    int kol_sekz = 0;                  // 0: one more than the highest section
    int kol_lamp = 400;
    std::map<int, Sl> sekz;            // section -> record (missing ones are all zero)
    std::vector<Put> puti;
    // Line sections: the first and the last block section.
    std::vector<std::array<uint16_t, 2>> peregoni;
    std::map<int, Stanz_Marsh> marsh_p; // station -> block
    std::map<int, Stanz_Marsh> marsh_m;
    std::vector<std::array<uint16_t, 2>> zakr_sv; // lamp, section
    std::vector<uint16_t> mig_lamp;
    std::vector<std::array<uint16_t, 2>> strelki; // switch section, group

    // Writes the words and builds the tables and state arrays.
    void Zagruzit() const
    {
        int ks = kol_sekz;
        if (ks == 0)
            ks = sekz.empty() ? 1 : sekz.rbegin()->first + 1;
        const Slova_Maketa w;
        w.Slova({kod_linii, kol_stanz, kol_grupp, ks, 0, 1});
        w.Nachalo(Nach_Data_Sl_Sekz);
        for (int s = 1; s < ks; ++s) {
            auto it = sekz.find(s);
            w.Zapisi(it == sekz.end() ? Sl{} : it->second);
        }
        w.Spisok(Nach_Data_Put, puti);
        w.Nachalo(Nach_Data_Graph_Peregon);
        for (size_t p = 0; p < peregoni.size(); ++p) {
            const int perv = peregoni[p][0];
            const int posl = peregoni[p][1];
            const int lamp = 300 + static_cast<int>(p) * 10;
            w.Slova({0, 0, 0, 0, 0, 0, 0, 0, 0, lamp, lamp + posl - perv, perv});
        }
        w.Konez();
        auto tabl = [&](uint16_t &n, const std::map<int, Stanz_Marsh> &t) {
            w.Nachalo(n);
            for (int s = 1; s <= kol_stanz; ++s) {
                auto it = t.find(s);
                if (it == t.end()) {
                    w.Slova({1, 0});
                    continue;
                }
                w.Slova({it->second.kol_strelok, static_cast<int>(it->second.marsh.size())});
                for (const Marsh &m : it->second.marsh)
                    for (int i = 0; i < 6 + it->second.kol_strelok; ++i)
                        w.Slovo(i < static_cast<int>(m.size()) ? m[static_cast<size_t>(i)] : 0);
            }
        };
        tabl(Nach_Data_Marsh_P, marsh_p);
        tabl(Nach_Data_Marsh_M, marsh_m);
        w.Spisok(Nach_Data_Zakr_Sv, zakr_sv);
        w.Spisok(Nach_Data_Mig_Lamp, mig_lamp);
        // Blocks the interlocking does not read: empty lists.
        for (uint16_t *n : {&Nach_Data_Graph_Fragm, &Nach_Data_Graph_Vid, &Nach_Data_Graph_Lamp,
                            &Nach_Data_Kontr_Podhod, &Nach_Data_Gorl_Stanz, &Nach_Data_Sekz,
                            &Nach_Data_Razv_RC, &Nach_Data_Ost_Lok, &Nach_Data_Prov_Torm,
                            &Nach_Data_Graf_Pass_Ch, &Nach_Data_Graf_Pass_N, &Nach_Data_Graf_Gruz_Ch,
                            &Nach_Data_Graf_Gruz_N, &Nach_Data_Podhod_Form, &Nach_Data_Plan_Form}) {
            w.Nachalo(*n);
            w.Konez();
        }
        w.Nachalo(Nach_Data_Str);
        w.Slova({0, 0, 0, KONEZ_SPISKA, 0, 0, 0, 0, 0, 0, 0, 0});
        Strelki.clear();
        for (const auto &st : strelki) {
            TRec_Data_Str r;
            r.sekz = st[0];
            r.gruppa = static_cast<uint8_t>(st[1]);
            Strelki.push_back(r);
        }

        Kod_Linii = kod_linii;
        Kol_Sekz = ks;
        Kol_Lamp = kol_lamp;
        Kol_Mig_Lamp = static_cast<int32_t>(mig_lamp.size());
        Buf_Str.Clear();
        for (int g = 0; g < kol_grupp; ++g)
            Buf_Str.Add()->polojenie_zad = 2;
        Buf_Pereg.Clear();
        for (size_t p = 0; p < peregoni.size(); ++p)
            Buf_Pereg.Add()->napr_zad = 2;
        Sost_Sekz.assign(static_cast<size_t>(ks), 0);
        Sost_Lamp.assign(static_cast<size_t>(kol_lamp), 0);
        Sost_Migan.assign(mig_lamp.size(), 0);
        Virt_Gruppi.assign(16, 0);
        Buf_Komand.clear();
        Buf_Marshrutov.clear();
        Kol_Komand = 0;
        Kol_Marshrutov = 0;
        Knopka1 = Knopka2 = 0;
        Rejim_KS = Rejim_Otmena = Rejim_Manevr = Rejim_Bez_Sign = 0;
        Vibr_Stanz = 0;
        Desyatie = 0;
        Oshibka_Zagruzki = 0;
    }
};

} // namespace maket

namespace maket {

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
