// The windows of this program as the trainee meets them, offscreen: the
// date dialog's checks and start, the destination dialog's answer, the
// settings window's effects on the console, the console window's timer and
// pause key, the nested pacing while a box is open, and the file check of
// the start-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStyle>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "console/forms/form1.h"
#include "console/forms/form_date.h"
#include "console/forms/hint_pause.h"
#include "console/forms/form_kons.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/forms/form_zadan_dsp.h"
#include "console/forms/form_stanz_nazn.h"
#include "console/forms/project1.h"
#include "console/lamps.h"
#include "console/nastr.h"
#include "core/chart_port.h"
#include "core/main_loop.h"
#include "core/selektor.h"
#include "core/model.h"
#include "core/ui_port.h"
#include "platform/qt/qt_ports.h"
#include "platform/scripted.h"
#include "support/engine_fixture.h"
#include "support/loop_fixture.h"
#include "support/qt_app.h"

namespace {

// A system-modal box with no owner, with this text, caption and icon.
void Sistemnij_Box(const platform::MessageBoxRequest &r, const std::string &text, const std::string &caption,
                   platform::MbIcon icon)
{
    // EXPECT and not ASSERT, so that a wrong box shows all its differences at once.
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(r.caption, caption);
    EXPECT_EQ(r.icon, icon);
    EXPECT_EQ(r.buttons, platform::MbButtons::Ok);
    EXPECT_TRUE(r.system_modal);
    EXPECT_FALSE(r.has_owner);
}

// Runs the event loop a millisecond at a time until the first tenth has run,
// five real seconds at the most.
void Jdat_Pervoj_Desyatoj()
{
    // The simulation's own ticks are scripted; this clock only ends the wait if no step comes.
    QElapsedTimer waited;
    waited.start();
    while (Desyatie == 0 && waited.elapsed() < 5000) {
        QCoreApplication::processEvents();
        // Lets real time pass, so that a Qt timer of one millisecond comes due.
        QThread::msleep(1);
    }
}

class Forms : public Engine_Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget is made.
        Test_App();
        Engine_Test::SetUp();
        Chasi_s_Polunochi();
        // A count other than zero, so that a dialog which stores it can be told from one that
        // leaves the tick bases alone.
        ports.ticks.set(7000);
    }
};

TEST_F(Forms, DateDialogCorrectsTheDayAndStartsTheSimulation)
{
    // day text, month text (typed or a list item), date set, warning shown
    const struct {
        // Text that is not a plain number, such as "3a", a leading blank, nothing at all or too
        // many digits, gives day 1 with a warning; 0 also gives 1, but silently. A day past the
        // end of the month is cut, 31 in February to 28. A month that matches no item, such as
        // "Марта" with a capital, counts as January, so 32 is cut to 31.
        const char *day;
        const char *month;
        int den, mes;
        const char *warning; // nullptr: none
    } cases[] = {
        {"31", "февраля", 28, 2, "Дата не должна быть больше 28"},
        {"15", "июня", 15, 6, nullptr},
        {"31", "апреля", 30, 4, "Дата не должна быть больше 30"},
        {"3a", "марта", 1, 3, "Введено нецифровое значение в настройках"},
        {" 5", "мая", 1, 5, "Введено нецифровое значение в настройках"},
        {"0", "июля", 1, 7, nullptr},
        {"", "августа", 1, 8, "Введено нецифровое значение в настройках"},
        {"99999999999", "декабря", 1, 12, "Введено нецифровое значение в настройках"},
        {"31", "января", 31, 1, nullptr},
        {"32", "Марта", 31, 1, "Дата не должна быть больше 31"},
        {"7", "", 7, 1, nullptr},
    };
    for (const auto &c : cases) {
        // Run again for each case, which puts the ticks back to 7000 before the dialog is made.
        SetUp();
        TForm_Date d;
        d.Edit_Den->setText(QString::fromUtf8(c.day));
        d.ComboBox_Mes->setEditText(QString::fromUtf8(c.month));
        // Emptied after the texts are set, so that only the boxes shown on Enter are counted.
        ports.boxes.requests.clear();
        d.ActionEnterExecute();
        EXPECT_EQ(Den, c.den) << c.day << " " << c.month;
        EXPECT_EQ(Mesyaz, c.mes) << c.day << " " << c.month;
        if (c.warning) {
            ASSERT_EQ(ports.boxes.requests.size(), 1u) << c.day << " " << c.month;
            Sistemnij_Box(ports.boxes.requests[0], c.warning, "Предупреждение", platform::MbIcon::Warning);
        } else {
            EXPECT_TRUE(ports.boxes.requests.empty()) << c.day << " " << c.month;
        }
        EXPECT_TRUE(Timer1_Vkl);
        // Both bases are the tick count at the moment of starting, so the time spent in the dialog
        // is not made up as simulation steps.
        EXPECT_EQ(Takt_Baza, 7000u);
        EXPECT_EQ(Takt_Posl, 7000u);
    }
}

