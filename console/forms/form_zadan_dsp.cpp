/*
 * Turns one window into the task form of the station given to Razmetka: a table row supplies the
 * caption, the track slots, the allowed operations and the default choices. Tag remembers the
 * station for the operation handlers, Vspom1, the task list and the engine calls, so it must be
 * set before a radio is checked or the window is shown. OK hands the operation, track and side to
 * Zadanie_OK; "Отмена" goes to Otmena_Zadanii. The window is hidden between uses, not destroyed,
 * so radio states outlive an opening unless Razmetka resets them.
 */
#include "console/forms/form_zadan_dsp.h"

#include <cmath>

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "charts/forms/form_graf_isp.h"
#include "console/forms/hint_pause.h"
#include "console/forms/okno.h"
#include "core/line_numbers.h"
#include "core/zadaniya.h"

TForm_Zadan_DSP *Form_Zadan_DSP = nullptr;

namespace {

// Outer width of the window less its client width (the single border).
constexpr int RAMKA = 8;
constexpr int VISOTA = 321;

struct TSlot {
    const char *nadpis; // slot caption ("" none)
    int kod;            // track code, 0 none
};

// One station's layout. Slot i describes Puti[i], so the order of sloti is the order on the screen
// from top to bottom.
struct TRazmetka {
    int stanz;
    const char *zagolovok;
    TSlot sloti[11];
    int otmechen;        // the slot checked
    bool operazii[6];    // PriemCh, OtprCh, ProhCh, PriemNCh, OtprNCh, ProhNCh enabled
    int operaziya;       // the operation checked (index as above)
};

// A slot with code 0 is shown disabled and without a caption. For ST_BORCHAN slot 0 is such a slot
// and slot 3 is checked, so Vspom1 starts out at 101. The side handlers count on slots 0 to 3 of
// ST_SAJ_KEMER being tracks 8, 6, 4 and 2, and slot 4 track I.
const TRazmetka RAZMETKI[] = {
    {Liniya::ST_KAMENNOOZERSK, "Задание для ДСП Каменноозерск-I",
     {{"2A", 102}, {" IA", 101}, {"3A", 103}, {"5A", 105}, {"7", 7}, {"6", 6}, {"5", 5}, {"4", 4}, {"3", 3},
      {"2", 2}, {" I", 1}},
     1, {true, false, false, false, true, false}, 0},
    {Liniya::ST_OLHIN, "Задание для ДСП Ольхин",
     {{"8", 8}, {"6", 6}, {"4", 4}, {"2", 2}, {" I", 1}, {"3", 3}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}},
     4, {true, true, true, true, true, true}, 0},
    {Liniya::ST_GRANITOV, "Задание для ДСП Гранитов",
     {{"7", 7}, {"6", 6}, {"4", 4}, {"2", 2}, {" I", 1}, {"3", 3}, {"5", 5}, {"", 0}, {"", 0}, {"", 0}, {"", 0}},
     4, {true, true, true, true, true, true}, 0},
    {Liniya::ST_SAJ_KEMER, "Задание для ДСП Сай-Кемер",
     {{"8", 8}, {"6", 6}, {"4", 4}, {"2", 2}, {" I", 1}, {"3", 3}, {"5", 5}, {"7", 7}, {"", 0}, {"", 0}, {"", 0}},
     4, {true, true, true, true, true, true}, 0},
    {Liniya::ST_BORCHAN, "Задание для ДСП Борчан",
     {{"", 0}, {"4A", 104}, {"3A", 103}, {" IA", 101}, {"2A", 102}, {"7A", 107}, {"9A", 109}, {"11A", 111},
      {"13A", 113}, {"15A", 115}, {"17A", 117}},
     3, {true, true, false, true, false, false}, 1},
};

// The pointer stays valid for the whole run, as the table is static; null means the station has no
// layout.
const TRazmetka *Razmetka_Stanz(int stanz)
{
    for (const TRazmetka &r : RAZMETKI)
        if (r.stanz == stanz)
            return &r;
    return nullptr;
}

// Qt makes radios exclusive among those with the same parent, so separate panels for operations,
// tracks and sides give three independent choices.
QWidget *Panel(QWidget *roditel, int x, int y, int w, int h)
{
    auto *p = new QWidget(roditel);
    p->setGeometry(x, y, w, h);
    return p;
}

