// The fixture of the formation tests: a small layout with the entry points
// of the built-in line and their section lengths, a few station tracks, the
// twelve station-throat task items, the six approach queues and a
// formation plan; the destination dialog answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/model.h"
#include "core/ui_port.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/maket.h"

namespace form_maket {

// The layout. Sections are 1000 m long but those that the entry positions
// are made of; the twelve line sections the task items name lie on
// sections 200..223, which no entry touches.
maket::Maket Maket_Formirovaniya();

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
        Perezagruzit();
        install_ui_port(&ui);
    }
    // The layout loaded afresh, the random numbers fixed, the clock running.
    void Perezagruzit()
    {
        maket.Zagruzit();
        platform::RandSeed(20261221);
        Timer1_Vkl = true;
    }

    maket::Maket maket = Maket_Formirovaniya();
    Test_Ui ui;
};

} // namespace form_maket
