/*
 * Checks the scripted ports that stand in for boxes, sound and ticks in tests. Creating a
 * ScriptedPorts installs its members behind the global port functions, and its end brings the
 * defaults back. A test queues answers, calls the port or engine function, and then reads what was
 * recorded. The engine's error boxes are run this way too, to show that they pause the simulation
 * before the box opens.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/main_loop.h"
#include "platform/scripted.h"

using namespace platform;

TEST(ScriptedBoxes, RecordsRequestsAndAnswersInOrderThenDefault)
{
    ScriptedPorts ports;
    ports.boxes.answer(IDNO);
    ports.boxes.answer(IDCANCEL);

    MessageBoxRequest r;
    r.text = "Первый\r";
    r.caption = "Селектор";
    r.buttons = MbButtons::YesNo;
    r.icon = MbIcon::Question;
    EXPECT_EQ(message_box(r), IDNO);
    r.text = "Второй";
    r.buttons = MbButtons::OkCancel;
    EXPECT_EQ(message_box(r), IDCANCEL);
    r.text = "Третий";
    // The queue is empty by now, so the default answer is given; changing it below affects the
    // very next box.
    EXPECT_EQ(message_box(r), IDOK);
    ports.boxes.default_answer = IDYES;
    EXPECT_EQ(message_box(r), IDYES);

    ASSERT_EQ(ports.boxes.requests.size(), 4u);
    // The text is recorded as sent, with its \r not turned into a line feed.
    EXPECT_EQ(ports.boxes.requests[0].text, "Первый\r");
    EXPECT_EQ(ports.boxes.requests[0].caption, "Селектор");
    EXPECT_EQ(ports.boxes.requests[0].buttons, MbButtons::YesNo);
    EXPECT_EQ(ports.boxes.requests[0].icon, MbIcon::Question);
    EXPECT_EQ(ports.boxes.requests[1].buttons, MbButtons::OkCancel);
    EXPECT_TRUE(ports.boxes.answers.empty());
}

TEST(ScriptedBoxes, CallbackRunsWhileOpenAndNestedBoxesTakeLaterAnswers)
{
    ScriptedPorts ports;
    std::vector<int> inner;
    int depth_seen = -1;
    // The outer box takes IDYES before its callback runs, so the nested box gets the next answer,
    // IDCANCEL.
    ports.boxes.answer(IDYES, [&] {
        depth_seen = ports.boxes.open;
        MessageBoxRequest n;
        n.text = "вложенный";
        inner.push_back(message_box(n));
    });
    ports.boxes.answer(IDCANCEL);

    MessageBoxRequest r;
    r.text = "внешний";
    EXPECT_EQ(message_box(r), IDYES);
    EXPECT_EQ(inner, std::vector<int>{IDCANCEL});
    EXPECT_EQ(depth_seen, 1);
    EXPECT_EQ(ports.boxes.open, 0);
    ASSERT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_EQ(ports.boxes.requests[0].text, "внешний");
    EXPECT_EQ(ports.boxes.requests[1].text, "вложенный");
}

TEST(ScriptedBoxes, ErrorBoxesOfTheEngineArriveWithTheirFormAfterThePause)
{
    ScriptedPorts ports;
    bool runs_while_open = true;
    Timer1_Vkl = true;
    ports.boxes.answer(IDCANCEL, [&] { runs_while_open = Timer1_Vkl; });
    EXPECT_EQ(Box_Oshibki("Ошибка данных", "Ошибка!", MbButtons::OkCancel), IDCANCEL);
    EXPECT_FALSE(runs_while_open);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    // Switched on again so that Dialog_Oshibki has to stop the timer itself.
    Timer1_Vkl = true;
    Label_pause_Tekst = "x 5";
    Dialog_Oshibki("Ошибка в data.dat, строка - 5");
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    // A paused simulation stays paused: the pause is not the P toggle.
    Box_Oshibki("Ещё одна", "Ошибка!");
    Dialog_Oshibki("И ещё");
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    // The label is global and would carry over into later tests.
    Label_pause_Tekst.clear();

    // Four errors were shown, but the two from Dialog_Oshibki go to error_texts and not to
    // requests.
    ASSERT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_TRUE(ports.boxes.requests[0].system_modal);
    EXPECT_FALSE(ports.boxes.requests[0].has_owner);
    EXPECT_EQ(ports.boxes.requests[0].icon, MbIcon::Error);
    EXPECT_EQ(ports.boxes.error_texts, (std::vector<std::string>{"Ошибка в data.dat, строка - 5", "И ещё"}));
}

TEST(ScriptedSoundAndTicks, RecordAndWrap)
{
    ScriptedPorts ports;
    EXPECT_TRUE(sound().has_output());
    // Having no output does not stop the recording: both plays below are still listed.
    ports.sound.output = false;
    EXPECT_FALSE(sound().has_output());
    sound().play("Msg.wav");
    sound().play("Err.wav");
    EXPECT_EQ(ports.sound.played, (std::vector<std::string>{"Msg.wav", "Err.wav"}));

    ports.ticks.set(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    // 0xFFFFFFF0 + 0x20 exceeds 32 bits and leaves 0x10.
    ports.ticks.advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
}

TEST(ScriptedPorts, InstalledForTheirLifetimeThenTheDefaultsAreBack)
{
    {
        ScriptedPorts ports;
        EXPECT_EQ(&message_boxes(), &ports.boxes);
        EXPECT_EQ(&sound(), &ports.sound);
        EXPECT_EQ(&tick_source(), &ports.ticks);
    }
    EXPECT_EQ(&message_boxes(), &default_message_boxes());
    EXPECT_EQ(&sound(), &default_sound());
    EXPECT_EQ(&tick_source(), &default_tick_source());
}
