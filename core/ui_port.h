// The few things the engine asks of the windows. The console window
// installs its implementation at creation; without one (tests, benchmarks)
// the engine runs headless and these requests are left out.
#pragma once

#include <string>

class UiPort {
public:
    virtual ~UiPort() = default;

    // Timer1 of the console window is switched on or off.
    virtual void timer1_changed(bool enabled) = 0;
    // The console's label under the clock shows this text ("Пауза", "x 5", "").
    virtual void label_pause_changed(const std::string &text) = 0;

    // A box that lets the simulation go on is about to open (a voice
    // message, the destination dialog). The box's own message loop does not
    // re-enter a timer handler that is still running, so until the matching
    // end another timer calls the pacing function (Timer1Timer).
    virtual void nested_pacing_begin() = 0;
    virtual void nested_pacing_end() = 0;

    // The destination dialog of a train formed without a destination:
    // shown modally while the simulation goes on; returns the code chosen.
    virtual int stanz_nazn_dialog() = 0;

    // The console's menu bar is hidden (as when the pointer leaves the top
    // edge of the diagram), before a dialog is shown over the diagram.
    virtual void hide_menu_bar() {}
};

// Installed implementation; nullptr when the engine runs headless.
void set_ui_port(UiPort *impl);
UiPort *ui_port();

// Brackets a box that lets the simulation go on (see nested_pacing_begin).
class Vlojennij_Takt {
public:
    Vlojennij_Takt();
    ~Vlojennij_Takt();
    Vlojennij_Takt(const Vlojennij_Takt &) = delete;
    Vlojennij_Takt &operator=(const Vlojennij_Takt &) = delete;
};
