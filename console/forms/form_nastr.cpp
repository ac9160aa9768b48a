/*
 * Builds the settings window and keeps its controls in step with the block of settings. Upravl
 * holds each control under the byte number of its setting; a change by the user is written at once
 * through Ustan_Nastr, while FormCreate goes the other way and copies the live values into the
 * controls. The constructor must therefore have filled Upravl before FormCreate runs. Background
 * colour and brightness pass through Fon_Izmenen, which also applies them. Showing the window
 * turns the main window's hot keys off; hiding it turns them on and ends with Nastr_Skritie.
 */
#include "console/forms/form_nastr.h"
#include "console/forms/okno.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "console/forms/form1.h"
#include "console/forms/hint_pause.h"
#include "console/lamps.h"
#include "console/nastr.h"
#include "core/model.h"
#include "platform/files.h"

TForm_Nastr *Form_Nastr = nullptr;

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

QLabel *Nadpis(QWidget *parent, const char *text, const char *hint = nullptr)
{
    auto *l = new QLabel(U(text), parent);
    if (hint)
        l->setToolTip(U(hint));
    return l;
}

QFrame *Razdelitel(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QHBoxLayout *Stroka(QVBoxLayout *v)
{
    // Made without a parent, as addLayout hands the row over to v.
    auto *h = new QHBoxLayout;
    v->addLayout(h);
    return h;
}

const char *const Podskazka_Opozd = "для каждого подхода";
const char *const Podskazka_Perezapusk = "активация после перезапуска программы";

} // namespace