QRadioButton *Radio(QWidget *roditel, const char *imya, const char *tekst, int x, int y, int w, int h)
{
    auto *r = new QRadioButton(QString::fromUtf8(tekst), roditel);
    r->setObjectName(imya);
    r->setGeometry(x, y, w, h);
    return r;
}

QPushButton *Knopka(QWidget *roditel, const char *imya, const char *tekst, int x)
{
    auto *b = new QPushButton(QString::fromUtf8(tekst), roditel);
    b->setObjectName(imya);
    b->setGeometry(x, 8, 75, 25);
    return b;
}

// A pointer over "Отмена" shortens the hint pause to half a second.
class TKnopka_Otmena : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
            Sokrat_Hint_Pause();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

TForm_Zadan_DSP::TForm_Zadan_DSP(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form_Zadan_DSP");
    setWindowTitle(QString::fromUtf8("Задание для ДСП"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(477, VISOTA);
    Centr_Pri_Pokaze(this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    Panel2 = Panel(this, 24, 24, 145, 161);
    RadioButtonPriemCh = Radio(Panel2, "RadioButtonPriemCh", "Принять четный на", 0, 0, 145, 17);
    RadioButtonOtprCh = Radio(Panel2, "RadioButtonOtprCh", "Отправить четный с", 0, 24, 145, 17);
    RadioButtonProhCh = Radio(Panel2, "RadioButtonProhCh", "Напроход четный по", 0, 48, 145, 17);
    RadioButtonPriemNCh = Radio(Panel2, "RadioButtonPriemNCh", "Принять нечетный на", 0, 96, 145, 17);
    RadioButtonOtprNCh = Radio(Panel2, "RadioButtonOtprNCh", "Отправить нечетный с", 0, 120, 145, 17);
    RadioButtonProhNCh = Radio(Panel2, "RadioButtonProhNCh", "Напроход нечетный по", 0, 144, 145, 17);
    // The initial checks are made before the connections below, so no handler runs during
    // construction; the side radios are therefore disabled explicitly further down.
    RadioButtonPriemCh->setChecked(true);

    Panel1 = Panel(this, 192, 16, 97, 177);
    // A panel's caption is drawn centred in it, beneath its controls: the
    // leading spaces put the word beside the middle slot, right of it.
    Panel1_Caption = new QLabel(QString::fromUtf8("            путь(и)"), Panel1);
    Panel1_Caption->setGeometry(0, 0, 97, 177);
    Panel1_Caption->setAlignment(Qt::AlignCenter);
    static const char *const imena[11] = {"RadioButton8", "RadioButton6", "RadioButton4", "RadioButton2",
                                          "RadioButton1", "RadioButton3", "RadioButton5", "RadioButton7",
                                          "RadioButton9", "RadioButton11", "RadioButton13"};
    static const char *const nadpisi[11] = {"8", "6", "4", "2", " I", "3", "5", "7", "9", "11", "13"};
    // Rows step by 16 pixels and are 17 high: the last starts at 160 and ends at 177, the panel's
    // height.
    for (int i = 0; i < 11; ++i) {
        Puti[i] = Radio(Panel1, imena[i], nadpisi[i], 8, 16 * i, 41, 17);
        // A slot covers the panel's caption beneath it.
        Puti[i]->setAutoFillBackground(true);
    }
    Puti[4]->setChecked(true);

    Panel3 = Panel(this, 304, 72, 153, 57);
    RadioButtonStorKamon = Radio(Panel3, "RadioButtonStorKamon", "на(с) Каменноозерск(а)", 8, 8, 145, 17);
    RadioButtonStorVetlo = Radio(Panel3, "RadioButtonStorVetlo", "на(с) Ветлянск(а)", 8, 32, 145, 17);
    RadioButtonStorKamon->setChecked(true);
    RadioButtonStorKamon->setEnabled(false);
    RadioButtonStorVetlo->setEnabled(false);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(13, 203, 450, 9);
    Label1 = new QLabel(QString::fromUtf8("Текущие задания:"), this);
    Label1->setStyleSheet("color: navy");
    Label1->adjustSize();
    Label1->move(192, 219);
    Label2 = new QLabel(QString::fromUtf8("--------------------"), this);
    Label2->setStyleSheet("color: navy");
    Label2->move(24, 235);
    Label2->adjustSize();

    Panel4 = Panel(this, 0, VISOTA - 40, 477, 40);
    ButtonOtmena = Knopka(Panel4, "ButtonOtmena", "Отмена", 115);
    ButtonOtmena->setToolTip(QString::fromUtf8("Отменить все задания"));
    // Without tracking, a move reaches the button only while a mouse button is held.
    ButtonOtmena->setMouseTracking(true);
    ButtonOtmena->installEventFilter(new TKnopka_Otmena(ButtonOtmena));
    ButtonOk = Knopka(Panel4, "ButtonOk", "OK", 203);
    ButtonClose = Knopka(Panel4, "ButtonClose", "Закрыть", 291);

    // A handler runs when its radio becomes checked, by a click or by code.
    for (QRadioButton *r : {RadioButtonOtprCh, RadioButtonPriemNCh, RadioButtonProhCh, RadioButtonProhNCh})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // The signal also fires for the radio that loses the check; only gaining it counts.
            if (on)
                RadioButtonOtprChClick();
        });
    for (QRadioButton *r : {RadioButtonPriemCh, RadioButtonOtprNCh})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButtonPriemChClick();
        });
    connect(RadioButtonStorVetlo, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonStorVetloClick();
    });
    connect(RadioButtonStorKamon, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonStorKamonClick();
    });
    connect(ButtonOk, &QPushButton::clicked, this, &TForm_Zadan_DSP::ButtonOkClick);
    connect(ButtonOtmena, &QPushButton::clicked, this, &TForm_Zadan_DSP::ButtonOtmenaClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TForm_Zadan_DSP::ButtonCloseClick);
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TForm_Zadan_DSP::ActionEscExecute);
}

