// A small layout for the formation tests, put straight into the model: the
// entry points of the built-in line with their section lengths, a few
// station tracks, the twelve station-throat task items, the six approach
// queues and a formation plan.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "core/model.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/ui_port.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/slova_maketa.h"

namespace form_maket {

using Put = std::array<uint16_t, 7>; // sekz, perv_lamp, kol_lamp, stanz, put, tip, otstup

// Section lengths in metres that the entry positions are made of; every
// other section of the layout is 1000 m long.
inline const std::map<int, int> &Dlini_m()
{
    static const std::map<int, int> d = {
        {1, 1000}, {11, 1000}, {14, 200}, {16, 300}, {303, 1020}, {310, 250}, {311, 1200},
    };
    return d;
}

struct Maket {
    int kod_linii = 1;
    int kol_sekz = 351;
    int kol_lamp = 613;
    std::vector<Put> puti = {
        {15, 0, 0, 1, 104, 4, 0}, // the outer section, not a track of its own
        {1, 0, 0, 1, 1, 1, 0},    // I
        {2, 0, 0, 1, 2, 1, 0},
        {3, 0, 0, 1, 3, 1, 0},
        {11, 0, 0, 1, 101, 2, 0}, // IА
        {10, 0, 0, 1, 102, 2, 0}, // 2А
        {190, 0, 0, 7, 1, 3, 0},
        {189, 0, 0, 7, 2, 1, 0},
        {191, 0, 0, 7, 3, 2, 0},
        {196, 0, 0, 7, 9, 4, 0},
        {301, 0, 0, 12, 104, 3, 0},
        {303, 0, 0, 12, 101, 3, 0},
        {304, 0, 0, 12, 102, 1, 0},
        {72, 0, 0, 3, 2, 1, 0},
        {5, 0, 0, 1, 5, 1, 0}, // after another station: not in station 1's run
    };
    // Formation plan entries, each as its words (period 0: 10 words).
    std::vector<std::vector<uint16_t>> plan = {
        {600, 2901, 1, 0, 1, 19, 0, 101, 3112, 0},
        {700, 6001, 3, 0, 19, 1, 2, 101, 3112, 3, 2, 101, 102},
        {800, 2903, 1, 0, 1, 19, 0, 101, 3112, 0},
    };

    // Writes the words and builds the tables the formation reads.
    void Zagruzit() const
    {
        const Slova_Maketa w;
        w.Slova({kod_linii, 12, 4, kol_sekz, 0, 1});
        w.Nachalo(Nach_Data_Sl_Sekz);
        for (int s = 1; s < kol_sekz; ++s) {
            auto it = Dlini_m().find(s);
            const int dlina = it == Dlini_m().end() ? 1000 : it->second;
            w.Slova({0, 0, 0, 0, 0, 0, dlina, 0, 0, 0, 60, 60, 40});
        }
        w.Spisok(Nach_Data_Put, puti);
        w.Spisok(Nach_Data_Plan_Form, plan);
        Mas_Data.resize(Mas_Data.size() + 100, 0);

        Kod_Linii = kod_linii;
        Kol_Sekz = kol_sekz;
        Kol_Lamp = kol_lamp;
        Sost_Sekz.assign(static_cast<size_t>(kol_sekz), 0);
        Sost_Lamp.assign(static_cast<size_t>(kol_lamp), 0);
        Buf_Str.Clear();
        for (int g = 0; g < 4; ++g)
            Buf_Str.Add();
        Buf_Zadan_Uch_St.Clear();
        const int gorl[12][3] = {{1, 1, 0},   {7, 0, 5},    {7, 0, 11}, {7, 1, 6},
                                 {12, 0, 10}, {12, 1, 255}, {1, 0, 255}, {1, 0, 255},
                                 {3, 0, 1},   {3, 1, 2},    {5, 0, 3},  {5, 1, 4}};
        for (const auto &g : gorl) {
            TRec_Buf_Zadan_Uch_St *z = Buf_Zadan_Uch_St.Add();
            z->stanz = static_cast<uint8_t>(g[0]);
            z->napr = static_cast<uint8_t>(g[1]);
            z->peregon = static_cast<uint8_t>(g[2]);
        }
        Ocheredi.clear();
        const int podhodi[6][4] = {{1, 1, 19, 2},   {1, 1, 15, 2},  {12, 0, 311, 2},
                                   {12, 0, 312, 1}, {13, 1, 321, 0}, {13, 1, 321, 1}};
        for (const auto &p : podhodi) {
            auto o = std::make_unique<TOchered_Form>();
            o->stanz_podhoda = static_cast<uint8_t>(p[0]);
            o->napr_podhoda = static_cast<uint8_t>(p[1]);
            o->sekz_vhoda = static_cast<uint16_t>(p[2]);
            o->kod_podhoda = static_cast<uint8_t>(p[3]);
            Ocheredi.push_back(std::move(o));
        }
        Buf_Dvij.Clear();
    }
};

// The destination dialog as a test sees it: it records what was asked,
// runs a callback while it is "open" and answers with a code.
class Test_Ui : public UiPort {
public:
    void timer1_changed(bool) override {}
    void label_pause_changed(const std::string &) override {}
    void nested_pacing_begin() override { ++vlojennost; }
    void nested_pacing_end() override { --vlojennost; }
    int stanz_nazn_dialog() override
    {
        sobitiya.push_back(menu_skrito ? "dialog after menu hidden" : "dialog");
        if (pri_dialoge)
            pri_dialoge();
        return otvet;
    }
    void hide_menu_bar() override { menu_skrito = true; }

    std::vector<std::string> sobitiya;
    std::function<void()> pri_dialoge;
    int otvet = 15;
    bool menu_skrito = false;
    int vlojennost = 0; // boxes open with the steps running on
};

// Base fixture: the layout loaded, the scripted ports, the destination
// dialog of the test, and the simulation running with the pause before an
// error installed (so a box shown after the pause finds Timer1 off).
class Form_Test : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        maket.Zagruzit();
        platform::RandSeed(20261221);
        Timer1_Vkl = true;
        install_ui_port(&ui);
    }

    Maket maket;
    Test_Ui ui;
};

} // namespace form_maket
