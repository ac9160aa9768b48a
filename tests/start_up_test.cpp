// The start-up of the program block on a small layout: the windows made in
// their order, the date dialog before the clock starts on a first run, the
// clock running at once with a saved state, and a load error (also a view
// or a Pult.bmp the console cannot take) ending the program before any
// further window, with a failing exit code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "console/forms/form1.h"
#include "console/mnem.h"
#include "console/forms/form_date.h"
#include "console/forms/form_kons.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/forms/form_stanz_nazn.h"
#include "console/forms/form_zadan_dsp.h"
#include "console/forms/project1.h"
#include "core/main_loop.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/save_files.h"
#include "core/startup.h"
#include "core/state_image.h"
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
        // As large as the diagram of the layout's view (1024 x 767).
        platform::write_bmp_file(platform::new_picture(1024, 767, platform::default_palette(4)), "Pult.bmp");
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
    // The next case of a table: the windows gone, the model and the
    // working directory afresh, the scripted ports installed and empty.
    void Snova()
    {
        TearDown();
        SetUp();
        platform::install_message_boxes(&ports.boxes);
        platform::install_sound(&ports.sound);
        platform::install_tick_source(&ports.ticks);
        ports.boxes.requests.clear();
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

TEST_F(StartUpRun, WithASavedStateTheClockRunsAtOnceFromTheSavedTime)
{
    Layout();
    // The image of a shift at 10:20:30 on 9 May.
    Zagruzka_Modeli();
    ASSERT_EQ(Oshibka_Zagruzki, 0);
    Nastr_Sozdanie(false);
    Chas = 10;
    Minuti = 20;
    Sekundi = 30;
    Den = 9;
    Mesyaz = 5;
    Zapis_Sostoyaniya(false);
    ASSERT_TRUE(Zapisat_Fajl("Save.sav", Potok_Sohr.Bytes()));
    Reset_Model();

    ports.ticks.set(900);
    bool date_asked = false;
    QTimer::singleShot(0, [&] {
        date_asked = Form_Date && Form_Date->isVisible();
        if (date_asked)
            Form_Date->ActionEscExecute();
    });
    ASSERT_TRUE(Project1_Zapusk());
    EXPECT_FALSE(date_asked);
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(Form1->Timer1->isActive());
    EXPECT_EQ(Takt_Baza, 900u);
    EXPECT_EQ(Takt_Posl, 900u);
    EXPECT_EQ(Chas * 10000 + Minuti * 100 + Sekundi, 102030);
    EXPECT_EQ(Den * 100 + Mesyaz, 905);
    QCoreApplication::processEvents();
}

TEST_F(StartUpRun, ASaveSavThatCannotBeUsedEndsTheProgramWithoutAConsole)
{
    Layout();
    // Sixteen zero bytes: no image at all.
    const std::string bad(16, '\0');
    work->write("Save.sav", bad);
    EXPECT_FALSE(Project1_Zapusk());
    EXPECT_EQ(Oshibka_Zagruzki, 1);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Неверный формат файла загрузки.");
    EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
    EXPECT_EQ(Form_Nastr, nullptr);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(Read_File(work->path() / "Save.sav"), bad);
    EXPECT_EQ(work->files(), (std::vector<std::string>{"Data.dat", "Err.wav", "Msg.wav", "Pult.bmp", "Ring.wav", "Save.sav"}));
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

// A view whose diagram has no pixels, or is larger than the console can
// hold, is a fault of its block: the block's box and the load error, before
// anything is allocated for it.
TEST_F(StartUpRun, AViewTheConsoleCannotHoldIsAFaultOfItsBlock)
{
    const struct {
        const char *vid; // shirina, visota, x_chasov
        bool goden;
    } cases[] = {
        {"65535, 65535, 900", false}, {"0, 768, 900", false},     {"1024, 1, 900", false},
        {"1024, 0, 900", false},      {"32768, 100, 900", false}, {"8193, 8193, 900", false},
        {"8192, 8193, 900", true},    {"32767, 3, 900", true},    {"1024, 768, 900", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vid);
        Snova();
        work->write("Data.dat", Minimal_Layout_With("1024, 768, 900", c.vid));
        Form1 = new TForm1;
        Form1->FormCreate();
        EXPECT_EQ(Oshibka_Zagruzki, c.goden ? 0 : 1);
        if (c.goden) {
            EXPECT_TRUE(ports.boxes.requests.empty());
            continue;
        }
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        EXPECT_EQ(ports.boxes.requests[0].text, "Неверный формат блока данных Data_Graph_Vid в data.dat");
        EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
        EXPECT_TRUE(ports.boxes.requests[0].system_modal);
        // A builder reached all the same makes no diagram.
        Form1->ProrisMnemoshemi();
        EXPECT_TRUE(Bitmap_Mnem.isNull());
    }
}

// Pult.bmp must be a whole 16-colour picture at least as large as the
// view's diagram; any other file is named in a box and the program ends
// without another window and without writing a file.
// Data.dat and Pult.bmp are read at the start only: changed or removed
// under the running program, they are not read again; it goes on without a
// box, the model and the diagram as they were loaded, the settings window
// shown and closed, the periodic save written.
TEST_F(StartUpRun, DataDatAndPultBmpChangedUnderTheRunningProgramAreNotReadAgain)
{
    for (const bool udalit : {false, true}) {
        SCOPED_TRACE(udalit ? "removed" : "changed");
        Snova();
        Layout();
        Zagruzka_Modeli();
        ASSERT_EQ(Oshibka_Zagruzki, 0);
        Nastr_Sozdanie(false);
        Chas = 10;
        Zapis_Sostoyaniya(false);
        ASSERT_TRUE(Zapisat_Fajl("Save.sav", Potok_Sohr.Bytes()));
        Reset_Model();
        ports.ticks.set(1000);
        ASSERT_TRUE(Project1_Zapusk());
        const std::vector<uint16_t> dannie = Mas_Data;
        const std::vector<std::string> stanzii = Nazv_Stanz;
        const QSize diagramma = Bitmap_Mnem.size();
        ASSERT_FALSE(diagramma.isEmpty());

        for (const char *imya : {"Data.dat", "Pult.bmp"}) {
            if (udalit)
                std::filesystem::remove(work->path() / imya);
            else
                work->write(imya, "not a file of this program");
        }
        for (int i = 0; i < 9; ++i)
            ActionPlusExecute();
        for (int i = 0; i < 1200; ++i) {
            ports.ticks.advance(100);
            Timer1Timer();
        }
        Form_Nastr->show();
        QCoreApplication::processEvents();
        Form_Nastr->hide();
        QCoreApplication::processEvents();

        EXPECT_TRUE(ports.boxes.requests.empty());
        EXPECT_TRUE(Timer1_Vkl);
        EXPECT_EQ(Chas * 60 + Minuti, 10 * 60 + 20);
        EXPECT_EQ(Mas_Data, dannie);
        EXPECT_EQ(Nazv_Stanz, stanzii);
        EXPECT_EQ(Bitmap_Mnem.size(), diagramma);
        // The save of 10:20 holds the state of 10:20.
        EXPECT_EQ(Read_File(work->path() / "Save.sav"),
                  std::string(Potok_Sohr.Bytes().begin(), Potok_Sohr.Bytes().end()));
    }
}

TEST_F(StartUpRun, APultBmpTheDiagramCannotTakeEndsTheStartUp)
{
    auto bmp = [](const QImage &img, const char *format = "BMP") {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format);
        return b.toStdString();
    };
    const std::string goden = bmp(platform::new_picture(1024, 767, platform::default_palette(4)));
    QImage cvet(1024, 767, QImage::Format_RGB888);
    cvet.fill(Qt::darkGreen);
    const struct {
        const char *imya;
        std::string fail;
    } cases[] = {
        {"zero bytes", ""},
        {"garbage", std::string(5000, '\x5A')},
        {"1 x 1", bmp(platform::new_picture(1, 1, platform::default_palette(4)))},
        {"one row short", bmp(platform::new_picture(1024, 766, platform::default_palette(4)))},
        {"one column short", bmp(platform::new_picture(1023, 767, platform::default_palette(4)))},
        {"cut in half", goden.substr(0, goden.size() / 2)},
        {"last byte missing", goden.substr(0, goden.size() - 1)},
        {"24 bits", bmp(cvet)},
        {"256 colours", bmp(platform::new_picture(1024, 767, platform::default_palette(8)))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Snova();
        Layout();
        work->write("Pult.bmp", c.fail);
        const std::vector<std::string> faili = work->files();
        EXPECT_FALSE(Project1_Zapusk());
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        EXPECT_EQ(ports.boxes.requests[0].text, "Неверный формат файла Pult.bmp");
        EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка!");
        EXPECT_EQ(ports.boxes.requests[0].icon, platform::MbIcon::Error);
        EXPECT_TRUE(ports.boxes.requests[0].system_modal);
        EXPECT_EQ(Oshibka_Zagruzki, 1);
        EXPECT_EQ(Form_Nastr, nullptr);
        EXPECT_FALSE(Timer1_Vkl);
        EXPECT_EQ(work->files(), faili);
    }
    // The file of exactly the diagram's size starts.
    Snova();
    Layout();
    work->write("Pult.bmp", goden);
    QTimer::singleShot(0, [] {
        if (Form_Date && Form_Date->isVisible())
            Form_Date->ActionEscExecute();
    });
    EXPECT_TRUE(Project1_Zapusk());
    EXPECT_TRUE(ports.boxes.requests.empty());
    EXPECT_NE(Form_Nastr, nullptr);
    QCoreApplication::processEvents();
}

// The program's exit code: a start-up that ends the program fails.
TEST_F(StartUpRun, AStartUpThatEndsTheProgramGivesAFailingExitCode)
{
    // A layout with a block missing.
    work->write("Data.dat", Minimal_Layout_With("[Data_Graph_Vid]", "[Data_Graph_Xyz]"));
    EXPECT_EQ(Project1(), 1);
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
    // A file missing (the layout).
    Snova();
    EXPECT_EQ(Project1(), 1);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Отсутствует файл Data.dat");
}

} // namespace