// Records the blank charts asked for, and whether the clock ran by then.
class ZapisGrafikov : public TChart_Port {
public:
    // Copies the clock flag and the date at the moment of the call. Once ActionEnterExecute has
    // returned the clock runs, and the order could no longer be told.
    void RisPustGIDiGDP(int rejim) override { log.push_back({rejim, Timer1_Vkl, Den, Mesyaz}); }
    struct Zapis {
        int rejim;
        bool timer;
        int den, mes;
    };
    std::vector<Zapis> log;
};

TEST_F(Forms, DateDialogDrawsTheWholeBlankChartOfTheDateBeforeTheClockStarts)
{
    ZapisGrafikov charts;
    install_chart_port(&charts);
    TForm_Date d;
    d.Edit_Den->setText("12");
    // Items count from 0, so item 9 is the tenth month.
    d.ComboBox_Mes->setCurrentIndex(9);
    d.ActionEnterExecute();
    // Taken out before the assertions: a failed one leaves the test at once, and the port would
    // still point at the local charts.
    install_chart_port(nullptr);
    ASSERT_EQ(charts.log.size(), 1u);
    EXPECT_EQ(charts.log[0].rejim, 0);
    EXPECT_FALSE(charts.log[0].timer);
    EXPECT_EQ(charts.log[0].den, 12);
    EXPECT_EQ(charts.log[0].mes, 10);
    EXPECT_TRUE(Timer1_Vkl);
}

TEST_F(Forms, DateDialogStartsWithJanuaryTheFirstAndNoItemChosen)
{
    TForm_Date d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Текущая дата");
    EXPECT_EQ(d.Edit_Den->text().toStdString(), "1");
    EXPECT_EQ(d.ComboBox_Mes->currentText().toStdString(), "января");
    EXPECT_EQ(d.ComboBox_Mes->count(), 12);
    EXPECT_EQ(d.ComboBox_Mes->itemText(11).toStdString(), "декабря");
    // Closed with Esc, as with Enter.
    d.ActionEscExecute();
    EXPECT_EQ(Den, 1);
    EXPECT_EQ(Mesyaz, 1);
    EXPECT_TRUE(Timer1_Vkl);
}

TEST_F(Forms, DestinationDialogAnswersWithTheCheckedButtonAndOffersItAgain)
{
    TForm_Stanz_Nazn d;
    EXPECT_EQ(d.windowTitle().toStdString(), "Станция назначения");
    // The dialog answers with the tag of the checked button and not with its index: button 5
    // answers 15.
    const int tags[8] = {1, 3, 5, 7, 14, 15, 17, 18};
    const bool enabled[8] = {true, false, false, false, true, true, true, true};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(TForm_Stanz_Nazn::Tag_Knopki(d.RadioButton[i]), tags[i]);
        EXPECT_EQ(d.RadioButton[i]->isEnabled(), enabled[i]);
    }
    EXPECT_TRUE(d.RadioButton[0]->isChecked());

    // Esc does not close it; the close icon does, and it answers as well.
    d.RadioButton[5]->setChecked(true);
    d.show();
    // Sent straight to the dialog. Tag is still 0 afterwards, so Esc has given no answer either.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.Tag, 0);
    d.close();
    EXPECT_EQ(d.Tag, 15);

    // The next time "Кырта" is offered again; OK answers with it.
    EXPECT_TRUE(d.RadioButton[5]->isChecked());
    // exec() returns only when the dialog is closed, so the click is queued beforehand and runs in
    // the event loop of exec().
    QTimer::singleShot(0, d.Button1, &QPushButton::click);
    d.exec();
    EXPECT_EQ(d.Tag, 15);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