void TForm_Zadan_DSP::Razmetka(int stanz)
{
    const TRazmetka *r = Razmetka_Stanz(stanz);
    // An unknown station leaves the earlier layout and Tag in place, and nothing is shown.
    if (!r)
        return;
    setWindowTitle(QString::fromUtf8(r->zagolovok));
    // Set before any radio is checked, since the operation handlers compare Tag with ST_SAJ_KEMER,
    // and before show(), since FormShow lists the tasks of Tag.
    Tag = stanz;
    for (int i = 0; i < 11; ++i) {
        Puti[i]->setText(QString::fromUtf8(r->sloti[i].nadpis));
        Puti[i]->setEnabled(r->sloti[i].kod != 0);
        if (i == r->otmechen)
            Puti[i]->setChecked(true);
    }
    const bool uzel = stanz == Liniya::ST_SAJ_KEMER;
    Panel3->setVisible(uzel);
    // Outer widths: the client width is 477 for the junction and 302 for the others.
    const int w = uzel ? 485 : 310;
    setFixedSize(w - RAMKA, VISOTA);
    Panel4->setGeometry(0, VISOTA - 40, w - RAMKA, 40);
    const int b = ButtonOk->width();
    if (uzel) {
        ButtonOk->move(203, 8);
        ButtonClose->move(291, 8);
        ButtonOtmena->move(115, 8);
    } else {
        // OK is centred on the outer width and the other two stand 88 pixels to either side. With
        // w = 310 and b = 75, x is 117.5; nearbyint takes halves to the even number in the default
        // rounding mode, so the buttons land at 30, 118 and 206.
        const double x = (w - b) / 2.0;
        ButtonOk->move(static_cast<int>(std::nearbyint(x)), 8);
        ButtonClose->move(static_cast<int>(std::nearbyint(x + 88)), 8);
        ButtonOtmena->move(static_cast<int>(std::nearbyint(x - 88)), 8);
    }
    QRadioButton *op[6] = {RadioButtonPriemCh, RadioButtonOtprCh, RadioButtonProhCh,
                           RadioButtonPriemNCh, RadioButtonOtprNCh, RadioButtonProhNCh};
    // ST_BORCHAN gets its default, index 1, at the pass i = 2, once the first three operations
    // have their enabled state. The other stations get index 0 on the first pass. A handler runs
    // only if the check really moves.
    for (int i = 0; i < 6; ++i) {
        op[i]->setEnabled(r->operazii[i]);
        if (i == r->operaziya && stanz != Liniya::ST_BORCHAN)
            op[i]->setChecked(true);
        if (i == 2 && stanz == Liniya::ST_BORCHAN)
            op[r->operaziya]->setChecked(true);
    }
    // A branch side left over from an earlier opening does not carry over.
    if (uzel)
        RadioButtonStorKamon->setChecked(true);
    Bevel1->setGeometry(13, 203, uzel ? 450 : 275, 9);
    Label1->move(uzel ? 192 : 110, 219);
    Centr_Pri_Pokaze(this);
    show();
    raise();
    activateWindow();
}

