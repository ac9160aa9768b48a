// The console window TForm1 (instance Form1), the main window. This file
// holds the window shell: creation and loading, the simulation timer Timer1
// with its pacing, the pause and speed keys, the hot-key switch and the
// close handler. The diagram, buttons, menus and the other hot keys are
// added to this class by the console's own sources.
#pragma once

#include "platform/svoi.h"

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <vector>

#include "core/ui_port.h"

class QAction;
class QMenuBar;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class TImage_Mnem;
class TImage_Clock;
class TKnopka_Pulta;

class TForm1 : public QMainWindow, public UiPort {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The loading of the creation handler: installs the engine's hooks and
    // the UI port, then reads Data.dat, builds the model and restores the
    // state (Zagruzka_Modeli). Oshibka_Zagruzki tells whether it failed.
    void FormCreate();

    // Frees the lists and the state stream once the console window has
    // closed and the message loop has ended.
    static void Osvobodit_Model();

    // A slot that runs one of this window's handlers: an error that escapes
    // it goes to the application's error handler (core/app_error.h).
    std::function<void()> Zashita(void (TForm1::*obrabotchik)());

    // Every console action (hot key) on or off; the settings window switches
    // all of them off while it is shown.
    void Vkl_Gor_Klav(bool on);

    // UiPort
    void timer1_changed(bool enabled) override;
    void label_pause_changed(const std::string &text) override;
    void nested_pacing_begin() override;
    void nested_pacing_end() override;
    int stanz_nazn_dialog() override;
    void hide_menu_bar() override; // console/forms/form1_menu.cpp
    void mnem_changed(const QRect &r) override;     // console/forms/form1_console.cpp
    void clock_changed() override;                  // console/forms/form1_console.cpp
    // The dialog's shell is shown for the station.
    void open_task_dialog(int stanz) override;      // console/forms/form1_console.cpp
    void task_list_changed() override;              // console/forms/form1_console.cpp
    bool constructor_shown() override;              // console/forms/form1_console.cpp

    QTimer *Timer1 = nullptr;
    QLabel *Label_pause = nullptr;

    // ActionList1: every console action; each hot key's action is added here
    // so that the hot-key switches reach it.
    std::vector<QAction *> ActionList1;
    QAction *ActionPlus = nullptr;
    QAction *ActionMinus = nullptr;
    QAction *ActionP = nullptr;

    // Knopki: the console buttons Button1..Button34 by number (4 and 9 stay
    // empty); filled when the buttons are made.
    QPushButton *Knopki[35] = {};

    // The main menu MainMenu1 (console/forms/form1_menu.cpp): the
    // top-level items N1..N10, all hidden at start; the items inside the
    // submenus are found by name (Punkt_Menu("N20")).
    void Sozdat_Menu();
    QAction *Punkt_Menu(const char *imya) const;
    QMenuBar *MainMenu1 = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N5 = nullptr;
    QAction *N6 = nullptr, *N7 = nullptr, *N8 = nullptr, *N9 = nullptr, *N10 = nullptr;

    // --- The console (console/forms/form1_console.cpp) ---

    // Makes the diagram image, the clock, the labels, the console buttons
    // and the console's hot keys; the constructor calls it.
    void Sozdat_Pult();
    // Builds the diagram from Pult.bmp and the built-in sprite picture and
    // lays the window, the clock and the buttons out for the view.
    void ProrisMnemoshemi();

    // The console buttons: the press of button n by the mouse (any button,
    // Shift as held), by the space key while it has the focus, and by its
    // hot key or a click on the diagram; the releases.
    void ButtonMouseDown(int n, Qt::MouseButton button, bool shift);
    void ButtonKeyDown(int n, int key, bool shift);
    void ButtonHotKey(int n, bool shift);
    void ButtonMouseUp(int n);
    void ButtonKeyUp(int n);
    // The shared mouse-move handler of the console buttons.
    void Button1MouseMove();

    // The diagram: a press, and the pointer moving (shows and hides the
    // menu bar at the top edge).
    void Image_mnemMouseDown(Qt::MouseButton button, bool shift, int x, int y);
    void Image_mnemMouseMove(int x, int y);
    // Lays the console buttons out under the diagram, raised with the
    // shown menu bar while they are shown.
    void Raspolojit_Knopki();
    // How far the shown menu bar has raised the diagram (0 while hidden).
    int Sdvig_Menu = 0;

    // Every console hot key on; all but pause, speed and the three chart
    // windows off (the chart, reference and constructor windows call it).
    void FormActivate();
    void OtklGorKlav();

    QScrollArea *Pult = nullptr;       // the client: the diagram and its controls
    QWidget *Panel_Pulta = nullptr;
    TImage_Mnem *Image_mnem = nullptr;
    TImage_Clock *Image_Clock = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    bool Bez_Ramki = false;            // the view fills the screen: no border

public slots:
    void ActionTabExecute();
    void ActionSlashExecute();
    void ActionTildaExecute();
    void ActionEscExecute();
    void N9Click();
    void N10Click();
    void ActionKExecute();
    void ActionJExecute();

public slots:
    void Timer1Timer();
    void ActionPlusExecute();
    void ActionMinusExecute();
    void ActionPExecute();
    // The menu: the 21 formation orders (one shared handler, by the item),
    // the three reports, the settings window and the About box.
    void Zakaz_Click();
    void N19Click();
    void N20Click();
    void N28Click();
    void N6Click();
    void N18Click();

protected:
    // The application's message hook (TForm1.AppMessage): the mouse wheel
    // over a chart window, the hot keys by key position, and the release of
    // the key or mouse button that took the console lock.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Adds an action with its shortcut to the window and to ActionList1.
    QAction *Novoe_Deistvie(const char *name, const QKeySequence &key);
    void FormClose();
    QAction *Novij_Punkt(QWidget *kuda, const char *imya, const char *nadpis);
    QAction *Novoe_Podmenu(QWidget *kuda, const char *imya, const char *nadpis);

    // The console lock: the button that took it and the key (or mouse
    // button) whose release frees it.
    void Zamok_Vzyat(int n, int key, Qt::MouseButton mouse);
    void Otpusk_Zamka(int n, bool fokus);
    int Zamok_Knopka = 0;
    int Zamok_Klavisha = 0;
    Qt::MouseButton Zamok_Mysh = Qt::NoButton;
    bool Sjest_Klavishu = false; // the key press after an acted override
    // Hot keys: the action of each key by position (key | Shift flag).
    QAction *Deistvie_Klavishi(int key) const;
    QAction *Novoe_Deistvie_Pulta(const char *name, int key);

    std::vector<QTimer *> Vlojennie_Taimeri; // the timers of nested pacing
};

extern ZOVAV_SVOJ TForm1 *Form1;