class ConsoleForms : public Forms {
protected:
    void SetUp() override
    {
        Forms::SetUp();
        // A small table of screen sizes. The entry at Nach_Data_Graph_Vid is their number, 2, and
        // each size takes three entries after it, width and height first: 11 and 12 give 1024 x
        // 768, 14 and 15 give 1280 x 1024. The settings window takes its limit and its label from
        // here.
        Mas_Data.assign(64, 0);
        Nach_Data_Graph_Vid = 10;
        Mas_Data[10] = 2;
        Mas_Data[11] = 1024;
        Mas_Data[12] = 768;
        Mas_Data[14] = 1280;
        Mas_Data[15] = 1024;
        form1 = std::make_unique<TForm1>();
        // The global is a plain pointer; form1 owns the window.
        Form1 = form1.get();
    }
    void TearDown() override
    {
        // Cleared before the window is destroyed, so that the global does not point at a dead
        // window during the rest of the teardown.
        Form1 = nullptr;
        form1.reset();
        Mas_Data.clear();
        Nach_Data_Graph_Vid = 0;
        Forms::TearDown();
    }
    std::unique_ptr<TForm1> form1;
};

TEST_F(ConsoleForms, ConsoleWindowShellTimerAndPauseKey)
{
    EXPECT_EQ(form1->windowTitle().toStdString(), "Zovav ARU");
    EXPECT_EQ(form1->Timer1->interval(), 1);
    EXPECT_EQ(form1->Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(form1->Timer1->isActive());
    EXPECT_EQ(form1->ActionP->shortcut(), QKeySequence(Qt::Key_P));
    EXPECT_EQ(form1->ActionPlus->shortcut(), QKeySequence(Qt::Key_Equal));
    EXPECT_EQ(form1->ActionMinus->shortcut(), QKeySequence(Qt::Key_Minus));

    // The window has to be the UI port before the start, since Pusk_Modeli switches Timer1 on
    // through it.
    install_ui_port(form1.get());
    Pusk_Modeli();
    EXPECT_TRUE(form1->Timer1->isActive());
    form1->ActionPlus->trigger();
    EXPECT_EQ(form1->Label_pause->text().toStdString(), "x 2");
    const int narrow = form1->Label_pause->width();
    // Far more presses than the range has steps: the pace stops at x 500 and the further presses
    // change nothing.
    for (int i = 0; i < 600; ++i)
        form1->ActionPlus->trigger();
    EXPECT_EQ(form1->Label_pause->text().toStdString(), "x 500");
    EXPECT_GT(form1->Label_pause->width(), narrow);
    // The label has to grow with its text, or the longer "x 500" would be cut off.
    EXPECT_GE(form1->Label_pause->width(),
              form1->Label_pause->fontMetrics().horizontalAdvance(form1->Label_pause->text()));
    form1->ActionP->trigger();
    EXPECT_FALSE(form1->Timer1->isActive());
    EXPECT_EQ(form1->Label_pause->text().toStdString(), "Пауза");
    form1->ActionP->trigger();
    EXPECT_TRUE(form1->Timer1->isActive());
    // After the pause the label is empty and does not return to "x 500".
    EXPECT_EQ(form1->Label_pause->text().toStdString(), "");
}

TEST_F(ConsoleForms, ClosingSwitchesTheDisplayOffAndStopsTheClockThenTheListsAreFreed)
{
    install_ui_port(form1.get());
    Pusk_Modeli();
    // A selected station and a display that is on give the closing something to switch off.
    Vibr_Stanz = 1;
    Rejim_KS = 1;
    Buf_Dvij.Add();
    Buf_Str.Add();
    form1->close();
    EXPECT_EQ(Rejim_KS, 0);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_FALSE(form1->Timer1->isActive());
    // Closing also takes the window out as UI port, so that later calls go to the default one and
    // not to a closed window.
    EXPECT_EQ(&ui_port(), &default_ui_port());
    // A step still under way when the window closed finds its lists.
    EXPECT_EQ(Buf_Dvij.Count(), 1);
    TForm1::Osvobodit_Model();
    EXPECT_EQ(Buf_Dvij.Count(), 0);
    EXPECT_EQ(Buf_Str.Count(), 0);
    Vibr_Stanz = 0;
}

TEST_F(ConsoleForms, NestedPacingRunsStepsWhileItsTimerLives)
{
    // The simulation runs, but only the nested pacing's timer drives it.
    Pusk_Modeli();
    // Installed only after Pusk_Modeli, so the start does not reach this window and its Timer1
    // stays off. In the shell test above the order is the other way round.
    install_ui_port(form1.get());
    form1->nested_pacing_begin();
    // A hundred ticks make one tenth, so exactly one step is due.
    ports.ticks.advance(100);
    Jdat_Pervoj_Desyatoj();
    EXPECT_EQ(Desyatie, 1);
    form1->nested_pacing_end();
    QCoreApplication::processEvents();
    // Another step falls due, but the pacing has ended. Fifty passes of a millisecond would give a
    // timer left behind ample time to run it, and Desyatie would then be 2.
    ports.ticks.advance(100);
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_EQ(Desyatie, 1);
}

TEST_F(ConsoleForms, DestinationDialogLetsTheSimulationGoOnAndAnswers)
{
    TForm_Stanz_Nazn d;
    Form_Stanz_Nazn = &d;
    install_ui_port(form1.get());
    // Running, but the console's own timer is busy in the step that asks.
    Timer1_Vkl = true;
    // Set by hand because Pusk_Modeli is not called here. With both bases at the present count,
    // the advance of 100 below makes one step due and no more.
    Takt_Baza = Takt_Posl = ports.ticks.now;
    // Starts at -1, so that a function that did not run differs from one that saw no steps.
    int steps_while_open = -1;
    // Queued before the call, which blocks until the dialog is answered; the function then runs
    // while the dialog is open.
    QTimer::singleShot(0, &d, [&] {
        ports.ticks.advance(100);
        Jdat_Pervoj_Desyatoj();
        steps_while_open = Desyatie;
        // Button 7 carries tag 18, the answer expected below.
        d.RadioButton[7]->setChecked(true);
        d.Button1->click();
    });
    EXPECT_EQ(form1->stanz_nazn_dialog(), 18);
    EXPECT_EQ(steps_while_open, 1);
    Form_Stanz_Nazn = nullptr;
}

TEST_F(ConsoleForms, VoiceBoxOfTheProgramLetsTheClockRunWhileItIsOpen)
{
    // The program's own boxes; the tick count stays scripted.
    platform::QtMessageBoxes qt_boxes;
    platform::install_message_boxes(&qt_boxes);
    install_ui_port(form1.get());
    // Running, but the console's own timer is busy in the step that asks.
    Timer1_Vkl = true;
    Takt_Baza = Takt_Posl = ports.ticks.now;
    int tenths_while_open = -1;
    // Selektor returns only when the box is answered, so the ticks and the click have to come from
    // the event loop that runs under the box.
    QTimer::singleShot(0, [&] {
        QElapsedTimer waited;
        waited.start();
        while (Desyatie < 3 && waited.elapsed() < 5000) {
            // One tick for each pass, so the loop ends right at the third tenth and cannot run
            // past it.
            ports.ticks.advance(1);
            QCoreApplication::processEvents();
        }
        tenths_while_open = Desyatie;
        // Selektor keeps the box to itself, so it is looked for among the open windows of the
        // application.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                box->button(QMessageBox::Yes)->click();
    });
    const bool yes = Selektor("Разрешите отправление", 2, 0);
    // Put back before the checks and before qt_boxes goes out of scope, or the installed pointer
    // would outlive its object.
    platform::install_message_boxes(&ports.boxes);
    EXPECT_TRUE(yes);
    EXPECT_EQ(tenths_while_open, 3);
}

TEST_F(Forms, VoiceBoxClosedOtherwiseIsCancelAndAYesNoBoxHasNoWayOut)
{
    platform::QtMessageBoxes qt_boxes;
    platform::install_message_boxes(&qt_boxes);
    // mode, way of closing tried first, box still open after it, answer
    // (a box still open is then answered with its first button)
    enum Put { Esc, Zakrit };
    // Mode 1 shows a box with OK, which Esc and the close icon both end with false. Mode 2 asks
    // yes or no and takes neither, so the box stays open and the true comes from the click on Yes.
    const struct {
        int mode;
        Put put;
        bool still_open;
        bool result;
    } cases[] = {
        {1, Esc, false, false},
        {1, Zakrit, false, false},
        {2, Esc, true, true},
        {2, Zakrit, true, true},
    };
    for (const auto &c : cases) {
        bool open_after = false;
        QTimer::singleShot(0, [&] {
            QMessageBox *box = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
                    box = b;
            // A failure here leaves only this function and not the test.
            ASSERT_NE(box, nullptr);
            if (c.put == Esc) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &esc);
            } else {
                box->close();
            }
            // Lets the closing take effect before the box is asked whether it is still visible.
            QCoreApplication::processEvents();
            open_after = box->isVisible();
            // A box left open would keep Selektor from returning, so it is answered with the
            // button its mode has.
            if (open_after)
                box->button(c.mode == 2 ? QMessageBox::Yes : QMessageBox::Ok)->click();
        });
        const bool result = Selektor("Разрешите отправление", c.mode, 0);
        EXPECT_EQ(open_after, c.still_open) << c.mode << " " << c.put;
        EXPECT_EQ(result, c.result) << c.mode << " " << c.put;
    }
    platform::install_message_boxes(&ports.boxes);
}

