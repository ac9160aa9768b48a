// The console window TForm1 (instance Form1), the main window. This file
// holds the window shell: creation and loading, the simulation timer Timer1
// with its pacing, the pause and speed keys, the hot-key switch and the
// close handler. The diagram, buttons, menus and the other hot keys are
// added to this class by the console's own sources.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <vector>

#include "core/ui_port.h"

class QAction;
class QMenuBar;
class QLabel;
class QPushButton;
class QTimer;

class TForm1 : public QMainWindow, public UiPort {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The loading of the creation handler: installs the engine's hooks and
    // the UI port, then reads Data.dat, builds the model and restores the
    // state (Zagruzka_Modeli). Oshibka_Zagruzki tells whether it failed.
    void FormCreate();

    // Every console action (hot key) on or off; the settings window switches
    // all of them off while it is shown.
    void Vkl_Gor_Klav(bool on);

    // UiPort
    void timer1_changed(bool enabled) override;
    void label_pause_changed(const std::string &text) override;
    void nested_pacing_begin() override;
    void nested_pacing_end() override;
    int stanz_nazn_dialog() override;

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

public slots:
    void Timer1Timer();
    void ActionPlusExecute();
    void ActionMinusExecute();
    void ActionPExecute();
    // The menu: the 21 formation orders (one shared handler, by the item),
    // the three reports, the settings window and the About box.
    void Zakaz_Click();
    void Otchet_Click();
    void N6Click();
    void N18Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Adds an action with its shortcut to the window and to ActionList1.
    QAction *Novoe_Deistvie(const char *name, const QKeySequence &key);
    void FormClose();
    QAction *Novij_Punkt(QWidget *kuda, const char *imya, const char *nadpis);
    QAction *Novoe_Podmenu(QWidget *kuda, const char *imya, const char *nadpis);

    std::vector<QTimer *> Vlojennie_Taimeri; // the timers of nested pacing
};

extern TForm1 *Form1;
