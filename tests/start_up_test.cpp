// The start-up of the program block on a small layout: the windows made in
// their order, the date dialog before the clock starts on a first run, the
// clock running at once with a saved state, and a load error ending the
// program before any further window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "console/forms/form1.h"
#include "console/forms/form_date.h"
#include "console/forms/form_kons.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/forms/form_stanz_nazn.h"
#include "console/forms/form_zadan_dsp.h"
#include "console/forms/project1.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "support/engine_fixture.h"
#include "support/qt_app.h"

namespace {

class StartUpRun : public Engine_Test {
protected:
    void SetUp() override
    {
        Test_App();
        Engine_Test::SetUp();
        Timer1_Vkl = false;
        platform::write_bmp_file(platform::new_picture(200, 60, platform::default_palette(4)), "Pult.bmp");
        for (const char *wav : {"Ring.wav", "Msg.wav", "Err.wav"})
            work->write(wav, "RIFF");
    }
    void TearDown() override
    {
        // The windows live as long as the program; here as long as the case.
        for (QWidget *w : std::initializer_list<QWidget *>{Form_Kons, Form_Zadan_DSP, Form_Speed, Form_GDP,
                                                          Form_Graf_Isp, Form_Date, Form_Nastr, Form_Spravka,
                                                          Form_Stanz_Nazn, Form1})
            delete w;
        Form_Kons = nullptr;
        Form_Zadan_DSP = nullptr;
        Form_Speed = nullptr;
        Form_GDP = nullptr;
        Form_Graf_Isp = nullptr;
        Form_Date = nullptr;
        Form_Nastr = nullptr;
        Form_Spravka = nullptr;
        Form_Stanz_Nazn = nullptr;
        Form1 = nullptr;
        Timer1_Vkl = false;
        install_ui_port(nullptr);
        Engine_Test::TearDown();
    }
    void Layout() { work->write("Data.dat", Read_File(Fixture_Path("minimal.dat"))); }
};

TEST_F(StartUpRun, FirstRunAsksForTheDateThenStartsTheClockAndShowsTheConsole)
{
    Layout();
    ports.ticks.set(4242);
    bool timer_before_date = true;
    bool console_shown_before_date = true;
    QTimer::singleShot(0, [&] {
        timer_before_date = Timer1_Vkl;
        console_shown_before_date = Form1->isVisible();
        ASSERT_NE(Form_Date, nullptr);
        EXPECT_TRUE(Form_Date->isVisible());
        Form_Date->Edit_Den->setText("9");
        Form_Date->ComboBox_Mes->setCurrentIndex(4);
        Form_Date->ActionEnterExecute();
    });
    ASSERT_TRUE(Project1_Zapusk());
    EXPECT_FALSE(timer_before_date);
    EXPECT_FALSE(console_shown_before_date);
    for (QWidget *w : std::initializer_list<QWidget *>{Form_Stanz_Nazn, Form_Spravka, Form_Nastr, Form_Date,
                                                      Form_Graf_Isp, Form_GDP, Form_Speed, Form_Zadan_DSP,
                                                      Form_Kons})
        ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::applicationName().toStdString(), "Zovav ARU");
    EXPECT_EQ(&ui_port(), static_cast<UiPort *>(Form1)); // the engine asks the console window
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_EQ(Den, 9);
    EXPECT_EQ(Mesyaz, 5);
    EXPECT_EQ(Chas * 10000 + Minuti * 100 + Sekundi, 0);
    EXPECT_EQ(Takt_Baza, 4242u);
    // The settings block starts with the defaults of a first run.
    EXPECT_EQ(Buf_Nastr[4], 10);
    for (QWidget *w : std::initializer_list<QWidget *>{Form_Nastr, Form_Graf_Isp, Form_GDP, Form_Speed,
                                                      Form_Zadan_DSP, Form_Kons, Form_Spravka})
        EXPECT_FALSE(w->isVisible());
}

TEST_F(StartUpRun, WithASavedStateTheClockRunsAtOnce)
{
    Layout();
    work->write("Save.sav", std::string(16, '\0'));
    ports.ticks.set(900);
    bool date_asked = false;
    QTimer::singleShot(0, [&] {
        date_asked = Form_Date && Form_Date->isVisible();
        if (date_asked)
            Form_Date->ActionEscExecute();
    });
    ASSERT_TRUE(Project1_Zapusk());
    EXPECT_FALSE(date_asked);
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_EQ(Takt_Baza, 900u);
    EXPECT_EQ(Takt_Posl, 900u);
    QCoreApplication::processEvents();
}

TEST_F(StartUpRun, LoadErrorEndsBeforeAnyFurtherWindow)
{
    // Every file is there, but a block of the layout is missing.
    std::string text = Read_File(Fixture_Path("minimal.dat"));
    const auto at = text.find("[Data_Graph_Vid]");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 16, "[Data_Graph_Xyz]");
    work->write("Data.dat", text);
    EXPECT_FALSE(Project1_Zapusk());
    EXPECT_EQ(Oshibka_Zagruzki, 1);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
    EXPECT_EQ(Form_Stanz_Nazn, nullptr);
    EXPECT_EQ(Form_Nastr, nullptr);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_FALSE(Form1->isVisible());
}

} // namespace