TEST_F(ConsoleForms, SettingsWindowSwitchesTheConsoleOffWhileShownAndActsOnIt)
{
    TForm_Nastr n;
    Form_Nastr = &n;
    n.FormCreate();
    EXPECT_EQ(n.windowTitle().toStdString(), "Настройки");
    EXPECT_EQ(n.size(), QSize(354, 497));
    EXPECT_EQ(n.SpinEdit_Vid->maximum(), 2);
    EXPECT_EQ(n.Label18->text().toStdString(), "1024 x 768");
    EXPECT_EQ(n.Label2->text().toStdString(), "100%");
    EXPECT_FALSE(n.CheckBox_Golos->isEnabled());

    n.show();
    // Showing the settings switches off each action of the console, and closing them with Action1
    // switches each one on again.
    for (QAction *a : form1->ActionList1)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    n.Action1->trigger();
    EXPECT_FALSE(n.isVisible());
    for (QAction *a : form1->ActionList1)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    n.CheckBox_Pokaz_Knopki->setChecked(false);
    int hidden = 0;
    // Knopki is indexed by button number and has null entries where there is no button, hence the
    // test before each use. Of the numbers 1 to 34 two are unused, which leaves 32.
    for (QPushButton *b : form1->Knopki) {
        if (b) {
            EXPECT_TRUE(b->isHidden());
            ++hidden;
        }
    }
    // Button1..Button34 but 4 and 9.
    EXPECT_EQ(hidden, 32);
    EXPECT_EQ(form1->Knopki[4], nullptr);
    EXPECT_EQ(form1->Knopki[9], nullptr);
    n.CheckBox_Pokaz_Knopki->setChecked(true);
    for (QPushButton *b : form1->Knopki) {
        if (b) {
            EXPECT_FALSE(b->isHidden());
        }
    }

    n.SpinEdit_Vid->setValue(2);
    EXPECT_EQ(n.Label18->text().toStdString(), "1280 x 1024");

    n.TrackBar_Yarkost->setValue(150);
    EXPECT_EQ(n.Label2->text().toStdString(), "150%");
    n.SpinEdit_Fon_Blue->setValue(10);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Yarkost], 150);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Fon_Blue], 10);
    // The reset has to bring back the settings bytes as well as the controls; both were changed
    // just above.
    n.Button_Sbros->click();
    EXPECT_EQ(n.Label2->text().toStdString(), "100%");
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Yarkost], 100);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Fon_Blue], 80);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Fon_Green], 128);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Fon_Red], 80);

    // With the window open the background follows at once; hidden, it
    // waits.
    n.show();
    n.TrackBar_Yarkost->setValue(150);
    // Each part of the background is scaled by the brightness: 80 x 1.5 = 120 for red and blue,
    // 128 x 1.5 = 192 for green.
    EXPECT_EQ(Zvet_Fona, Zvet_RGB(120, 192, 120));
    n.close();
    // The window is hidden now, so the reset leaves the background at its 150% colour.
    n.Button_Sbros->click();
    EXPECT_EQ(Zvet_Fona, Zvet_RGB(120, 192, 120));

    // Changing the saving period and closing restarts the count.
    Sek_do_Sohr = 77;
    n.show();
    n.SpinEdit_Sohr_Kajd_Min->setValue(5);
    n.close();
    // The count is at 0 and not at 77 because the period was changed while the window was shown
    // and the window then closed.
    EXPECT_EQ(Sek_do_Sohr, 0);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Sohr_Kajd_Min], 5);
    Form_Nastr = nullptr;
}