TForm_Nastr::TForm_Nastr(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form_Nastr");
    setWindowTitle(U("Настройки"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(354, 497);
    Centr_Pri_Pokaze(this);

    auto check = [this](int bajt, const char *name, const char *caption) {
        auto *c = new QCheckBox(U(caption), this);
        c->setObjectName(name);
        // The default is set before the signal is connected, so it does not go through
        // Ustan_Nastr.
        c->setChecked(Opis_Nastr[bajt].po_umolch != 0);
        Upravl[bajt] = c;
        connect(c, &QCheckBox::toggled, this, [bajt](bool on) { Ustan_Nastr(bajt, on ? 1 : 0); });
        return c;
    };
    auto spin = [this](int bajt, const char *name, const char *hint = nullptr) {
        auto *s = new QSpinBox(this);
        s->setObjectName(name);
        // The range comes before the value: a new QSpinBox allows 0 to 99, and a default of 128,
        // say, would be cut to 99.
        s->setRange(Opis_Nastr[bajt].min, Opis_Nastr[bajt].max);
        s->setValue(Opis_Nastr[bajt].po_umolch);
        if (hint)
            s->setToolTip(U(hint));
        Upravl[bajt] = s;
        connect(s, &QSpinBox::valueChanged, this, [bajt](int v) { Ustan_Nastr(bajt, v); });
        return s;
    };

    auto *v = new QVBoxLayout(this);
    v->setSpacing(4);

    CheckBox_Dokl = check(Nastr_Bajt::Dokl, "CheckBox_Dokl", "Доклады ДСП о прибытии, отправлении и проследовании");
    v->addWidget(CheckBox_Dokl);
    CheckBox_Golos = check(Nastr_Bajt::Golos, "CheckBox_Golos", "ДСП вызывают голосом");
    // The user cannot switch this box, but Ustan_Znachenie still sets it from the block.
    CheckBox_Golos->setEnabled(false);
    v->addWidget(CheckBox_Golos);

    QHBoxLayout *h = Stroka(v);
    Label3 = Nadpis(this, "Ср. кол-во опозданий: пасс -", Podskazka_Opozd);
    Label3->setObjectName("Label3");
    h->addWidget(Label3);
    SpinEdit_Sr_Opozd_Pass = spin(Nastr_Bajt::Sr_Opozd_Pass, "SpinEdit_Sr_Opozd_Pass", Podskazka_Opozd);
    h->addWidget(SpinEdit_Sr_Opozd_Pass);
    h->addWidget(Nadpis(this, "груз.-", Podskazka_Opozd));
    SpinEdit_Sr_Opozd_Gruz = spin(Nastr_Bajt::Sr_Opozd_Gruz, "SpinEdit_Sr_Opozd_Gruz", Podskazka_Opozd);
    h->addWidget(SpinEdit_Sr_Opozd_Gruz);
    h->addWidget(Nadpis(this, "раз(а) в сутки", Podskazka_Opozd));

    h = Stroka(v);
    h->addWidget(Nadpis(this, "Макс. опоздание:        пасс.-", Podskazka_Opozd));
    SpinEdit_Max_Opozd_Pass = spin(Nastr_Bajt::Max_Opozd_Pass, "SpinEdit_Max_Opozd_Pass", Podskazka_Opozd);
    h->addWidget(SpinEdit_Max_Opozd_Pass);
    h->addWidget(Nadpis(this, "груз.-", Podskazka_Opozd));
    SpinEdit_Max_Opozd_Gruz = spin(Nastr_Bajt::Max_Opozd_Gruz, "SpinEdit_Max_Opozd_Gruz", Podskazka_Opozd);
    h->addWidget(SpinEdit_Max_Opozd_Gruz);
    h->addWidget(Nadpis(this, "ч.", Podskazka_Opozd));

    CheckBox_Avtom = check(Nastr_Bajt::Avtom, "CheckBox_Avtom", "Автоматическая генерация неграфиковых поездов");
    v->addWidget(CheckBox_Avtom);
    h = Stroka(v);
    h->addWidget(Nadpis(this, "на Каменноозерск"));
    SpinEdit_Avt_Gen_Kamo = spin(Nastr_Bajt::Avt_Gen_Kamo, "SpinEdit_Avt_Gen_Kamo");
    h->addWidget(SpinEdit_Avt_Gen_Kamo);
    h->addWidget(Nadpis(this, "на север"));
    SpinEdit_Avt_Gen_Sever = spin(Nastr_Bajt::Avt_Gen_Sever, "SpinEdit_Avt_Gen_Sever");
    h->addWidget(SpinEdit_Avt_Gen_Sever);
    h->addWidget(Nadpis(this, "пар(ы) в сутки"));

    v->addWidget(Razdelitel(this));

    h = Stroka(v);
    Label17 = Nadpis(this, "Вид мнемосхемы", Podskazka_Perezapusk);
    Label17->setObjectName("Label17");
    h->addWidget(Label17);
    SpinEdit_Vid = spin(Nastr_Bajt::Vid, "SpinEdit_Vid", Podskazka_Perezapusk);
    h->addWidget(SpinEdit_Vid);
    Label18 = new QLabel(this);
    Label18->setObjectName("Label18");
    Label18->setToolTip(U(Podskazka_Perezapusk));
    h->addWidget(Label18);
    // A second slot on the same signal. Slots run in the order they were connected, so Ustan_Nastr
    // gets the value before the label is renewed.
    connect(SpinEdit_Vid, &QSpinBox::valueChanged, this, &TForm_Nastr::SpinEdit_VidChange);
    CheckBox_Vse_Tochki = check(Nastr_Bajt::Vse_Tochki, "CheckBox_Vse_Tochki", "Перегоны со всеми точками");
    CheckBox_Vse_Tochki->setToolTip(U(Podskazka_Perezapusk));
    v->addWidget(CheckBox_Vse_Tochki);

    CheckBox_Pokaz_Knopki = check(Nastr_Bajt::Pokaz_Knopki, "CheckBox_Pokaz_Knopki", "Показывать кнопки управления");
    connect(CheckBox_Pokaz_Knopki, &QCheckBox::toggled, this, &TForm_Nastr::CheckBox_Pokaz_KnopkiClick);
    v->addWidget(CheckBox_Pokaz_Knopki);
    CheckBox_Podskazki_Knopki = check(Nastr_Bajt::Podskazki_Knopki, "CheckBox_Podskazki_Knopki",
                                      "Показывать подсказки к кнопкам управления");
    connect(CheckBox_Podskazki_Knopki, &QCheckBox::toggled, this, &TForm_Nastr::CheckBox_Podskazki_KnopkiClick);
    v->addWidget(CheckBox_Podskazki_Knopki);
    CheckBox_Podskazki_Graf = check(Nastr_Bajt::Podskazki_Graf, "CheckBox_Podskazki_Graf", "Показывать подсказки в графиках");
    v->addWidget(CheckBox_Podskazki_Graf);

    h = Stroka(v);
    CheckBox_Sohr_Kajd = check(Nastr_Bajt::Sohr_Kajd, "CheckBox_Sohr_Kajd", "Сохраняться каждые");
    h->addWidget(CheckBox_Sohr_Kajd);
    SpinEdit_Sohr_Kajd_Min = spin(Nastr_Bajt::Sohr_Kajd_Min, "SpinEdit_Sohr_Kajd_Min");
    h->addWidget(SpinEdit_Sohr_Kajd_Min);
    h->addWidget(Nadpis(this, "мин. Всего загрузок"));
    SpinEdit_Vsego_Zagr = spin(Nastr_Bajt::Vsego_Zagr, "SpinEdit_Vsego_Zagr");
    h->addWidget(SpinEdit_Vsego_Zagr);

    h = Stroka(v);
    CheckBox_Sohr_Gid = check(Nastr_Bajt::Sohr_Gid, "CheckBox_Sohr_Gid", "Сохранять ГИД при смене суток. Всего файлов");
    h->addWidget(CheckBox_Sohr_Gid);
    SpinEdit_Vsego_File = spin(Nastr_Bajt::Vsego_File, "SpinEdit_Vsego_File");
    h->addWidget(SpinEdit_Vsego_File);

    CheckBox_Sinhr_Prokr = check(Nastr_Bajt::Sinhr_Prokr, "CheckBox_Sinhr_Prokr", "Синхронная прокрутка графиков");
    v->addWidget(CheckBox_Sinhr_Prokr);

    v->addWidget(Razdelitel(this));

    auto *g = new QGridLayout;
    v->addLayout(g);
    g->addWidget(Nadpis(this, "Цвет фона"), 0, 0, 1, 3);
    // One row for each colour, with the address of the member that receives the spin box and the
    // handler of its changes.
    const struct {
        int bajt;
        const char *name;
        const char *caption;
        QSpinBox **field;
        void (TForm_Nastr::*handler)();
    } Fon[] = {
        {Nastr_Bajt::Fon_Blue, "SpinEdit_Fon_Blue", "Синий", &SpinEdit_Fon_Blue, &TForm_Nastr::SpinEdit_Fon_BlueChange},
        {Nastr_Bajt::Fon_Green, "SpinEdit_Fon_Green", "Зеленый", &SpinEdit_Fon_Green, &TForm_Nastr::SpinEdit_Fon_GreenChange},
        {Nastr_Bajt::Fon_Red, "SpinEdit_Fon_Red", "Красный", &SpinEdit_Fon_Red, &TForm_Nastr::SpinEdit_Fon_RedChange},
    };
    int col = 0;
    for (const auto &f : Fon) {
        QSpinBox *s = spin(f.bajt, f.name);
        // Changed with the arrows only, not typed.
        if (auto *e = s->findChild<QLineEdit *>())
            e->setReadOnly(true);
        *f.field = s;
        connect(s, &QSpinBox::valueChanged, this, f.handler);
        g->addWidget(Nadpis(this, f.caption), 1, col);
        g->addWidget(s, 2, col);
        ++col;
    }

    h = Stroka(v);
    h->addWidget(Nadpis(this, "Яркость фона"));
    TrackBar_Yarkost = new QSlider(Qt::Horizontal, this);
    TrackBar_Yarkost->setObjectName("TrackBar_Yarkost");
    TrackBar_Yarkost->setRange(Opis_Nastr[Nastr_Bajt::Yarkost].min, Opis_Nastr[Nastr_Bajt::Yarkost].max);
    TrackBar_Yarkost->setTickInterval(10);
    TrackBar_Yarkost->setTickPosition(QSlider::TicksBelow);
    TrackBar_Yarkost->setValue(Opis_Nastr[Nastr_Bajt::Yarkost].po_umolch);
    // Entered by hand, since the helpers above make only check boxes and spin boxes. No slot calls
    // Ustan_Nastr directly either: TrackBar_YarkostChange does it through Fon_Izmenen.
    Upravl[Nastr_Bajt::Yarkost] = TrackBar_Yarkost;
    connect(TrackBar_Yarkost, &QSlider::valueChanged, this, &TForm_Nastr::TrackBar_YarkostChange);
    h->addWidget(TrackBar_Yarkost);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    h->addWidget(Label2);
    Button_Sbros = new QPushButton(U("Сброс"), this);
    Button_Sbros->setObjectName("Button_Sbros");
    Button_Sbros->setToolTip(U("Стандартные настройки фона"));
    connect(Button_Sbros, &QPushButton::clicked, this, &TForm_Nastr::Button_SbrosClick);
    h->addWidget(Button_Sbros);
    v->addStretch(1);

    Action1 = new QAction(this);
    Action1->setObjectName("Action1");
    Action1->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Action1, &QAction::triggered, this, &TForm_Nastr::Action1Execute);
    addAction(Action1);

    // The window's controls carry the defaults.
    Nastr_Po_Umolch();

    // Stands after the building of the controls, because the listed pointers are null until then.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label3, Label17, Label18, Button_Sbros, CheckBox_Vse_Tochki, SpinEdit_Sohr_Kajd_Min,
             SpinEdit_Vsego_Zagr, SpinEdit_Vsego_File, SpinEdit_Sr_Opozd_Pass, SpinEdit_Sr_Opozd_Gruz,
             SpinEdit_Vid}) {
        // Without tracking, Qt sends moves only while a button is held.
        w->setMouseTracking(true);
        w->installEventFilter(this);
        // The text field inside a spin box gets the mouse itself, so the children are watched too.
        for (QWidget *child : w->findChildren<QWidget *>()) {
            child->setMouseTracking(true);
            child->installEventFilter(this);
        }
    }
}

