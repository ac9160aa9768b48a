/*
 * Turns a Maket into the engine's word image and has the engine build its model from that.
 * Zagruzit resets the engine, writes the header and then block after block through one
 * Slova_Maketa, and calls Postroenie_Modeli. Settings and cleared commands are applied last, to
 * the finished model. Lists of uneven length are padded with zeros, since records within a block
 * share one width.
 */
#include "tests/support/maket.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "console/nastr.h"
#include "core/model_build.h"
#include "tests/support/slova_maketa.h"

namespace maket {

void Maket::Zagruzit() const
{
    Sbros_Modeli();
    int ks = kol_sekz;
    // A highest key of 5 gives 6, so records are written for sections 1 to 5; an empty map gives 1
    // and no record.
    if (ks == 0)
        ks = sekz.empty() ? 1 : sekz.rbegin()->first + 1;
    const Slova_Maketa w;
    w.Slova({kod_linii, kol_stanz, kol_grupp, ks, fon_grafika, masshtab});

    // The blocks in the order of their start words.
    w.Nachalo(Nach_Data_Graph_Fragm);
    w.Zapisi(fragm);
    w.Nachalo(Nach_Data_Graph_Vid);
    w.Slovo(static_cast<int>(vidi.size()));
    w.Zapisi(vidi);
    w.Zapisi(mesta);
    w.Nachalo(Nach_Data_Graph_Peregon);
    w.Zapisi(peregoni);
    for (size_t p = 0; p < bloki.size(); ++p) {
        const int perv = bloki[p][0];
        const int posl = bloki[p][1];
        // With no whole records, the second pair {202, 203} gets lamps 310 to 311. A pair may span
        // ten sections at most, or its lamps run into those of the next.
        const int lamp = 300 + static_cast<int>(peregoni.size() + p) * 10;
        w.Slova({0, 0, 0, 0, 0, 0, 0, 0, 0, lamp, lamp + posl - perv, perv});
    }
    w.Konez();
    w.Nachalo(Nach_Data_Graph_Lamp);
    w.Slova({perv_lamp, kol_lamp - perv_lamp});
    // The count is fixed by the two lamp numbers: missing points become zeros, and points beyond
    // it are dropped.
    for (int i = 0; i < kol_lamp - perv_lamp; ++i)
        w.Zapisi(i < static_cast<int>(lamp_tochki.size()) ? lamp_tochki[static_cast<size_t>(i)]
                                                           : std::array<int, 3>{});
    w.Nachalo(Nach_Data_Kontr_Podhod);
    w.Konez();
    w.Spisok(Nach_Data_Gorl_Stanz, gorl);
    w.Spisok(Nach_Data_Put, puti);

    // Switch sections: each group's lamp words as many as the longest list.
    size_t kol[3] = {0, 0, 0};
    for (const TRec_Data_Str &s : strelki) {
        kol[0] = std::max(kol[0], s.lamp_obsch.size());
        kol[1] = std::max(kol[1], s.lamp_plus.size());
        kol[2] = std::max(kol[2], s.lamp_minus.size());
    }
    w.Nachalo(Nach_Data_Str);
    w.Slova({static_cast<int>(kol[0]), static_cast<int>(kol[1]), static_cast<int>(kol[2])});
    for (const TRec_Data_Str &s : strelki) {
        w.Slova({s.sekz, s.gruppa, s.stanz});
        size_t g = 0;
        for (const std::vector<uint16_t> *lampi : {&s.lamp_obsch, &s.lamp_plus, &s.lamp_minus}) {
            // If one switch lists plus lamps {5} and another {7, 8}, the first is written as 5, 0.
            // The lists must be visited in the order in which kol was filled.
            for (size_t i = 0; i < kol[g]; ++i)
                w.Slovo(i < lampi->size() ? (*lampi)[i] : 0);
            ++g;
        }
    }
    w.Konez();

    w.Spisok(Nach_Data_Sekz, sekz_lamp);
    w.Nachalo(Nach_Data_Razv_RC);
    w.Konez();
    w.Spisok(Nach_Data_Mig_Lamp, mig_lamp);
    auto tabl = [&](uint16_t &n, const std::map<int, Stanz_Marsh> &t) {
        w.Nachalo(n);
        // A station without routes still gets its header, one switch word and zero routes, so the
        // stations after it keep their places.
        for (int s = 1; s <= kol_stanz; ++s) {
            auto it = t.find(s);
            if (it == t.end()) {
                w.Slova({1, 0});
                continue;
            }
            w.Slova({it->second.kol_strelok, static_cast<int>(it->second.marsh.size())});
            // Six fixed words plus kol_strelok switch words: with kol_strelok 2, a route of 7
            // words gets one zero and a route of 9 loses its last.
            for (const Marsh &m : it->second.marsh)
                for (int i = 0; i < 6 + it->second.kol_strelok; ++i)
                    w.Slovo(i < static_cast<int>(m.size()) ? m[static_cast<size_t>(i)] : 0);
        }
    };
    tabl(Nach_Data_Marsh_P, marsh_p);
    tabl(Nach_Data_Marsh_M, marsh_m);
    w.Spisok(Nach_Data_Zakr_Sv, zakr_sv);
    w.Nachalo(Nach_Data_Sl_Sekz);
    // A record carries no section number, only its position, so gaps must be filled with
    // sekz_inache.
    for (int s = 1; s < ks; ++s) {
        auto it = sekz.find(s);
        w.Zapisi(it == sekz.end() ? sekz_inache : it->second);
    }
    for (uint16_t *n : {&Nach_Data_Ost_Lok, &Nach_Data_Prov_Torm}) {
        w.Nachalo(*n);
        w.Konez();
    }
    w.Spisok(Nach_Data_Graf_Pass_Ch, graf[0]);
    w.Spisok(Nach_Data_Graf_Pass_N, graf[1]);
    w.Spisok(Nach_Data_Graf_Gruz_Ch, graf[2]);
    w.Spisok(Nach_Data_Graf_Gruz_N, graf[3]);
    w.Spisok(Nach_Data_Podhod_Form, podhodi);
    w.Spisok(Nach_Data_Plan_Form, plan);

    Kod_Linii = kod_linii;
    if (!Postroenie_Modeli()) {
        // This failure does not stop the calling test, which goes on without the settings and
        // command changes below.
        ADD_FAILURE() << "the made-up layout is refused: " << Nomer_Stroki;
        return;
    }
    if (!nastr.empty())
        Buf_Nastr = nastr;
    if (bez_komand) {
        // 2 equals neither direction 0 nor 1, so it stands for no command.
        for (int g = 0; g < Buf_Str.Count(); ++g)
            Buf_Str.Items(g)->polojenie_zad = 2;
        for (int p = 0; p < Buf_Pereg.Count(); ++p)
            Buf_Pereg.Items(p)->napr_zad = 2;
    }
}

Maket Maket_Pulta()
{
    Maket m;
    m.kol_grupp = 3;
    m.kol_sekz = 200;
    m.kol_lamp = 120;
    m.perv_lamp = 100;
    for (const TOpis_Nastr &o : Opis_Nastr)
        m.nastr.push_back(static_cast<uint8_t>(o.po_umolch));
    return m;
}

} // namespace maket