TEST_F(ConsoleForms, NoHotKeyActsWhileTheSettingsWindowIsShown)
{
    TForm_Nastr n;
    n.FormCreate();
    QAction *f1 = nullptr;
    // The action has no member of its own used here, so it is found by its object name.
    for (QAction *a : form1->ActionList1)
        if (a->objectName() == "Action17")
            f1 = a;
    ASSERT_NE(f1, nullptr);
    Vibr_Stanz = 0;
    Knopka_Najata = 0;
    Timer1_Vkl = true; // stations are selected only while the clock runs
    n.show();
    f1->trigger();
    EXPECT_EQ(Vibr_Stanz, 0);
    // The console window becoming active again (after a box, or a click on
    // it) leaves every key off while the window is still shown: Esc would
    // otherwise close the console instead of the settings.
    Form_Nastr = &n;
    // Form_Nastr points at the shown window by now, and FormActivate has to take account of it
    // before it switches any action on.
    form1->FormActivate();
    for (QAction *a : form1->ActionList1)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    f1->trigger();
    EXPECT_EQ(Vibr_Stanz, 0);
    // Once the settings are closed the same key works again, and another activation leaves every
    // action on.
    n.Action1->trigger();
    f1->trigger();
    EXPECT_EQ(Vibr_Stanz, 1);
    form1->FormActivate();
    for (QAction *a : form1->ActionList1)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    Form_Nastr = nullptr;
    // These are globals of the model, so the selection is undone for the tests that follow.
    Vibr_Stanz = 0;
    Knopka_Najata = 0;
}