int TForm_Zadan_DSP::Vspom1() const
{
    // The row of Tag translates the slot's position into a track code: for ST_OLHIN slot 4 gives
    // 1. Only the check is looked at, so a checked slot counts even if disabled.
    const TRazmetka *r = Razmetka_Stanz(Tag);
    if (!r)
        return 0;
    for (int i = 0; i < 11; ++i)
        if (Puti[i]->isChecked())
            return r->sloti[i].kod;
    return 0;
}

void TForm_Zadan_DSP::FormShow()
{
    // Tekst_Spiska keeps the carriage returns; the label gets a copy without them.
    Tekst_Spiska = Spisok_Zadanii(Tag);
    QString t = QString::fromStdString(Tekst_Spiska);
    t.remove(QChar('\r'));
    Label2->setText(t);
    Label2->adjustSize();
}

void TForm_Zadan_DSP::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TForm_Zadan_DSP::FormActivate()
{
    // The start-up goes on when creating the chart window fails, so the pointer may be null.
    if (Form_Graf_Isp)
        Form_Graf_Isp->FormActivate();
}

void TForm_Zadan_DSP::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // ActivationChange comes on losing activation as well; only gaining it counts.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm_Zadan_DSP::RadioButtonOtprChClick()
{
    RadioButtonStorKamon->setEnabled(true);
    RadioButtonStorVetlo->setEnabled(true);
    // The side stays checked while its radios are disabled. If the branch is still chosen, its
    // track limits are applied again, because RadioButtonPriemChClick lifted them.
    if (Tag == Liniya::ST_SAJ_KEMER && RadioButtonStorVetlo->isChecked())
        RadioButtonStorVetloClick();
}

void TForm_Zadan_DSP::RadioButtonPriemChClick()
{
    RadioButtonStorKamon->setEnabled(false);
    RadioButtonStorVetlo->setEnabled(false);
    // With the side choice locked, slots 0 to 3 open again, though the checked side itself does
    // not change.
    if (Tag == Liniya::ST_SAJ_KEMER)
        RadioButtonStorKamonClick();
}

void TForm_Zadan_DSP::RadioButtonStorVetloClick()
{
    // Tracks 8, 6, 4 and 2 of the junction do not lead to the branch.
    bool chetnij = false;
    for (int i = 0; i < 4; ++i)
        chetnij = chetnij || Puti[i]->isChecked();
    // The check moves to slot 4, track I, because Vspom1 would still return the code of a checked
    // slot that is disabled.
    if (chetnij)
        Puti[4]->setChecked(true);
    for (int i = 0; i < 4; ++i)
        Puti[i]->setEnabled(false);
}

void TForm_Zadan_DSP::RadioButtonStorKamonClick()
{
    for (int i = 0; i < 4; ++i)
        Puti[i]->setEnabled(true);
}

void TForm_Zadan_DSP::ButtonOkClick()
{
    hide();
    // PriemCh needs no test of its own: it is what remains when none of the other five is checked.
    TOperaziya op = TOperaziya::PriemCh;
    if (RadioButtonOtprCh->isChecked())
        op = TOperaziya::OtprCh;
    else if (RadioButtonProhCh->isChecked())
        op = TOperaziya::ProhCh;
    else if (RadioButtonPriemNCh->isChecked())
        op = TOperaziya::PriemNCh;
    else if (RadioButtonOtprNCh->isChecked())
        op = TOperaziya::OtprNCh;
    else if (RadioButtonProhNCh->isChecked())
        op = TOperaziya::ProhNCh;
    // Hiding leaves the radios and Tag untouched, so they can still be read here.
    Zadanie_OK(Tag, op, Vspom1(), RadioButtonStorVetlo->isChecked());
}

void TForm_Zadan_DSP::ButtonOtmenaClick()
{
    hide();
    // Applies to the station in Tag, whatever track or operation is checked.
    Otmena_Zadanii(Tag);
}

void TForm_Zadan_DSP::ButtonCloseClick() { hide(); }

void TForm_Zadan_DSP::ActionEscExecute() { hide(); }