// Finds the kind of control by trying the casts in turn. Whatever is neither a check box nor a
// spin box is taken for the slider without a test, so Upravl must hold a control for each byte
// passed in.
int TForm_Nastr::Znachenie(int bajt) const
{
    QWidget *w = Upravl[bajt];
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked() ? 1 : 0;
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->value();
    return static_cast<QSlider *>(w)->value();
}

// The inverse of Znachenie, with the same demand on Upravl. The setters keep to the control's
// range and signal only a real change, so setting the value already shown runs no handler.
void TForm_Nastr::Ustan_Znachenie(int bajt, int value)
{
    QWidget *w = Upravl[bajt];
    if (auto *c = qobject_cast<QCheckBox *>(w))
        c->setChecked(value != 0);
    else if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(value);
    else
        static_cast<QSlider *>(w)->setValue(value);
}

// Brings the controls and the picture to the current settings. TForm_Kons calls it again after
// rereading the data, so it must bear repeating. The diagram is drawn before the lit lamps, so
// that they lie on top of it.
void TForm_Nastr::FormCreate()
{
    const bool est_sav = platform::file_exists("Save.sav");
    Nastr_Sozdanie(est_sav);
    // The limit is set before the loop, because setValue cuts to it: with the maximum still 1, a
    // stored view 3 would be shown as 1.
    SpinEdit_Vid->setMaximum(std::max(1, Nastr_Max_Vid));
    // The controls follow the live values; a control whose state changes
    // runs its change handler.
    for (int b = 0; b < Nastr_Bajt::Kol; ++b)
        Ustan_Znachenie(b, Nastr_Upr[b]);
    // Called outright, as a control already at its value sends no signal and the labels, empty at
    // first, would stay so.
    TrackBar_YarkostChange();
    SpinEdit_VidChange();
    if (Form1)
        Form1->ProrisMnemoshemi();
    // Needed because Fon_Izmenen leaves the background alone while this window is hidden.
    Ustan_Zvet_Fona();
    // A restored state shows at once.
    for (size_t lamp = 0; lamp < Sost_Lamp.size(); ++lamp)
        if (Sost_Lamp[lamp] != 0)
            Ris_Lamp(static_cast<int>(lamp), Sost_Lamp[lamp]);
}