TEST_F(ConsoleForms, HintsWaitTheHintPauseWhichTheSettingsControlsShorten)
{
    // From here on the style answers the question for the hint delay with Hint_Pause, which the
    // two checks of styleHint show.
    Ustan_Hint_Pause();
    TForm_Nastr n;
    n.FormCreate();
    Hint_Pause = 2147483647;
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 2147483647);
    // Moving over a control without that handler changes nothing.
    QMouseEvent other(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(n.CheckBox_Dokl, &other);
    EXPECT_EQ(Hint_Pause, 2147483647);
    for (QWidget *w : std::initializer_list<QWidget *>{n.Label18, n.SpinEdit_Vid, n.Button_Sbros}) {
        // Set back to the largest int for each control, or the first one would shorten the pause
        // for all of them and hide a control that does not.
        Hint_Pause = 2147483647;
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        EXPECT_EQ(Hint_Pause, 500) << w->objectName().toStdString();
    }
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

// Counts the hint requests that reach a button.
class Shpion : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip)
            ++hints;
        // False lets the event go on to the button; the filter only counts.
        return false;
    }
    int hints = 0;
};

TEST_F(ConsoleForms, ConsoleButtonHintsShowOnlyWhileHintsAreOn)
{
    TForm_Nastr n;
    n.FormCreate();
    QPushButton *b = form1->Knopki[17];
    Shpion spy;
    b->installEventFilter(&spy);
    // Sends the request directly, so no hint pause has to pass, and compares the counts to tell
    // whether this one event arrived.
    const auto hint_reaches = [&] {
        const int before = spy.hints;
        QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(b, &e);
        return spy.hints > before;
    };
    EXPECT_TRUE(hint_reaches());
    n.CheckBox_Podskazki_Knopki->setChecked(false);
    EXPECT_FALSE(hint_reaches());
    n.CheckBox_Podskazki_Knopki->setChecked(true);
    EXPECT_TRUE(hint_reaches());
    b->removeEventFilter(&spy);
}

