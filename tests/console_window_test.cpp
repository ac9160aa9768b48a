// The console window on the sample line, offscreen: stations selected by
// F-key, by their button and by a click on the diagram; the console lock and
// its release wherever the focus is; hot keys by key position; the task
// dialog by Shift; the hot keys switched off for the chart windows; the
// switch-position button; the wheel over a chart; the menu bar at the top.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "console/bloki.h"
#include "console/chasi.h"
#include "console/diagram.h"
#include "console/forms/form1.h"
#include "console/forms/form_kons.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_zadan_dsp.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "tests/support/engine_fixture.h"

namespace {

const std::string Papka = std::string(ZOVAV_SOURCE_DIR) + "/data/line/";

QApplication &App()
{
    static int argc = 1;
    static char name[] = "console_window_test";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

class ConsoleWindow : public Engine_Test {
protected:
    void SetUp() override
    {
        App();
        Engine_Test::SetUp();
        for (const char *f : {"Pult.bmp", "Ring.wav", "Msg.wav", "Err.wav"})
            work->write(f, Read_File(Papka + f));
        work->write("Data.dat", Read_File(Papka + "Data.dat"));
        Form1 = new TForm1;
        Form1->FormCreate();
        ASSERT_EQ(Oshibka_Zagruzki, 0);
        Nastr_Sozdanie(false);
        Form1->ProrisMnemoshemi();
        Ustan_Zvet_Fona();
        Form_Zadan_DSP = new TForm_Zadan_DSP;
        Form_GDP = new TForm_GDP;
        Form_Speed = new TForm_Speed;
        Form_Graf_Isp = new TForm_Graf_Isp;
        Pusk_Modeli();
    }
    void TearDown() override
    {
        Timer1_Vkl = false;
        for (QWidget *w : {static_cast<QWidget *>(Form_Zadan_DSP), static_cast<QWidget *>(Form_GDP),
                           static_cast<QWidget *>(Form_Speed), static_cast<QWidget *>(Form_Graf_Isp)})
            delete w;
        Form_Zadan_DSP = nullptr;
        Form_GDP = nullptr;
        Form_Speed = nullptr;
        Form_Graf_Isp = nullptr;
        delete Form1;
        Form1 = nullptr;
        // The engine keeps painting without the window.
        EXPECT_EQ(&ui_port(), &default_ui_port());
        Ris_Lamp(0, Lamp_Bel);
        Bitmap_Mnem = QImage();
        Engine_Test::TearDown();
    }

    // A key as the platform delivers it: the key Qt reports, the key's
    // X11 code (its position), Shift, auto-repeat.
    static void Klavisha(QObject *kuda, QEvent::Type t, int key, quint32 kod = 0, bool shift = false,
                         bool povtor = false)
    {
        QKeyEvent e(t, key, shift ? Qt::ShiftModifier : Qt::NoModifier, kod, 0, 0, QString(), povtor);
        QApplication::sendEvent(kuda, &e);
    }
    static void Najat(int key, quint32 kod = 0, bool shift = false)
    {
        Klavisha(Form1, QEvent::KeyPress, key, kod, shift);
    }
    static void Otpustit(int key, quint32 kod = 0, bool shift = false)
    {
        Klavisha(Form1, QEvent::KeyRelease, key, kod, shift);
    }
    static void Mysh(QWidget *kuda, QEvent::Type t, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                     Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QMouseEvent e(t, QPointF(p), kuda->mapToGlobal(QPointF(p)), b,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : b, m);
        QApplication::sendEvent(kuda, &e);
    }
    static void Sekundi(int s)
    {
        for (int i = 0; i < 10 * s; ++i)
            Shag_Modeli();
    }
    static int Lampa_Stanzii(int k) { return Sost_Lamp[size_t(8 * (k - 1))]; }
    // A point of station k's fragment on the diagram.
    static QPoint Tochka_Stanzii(int k)
    {
        using namespace bloki;
        const int v = Tek_Vid();
        const int dx = Stanz_Vid(k, v, Data_Graph_Vid::x) - Fragm(k, Data_Graph_Fragm::x_baz);
        return QPoint((Fragm(k, Data_Graph_Fragm::x1) + Fragm(k, Data_Graph_Fragm::x2)) / 2 + dx, Stanz_Vid(k, v, Data_Graph_Vid::y));
    }
};

TEST_F(ConsoleWindow, WindowSizedToTheViewWithClockAndButtonsUnderTheDiagram)
{
    const int v = bloki::Tek_Vid();
    const QSize r(bloki::Vid_Slovo(v, Data_Graph_Vid::shirina), bloki::Vid_Slovo(v, Data_Graph_Vid::visota) - 1);
    const QScreen *ekran = QGuiApplication::primaryScreen();
    ASSERT_NE(ekran, nullptr);
    auto *pult = Form1->findChild<QScrollArea *>("Pult");
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize());
    // Within the work area of the test's screen, scrolling where the
    // diagram is larger.
    const QSize mesto = ekran->availableGeometry().size();
    EXPECT_LE(Form1->minimumWidth(), mesto.width());
    EXPECT_LE(Form1->minimumHeight(), mesto.height());
    if (r.width() <= mesto.width() / 2 && r.height() <= mesto.height() / 2) {
        EXPECT_EQ(Form1->minimumSize(), r);
    }
    if (r.width() > mesto.width()) {
        EXPECT_EQ(pult->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    if (r.height() > mesto.height()) {
        EXPECT_EQ(pult->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_EQ(Form1->findChild<QWidget *>("Image_mnem")->geometry(), QRect(QPoint(0, 0), r));
    const QWidget *chasi = Form1->findChild<QWidget *>("Image_Clock");
    EXPECT_EQ(chasi->geometry(), QRect(bloki::Vid_Slovo(v, Data_Graph_Vid::x_chasov) + 6, 6, 74, 25));
    EXPECT_EQ(Form1->Label_pause->y(), 6 + 25 + 4);
    EXPECT_EQ(Form1->Knopki[17]->geometry(), QRect(90, r.height() - 48, 75, 19));
    EXPECT_EQ(Form1->Knopki[28]->geometry(), QRect(90 + 5 * 78, r.height() - 26, 75, 19));
    EXPECT_EQ(Form1->Knopki[16]->geometry(), QRect(623, r.height() - 82 + 45, 15, 15));
    EXPECT_EQ(Form1->Knopki[34]->geometry(), QRect(719, r.height() - 82 + 57, 56, 19));
    EXPECT_EQ(Form1->Knopki[4], nullptr);
    EXPECT_EQ(Form1->Knopki[9], nullptr);
    EXPECT_EQ(Form1->Knopki[17]->text().toStdString(), "К-Озерск I");
    EXPECT_EQ(Form1->Knopki[29]->toolTip().toStdString(),
              "Контроль положения стрелок и направления автоблокировки <PageUp>");
    EXPECT_EQ(Form1->Knopki[15]->text().toStdString(), ">");
    EXPECT_EQ(Form1->Knopki[15]->toolTip().toStdString(), "R");
}

TEST_F(ConsoleWindow, StationSelectedByItsFKeyForTwentySeconds)
{
    Najat(Qt::Key_F1, 67);
    EXPECT_EQ(Vibr_Stanz, 1);
    EXPECT_EQ(Lampa_Stanzii(1), Lamp_Bel);
    EXPECT_EQ(Knopka_Najata, 1);
    // Held: another F-key does nothing.
    Najat(Qt::Key_F2, 68);
    EXPECT_EQ(Vibr_Stanz, 1);
    Otpustit(Qt::Key_F2, 68);
    EXPECT_EQ(Knopka_Najata, 1);
    Otpustit(Qt::Key_F1, 67);
    EXPECT_EQ(Knopka_Najata, 0);
    Sekundi(19);
    EXPECT_EQ(Lampa_Stanzii(1), Lamp_Bel);
    Sekundi(1);
    EXPECT_EQ(Lampa_Stanzii(1), Lamp_Temn);
    EXPECT_EQ(Vibr_Stanz, 0);
}

TEST_F(ConsoleWindow, StationSelectedByItsButtonAndByAClickOnTheDiagram)
{
    QPushButton *b = Form1->Knopki[19];
    Mysh(b, QEvent::MouseButtonPress, QPoint(5, 5));
    EXPECT_EQ(Vibr_Stanz, 3);
    EXPECT_EQ(Lampa_Stanzii(3), Lamp_Bel);
    Mysh(b, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_EQ(Knopka_Najata, 0);

    QWidget *mnem = Form1->findChild<QWidget *>("Image_mnem");
    const QPoint p = Tochka_Stanzii(5);
    Mysh(mnem, QEvent::MouseButtonPress, p);
    EXPECT_EQ(Vibr_Stanz, 5);
    EXPECT_EQ(Lampa_Stanzii(3), Lamp_Temn);
    EXPECT_EQ(Lampa_Stanzii(5), Lamp_Bel);
    EXPECT_EQ(Knopka_Najata, 1);
    Mysh(mnem, QEvent::MouseButtonRelease, p);
    EXPECT_EQ(Knopka_Najata, 0);
    Sekundi(19);
    EXPECT_EQ(Lampa_Stanzii(5), Lamp_Bel);
    Sekundi(1);
    EXPECT_EQ(Lampa_Stanzii(5), Lamp_Temn);

    // A right click at a station without a duty officer does nothing.
    Mysh(mnem, QEvent::MouseButtonPress, Tochka_Stanzii(2), Qt::RightButton);
    EXPECT_EQ(Vibr_Stanz, 0);
    EXPECT_EQ(Knopka_Najata, 0);
    EXPECT_EQ(Pravij_Klik, 0);
}

TEST_F(ConsoleWindow, LockIsFreedByTheReleaseOfItsKeyWithButtonsHiddenAndIgnoresAutoRepeat)
{
    for (QPushButton *b : Form1->Knopki)
        if (b)
            b->hide();
    Najat(Qt::Key_F4, 70);
    EXPECT_EQ(Vibr_Stanz, 4);
    // The auto-repeat of the held key neither releases nor presses.
    Klavisha(Form1, QEvent::KeyRelease, Qt::Key_F4, 70, false, true);
    EXPECT_EQ(Knopka_Najata, 1);
    Klavisha(Form1, QEvent::KeyPress, Qt::Key_F4, 70, false, true);
    EXPECT_EQ(Knopka_Najata, 1);
    // The release reaches the window whatever has the focus.
    Klavisha(Form1->Knopki[1], QEvent::KeyRelease, Qt::Key_F4, 70);
    EXPECT_EQ(Knopka_Najata, 0);
}

TEST_F(ConsoleWindow, HotKeysActByKeyPositionWhateverTheLayout)
{
    Najat(Qt::Key_F7, 73);
    Otpustit(Qt::Key_F7, 73);
    ASSERT_EQ(Vibr_Stanz, 7);
    // The keys of W and E with a Russian layout (the letters Ц and У).
    Najat(0x0426, 25);
    EXPECT_EQ(Knopka1, 21);
    Otpustit(0x0426, 25);
    EXPECT_EQ(Knopka_Najata, 0);
    // B (И) chooses the route without signal; the key of 5 does nothing.
    Najat(0x0418, 56);
    Otpustit(0x0418, 56);
    EXPECT_EQ(Rejim_Bez_Sign, 1);
    Najat(Qt::Key_5, 14);
    Otpustit(Qt::Key_5, 14);
    EXPECT_EQ(Knopka_Najata, 0);
    EXPECT_EQ(Knopka1, 21);
    // The digits of the numeric keypad are keys of their own.
    QKeyEvent cifra(QEvent::KeyPress, Qt::Key_2, Qt::KeypadModifier, 88, 0, 0);
    QApplication::sendEvent(Form1, &cifra);
    EXPECT_EQ(Knopka_Najata, 0);
    EXPECT_EQ(Knopka2, 0);
    // P (З) pauses.
    Najat(0x0417, 33);
    EXPECT_FALSE(Timer1_Vkl);
    Otpustit(0x0417, 33);
}

// Every console button's hot key, told by its position alone (the key Qt
// reports is unknown): the keypad gives its route code, the mode and
// permission keys their button, 5 and 6 nothing.
TEST_F(ConsoleWindow, EveryButtonHotKeyPressesItsButtonByPosition)
{
    Najat(Qt::Key_F2, 68);
    Otpustit(Qt::Key_F2, 68);
    ASSERT_EQ(Vibr_Stanz, 2);
    const struct {
        const char *klavisha;
        int key;
        quint32 kod;
        int knopka1; // route code taken, 0 for none
        int rejim;   // the mode button chosen, 0 for none
        bool zamok;  // the press takes the lock
    } sluchai[] = {
        {"1", Qt::Key_unknown, 10, 12, 0, true},   {"Q", Qt::Key_unknown, 24, 11, 0, true},
        {"A", Qt::Key_unknown, 38, 13, 0, true},   {"2", Qt::Key_unknown, 11, 22, 0, true},
        {"W", Qt::Key_unknown, 25, 21, 0, true},   {"S", Qt::Key_unknown, 39, 23, 0, true},
        {"X", Qt::Key_unknown, 53, 25, 0, true},   {"3", Qt::Key_unknown, 12, 32, 0, true},
        {"E", Qt::Key_unknown, 26, 31, 0, true},   {"D", Qt::Key_unknown, 40, 33, 0, true},
        {"C", Qt::Key_unknown, 54, 35, 0, true},   {"4", Qt::Key_unknown, 13, 42, 0, true},
        {"R", Qt::Key_unknown, 27, 41, 0, true},   {"F", Qt::Key_unknown, 41, 43, 0, true},
        {"5", Qt::Key_unknown, 14, 0, 0, false},   {"6", Qt::Key_unknown, 15, 0, 0, false},
        {"B", Qt::Key_unknown, 56, 0, 30, true},   {"M", Qt::Key_unknown, 58, 0, 32, true},
        {"Del", Qt::Key_Delete, 119, 0, 31, true}, {",", Qt::Key_unknown, 59, 0, 0, true},
        {".", Qt::Key_unknown, 60, 0, 0, true},
    };
    for (const auto &s : sluchai) {
        SCOPED_TRACE(s.klavisha);
        // A fresh selection clears the route buttons; a mode set beforehand
        // shows that the permission keys clear it.
        Najat(Qt::Key_F2, 68);
        Otpustit(Qt::Key_F2, 68);
        Rejim_Manevr = s.rejim == 32 ? 0 : 1;
        Najat(s.key, s.kod);
        EXPECT_EQ(Knopka_Najata, s.zamok ? 1 : 0);
        EXPECT_EQ(Knopka1, s.knopka1);
        if (s.rejim != 0) {
            EXPECT_EQ(Rejim_Bez_Sign, s.rejim == 30 ? 1 : 0);
            EXPECT_EQ(Rejim_Otmena, s.rejim == 31 ? 1 : 0);
            EXPECT_EQ(Rejim_Manevr, s.rejim == 32 ? 1 : 0);
        } else {
            EXPECT_EQ(Rejim_Manevr, s.zamok && s.knopka1 == 0 ? 0 : 1);
        }
        Otpustit(s.key, s.kod);
        EXPECT_EQ(Knopka_Najata, 0);
    }
}

// A box of the voice channel or an error box waits in a loop of its own:
// keys typed into it, or into the console behind it, are no hot keys (Esc
// answers the box and leaves the console open); the space key still
// presses the console button that has the focus.
TEST_F(ConsoleWindow, HotKeysRestWhileAMessageBoxWaits)
{
    QAction *esc = Form1->findChild<QAction *>("ActionEsc");
    ASSERT_NE(esc, nullptr);
    int zakrito = 0;
    QObject::connect(esc, &QAction::triggered, [&] { ++zakrito; });
    QMessageBox box(QMessageBox::Information, QString::fromUtf8("Селектор"), "?", QMessageBox::Ok);
    box.setWindowModality(Qt::NonModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    for (QObject *kuda : {static_cast<QObject *>(&box), static_cast<QObject *>(Form1)}) {
        Klavisha(kuda, QEvent::KeyPress, Qt::Key_F1, 67);
        Klavisha(kuda, QEvent::KeyRelease, Qt::Key_F1, 67);
        Klavisha(kuda, QEvent::KeyPress, Qt::Key_P, 33);
        Klavisha(kuda, QEvent::KeyRelease, Qt::Key_P, 33);
    }
    EXPECT_EQ(Vibr_Stanz, 0);
    EXPECT_EQ(Knopka_Najata, 0);
    EXPECT_TRUE(Timer1_Vkl);
    Klavisha(Form1->Knopki[19], QEvent::KeyPress, Qt::Key_Space, 65);
    EXPECT_EQ(Vibr_Stanz, 3);
    Klavisha(Form1->Knopki[19], QEvent::KeyRelease, Qt::Key_Space, 65);
    EXPECT_EQ(Knopka_Najata, 0);
    Klavisha(&box, QEvent::KeyPress, Qt::Key_Escape, 9);
    EXPECT_EQ(zakrito, 0);
    EXPECT_FALSE(box.isVisible());
    // The box answered, the hot keys act again.
    Najat(Qt::Key_F1, 67);
    EXPECT_EQ(Vibr_Stanz, 1);
    Otpustit(Qt::Key_F1, 67);
}

// A hot key acts on the platform's shortcut check, before its press is
// delivered; when its action opens a box, the keys typed into the box are
// the box's.
TEST_F(ConsoleWindow, BoxOpenedByAHotKeyTakesItsOwnKeys)
{
    QAction *j = Form1->findChild<QAction *>("ActionJ");
    ASSERT_NE(j, nullptr);
    int raz = 0;
    bool otvechen = false;
    QObject::connect(j, &QAction::triggered, [&] {
        ++raz;
        QMessageBox box(QMessageBox::Information, QString::fromUtf8("Ошибка"), "?", QMessageBox::Ok);
        box.setWindowModality(Qt::NonModal);
        box.show();
        Klavisha(&box, QEvent::KeyPress, Qt::Key_Return, 36);
        otvechen = !box.isVisible();
    });
    // The platform's shortcut check of a typed key.
    Klavisha(Form1, QEvent::ShortcutOverride, Qt::Key_J, 44);
    EXPECT_EQ(raz, 1);
    EXPECT_TRUE(otvechen);
    Klavisha(Form1, QEvent::KeyRelease, Qt::Key_J, 44);
    // The next press of the key acts again.
    Najat(Qt::Key_J, 44);
    EXPECT_EQ(raz, 2);
}

// Keys typed into an open menu, or into the task dialog, are theirs: Esc
// closes the menu or hides the dialog, never the console; F2 and the keypad
// letters select and press nothing.
TEST_F(ConsoleWindow, KeysOfAnOpenMenuOrOfTheTaskDialogAreNoHotKeys)
{
    QAction *esc = Form1->findChild<QAction *>("ActionEsc");
    ASSERT_NE(esc, nullptr);
    int zakrito = 0;
    QObject::connect(esc, &QAction::triggered, [&] { ++zakrito; });
    Form1->show();
    QApplication::setActiveWindow(Form1);
    Najat(Qt::Key_F3, 69);
    Otpustit(Qt::Key_F3, 69);
    ASSERT_EQ(Vibr_Stanz, 3);
    QMenu *menu = Form1->N3->menu();
    ASSERT_NE(menu, nullptr);
    enum Gde { Menu_Klavishi, Pult_pri_Menu, Dialog };
    const struct {
        const char *imya;
        Gde gde;
        int key;
    } cases[] = {
        {"Esc in the menu", Menu_Klavishi, Qt::Key_Escape},
        {"F2 in the menu", Menu_Klavishi, Qt::Key_F2},
        {"W in the menu", Menu_Klavishi, Qt::Key_W},
        {"Esc to the console while the menu is open", Pult_pri_Menu, Qt::Key_Escape},
        {"F2 to the console while the menu is open", Pult_pri_Menu, Qt::Key_F2},
        {"W to the console while the menu is open", Pult_pri_Menu, Qt::Key_W},
        {"Esc in the task dialog", Dialog, Qt::Key_Escape},
        {"F2 in the task dialog", Dialog, Qt::Key_F2},
        {"W in the task dialog", Dialog, Qt::Key_W},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        QWidget *kuda = Form1;
        if (c.gde == Dialog) {
            Najat(Qt::Key_F1, 67, true);
            Otpustit(Qt::Key_F1, 67, true);
            ASSERT_TRUE(Form_Zadan_DSP->isVisible());
            QApplication::setActiveWindow(Form_Zadan_DSP);
            ASSERT_TRUE(Form_Zadan_DSP->isActiveWindow());
            kuda = Form_Zadan_DSP->focusWidget() ? Form_Zadan_DSP->focusWidget() : Form_Zadan_DSP;
        } else {
            menu->popup(QPoint(10, 10));
            ASSERT_EQ(QApplication::activePopupWidget(), menu);
            if (c.gde == Menu_Klavishi)
                kuda = menu;
        }
        QTest::keyClick(kuda, Qt::Key(c.key));
        EXPECT_EQ(zakrito, 0);
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(Vibr_Stanz, 3);
        EXPECT_EQ(Knopka1, 0);
        EXPECT_EQ(Knopka_Najata, 0);
        if (c.gde == Dialog) {
            EXPECT_EQ(Form_Zadan_DSP->isVisible(), c.key != Qt::Key_Escape) << "Esc only hides the dialog";
        } else if (c.gde == Menu_Klavishi && c.key == Qt::Key_Escape) {
            EXPECT_FALSE(menu->isVisible());
        }
        menu->hide();
        Form_Zadan_DSP->hide();
        QApplication::setActiveWindow(Form1);
        Form1->FormActivate();
    }
    // A menu of the bar closed by Esc leaves the bar choosing: the next Esc
    // leaves the bar, not the program.
    Form1->Image_mnemMouseMove(100, 10);
    QMenuBar *bar = Form1->menuBar();
    bar->setActiveAction(Form1->N5);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QWidget *fokus = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
    QTest::keyClick(fokus, Qt::Key_Escape);
    EXPECT_EQ(zakrito, 0);
    Form1->Image_mnemMouseMove(100, 19);
    // The console's own keys act again.
    Najat(Qt::Key_F2, 68);
    EXPECT_EQ(Vibr_Stanz, 2);
    Otpustit(Qt::Key_F2, 68);
}

// A press on a duty-officer station's button opens its task dialog; the
// console, active again under the click, hands the dialog the keyboard at
// the release.
TEST_F(ConsoleWindow, TaskDialogIsTheActiveWindowAfterTheReleaseOfItsStationButton)
{
    Form1->show();
    QApplication::setActiveWindow(Form1);
    QPushButton *b = Form1->Knopki[23];
    Mysh(b, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(Form_Zadan_DSP->isVisible());
    EXPECT_EQ(Form_Zadan_DSP->Tag, 7);
    QApplication::processEvents();
    QApplication::setActiveWindow(Form1);
    ASSERT_EQ(QApplication::activeWindow(), Form1);
    Mysh(b, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), Form_Zadan_DSP);
    EXPECT_EQ(Knopka_Najata, 0);
}

// The task dialog opens with Shift whatever the console lock: the lock is
// neither tested nor set.
TEST_F(ConsoleWindow, ShiftOpensTheTaskDialogWhileTheConsoleLockIsHeld)
{
    const struct {
        int knopka, stanz;
    } cases[] = {{17, 1}, {19, 3}, {21, 5}, {23, 7}, {28, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stanz);
        Knopka_Najata = 1;
        Mysh(Form1->Knopki[c.knopka], QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_TRUE(Form_Zadan_DSP->isVisible());
        EXPECT_EQ(Form_Zadan_DSP->Tag, c.stanz);
        EXPECT_EQ(Knopka_Najata, 1);
        EXPECT_EQ(Vibr_Stanz, 0);
        Form_Zadan_DSP->hide();
    }
    Knopka_Najata = 0;
}

TEST_F(ConsoleWindow, ShiftOpensTheTaskDialogOfADutyOfficerStationAndLeavesTheLockFree)
{
    Najat(Qt::Key_F1, 67, true);
    EXPECT_TRUE(Form_Zadan_DSP->isVisible());
    EXPECT_EQ(Form_Zadan_DSP->Tag, 1);
    EXPECT_EQ(Knopka_Najata, 0);
    EXPECT_EQ(Vibr_Stanz, 0);
    Otpustit(Qt::Key_F1, 67, true);
    Form_Zadan_DSP->hide();
    // Shift+F2 selects like F2.
    Najat(Qt::Key_F2, 68, true);
    EXPECT_EQ(Vibr_Stanz, 2);
    EXPECT_FALSE(Form_Zadan_DSP->isVisible());
    Otpustit(Qt::Key_F2, 68, true);
    // A right click on station 12's fragment opens its dialog.
    Mysh(Form1->findChild<QWidget *>("Image_mnem"), QEvent::MouseButtonPress, Tochka_Stanzii(12),
         Qt::RightButton);
    EXPECT_TRUE(Form_Zadan_DSP->isVisible());
    EXPECT_EQ(Form_Zadan_DSP->Tag, 12);
    EXPECT_EQ(Pravij_Klik, 0);
}

// The task dialog's activation is the executed chart's: the normative and
// speed chart windows go, the executed chart's hint state is reset, and the
// console keeps only pause, speed and the chart keys until it is active again.
TEST_F(ConsoleWindow, TheTaskDialogsActivationHidesTheOtherChartWindows)
{
    Form1->show();
    QApplication::setActiveWindow(Form1);
    Form_GDP->show();
    Form_Speed->show();
    Form_Graf_Isp->Mouse_X = 40;
    Form_Graf_Isp->Mouse_Y = 50;
    Form_Graf_Isp->Hint_X = 60;
    Form_Graf_Isp->Hint_Y = 70;
    Form_Graf_Isp->TimerHint->start(1000);
    Form_Graf_Isp->TimerHintHide->start(1000);
    Form1->open_task_dialog(5);
    QApplication::setActiveWindow(Form_Zadan_DSP);
    ASSERT_TRUE(Form_Zadan_DSP->isActiveWindow());
    EXPECT_FALSE(Form_GDP->isVisible());
    EXPECT_FALSE(Form_Speed->isVisible());
    EXPECT_FALSE(Form_Graf_Isp->isVisible()) << "the executed chart is not shown by it";
    EXPECT_EQ(Form_Graf_Isp->Mouse_X, 0);
    EXPECT_EQ(Form_Graf_Isp->Mouse_Y, 0);
    EXPECT_EQ(Form_Graf_Isp->Hint_X, 0);
    EXPECT_EQ(Form_Graf_Isp->Hint_Y, 0);
    EXPECT_FALSE(Form_Graf_Isp->TimerHint->isActive());
    EXPECT_FALSE(Form_Graf_Isp->TimerHintHide->isActive());
    // F1 no longer selects; the speed keys still act.
    Najat(Qt::Key_F1, 67);
    Otpustit(Qt::Key_F1, 67);
    EXPECT_EQ(Vibr_Stanz, 0);
    Najat(Qt::Key_Equal, 21);
    EXPECT_EQ(Temp_Modeli, 1);
    Form_Zadan_DSP->hide();
    QApplication::setActiveWindow(Form1);
    Form1->FormActivate();
    Najat(Qt::Key_F1, 67);
    EXPECT_EQ(Vibr_Stanz, 1);
    Otpustit(Qt::Key_F1, 67);
}

TEST_F(ConsoleWindow, ChartWindowsLeaveOnlyPauseSpeedAndTheirKeys)
{
    Form_Speed->show();
    QApplication::setActiveWindow(Form_Speed);
    ASSERT_TRUE(Form_Speed->isActiveWindow());
    Form_Speed->hide();
    Najat(Qt::Key_F1, 67);
    EXPECT_EQ(Vibr_Stanz, 0);
    Najat(Qt::Key_Tab, 23);
    EXPECT_TRUE(Form_Graf_Isp->isVisible());
    Najat(Qt::Key_Tab, 23);
    EXPECT_FALSE(Form_Graf_Isp->isVisible());
    Najat(Qt::Key_QuoteLeft, 49);
    EXPECT_TRUE(Form_GDP->isVisible());
    Najat(Qt::Key_Backslash, 51);
    EXPECT_TRUE(Form_Speed->isVisible());
    Najat(Qt::Key_Equal, 21);
    EXPECT_EQ(Temp_Modeli, 1);
    Najat(Qt::Key_Minus, 20);
    EXPECT_EQ(Temp_Modeli, 0);
    Najat(Qt::Key_P, 33);
    EXPECT_FALSE(Timer1_Vkl);
    Najat(Qt::Key_P, 33);
    EXPECT_TRUE(Timer1_Vkl);
    Form1->FormActivate();
    Najat(Qt::Key_F1, 67);
    EXPECT_EQ(Vibr_Stanz, 1);
}

TEST_F(ConsoleWindow, SwitchPositionButtonShowsWhileHeld)
{
    Najat(Qt::Key_F3, 69);
    Otpustit(Qt::Key_F3, 69);
    Najat(Qt::Key_PageUp, 112);
    EXPECT_EQ(Rejim_KS, 1);
    Otpustit(Qt::Key_PageUp, 112);
    EXPECT_EQ(Rejim_KS, 0);
    EXPECT_EQ(Knopka_Najata, 0);
    // The keypad's PgUp (without Num Lock) is PgUp.
    QKeyEvent kp(QEvent::KeyPress, Qt::Key_PageUp, Qt::KeypadModifier, 89, 0, 0);
    QApplication::sendEvent(Form1, &kp);
    EXPECT_EQ(Rejim_KS, 1);
    QKeyEvent kr(QEvent::KeyRelease, Qt::Key_PageUp, Qt::KeypadModifier, 89, 0, 0);
    QApplication::sendEvent(Form1, &kr);
    EXPECT_EQ(Rejim_KS, 0);
    // By the mouse: held until its release.
    QPushButton *ks = Form1->Knopki[29];
    Mysh(ks, QEvent::MouseButtonPress, QPoint(3, 3));
    EXPECT_EQ(Rejim_KS, 1);
    Mysh(ks, QEvent::MouseButtonRelease, QPoint(3, 3));
    EXPECT_EQ(Rejim_KS, 0);
}

TEST_F(ConsoleWindow, WheelScrollsTheActiveChartFiftyPixelsOnce)
{
    auto *inhalt = new QWidget;
    inhalt->resize(400, 3000);
    Form_GDP->setWidget(inhalt);
    Form_GDP->resize(300, 300);
    Form_GDP->show();
    QApplication::setActiveWindow(Form_GDP);
    ASSERT_TRUE(Form_GDP->isActiveWindow());
    QScrollBar *b = Form_GDP->verticalScrollBar();
    b->setValue(500);
    auto koleso = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), Form_GDP->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Form_GDP->viewport(), &e);
    };
    koleso(-120);
    EXPECT_EQ(b->value(), 550);
    koleso(120);
    EXPECT_EQ(b->value(), 500);
    // With no chart window active the program does nothing of its own.
    QApplication::setActiveWindow(Form1);
    QWheelEvent e(QPointF(10, 10), Form1->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form1, &e);
    EXPECT_EQ(b->value(), 500);
}

TEST_F(ConsoleWindow, DeveloperKeysActOnlyInDeveloperMode)
{
    Form_Kons = new TForm_Kons;
    Najat(Qt::Key_K, 45);
    Najat(Qt::Key_J, 44);
    EXPECT_FALSE(Form_Kons->isVisible());
    EXPECT_EQ(Sohranyat, 1);
    EXPECT_TRUE(Timer1_Vkl);
    Otladka = 1;
    EXPECT_FALSE(ui_port().constructor_shown());
    Najat(Qt::Key_K, 45);
    EXPECT_TRUE(Form_Kons->isVisible());
    EXPECT_TRUE(ui_port().constructor_shown()); // the engine sees it shown
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Sohranyat, 0);
    EXPECT_EQ(Form1->Label2->text().toStdString(), "без сохранения");
    Najat(Qt::Key_K, 45);
    EXPECT_FALSE(Form_Kons->isVisible());
    EXPECT_FALSE(ui_port().constructor_shown());
    EXPECT_FALSE(Timer1_Vkl); // hiding it does not resume
    // With the constructor shown the diagram's presses are its own.
    Najat(Qt::Key_K, 45);
    Timer1_Vkl = true;
    Mysh(Form1->findChild<QWidget *>("Image_mnem"), QEvent::MouseButtonPress, Tochka_Stanzii(5));
    EXPECT_EQ(Vibr_Stanz, 0);
    Otladka = 0;
    delete Form_Kons;
    Form_Kons = nullptr;
}

TEST_F(ConsoleWindow, LabelsTakeTheBackgroundColour)
{
    Buf_Nastr[22] = 10;
    Buf_Nastr[21] = 20;
    Buf_Nastr[20] = 30;
    Ustan_Zvet_Fona();
    EXPECT_EQ(Form1->Label_pause->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_EQ(Form1->Label1->palette().color(QPalette::Window), QColor(10, 20, 30));
    EXPECT_TRUE(Form1->Label_pause->autoFillBackground());
}

TEST_F(ConsoleWindow, MenuBarShowsAtTheTopEdgeOnly)
{
    Form1->Image_mnemMouseMove(100, 10);
    EXPECT_TRUE(Form1->N1->isVisible());
    EXPECT_TRUE(Form1->N7->isVisible());
    EXPECT_EQ(Form1->N10->isVisible(), Form1->Bez_Ramki);
    Form1->Image_mnemMouseMove(100, 17);
    EXPECT_TRUE(Form1->N1->isVisible());
    Form1->Image_mnemMouseMove(100, 19);
    EXPECT_FALSE(Form1->N1->isVisible());
    EXPECT_FALSE(Form1->N7->isVisible());
    // The first two items show the executed and the normative chart.
    Form1->N1->trigger();
    EXPECT_TRUE(Form_Graf_Isp->isVisible());
    Form1->N2->trigger();
    EXPECT_TRUE(Form_GDP->isVisible());
}


// The shown bar holds every top item along its length in the menu's order;
// none goes into the overflow, also with the three items of the
// border-less window (two of them with icons).
TEST_F(ConsoleWindow, MenuBarShowsEveryTopItemAlongItsLength)
{
    for (bool bez_ramki : {false, true}) {
        SCOPED_TRACE(bez_ramki ? "border-less" : "with a border");
        Form1->Bez_Ramki = bez_ramki;
        // As wide as the view, whatever the test's screen.
        Form1->setFixedSize(Raskladka_Pulta.razmer);
        Form1->show();
        Form1->Image_mnemMouseMove(100, 10);
        QApplication::processEvents();
        QMenuBar *bar = Form1->menuBar();
        ASSERT_TRUE(bar->isVisible());
        std::vector<QAction *> punkti = {Form1->N1, Form1->N2, Form1->N3, Form1->N4, Form1->N5, Form1->N6, Form1->N7};
        if (bez_ramki)
            punkti.insert(punkti.end(), {Form1->N8, Form1->N9, Form1->N10});
        int x = -1;
        for (QAction *a : punkti) {
            SCOPED_TRACE(a->objectName().toStdString());
            const QRect g = bar->actionGeometry(a);
            EXPECT_FALSE(g.isEmpty());
            EXPECT_TRUE(bar->rect().contains(g)) << g.x() << ", " << g.y() << " " << g.width() << " x " << g.height();
            EXPECT_GT(g.x(), x);
            x = g.x();
        }
        for (QToolButton *ext : bar->findChildren<QToolButton *>())
            EXPECT_FALSE(ext->isVisible()) << "the overflow of the bar is shown";
        // The diagram stays where it was: it goes up as far as the bar takes.
        QWidget *mnem = Form1->findChild<QWidget *>("Image_mnem");
        EXPECT_EQ(mnem->y(), -bar->height());
        Form1->Image_mnemMouseMove(100, 19);
        EXPECT_EQ(mnem->y(), 0);
    }
}

// The console buttons stand under the diagram, raised with the shown bar
// while "Показывать кнопки управления" is ticked; whatever the order of the
// bar and the box, they never drift.
TEST_F(ConsoleWindow, ButtonsFollowTheBarOnlyWhileShownAndNeverDrift)
{
    Form_Nastr = new TForm_Nastr;
    Form_Nastr->FormCreate();
    Form1->show();
    QCheckBox *galka = Form_Nastr->CheckBox_Pokaz_Knopki;
    ASSERT_TRUE(galka->isChecked());
    auto bar = [](bool on) { Form1->Image_mnemMouseMove(100, on ? 10 : 19); };
    auto proverka = [&](const char *shag) {
        SCOPED_TRACE(shag);
        const bool pokazano = Form1->N1->isVisible();
        EXPECT_EQ(Form1->Sdvig_Menu > 0, pokazano);
        const int dy = pokazano && galka->isChecked() ? -Form1->Sdvig_Menu : 0;
        for (int n = 1; n <= 34; ++n)
            if (Form1->Knopki[n]) {
                EXPECT_EQ(Form1->Knopki[n]->geometry(), Mesto_Knopki(n).translated(0, dy)) << "Button" << n;
                EXPECT_EQ(Form1->Knopki[n]->isVisible(), galka->isChecked()) << "Button" << n;
            }
    };
    const std::vector<std::vector<std::pair<const char *, std::function<void()>>>> posledovatelnosti = {
        {{"bar shown", [&] { bar(true); }},
         {"settings shown", [&] { Form_Nastr->show(); }},
         {"unticked", [&] { galka->setChecked(false); }},
         {"ticked", [&] { galka->setChecked(true); }},
         {"bar hidden", [&] { bar(false); }}},
        {{"bar shown", [&] { bar(true); }},
         {"unticked", [&] { galka->setChecked(false); }},
         {"bar hidden", [&] { bar(false); }},
         {"ticked", [&] { galka->setChecked(true); }},
         {"bar shown again", [&] { bar(true); }},
         {"bar hidden again", [&] { bar(false); }}},
        {{"unticked", [&] { galka->setChecked(false); }},
         {"bar shown", [&] { bar(true); }},
         {"ticked", [&] { galka->setChecked(true); }},
         {"unticked again", [&] { galka->setChecked(false); }},
         {"bar hidden", [&] { bar(false); }},
         {"ticked again", [&] { galka->setChecked(true); }}},
    };
    for (const auto &p : posledovatelnosti) {
        for (const auto &[shag, deistvie] : p) {
            deistvie();
            proverka(shag);
        }
        Form_Nastr->hide();
    }
    delete Form_Nastr;
    Form_Nastr = nullptr;
}


// The console window on screens of several sizes against the 1280 x 1024
// view (a diagram of 1280 x 1023), with a frame of 8 x 30 and bars 16
// wide: the view that is the screen has no border and no bar; any other
// window lies within the work area and scrolls where the diagram is larger.
TEST(ConsoleWindowOnAScreen, LiesWithinTheWorkAreaAndScrollsWhereTheDiagramIsLarger)
{
    const QSize diagramma(1280, 1023), ramka(8, 30);
    const struct {
        QSize ekran, rabochaya;
        bool bez_ramki, gor, vert;
        QSize klient;
    } cases[] = {
        {{1280, 1024}, {1280, 1024}, true, false, false, {1280, 1023}},
        {{1280, 1024}, {1280, 984}, true, false, false, {1280, 1023}},
        {{1920, 1200}, {1920, 1160}, false, false, false, {1280, 1023}},
        {{2560, 1440}, {2560, 1400}, false, false, false, {1280, 1023}},
        {{1920, 1080}, {1920, 1040}, false, false, true, {1296, 1010}},
        {{1366, 768}, {1366, 728}, false, false, true, {1296, 698}},
        {{1024, 768}, {1024, 728}, false, true, true, {1016, 698}},
        {{1280, 800}, {1280, 760}, false, true, true, {1272, 730}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.ekran.width()) + " x " + std::to_string(c.ekran.height()));
        const TOkno_Pulta o = Okno_Pulta(diagramma, 1024, c.ekran, c.rabochaya, ramka, 16);
        EXPECT_EQ(o.bez_ramki, c.bez_ramki);
        EXPECT_EQ(o.gor, c.gor);
        EXPECT_EQ(o.vert, c.vert);
        EXPECT_EQ(o.klient, c.klient);
        if (!o.bez_ramki) {
            EXPECT_LE(o.klient.width() + ramka.width(), c.rabochaya.width());
            EXPECT_LE(o.klient.height() + ramka.height(), c.rabochaya.height());
        }
    }
}

} // namespace
