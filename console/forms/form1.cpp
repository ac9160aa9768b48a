#include "console/forms/form1.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include "console/forms/form_stanz_nazn.h"
#include "console/forms/okno.h"
#include "console/lamps.h"
#include "core/app_error.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "platform/ports.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8("Zovav ARU"));
    // System menu and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    Centr_Pri_Pokaze(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    Label_pause = new QLabel(this);
    Label_pause->setObjectName("Label_pause");

    ActionPlus = Novoe_Deistvie("ActionPlus", QKeySequence(Qt::Key_Equal));
    connect(ActionPlus, &QAction::triggered, this, &TForm1::ActionPlusExecute);
    ActionMinus = Novoe_Deistvie("ActionMinus", QKeySequence(Qt::Key_Minus));
    connect(ActionMinus, &QAction::triggered, this, &TForm1::ActionMinusExecute);
    ActionP = Novoe_Deistvie("ActionP", QKeySequence(Qt::Key_P));
    connect(ActionP, &QAction::triggered, this, &TForm1::ActionPExecute);

    Sozdat_Menu();

    Sozdat_Pult();
}

TForm1::~TForm1()
{
    if (&ui_port() == this)
        install_ui_port(nullptr);
    if (Form1 == this)
        Form1 = nullptr;
}

QAction *TForm1::Novoe_Deistvie(const char *name, const QKeySequence &key)
{
    auto *a = new QAction(this);
    a->setObjectName(name);
    a->setShortcut(key);
    // The console's hot keys also act while one of its satellite windows
    // is active; the satellites switch off those that must not.
    a->setShortcutContext(Qt::ApplicationShortcut);
    addAction(a);
    ActionList1.push_back(a);
    return a;
}

void TForm1::FormCreate()
{
    install_ui_port(this);
    Pod_Zashitoj(Zagruzka_Modeli);
}

std::function<void()> TForm1::Zashita(void (TForm1::*obrabotchik)())
{
    return [this, obrabotchik] { Pod_Zashitoj([this, obrabotchik] { (this->*obrabotchik)(); }); };
}

void TForm1::Vkl_Gor_Klav(bool on)
{
    for (QAction *a : ActionList1)
        a->setEnabled(on);
}

void TForm1::timer1_changed(bool enabled)
{
    if (enabled)
        Timer1->start(1);
    else
        Timer1->stop();
}

void TForm1::label_pause_changed(const std::string &text)
{
    // The label takes the width of its text, growing from its left edge.
    Label_pause->setText(QString::fromStdString(text));
    Label_pause->adjustSize();
}

void TForm1::nested_pacing_begin()
{
    // Qt does not deliver a timer's event again while its handler runs; a
    // timer of its own keeps the simulation going while the box is open.
    auto *t = new QTimer(this);
    t->setInterval(1);
    t->setTimerType(Qt::PreciseTimer);
    connect(t, &QTimer::timeout, this, &TForm1::Timer1Timer);
    t->start();
    Vlojennie_Taimeri.push_back(t);
}

void TForm1::nested_pacing_end()
{
    if (Vlojennie_Taimeri.empty())
        return;
    QTimer *t = Vlojennie_Taimeri.back();
    Vlojennie_Taimeri.pop_back();
    t->stop();
    t->deleteLater();
}

int TForm1::stanz_nazn_dialog()
{
    Vlojennij_Takt nested;
    Form_Stanz_Nazn->exec();
    return Form_Stanz_Nazn->Tag;
}

void TForm1::Timer1Timer()
{
    Pod_Zashitoj(::Timer1Timer);
    // On the real clock the timer that fired (Timer1 or a nested pacing
    // timer) sleeps until its next event can act, instead of waking every
    // millisecond; the steps fall on the same ticks.
    auto *t = qobject_cast<QTimer *>(sender());
    if (t == nullptr || !t->isActive() || !Timer1_Vkl || !platform::tick_source().real_time())
        return;
    const uint32_t jdat = Do_Sleduyushego_Takta();
    t->start(static_cast<int>(std::min<uint32_t>(jdat, 1000)));
}
void TForm1::ActionPlusExecute() { Pod_Zashitoj(::ActionPlusExecute); }
void TForm1::ActionMinusExecute() { Pod_Zashitoj(::ActionMinusExecute); }
void TForm1::ActionPExecute() { Pod_Zashitoj(::ActionPExecute); }

void TForm1::FormClose()
{
    if (Rejim_KS == 1)
        Kontrol_Strelok(0, 1);
    // The final state image with its rotation and GID.bmp, Speed.bmp (when
    // there are trains), GDP.bmp (while missing) and PGD.bmp.
    Pod_Zashitoj(Zapis_pri_Zakritii);
    // No step runs any more. A step that a box interrupted (the console
    // stays usable while a voice message is open) still finishes when the
    // loops unwind, so the lists are freed after the message loop has ended
    // (Osvobodit_Model).
    Timer1_Vkl = false;
    Timer1->stop();
    if (&ui_port() == this)
        install_ui_port(nullptr);
}

void TForm1::Osvobodit_Model()
{
    // The queues refer to train records of Buf_Dvij, which frees them.
    for (auto &q : Ocheredi)
        q->Clear();
    Buf_Str.Clear();
    Buf_Pereg.Clear();
    Buf_Zadan_Uch_St.Clear();
    Buf_Dvij.Clear();
    Potok_Sohr.Clear();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    QApplication::quit();
}