TEST_F(ConsoleForms, WindowsOpenAtTheCentreOfTheDesktop)
{
    TForm_Nastr nastr;
    TForm_Spravka spravka;
    TForm_Zadan_DSP zadan;
    for (QWidget *w : std::initializer_list<QWidget *>{form1.get(), &nastr, &spravka, &zadan}) {
        // Moved to the corner first, so that a window found at the centre was put there by being
        // shown.
        w->move(0, 0);
        w->show();
        const QPoint c = w->screen()->availableGeometry().center();
        // The distance is the sum of both axes. Two pixels are allowed for the rounding of odd
        // sizes.
        EXPECT_LE((w->frameGeometry().center() - c).manhattanLength(), 2) << w->objectName().toStdString();
        w->hide();
    }
    EXPECT_EQ(zadan.windowTitle().toStdString(), "Задание для ДСП");
    EXPECT_EQ(zadan.size(), QSize(477, 321));
    EXPECT_EQ(spravka.windowTitle().toStdString(), "Справка");
    EXPECT_TRUE(spravka.Memo1->isReadOnly());
}

TEST_F(Forms, ChartWindowsStayOnTopAndOpenMaximised)
{
    TForm_Graf_Isp gid;
    TForm_GDP gdp;
    TForm_Speed speed;
    const struct {
        QWidget *w;
        const char *caption;
    } cases[] = {
        {&gid, "График исполненного движения"},
        {&gdp, "Нормативный график движения поездов"},
        {&speed, "Графики скоростей составов"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.w->windowTitle().toStdString(), c.caption);
        EXPECT_TRUE(c.w->windowFlags() & Qt::WindowStaysOnTopHint) << c.caption;
        EXPECT_TRUE(c.w->windowFlags() & Qt::WindowMaximizeButtonHint) << c.caption;
        EXPECT_FALSE(c.w->windowFlags() & Qt::WindowMinimizeButtonHint) << c.caption;
        // The maximised state is set while the window is still hidden, so it opens that way when
        // it is first shown.
        EXPECT_TRUE(c.w->windowState() & Qt::WindowMaximized) << c.caption;
        EXPECT_FALSE(c.w->isVisible()) << c.caption;
    }
    EXPECT_EQ(speed.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ConsoleForms, SettingsRestoredWithButtonsOffStartWithTheButtonsHidden)
{
    TForm_Nastr n;
    {
        Temp_Work_Dir work;
        work.write("Save.sav", "x");
        Nastr_Sozdanie(false);
        // Both bytes are set after Nastr_Sozdanie, so that it cannot overwrite them, and before
        // FormCreate, which reads them.
        Buf_Nastr[Nastr_Bajt::Pokaz_Knopki] = 0;
        Buf_Nastr[Nastr_Bajt::Vid] = 9;
        n.FormCreate();
    }
    EXPECT_FALSE(n.CheckBox_Pokaz_Knopki->isChecked());
    for (QPushButton *b : form1->Knopki) {
        if (b) {
            EXPECT_TRUE(b->isHidden());
        }
    }
    // The table holds two sizes, so the stored 9 is brought down to 2, in the control and in the
    // settings byte alike.
    EXPECT_EQ(n.SpinEdit_Vid->value(), 2);
    EXPECT_EQ(Buf_Nastr[Nastr_Bajt::Vid], 2);
}

class StartUp : public Forms {
protected:
    void SetUp() override
    {
        Forms::SetUp();
        // The files below are made by bare name, so the tests depend on this directory being the
        // working directory.
        work = std::make_unique<Temp_Work_Dir>();
    }
    void TearDown() override
    {
        // Given up before the rest of the teardown, the reverse of the order in SetUp.
        work.reset();
        Forms::TearDown();
    }
    std::unique_ptr<Temp_Work_Dir> work;
};

TEST_F(StartUp, FirstMissingFileIsNamedAndNoWindowIsMade)
{
    // files present, the one named
    const struct {
        // The check stops at the first file it does not find, so a case names one file even when
        // several are absent: with none present only Pult.bmp is reported.
        std::vector<const char *> present;
        const char *named;
    } cases[] = {
        {{}, "Отсутствует файл Pult.bmp"},
        {{"Data.dat", "Ring.wav", "Msg.wav"}, "Отсутствует файл Pult.bmp"},
        {{"Pult.bmp", "Data.dat", "Msg.wav"}, "Отсутствует файл Ring.wav"},
        {{"Pult.bmp", "Data.dat", "Ring.wav", "Msg.wav"}, "Отсутствует файл Err.wav"},
        // Names are found without regard to case.
        {{"pult.BMP", "data.dat", "Msg.wav"}, "Отсутствует файл Ring.wav"},
    };
    for (const auto &c : cases) {
        // The cases share one directory, so the files of the case before are removed first.
        for (const auto &e : std::filesystem::directory_iterator(work->path()))
            std::filesystem::remove(e.path());
        // One letter is enough as content, since the check looks for the file and not for what is
        // in it.
        for (const char *f : c.present)
            std::ofstream(f) << "x";
        ports.boxes.requests.clear();
        EXPECT_FALSE(Project1_Zapusk());
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        Sistemnij_Box(ports.boxes.requests[0], c.named, "Ошибка!", platform::MbIcon::Error);
        EXPECT_EQ(Form1, nullptr);
    }
}

} // namespace

