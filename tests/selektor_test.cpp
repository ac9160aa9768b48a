// The voice channel: its box, sound and answer, the return to real speed
// before the box, and the simulation going on while the box is open.
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/selektor.h"
#include "core/ui_port.h"
#include "platform/scripted.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;
using platform::MbButtons;
using platform::MbIcon;

// Starts the model on a scripted clock for each test. The tests queue an answer in ports.boxes,
// call Selektor, and then check the recorded boxes and sounds; a callback given with the answer
// runs while the box is open.
class Selector : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Chasi_s_Polunochi();
        // Set before Pusk_Modeli, so the model starts at tick 5000 rather than at zero.
        ports.ticks.set(5000);
        Pusk_Modeli();
    }
};

TEST_F(Selector, BoxButtonsIconsSoundsAndAnswers)
{
    // The mode and sound go into the call and the answer is the button pressed; the rest is
    // expected. The mode picks the buttons, but the error icon appears only for mode 0 with sound
    // 2: modes 1 and 2 keep their icon and change just the sound. Mode 0 gives false even on IDOK.
    const struct {
        int mode, sound, answer;
        MbButtons buttons;
        MbIcon icon;
        const char *played; // nullptr: none
        bool result;
    } cases[] = {
        {0, 0, IDOK, MbButtons::Ok, MbIcon::Information, nullptr, false},
        {0, 1, IDOK, MbButtons::Ok, MbIcon::Information, "Msg.wav", false},
        {0, 2, IDOK, MbButtons::Ok, MbIcon::Error, "Err.wav", false},
        {1, 1, IDOK, MbButtons::OkCancel, MbIcon::Information, "Msg.wav", true},
        {1, 2, IDCANCEL, MbButtons::OkCancel, MbIcon::Information, "Err.wav", false},
        {2, 1, IDYES, MbButtons::YesNo, MbIcon::Question, "Msg.wav", true},
        {2, 2, IDNO, MbButtons::YesNo, MbIcon::Question, "Err.wav", false},
        {2, 0, IDYES, MbButtons::YesNo, MbIcon::Question, nullptr, true},
    };
    for (const auto &c : cases) {
        // The recorders keep adding up, so they are emptied for each row; otherwise the count of
        // one and requests[0] would refer to earlier rows.
        ports.boxes.requests.clear();
        ports.sound.played.clear();
        ports.boxes.answer(c.answer);
        EXPECT_EQ(Selektor("Прибыл\r\nпоезд", c.mode, c.sound), c.result) << c.mode << "/" << c.sound;
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        const auto &r = ports.boxes.requests[0];
        EXPECT_EQ(r.text, "Прибыл\r\nпоезд");
        EXPECT_EQ(r.caption, "Селектор");
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.icon, c.icon) << c.mode << "/" << c.sound;
        EXPECT_TRUE(r.system_modal);
        EXPECT_FALSE(r.has_owner);
        if (c.played)
            EXPECT_EQ(ports.sound.played, std::vector<std::string>{c.played});
        else
            EXPECT_TRUE(ports.sound.played.empty());
    }
}

TEST_F(Selector, WithoutSoundDeviceTheBoxAndAnswerStay)
{
    ports.sound.output = false;
    ports.boxes.answer(IDOK);
    EXPECT_TRUE(Selektor("Разрешите отправление", 1, 1));
    EXPECT_TRUE(ports.sound.played.empty());
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
}

TEST_F(Selector, AnotherModeShowsNoBoxAndAnswersNo)
{
    EXPECT_FALSE(Selektor("текст", 3, 1));
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(Selector, ByButtonsGivesTheButtonPressed)
{
    // This overload returns the button's own id instead of a bool, and its last argument picks
    // Err.wav over Msg.wav.
    ports.boxes.answer(IDNO);
    EXPECT_EQ(Selektor("Вопрос", MbButtons::YesNo, false), IDNO);
    ports.boxes.answer(IDOK);
    EXPECT_EQ(Selektor("Вопрос", MbButtons::OkCancel, true), IDOK);
    ports.boxes.answer(IDOK);
    EXPECT_EQ(Selektor("Сообщение", MbButtons::Ok, true), IDOK);
    EXPECT_EQ(ports.boxes.requests[2].icon, MbIcon::Error);
    EXPECT_EQ(ports.sound.played, (std::vector<std::string>{"Msg.wav", "Err.wav", "Err.wav"}));
}

TEST_F(Selector, ReturnsToRealSpeedBeforeTheBox)
{
    for (int i = 0; i < 49; ++i)
        ActionPlusExecute();
    // Moves the clock from 5000 to 5040, so Takt_Baza can equal the present tick only if it was
    // taken again after the speed-ups.
    ports.ticks.advance(40);
    ports.boxes.answer(IDOK, [&] {
        EXPECT_EQ(Temp_Modeli, 0);
        EXPECT_EQ(Label_pause_Tekst, "");
        EXPECT_EQ(Takt_Baza, ports.ticks.now);
        EXPECT_TRUE(Timer1_Vkl);
    });
    Selektor("Поезд прибыл", 0, 1);
    // The earlier speed does not come back once the box is closed.
    EXPECT_EQ(Temp_Modeli, 0);
}

TEST_F(Selector, CalledWhilePausedLeavesThePause)
{
    ActionPExecute();
    // Neither -1 nor a tenth counted: a final 0 proves both that the callback ran and that three
    // seconds of timer events moved nothing.
    long inside = -1;
    ports.boxes.answer(IDOK, [&] {
        Sobitiya_Tajmera(ports.ticks, 3000);
        inside = Desyatih();
    });
    Selektor("Поезд прибыл", 0, 1);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    EXPECT_EQ(inside, 0);
}

// Tracks how deep the nested pacing is: begin adds one, end takes one away, so a balanced pair
// returns to 0.
class ZapisUi : public UiPort {
public:
    void timer1_changed(bool) override {}
    void label_pause_changed(const std::string &) override {}
    void nested_pacing_begin() override { ++nested; }
    void nested_pacing_end() override { --nested; }
    int stanz_nazn_dialog() override { return 0; }
    int nested = 0;
};

TEST_F(Selector, SimulationGoesOnAtRealSpeedWhileTheBoxIsOpen)
{
    ZapisUi ui;
    install_ui_port(&ui);
    for (int i = 0; i < 9; ++i)
        ActionPlusExecute();
    int nested_while_open = -1;
    long at_open = -1;
    // The trainee reads the box for ten real seconds; meanwhile the second
    // timer drives the pacing.
    ports.boxes.answer(IDYES, [&] {
        nested_while_open = ui.nested;
        at_open = Desyatih();
        Sobitiya_Tajmera(ports.ticks, 10000);
    });
    const bool yes = Selektor("Разрешите отправление поезда", 2, 1);
    // The port is a local object, so it is uninstalled before it goes out of scope.
    install_ui_port(nullptr);
    EXPECT_TRUE(yes);
    EXPECT_EQ(nested_while_open, 1);
    EXPECT_EQ(ui.nested, 0);
    // 10000 ms at real speed is 100 tenths, hence 10 on the seconds; the nine speed-ups before the
    // call would otherwise give more.
    EXPECT_EQ(Desyatih() - at_open, 100);
    EXPECT_EQ(Sekundi, 10);
}

} // namespace