void TForm_Nastr::CheckBox_Pokaz_KnopkiClick()
{
    // Without the main window there are no buttons to switch; the setting itself went to
    // Ustan_Nastr in the other slot.
    if (!Form1)
        return;
    const bool on = CheckBox_Pokaz_Knopki->isChecked();
    for (QPushButton *b : Form1->Knopki)
        if (b)
            b->setVisible(on);
    Form1->Raspolojit_Knopki();
}

void TForm_Nastr::CheckBox_Podskazki_KnopkiClick()
{
    // Set before the test of Form1, so the choice is kept even with no main window.
    Podskazki_Knopok = CheckBox_Podskazki_Knopki->isChecked();
    if (!Form1)
        return;
    // Repeating this at each toggle leaves one filter per button, as Qt moves a filter already
    // installed and adds no second one.
    for (QPushButton *b : Form1->Knopki)
        if (b)
            b->installEventFilter(this);
}

bool TForm_Nastr::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches two groups: the main window's buttons, which can lose their ToolTip
    // events, and the widgets listed in the constructor, whose mouse moves are noticed but not
    // held back.
    bool knopka_pulta = false;
    if (Form1)
        for (QPushButton *b : Form1->Knopki)
            knopka_pulta = knopka_pulta || (b != nullptr && b == watched);
    if (knopka_pulta) {
        // The console buttons' hints are held back while hints are off.
        if (event->type() == QEvent::ToolTip && !Podskazki_Knopok)
            return true;
    } else if (event->type() == QEvent::MouseMove) {
        Label3MouseMove();
    }
    // The base class returns false, so the event goes on to the widget.
    return QWidget::eventFilter(watched, event);
}