namespace {

TEST_F(ConsoleForms, ConstructorTakesThePressesOnTheDiagramAndItsEditsActOnceActivated)
{
    // Two lamps, 0 and 1, with three coordinate values each, which makes the six below. Only lamp
    // 1 is given a place.
    Kol_Lamp = 2;
    Sost_Lamp.assign(2, 0);
    Koord_Lamp.assign(6, 0);
    Koord(1) = TRec_Koord_Lamp{30, 30, 11};
    TForm_Kons kons;
    Form_Kons = &kons;
    kons.RadioButton2->setChecked(true);
    kons.show();
    // The press at 32, 31 is a little off the 30, 30 of lamp 1 and still has to find it.
    form1->Image_mnemMouseDown(Qt::RightButton, false, 32, 31);
    EXPECT_EQ(kons.Edit1->text().toStdString(), "1, ");
    EXPECT_EQ(Sost_Lamp[1], 2);

    // Before the first activation the edits do nothing.
    kons.Edit2->setText("1");
    EXPECT_EQ(kons.Label2->text().toStdString(), "0000h");
    kons.FormActivate();
    // QLineEdit reports a change only when the text differs. It already reads "1", so it goes
    // through "0" to make the second setting count.
    kons.Edit2->setText("0");
    kons.Edit2->setText("1");
    EXPECT_EQ(kons.Label2->text().toStdString(), "0001h");
    EXPECT_EQ(Sost_Lamp[1], 1);
    EXPECT_EQ(Sost_Lamp[0], 2);

    // A non-number is reported and not taken.
    ports.boxes.requests.clear();
    kons.Edit2->setText("1x");
    // The label keeps the last good value, 0001h, after the one box.
    EXPECT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(kons.Label2->text().toStdString(), "0001h");

    kons.hide();
    Form_Kons = nullptr;
}

} // namespace
