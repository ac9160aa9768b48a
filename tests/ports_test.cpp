// The engine's seams: each has a default in place until something is
// installed, installing nullptr puts it back, and the engine's requests
// reach what is installed.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "console/chasi.h"
#include "console/mnem.h"
#include "core/chart_port.h"
#include "core/default_ports.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"
#include "platform/ports.h"
#include "platform/scripted.h"

using namespace platform;

namespace {

// Each port is a trio of functions: install, read the current one, read the default. This helper
// takes them as pointers, so one body checks every seam by comparing addresses, which demands the
// very same object rather than an equal one. The installed ports are global state shared by the
// tests here, so each test that installs a local object removes it again while that object is
// still alive.
template <class Interface, class Impl>
void Proverit_Port(const char *imya, void (*install)(Interface *), Interface &(*tekuschij)(),
                   Interface &(*po_umolchaniyu)())
{
    SCOPED_TRACE(imya);
    EXPECT_EQ(&tekuschij(), &po_umolchaniyu()) << "nothing installed";
    Impl svoj;
    install(&svoj);
    EXPECT_EQ(&tekuschij(), &svoj);
    // Must come before svoj goes out of scope, or the port would go on referring to a destroyed
    // object.
    install(nullptr);
    EXPECT_EQ(&tekuschij(), &po_umolchaniyu());
}

// Runs first in this program: nothing has been installed yet.
TEST(Ports, EachDefaultIsInPlaceUntilInstalledAndNullptrPutsItBack)
{
    Proverit_Port<MessageBoxes, ScriptedMessageBoxes>("message boxes", install_message_boxes, message_boxes,
                                                      default_message_boxes);
    Proverit_Port<Sound, ScriptedSound>("sound", install_sound, sound, default_sound);
    Proverit_Port<TickSource, ScriptedTicks>("ticks", install_tick_source, tick_source, default_tick_source);
    Proverit_Port<RandomSource, ScriptedRandom>("random", install_random_source, random_source,
                                                default_random_source);
    // UiPort and TChart_Port stand in for themselves: the plain base object is enough, since only
    // its address is compared.
    Proverit_Port<UiPort, UiPort>("windows", install_ui_port, ui_port, default_ui_port);
    Proverit_Port<TChart_Port, TChart_Port>("charts", install_chart_port, chart_port, default_chart_port);
}

TEST(Ports, OneCallPutsEveryDefaultBack)
{
    ScriptedMessageBoxes boxes;
    ScriptedSound zvuk;
    ScriptedTicks ticks;
    ScriptedRandom sluchai;
    UiPort okno;
    TChart_Port grafiki;
    install_message_boxes(&boxes);
    install_sound(&zvuk);
    install_tick_source(&ticks);
    install_random_source(&sluchai);
    install_ui_port(&okno);
    install_chart_port(&grafiki);
    // One call has to undo all six installs, because the objects above die at the end of this
    // test.
    install_default_ports();
    EXPECT_EQ(&message_boxes(), &default_message_boxes());
    EXPECT_EQ(&sound(), &default_sound());
    EXPECT_EQ(&tick_source(), &default_tick_source());
    EXPECT_EQ(&random_source(), &default_random_source());
    EXPECT_EQ(&ui_port(), &default_ui_port());
    EXPECT_EQ(&chart_port(), &default_chart_port());
}

TEST(Ports, DefaultsAreSilentStoppedAndHeadless)
{
    EXPECT_FALSE(sound().has_output());
    sound().play("Msg.wav");
    EXPECT_EQ(GetTickCount(), 0u);
    // The second reading shows that the default clock stands still, not merely that it starts at
    // zero.
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(ui_port().stanz_nazn_dialog(), 0);
}

TEST(PortsDeathTest, ABoxWithNoBoxesInstalledEndsTheRunAndNamesItself)
{
    MessageBoxRequest r;
    r.caption = "Селектор";
    r.text = "Поезд прибыл";
    // The statement runs in a child process, so ending the run there does not end this program.
    // The text is a regular expression matched against what the child writes to stderr.
    EXPECT_DEATH(message_box(r), "no message boxes installed: Селектор: Поезд прибыл");
    EXPECT_DEATH(error_dialog("Ошибка в data.dat, строка - 5"), "error dialog .*Ошибка в data.dat, строка - 5");
}

// What the engine asked of the windows.
struct Zapis_Okon : UiPort {
    std::vector<QRect> mnem;
    int chasi = 0;
    void mnem_changed(const QRect &r) override { mnem.push_back(r); }
    void clock_changed() override { ++chasi; }
};

TEST(Ports, DiagramAndClockChangesReachTheInstalledWindow)
{
    Zapis_Okon okno;
    install_ui_port(&okno);
    Mnem_Izmeneno(QRect(3, 4, 10, 2));
    Mnem_Izmeneno(QRect()); // nothing changed: not reported
    // Empty as well: a width of 0 makes the rectangle empty although its height is 7.
    Mnem_Izmeneno(QRect(5, 5, 0, 7));
    // A global picture, set for the clock draws below and emptied again at the end for later
    // tests.
    Bitmap_Chasov = new_picture(74, 25, {0x000000, 0x404040, 0xFFFF00});
    Ris_Zifra_Chasov(2, 7);
    Ris_Dvoetochie(true);
    Ris_Zifra_Chasov(4, 7); // no such cell: nothing drawn
    install_ui_port(nullptr);
    Ris_Zifra_Chasov(1, 3); // the default listens to nothing
    Bitmap_Chasov = QImage();
    EXPECT_EQ(okno.mnem, std::vector<QRect>{QRect(3, 4, 10, 2)});
    // The digit in cell 2 and the colon count; cell 4 and the draw after the window was removed do
    // not.
    EXPECT_EQ(okno.chasi, 2);
}

} // namespace