void TForm_Nastr::Label3MouseMove() { Sokrat_Hint_Pause(); }

// Passes the control's value to the settings, and applies the background only while the window is
// visible. When FormCreate runs with the window hidden, up to four of these controls may change in
// its loop, and the one call after the loop then applies them together.
void TForm_Nastr::Fon_Izmenen(int bajt)
{
    Ustan_Nastr(bajt, Znachenie(bajt));
    if (isVisible())
        Ustan_Zvet_Fona();
}

void TForm_Nastr::TrackBar_YarkostChange()
{
    // Comes before the label, as Tekst_Yarkosti takes no argument and has to work from what is
    // stored.
    Fon_Izmenen(Nastr_Bajt::Yarkost);
    Label2->setText(QString::fromStdString(Tekst_Yarkosti()));
}

void TForm_Nastr::SpinEdit_Fon_BlueChange() { Fon_Izmenen(Nastr_Bajt::Fon_Blue); }
void TForm_Nastr::SpinEdit_Fon_GreenChange() { Fon_Izmenen(Nastr_Bajt::Fon_Green); }
void TForm_Nastr::SpinEdit_Fon_RedChange() { Fon_Izmenen(Nastr_Bajt::Fon_Red); }

void TForm_Nastr::SpinEdit_VidChange()
{
    // Only the text follows at once; the control's hint says the choice takes effect after a
    // restart.
    Label18->setText(QString::fromStdString(Tekst_Vida(SpinEdit_Vid->value())));
}

// The numbers are fixed here and do not follow the po_umolch values of Opis_Nastr, so a change
// there needs a look here. Storing and repainting happen through the change signals.
void TForm_Nastr::Button_SbrosClick()
{
    TrackBar_Yarkost->setValue(100);
    SpinEdit_Fon_Blue->setValue(80);
    SpinEdit_Fon_Green->setValue(128);
    SpinEdit_Fon_Red->setValue(80);
}

// close() hides the window, so hideEvent and FormHide follow as with the close icon.
void TForm_Nastr::Action1Execute() { close(); }

void TForm_Nastr::FormShow()
{
    if (Form1)
        Form1->Vkl_Gor_Klav(false);
}

void TForm_Nastr::FormHide()
{
    if (Form1)
        Form1->Vkl_Gor_Klav(true);
    // Runs even when there is no main window.
    Nastr_Skritie();
}

void TForm_Nastr::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance on minimising and restoring.
    // They are passed over, so the hot keys change only when the program itself shows the window.
    if (!event->spontaneous())
        FormShow();
}

void TForm_Nastr::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Same test as in showEvent, so that FormShow and FormHide stay paired.
    if (!event->spontaneous())
        FormHide();
}
