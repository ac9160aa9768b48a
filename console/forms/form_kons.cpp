/*
 * Builds the constructor window and turns its entries into calls on the diagram: show a lamp or
 * section, move a station, step between sections, measure a distance. Numbers are typed into edits
 * or come from small scroll bars; a bar writes its edit, and the edit's change runs the handler.
 * The edit handlers do nothing while Kons_Aktiv is false, and FormActivate sets it. Clicks on the
 * diagram reach Mouse_Click, which collects their texts in Edit1.
 */
#include "console/forms/form_kons.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "console/bloki.h"
#include "console/constructor.h"
#include "console/diagram.h"
#include "console/forms/form1.h"
#include "console/forms/form_nastr.h"
#include "core/app_error.h"
#include "core/model.h"

TForm_Kons *Form_Kons = nullptr;

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }
QString U(const std::string &s) { return QString::fromStdString(s); }

} // namespace

TForm_Kons::TForm_Kons(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form_Kons");
    setWindowTitle(U("Конструктор"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(560, 300);
    Kons_Sozdanie();

    auto label = [this](const char *tekst, int x, int y, int w = 120) {
        auto *l = new QLabel(U(tekst), this);
        l->setGeometry(x, y, w, 20);
        return l;
    };
    auto edit = [this](const char *imya, int x, int y, int w) {
        auto *e = new QLineEdit(this);
        e->setObjectName(imya);
        e->setGeometry(x, y, w, 22);
        return e;
    };
    // An up-down beside its edit: the arrows step the edit's number.
    auto updown = [this](const char *imya, QLineEdit *e, int max) {
        // A scroll bar serves as the up-down; inverted appearance puts its largest value at the
        // top instead of the bottom.
        auto *u = new QScrollBar(Qt::Vertical, this);
        u->setObjectName(imya);
        u->setInvertedAppearance(true);
        u->setInvertedControls(false);
        // For a count of 0 the callers pass -1, which is raised here so that the range becomes 0
        // to 0.
        u->setRange(0, std::max(0, max));
        u->setGeometry(e->x() + e->width(), e->y(), 16, 22);
        connect(u, &QScrollBar::valueChanged, e, [e](int v) { e->setText(QString::number(v)); });
        return u;
    };

    Edit1 = edit("Edit1", 8, 8, 544);

    label("Лампа", 8, 40, 74);
    Edit2 = edit("Edit2", 84, 40, 60);
    UpDown1 = updown("UpDown1", Edit2, Kol_Lamp - 1);
    Label2 = label("0000h", 164, 40, 60);
    Label2->setObjectName("Label2");

    label("Секция", 8, 68, 74);
    Edit3 = edit("Edit3", 84, 68, 60);
    UpDown2 = updown("UpDown2", Edit3, Kol_Sekz - 1);
    // Raising the minimum moves the bar from 0 to 1, which writes "1" into Edit3 and so agrees
    // with the 0001h of Label3 below.
    UpDown2->setMinimum(1);
    Label3 = label("0001h", 164, 68, 60);
    Label3->setObjectName("Label3");

    label("Станция", 8, 96, 74);
    Edit5 = edit("Edit5", 84, 96, 60);
    Edit5->setToolTip(U("номер станции"));
    UpDown4 = updown("UpDown4", Edit5, bloki::Kol_Stanz());
    Edit4 = edit("Edit4", 164, 96, 60);
    Edit4->setToolTip(U("координата Х"));
    UpDown3 = updown("UpDown3", Edit4, Razmer_Vida().width());

    label("Следующая", 8, 124, 74);
    Edit6 = edit("Edit6", 84, 124, 60);
    UpDown5 = updown("UpDown5", Edit6, Kol_Sekz - 1);
    Label7 = label("", 164, 124, 60);
    Label7->setObjectName("Label7");
    Label8 = label("", 330, 124, 120);
    Label8->setObjectName("Label8");

    // Radio buttons under one parent exclude each other, so with the first checked from the start
    // Mouse_Click finds one choice.
    RadioButton1 = new QRadioButton(U("Данные о лампaх для [Data_Graph_Lamp]: X, Y и ширина "), this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton1->setGeometry(240, 36, 316, 20);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(U("Номер лампы"), this);
    RadioButton2->setObjectName("RadioButton2");
    RadioButton2->setGeometry(240, 56, 316, 20);
    RadioButton3 = new QRadioButton(U("Номер секции"), this);
    RadioButton3->setObjectName("RadioButton3");
    RadioButton3->setGeometry(240, 76, 316, 20);

    auto check = [this](const char *imya, const char *tekst, int y) {
        auto *c = new QCheckBox(U(tekst), this);
        c->setObjectName(imya);
        c->setGeometry(8, y, 260, 20);
        return c;
    };
    CheckBox1 = check("CheckBox1", "Включить все лампы", 160);
    CheckBox2 = check("CheckBox2", "Включить все секции", 182);
    CheckBox3 = check("CheckBox3", "Перевести все стрелки набок", 204);
    CheckBox4 = check("CheckBox4", "Включить все мигающие лампы", 226);

    auto button = [this](const char *imya, const char *tekst, int x, int y) {
        auto *b = new QPushButton(U(tekst), this);
        b->setObjectName(imya);
        b->setGeometry(x, y, 135, 25);
        return b;
    };
    Button1 = button("Button1", "Перерисовать", 280, 160);
    Button1->setToolTip(U("Перерисовать всю схему с чтением данных из data.dat"));
    Button2 = button("Button2", "Подписать лампы", 420, 160);
    Button3 = button("Button3", "Подписать секции", 420, 190);
    Button4 = button("Button4", "Подписать стрелки", 420, 220);
    Button5 = button("Button5", "Мигающие лампы", 420, 250);
    Button6 = button("Button6", "Расстояние", 280, 124);
    Button6->setToolTip(U("от секции выше в нечетном направлении"));

    // Makes a slot out of a handler: it runs inside Pod_Zashitoj, and the signal's argument is
    // dropped, so the handlers read the state from the controls themselves.
    const auto zashita = [this](void (TForm_Kons::*h)()) {
        return [this, h] { Pod_Zashitoj([this, h] { (this->*h)(); }); };
    };
    // Connected only after the ranges are set, so the "1" that UpDown2 put into Edit3 runs no
    // handler.
    connect(Edit2, &QLineEdit::textChanged, this, zashita(&TForm_Kons::Edit2Change));
    connect(Edit3, &QLineEdit::textChanged, this, zashita(&TForm_Kons::Edit3Change));
    connect(Edit4, &QLineEdit::textChanged, this, zashita(&TForm_Kons::Edit4Change));
    connect(Edit5, &QLineEdit::textChanged, this, zashita(&TForm_Kons::Edit5Change));
    connect(Edit6, &QLineEdit::textChanged, this, zashita(&TForm_Kons::Edit6Change));
    connect(CheckBox1, &QCheckBox::toggled, this, zashita(&TForm_Kons::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this, zashita(&TForm_Kons::CheckBox2Click));
    connect(CheckBox3, &QCheckBox::toggled, this, zashita(&TForm_Kons::CheckBox3Click));
    connect(CheckBox4, &QCheckBox::toggled, this, zashita(&TForm_Kons::CheckBox4Click));
    connect(Button1, &QPushButton::clicked, this, zashita(&TForm_Kons::Button1Click));
    connect(Button2, &QPushButton::clicked, this, [] { Pod_Zashitoj(Podpisat_Lampi); });
    connect(Button3, &QPushButton::clicked, this, [] { Pod_Zashitoj(Podpisat_Sekzii); });
    connect(Button4, &QPushButton::clicked, this, [] { Pod_Zashitoj(Podpisat_Strelki); });
    connect(Button5, &QPushButton::clicked, this, [] { Pod_Zashitoj(Podpisat_Migayuschie); });
    connect(Button6, &QPushButton::clicked, this, zashita(&TForm_Kons::Button6Click));

    ActionEsc = new QAction(this);
    ActionEsc->setObjectName("ActionEsc");
    ActionEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    ActionK = new QAction(this);
    ActionK->setObjectName("ActionK");
    ActionK->setShortcut(QKeySequence(Qt::Key_K));
    for (QAction *a : {ActionEsc, ActionK}) {
        connect(a, &QAction::triggered, this, &QWidget::close);
        addAction(a);
    }
}

bool TForm_Kons::Chislo(QLineEdit *edit, int &n) const
{
    return Kons_Chislo(edit->text().toStdString(), n);
}

// Each press adds its text to the end of Edit1, so several presses build up one line.
void TForm_Kons::Mouse_Click(int x, int y)
{
    if (RadioButton1->isChecked())
        Edit1->setText(Edit1->text() + U(VichKoordLamp(x, y)));
    if (RadioButton2->isChecked())
        Edit1->setText(Edit1->text() + U(Klik_Nomer_Lampi(x, y)));
    if (RadioButton3->isChecked())
        Edit1->setText(Edit1->text() + U(Klik_Nomer_Sekzii(x, y)));
}

void TForm_Kons::FormActivate()
{
    if (Form1)
        Form1->OtklGorKlav();
    Kons_Aktiv = true;
}

void TForm_Kons::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The event comes both on gaining and on losing activation; the second test keeps the gains,
    // so FormActivate runs at each return to the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm_Kons::Edit2Change()
{
    int n = 0;
    if (!Kons_Aktiv || !Chislo(Edit2, n))
        return;
    Label2->setText(U(Hex_Nomer(n)));
    Pokaz_Lampi(n);
}

void TForm_Kons::Edit3Change()
{
    int n = 0;
    if (!Kons_Aktiv || !Chislo(Edit3, n))
        return;
    Label3->setText(U(Hex_Nomer(n)));
    Pokaz_Sekzii(n);
}

// Fills Edit4 with the station's x. If that changes the text, Edit4Change runs at once and hands
// the same x back to Ustan_X_Stanzii.
void TForm_Kons::Edit5Change()
{
    int k = 0, x = 0;
    if (!Kons_Aktiv || !isVisible() || !Chislo(Edit5, k))
        return;
    // A code outside the stations reads and writes nothing.
    if (X_Stanzii(k, x))
        Edit4->setText(QString::number(x));
}

void TForm_Kons::Edit4Change()
{
    int k = 0, x = 0;
    // An empty Edit4 is stopped before Chislo, which would read it as 0 and move the station to x
    // = 0 while a number is being retyped.
    if (!Kons_Aktiv || Edit4->text().isEmpty() || !Chislo(Edit5, k) || !Chislo(Edit4, x))
        return;
    // The coordinate is handed over even without Form1, as that test comes second.
    if (Ustan_X_Stanzii(k, x) && Form1)
        Form1->ProrisMnemoshemi();
}

void TForm_Kons::Edit6Change()
{
    int n = 0;
    if (!Kons_Aktiv || !Chislo(Edit6, n))
        return;
    const TShag_Obhoda r = Shag_Obhoda(n);
    if (r.edit6 != n) {
        // setText runs Edit6Change again inside this call, and Kons_Edit6 is false when that run
        // starts. The inner run writes Label7 first; the outer one then overwrites it with its own
        // r.label7, so the text of the first step remains.
        Kons_Edit6 = false;
        Edit6->setText(QString::number(r.edit6));
        Kons_Edit6 = true;
    }
    Label7->setText(U(r.label7));
}

void TForm_Kons::CheckBox1Click()
{
    // Unchecking CheckBox2 runs its handler at once, so Vse_Sekzii(false) is done before
    // Vse_Lampi(true); in the other order the sections would be switched off after the lamps were
    // lit. That handler does not come back here, as its own box is already unchecked.
    if (CheckBox1->isChecked() && CheckBox2->isChecked())
        CheckBox2->setChecked(false);
    Vse_Lampi(CheckBox1->isChecked());
}

void TForm_Kons::CheckBox2Click()
{
    // Mirror of CheckBox1Click: Vse_Lampi(false) is done before Vse_Sekzii(true).
    if (CheckBox2->isChecked() && CheckBox1->isChecked())
        CheckBox1->setChecked(false);
    Vse_Sekzii(CheckBox2->isChecked());
}

void TForm_Kons::CheckBox3Click()
{
    // Boxes 1 and 2, if on, run their handlers here, ahead of Vse_Strelki_Nabok. It works one way:
    // checking box 1 or 2 later leaves this one on.
    if (CheckBox3->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    }
    Vse_Strelki_Nabok(CheckBox3->isChecked());
}

void TForm_Kons::CheckBox4Click() { Vse_Migayuschie(CheckBox4->isChecked()); }

void TForm_Kons::Button1Click()
{
    // After a successful reread, FormCreate of the settings window does the redrawing, lit lamps
    // included. If Kons_Perechitat returns false, nothing is redrawn from here.
    if (!Kons_Perechitat())
        return;
    if (Form_Nastr)
        Form_Nastr->FormCreate();
}

void TForm_Kons::Button6Click()
{
    int ot = 0, do_ = 0;
    if (!Chislo(Edit3, ot) || !Chislo(Edit6, do_))
        return;
    // Rasstoyanie is given the locale's decimal sign, a comma for Russian, or a point if the
    // locale has none.
    const QString razd = QLocale().decimalPoint();
    Label8->setText(U(Rasstoyanie(ot, do_, razd.isEmpty() ? '.' : razd.at(0).toLatin1())));
}
