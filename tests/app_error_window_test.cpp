// The console window's entry points on the sample line, offscreen: an error
// that escapes the timer, a hot key or a menu item is
// caught, written to save-err.sav while the simulation runs and shown; the
// console goes on. Closing the window writes the state.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <stdexcept>

#include "console/forms/form1.h"
#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/state_image.h"
#include "platform/files.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/qt_app.h"

namespace {

const std::string Papka = std::string(ZOVAV_SOURCE_DIR) + "/data/line/";

// A tick count that fails when asked while armed.
class Failing_Ticks : public platform::TickSource {
public:
    uint32_t tick_count() override
    {
        if (armed)
            throw std::runtime_error("tick count lost");
        return now;
    }
    bool armed = false;
    uint32_t now = 1000;
};

class Entry_Points : public Engine_Test {
protected:
    void SetUp() override
    {
        Test_App();
        Engine_Test::SetUp();
        for (const char *f : {"Pult.bmp", "Ring.wav", "Msg.wav", "Err.wav", "Data.dat"})
            work->write(f, Read_File(Papka + f));
        Form1 = new TForm1;
        Form1->FormCreate();
        ASSERT_EQ(Oshibka_Zagruzki, 0);
        Nastr_Sozdanie(false);
        Form1->ProrisMnemoshemi();
        Pusk_Modeli();
    }
    void TearDown() override
    {
        Timer1_Vkl = false;
        platform::install_tick_source(nullptr);
        delete Form1;
        Form1 = nullptr;
        Engine_Test::TearDown();
    }

    // The next box raises an error while it is open.
    void Box_Raises(const char *what)
    {
        ports.boxes.answer(platform::IDOK, [what] { throw std::runtime_error(what); });
    }

    void Expect_Caught_While_Running(const std::string &what)
    {
        ASSERT_FALSE(ports.boxes.requests.empty());
        const platform::MessageBoxRequest &box = ports.boxes.requests.back();
        EXPECT_EQ(box.caption, "Программная ошибка");
        EXPECT_EQ(box.text, what + "\r\n\r\nДанные записаны в save-err.sav");
        EXPECT_TRUE(platform::file_exists("save-err.sav"));
        EXPECT_FALSE(Timer1_Vkl);
        EXPECT_FALSE(Form1->Timer1->isActive());
    }
};

TEST_F(Entry_Points, AnErrorInTheTimerIsCaughtWrittenAndPauses)
{
    Failing_Ticks ticks;
    platform::install_tick_source(&ticks);
    ticks.armed = true;
    Form1->Timer1Timer();
    Expect_Caught_While_Running("tick count lost");
    // The image written is the one of the last whole second.
    EXPECT_EQ(Read_File(work->path() / "save-err.sav"),
              std::string(Potok_Sohr.Bytes().begin(), Potok_Sohr.Bytes().end()));
    // P resumes.
    ticks.armed = false;
    Form1->ActionP->trigger();
    EXPECT_TRUE(Timer1_Vkl);
}

TEST_F(Entry_Points, AnErrorInAMenuItemIsCaughtAndTheConsoleGoesOn)
{
    Box_Raises("about box broke");
    Form1->Punkt_Menu("N18")->trigger();
    ASSERT_EQ(ports.boxes.requests.size(), 2u);
    Expect_Caught_While_Running("about box broke");

    // Paused: the message alone, under the other caption.
    Box_Raises("again");
    Form1->Punkt_Menu("N18")->trigger();
    ASSERT_EQ(ports.boxes.requests.size(), 4u);
    EXPECT_EQ(ports.boxes.requests.back().caption, "Ошибка в data.dat");
    EXPECT_EQ(ports.boxes.requests.back().text, "again");
}

TEST_F(Entry_Points, AnErrorUnderAHotKeyIsCaught)
{
    Failing_Ticks ticks;
    platform::install_tick_source(&ticks);
    Form1->ActionP->trigger(); // paused
    ticks.armed = true;
    // Resuming switches the timer on, then reads the tick count.
    Form1->ActionP->trigger();
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    Expect_Caught_While_Running("tick count lost");
}

TEST_F(Entry_Points, ClosingTheConsoleWritesTheState)
{
    ASSERT_FALSE(platform::file_exists("Save.sav"));
    Form1->close();
    ASSERT_TRUE(platform::file_exists("Save.sav"));
    EXPECT_EQ(Read_File(work->path() / "Save.sav"), std::string(Potok_Sohr.Bytes().begin(), Potok_Sohr.Bytes().end()));
    EXPECT_FALSE(Timer1_Vkl);
}

} // namespace
