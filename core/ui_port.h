// The few things the engine asks of the windows. The console window
// installs its implementation at creation; until then (and in tests and
// benchmarks that install none) the engine runs headless: the default
// implementation leaves every request out and answers the destination
// dialog with no choice.
#pragma once

#include "platform/svoi.h"

#include <string>

#include <QRect>

#include "platform/port.h"

class UiPort {
public:
    virtual ~UiPort() = default;

    // Timer1 of the console window is switched on or off.
    virtual void timer1_changed(bool enabled) { (void)enabled; }
    // The console's label under the clock shows this text ("Пауза", "x 5", "").
    virtual void label_pause_changed(const std::string &text) { (void)text; }

    // A box that lets the simulation go on is about to open (a voice
    // message, the destination dialog). The box's own message loop does not
    // re-enter a timer handler that is still running, so until the matching
    // end another timer calls the pacing function (Timer1Timer).
    virtual void nested_pacing_begin() {}
    virtual void nested_pacing_end() {}

    // The destination dialog of a train formed without a destination:
    // shown modally while the simulation goes on; returns the code chosen
    // (0: none).
    virtual int stanz_nazn_dialog() { return 0; }

    // The console's menu bar is hidden (as when the pointer leaves the top
    // edge of the diagram), before a dialog is shown over the diagram.
    virtual void hide_menu_bar() {}

    // The rectangle r of the diagram picture (Bitmap_Mnem) has changed; the
    // whole picture after a palette rewrite. Never called with an empty one.
    virtual void mnem_changed(const QRect &r) { (void)r; }
    // The clock picture (Bitmap_Chasov) has changed.
    virtual void clock_changed() {}

    // The task dialog of the duty officer of station stanz is opened.
    virtual void open_task_dialog(int stanz) { (void)stanz; }
    // A task was written or cleared: a shown task dialog rebuilds its list.
    virtual void task_list_changed() {}

    // True while the diagram constructor is shown (developer mode).
    virtual bool constructor_shown() { return false; }
};

// The port itself, constant-initialised: read by the inline accessor below,
// which the engine calls every tenth.
extern ZOVAV_SVOJ platform::Port<UiPort> Port_Okon;

// Installs an implementation; nullptr puts the headless default back.
void install_ui_port(UiPort *impl);
// The installed implementation (the default when none is).
inline UiPort &ui_port() { return Port_Okon.get(); }
UiPort &default_ui_port();

// Brackets a box that lets the simulation go on (see nested_pacing_begin).
class Vlojennij_Takt {
public:
    Vlojennij_Takt();
    ~Vlojennij_Takt();
    Vlojennij_Takt(const Vlojennij_Takt &) = delete;
    Vlojennij_Takt &operator=(const Vlojennij_Takt &) = delete;
};
