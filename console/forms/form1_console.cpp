// The console part of TForm1: the diagram and the clock as the engine drew
// them, the console buttons, the hot keys by key position, the clicks on
// the diagram, the menu bar at the top edge, the mouse wheel over the chart
// windows and the developer keys.
#include <cmath>
#include <map>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "console/chasi.h"
#include "console/diagram.h"
#include "console/forms/form1.h"

#include "core/app_error.h"
#include "console/forms/form_kons.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/forms/hint_pause.h"
#include "console/forms/form_zadan_dsp.h"
#include "console/knopki.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "console/sprites.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/files.h"

// A palette picture shown on the window; it repaints what the engine
// reports as changed.
class TImage_Mnem : public QWidget {
public:
    explicit TImage_Mnem(TForm1 *form, QWidget *parent) : QWidget(parent), form_(form)
    {
        setObjectName("Image_mnem");
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Takes the changed rectangle of the diagram picture.
    void Izmeneno(const QRect &r)
    {
        if (Bitmap_Mnem.isNull())
            return;
        if (kesh_.size() != Bitmap_Mnem.size() || r == Bitmap_Mnem.rect()) {
            kesh_ = Bitmap_Mnem.convertToFormat(QImage::Format_RGB32);
        } else {
            const QRect c = r.intersected(Bitmap_Mnem.rect());
            QPainter p(&kesh_);
            p.drawImage(c.topLeft(), Bitmap_Mnem.copy(c).convertToFormat(QImage::Format_RGB32));
        }
        update(r);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        if (kesh_.isNull())
            p.fillRect(e->rect(), Qt::black);
        else
            p.drawImage(e->rect().topLeft(), kesh_, e->rect());
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        Pod_Zashitoj([this, e] {
            form_->Image_mnemMouseDown(e->button(), e->modifiers() & Qt::ShiftModifier, int(e->position().x()),
                                       int(e->position().y()));
        });
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        Pod_Zashitoj([this, e] { form_->Image_mnemMouseMove(int(e->position().x()), int(e->position().y())); });
    }

private:
    TForm1 *form_;
    QImage kesh_;
};

class TImage_Clock : public QWidget {
public:
    explicit TImage_Clock(QWidget *parent) : QWidget(parent) { setObjectName("Image_Clock"); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (!Bitmap_Chasov.isNull())
            p.drawImage(0, 0, Bitmap_Chasov);
    }
};

// A console button: its presses and releases go to the console's handlers
// instead of the platform's click; auto-repeat of a held key neither presses
// nor releases it.
class TKnopka_Pulta : public QPushButton {
public:
    TKnopka_Pulta(TForm1 *form, int n, QWidget *parent) : QPushButton(parent), form_(form), n_(n)
    {
        setObjectName(QString("Button%1").arg(n));
        setMouseTracking(true);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        setFocus(Qt::MouseFocusReason);
        Pod_Zashitoj([this, e] { form_->ButtonMouseDown(n_, e->button(), e->modifiers() & Qt::ShiftModifier); });
    }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        Pod_Zashitoj([this] { form_->ButtonMouseUp(n_); });
    }
    void mouseMoveEvent(QMouseEvent *) override { form_->Button1MouseMove(); }
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->isAutoRepeat())
            return;
        Pod_Zashitoj([this, e] { form_->ButtonKeyDown(n_, e->key(), e->modifiers() & Qt::ShiftModifier); });
    }
    void keyReleaseEvent(QKeyEvent *e) override
    {
        if (e->isAutoRepeat())
            return;
        Pod_Zashitoj([this] { form_->ButtonKeyUp(n_); });
    }

private:
    TForm1 *form_;
    int n_;
};

namespace {

// The Latin key at a key's position: X11 key codes of the letter, digit and
// symbol keys (the same whatever layout is active); other keys by their Qt
// key.
int Klavisha_po_Mestu(const QKeyEvent *e)
{
    static const std::map<quint32, int> kodi = {
        {10, Qt::Key_1},          {11, Qt::Key_2},      {12, Qt::Key_3},         {13, Qt::Key_4},
        {14, Qt::Key_5},          {15, Qt::Key_6},      {20, Qt::Key_Minus},     {21, Qt::Key_Equal},
        {24, Qt::Key_Q},          {25, Qt::Key_W},      {26, Qt::Key_E},         {27, Qt::Key_R},
        {33, Qt::Key_P},          {38, Qt::Key_A},      {39, Qt::Key_S},         {40, Qt::Key_D},
        {41, Qt::Key_F},          {44, Qt::Key_J},      {45, Qt::Key_K},         {49, Qt::Key_QuoteLeft},
        {51, Qt::Key_Backslash},  {53, Qt::Key_X},      {54, Qt::Key_C},         {56, Qt::Key_B},
        {58, Qt::Key_M},          {59, Qt::Key_Comma},  {60, Qt::Key_Period},
    };
    if (const quint32 sc = e->nativeScanCode(); sc != 0) {
        const auto it = kodi.find(sc);
        if (it != kodi.end())
            return it->second;
    }
    return e->key();
}

int Kombinaziya(const QKeyEvent *e)
{
    Qt::KeyboardModifiers m =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = Klavisha_po_Mestu(e);
    // The digits and signs of the numeric keypad are keys of their own; its
    // movement keys (without Num Lock) are the same as the others.
    const bool znak = (k >= Qt::Key_Space && k <= Qt::Key_AsciiTilde);
    if ((e->modifiers() & Qt::KeypadModifier) && znak)
        m |= Qt::KeypadModifier;
    return k | int(m);
}

struct Opisanie_Knopki {
    const char *caption;
    const char *hint;
};

Opisanie_Knopki Opisanie(int n)
{
    static const Opisanie_Knopki tabl[35] = {
        {"", ""},
        {"", "1"}, {"<", "Q"}, {"", "A"}, {"", ""}, {"2", "2"}, {"I", "W"}, {"3", "S"}, {"5", "X"},
        {"", ""}, {"2", "3"}, {"I", "E"}, {"3", "D"}, {"5", "C"}, {"", "4"}, {">", "R"}, {"", "F"},
        {"К-Озерск I", "F1/Shift+F1"}, {"К-Озерск II", "F2/Shift+F2"}, {"Ольхин", "F3/Shift+F3"},
        {"Копанский", "F4"}, {"Гранитов", "F5/Shift+F5"}, {"Вырьял", "F6"},
        {"Сай - Кемер", "F7/Shift+F7"}, {"Кыр - Ирта", "F8"}, {"Ласкарев", "F9"},
        {"Рыжаковка", "F10"}, {"Мохтинский", "F11/Shift+F11"}, {"Борчан", "F12/Shift+F12"},
        {"КС", "Контроль положения стрелок и направления автоблокировки <PageUp>"},
        {"Без сигн.", "Установка маршрута без открытия сигнала <B>"},
        {"Отмена", "Отмена маршрута <Del>"},
        {"Маневры", "Задание маневрового маршрута <M>"},
        {"Разр. Ч", "Разрешение на открытие выходного сигнала Ч \"<\""},
        {"Разр. Н", "Разрешение на открытие выходного сигнала Н \">\""},
    };
    return (n >= 0 && n <= 34) ? tabl[n] : tabl[0];
}

// Scrolls a chart window's client by 50 pixels.
void Prokrutka_Grafika(QWidget *okno, bool vverh)
{
    // The chart's own actions, so that synchronous scrolling and the hints follow.
    if (auto *g = qobject_cast<TOkno_Grafika *>(okno)) {
        if (vverh)
            g->ActionUpExecute();
        else
            g->ActionDownExecute();
    } else if (auto *s = qobject_cast<TForm_Speed *>(okno)) {
        if (vverh)
            s->ActionUpExecute();
        else
            s->ActionDownExecute();
    }
}

// A message box waits in a loop of its own, as the platform's boxes do; no
// hot key acts until it is answered.
bool Okno_Soobscheniya_Otkrito()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMessageBox *>(w))
            return true;
    return false;
}

// The console's own windows: the console and its non-modal satellites.
bool Okno_Pulta(const QWidget *okno)
{
    if (!okno)
        return false;
    for (const QWidget *w : {static_cast<const QWidget *>(Form1), static_cast<const QWidget *>(Form_GDP),
                             static_cast<const QWidget *>(Form_Speed), static_cast<const QWidget *>(Form_Graf_Isp),
                             static_cast<const QWidget *>(Form_Spravka), static_cast<const QWidget *>(Form_Kons),
                             static_cast<const QWidget *>(Form_Zadan_DSP), static_cast<const QWidget *>(Form_Nastr)})
        if (w && okno == w)
            return true;
    return false;
}

// The task dialog takes the keyboard: its window becomes the active one
// (a widget's focus alone is only recorded while its window is inactive).
void Fokus_Zadan_DSP()
{
    Form_Zadan_DSP->activateWindow();
    Form_Zadan_DSP->setFocus(Qt::OtherFocusReason);
}

void Pereklyuchit(QWidget *okno)
{
    if (okno)
        okno->setVisible(!okno->isVisible());
}

} // namespace

void TForm1::open_task_dialog(int stanz)
{
    if (!Form_Zadan_DSP)
        return;
    // The keypad's first button takes the keyboard focus when it is shown.
    if (Knopki[1] && Knopki[1]->isVisible())
        Knopki[1]->setFocus();
    Form_Zadan_DSP->Razmetka(stanz);
}

void TForm1::task_list_changed()
{
    if (Form_Zadan_DSP && Form_Zadan_DSP->isVisible())
        Form_Zadan_DSP->FormShow();
}

bool TForm1::constructor_shown() { return Form_Kons && Form_Kons->isVisible(); }

void TForm1::mnem_changed(const QRect &r)
{
    if (Image_mnem)
        Image_mnem->Izmeneno(r);
    // A new background (the whole picture changed): the labels over the
    // diagram take its colour.
    if (r == Bitmap_Mnem.rect())
        for (QLabel *l : {Label1, Label2, Label_pause})
            if (l) {
                QPalette p = l->palette();
                p.setColor(QPalette::Window, QColor(platform::to_qrgb(Zvet_Fona)));
                l->setPalette(p);
                l->setAutoFillBackground(true);
            }
}

void TForm1::clock_changed()
{
    if (Image_Clock)
        Image_Clock->update();
}

void TForm1::Sozdat_Pult()
{
    Pult = new QScrollArea(this);
    Pult->setObjectName("Pult");
    Pult->setFrameShape(QFrame::NoFrame);
    Pult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Panel_Pulta = new QWidget;
    Panel_Pulta->setFont(QFont("MS Sans Serif", 8));
    Pult->setWidget(Panel_Pulta);
    setCentralWidget(Pult);
    menuBar()->hide();

    Image_mnem = new TImage_Mnem(this, Panel_Pulta);
    Image_Clock = new TImage_Clock(Panel_Pulta);
    Image_Clock->resize(74, 25);
    // The loader draws the digits of the restored time into it.
    Bitmap_Chasov = console::Kartinka_Chasov();
    Label_pause->setParent(Panel_Pulta);
    Label_pause->show();
    Label1 = new QLabel(Panel_Pulta);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(Panel_Pulta);
    Label2->setObjectName("Label2");
    Label1->setVisible(Otladka != 0);
    Label2->setVisible(Otladka != 0);

    for (int n = 1; n <= 34; ++n) {
        if (!Est_Knopka(n))
            continue;
        auto *b = new TKnopka_Pulta(this, n, Panel_Pulta);
        b->setText(QString::fromUtf8(Opisanie(n).caption));
        b->setToolTip(QString::fromUtf8(Opisanie(n).hint));
        Knopki[n] = b;
    }

    // Every action acts by key position (the window's event hook matches
    // the keys); the platform's own shortcut matching stays out of the way.
    for (QAction *a : ActionList1) {
        if (!a->shortcut().isEmpty())
            a->setProperty("Klavisha", a->shortcut()[0].toCombined());
        a->setShortcutContext(Qt::WidgetShortcut);
    }
    static const int klavishi_keypad[17] = {0,         Qt::Key_1, Qt::Key_Q, Qt::Key_A, Qt::Key_5, Qt::Key_2,
                                            Qt::Key_W, Qt::Key_S, Qt::Key_X, Qt::Key_6, Qt::Key_3, Qt::Key_E,
                                            Qt::Key_D, Qt::Key_C, Qt::Key_4, Qt::Key_R, Qt::Key_F};
    auto knopka = [this](QAction *a, int n) {
        a->setProperty("Knopka", n);
        connect(a, &QAction::triggered, this, [this, n]() {
            Pod_Zashitoj([this, n] { ButtonHotKey(n, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier); });
        });
    };
    for (int n = 1; n <= 16; ++n) {
        QAction *a = Novoe_Deistvie_Pulta(QString("Action%1").arg(n).toUtf8().constData(), klavishi_keypad[n]);
        if (Est_Knopka(n))
            knopka(a, n);
    }
    for (int n = 17; n <= 28; ++n)
        knopka(Novoe_Deistvie_Pulta(QString("Action%1").arg(n).toUtf8().constData(), Qt::Key_F1 + (n - 17)), n);
    for (int f : {7, 1, 12, 2, 3, 5, 11})
        knopka(Novoe_Deistvie_Pulta(QString("ActionShiftF%1").arg(f).toUtf8().constData(),
                                    int(Qt::Key_F1 + (f - 1)) | int(Qt::ShiftModifier)),
               16 + f);
    knopka(Novoe_Deistvie_Pulta("ActionPgUp", Qt::Key_PageUp), Knopka_KS);
    knopka(Novoe_Deistvie_Pulta("ActionBS", Qt::Key_B), Knopka_Bez_Sign);
    knopka(Novoe_Deistvie_Pulta("ActionDel", Qt::Key_Delete), Knopka_Otmena);
    knopka(Novoe_Deistvie_Pulta("ActionManevr", Qt::Key_M), Knopka_Manevr);
    knopka(Novoe_Deistvie_Pulta("ActionCh", Qt::Key_Comma), Knopka_Razr_Ch);
    knopka(Novoe_Deistvie_Pulta("ActionNCh", Qt::Key_Period), Knopka_Razr_Nch);
    connect(Novoe_Deistvie_Pulta("ActionEsc", Qt::Key_Escape), &QAction::triggered, this,
            Zashita(&TForm1::ActionEscExecute));
    connect(Novoe_Deistvie_Pulta("ActionTab", Qt::Key_Tab), &QAction::triggered, this,
            Zashita(&TForm1::ActionTabExecute));
    connect(Novoe_Deistvie_Pulta("ActionSlash", Qt::Key_Backslash), &QAction::triggered, this,
            Zashita(&TForm1::ActionSlashExecute));
    connect(Novoe_Deistvie_Pulta("ActionTilda", Qt::Key_QuoteLeft), &QAction::triggered, this,
            Zashita(&TForm1::ActionTildaExecute));
    connect(Novoe_Deistvie_Pulta("ActionK", Qt::Key_K), &QAction::triggered, this, Zashita(&TForm1::ActionKExecute));
    connect(Novoe_Deistvie_Pulta("ActionJ", Qt::Key_J), &QAction::triggered, this, Zashita(&TForm1::ActionJExecute));

    if (N1) {
        connect(N1, &QAction::triggered, this, Zashita(&TForm1::ActionTabExecute));
        connect(N2, &QAction::triggered, this, Zashita(&TForm1::ActionTildaExecute));
        connect(N9, &QAction::triggered, this, Zashita(&TForm1::N9Click));
        connect(N10, &QAction::triggered, this, Zashita(&TForm1::N10Click));
    }
    qApp->installEventFilter(this);
}

QAction *TForm1::Novoe_Deistvie_Pulta(const char *name, int key)
{
    auto *a = new QAction(this);
    a->setObjectName(name);
    a->setProperty("Klavisha", key);
    a->setShortcut(QKeySequence(key));
    a->setShortcutContext(Qt::WidgetShortcut);
    addAction(a);
    ActionList1.push_back(a);
    return a;
}

QAction *TForm1::Deistvie_Klavishi(int key) const
{
    for (QAction *a : ActionList1)
        if (a->property("Klavisha").toInt() == key)
            return a;
    return nullptr;
}

void TForm1::ProrisMnemoshemi()
{
    const std::string imya = platform::find_file("Pult.bmp");
    const QImage pult = platform::read_bmp_file(imya.empty() ? "Pult.bmp" : imya);
    Postroit_Mnemoshemu(pult, console::Kartinka_Sprajtov());
    if (Bitmap_Mnem.isNull())
        return;

    const QSize r = Raskladka_Pulta.razmer;
    Image_mnem->setGeometry(0, 0, r.width(), r.height());
    Image_mnem->Izmeneno(Bitmap_Mnem.rect());
    Panel_Pulta->resize(r);

    const QScreen *ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    // The frame the window system adds: the one the window has, or until it
    // is shown, the style's title bar and borders.
    QSize ramka = frameGeometry().size() - geometry().size();
    if (!isVisible() || ramka.isEmpty()) {
        const int kraj = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        ramka = QSize(2 * kraj, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * kraj);
    }
    const TOkno_Pulta o = Okno_Pulta(r, Raskladka_Pulta.visota_ekrana, ekran ? ekran->size() : QSize(),
                                     ekran ? ekran->availableGeometry().size() : QSize(), ramka,
                                     style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    Bez_Ramki = o.bez_ramki;
    if (Bez_Ramki)
        setWindowFlag(Qt::FramelessWindowHint, true);
    Pult->setHorizontalScrollBarPolicy(o.gor ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Pult->setVerticalScrollBarPolicy(o.vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setFixedSize(o.klient);

    Image_Clock->move(Raskladka_Pulta.chasi);
    // Centred under the clock by the width of its present text; longer texts
    // grow to the right, as the label sizes itself to its text.
    const int shirina_teksta = Label_pause->fontMetrics().horizontalAdvance(Label_pause->text());
    Label_pause->move(Image_Clock->x() + int(std::nearbyint(Image_Clock->width() / 2.0 - shirina_teksta / 2.0)),
                      Image_Clock->y() + Image_Clock->height() + 4);
    Label_pause->resize(120, Label_pause->sizeHint().height());
    Raspolojit_Knopki();
}

// --- Console buttons ---

void TForm1::Zamok_Vzyat(int n, int key, Qt::MouseButton mouse)
{
    Zamok_Knopka = n;
    Zamok_Klavisha = key;
    Zamok_Mysh = mouse;
    if (n >= 1 && n <= 34 && Knopki[n])
        Knopki[n]->setDown(true);
}

void TForm1::Otpusk_Zamka(int n, bool fokus)
{
    if (n == Knopka_KS)
        Otpusk_KS();
    else
        Otpusk_Knopki();
    for (int k : {n, Zamok_Knopka})
        if (k >= 1 && k <= 34 && Knopki[k])
            Knopki[k]->setDown(false);
    Zamok_Knopka = 0;
    Zamok_Klavisha = 0;
    Zamok_Mysh = Qt::NoButton;
    // The key-up of a console button gives the task dialog the focus.
    if (fokus && n != Knopka_KS && Form_Zadan_DSP && Form_Zadan_DSP->isVisible())
        Fokus_Zadan_DSP();
}

void TForm1::ButtonMouseDown(int n, Qt::MouseButton button, bool shift)
{
    const bool bil = Knopka_Najata != 0;
    if (n >= 1 && n <= 16) {
        Najatie_Marsh_Knopki(n);
    } else if (n >= 17 && n <= 28) {
        const int stanz = Stanziya_Knopki(n);
        if (Najatie_Knopki_Stanzii(stanz, shift))
            ui_port().open_task_dialog(stanz);
    } else if (n == Knopka_KS) {
        Najatie_KS();
    } else if (n >= Knopka_Bez_Sign && n <= Knopka_Manevr) {
        Najatie_Rejima(n);
    } else if (n == Knopka_Razr_Ch || n == Knopka_Razr_Nch) {
        Najatie_Razr(n);
    }
    if (!bil && Knopka_Najata)
        Zamok_Vzyat(n, 0, button);
}

void TForm1::ButtonKeyDown(int n, int key, bool shift)
{
    if (key != Qt::Key_Space)
        return;
    const bool bil = Knopka_Najata != 0;
    // Keypad, mode and permission buttons press as with the left button and
    // no Shift; station buttons keep the Shift held.
    ButtonMouseDown(n, Qt::NoButton, n >= 17 && n <= 28 ? shift : false);
    if (!bil && Knopka_Najata) {
        Zamok_Klavisha = Qt::Key_Space;
        Zamok_Mysh = Qt::NoButton;
    }
}

void TForm1::ButtonHotKey(int n, bool shift)
{
    if (Knopka_Najata)
        return;
    ButtonKeyDown(n, Qt::Key_Space, shift);
}

// The mouse release of a station button sends it the key-up of the space
// key; the others have a mouse-up handler of their own.
void TForm1::ButtonMouseUp(int n) { Otpusk_Zamka(n, n >= 17 && n <= 28); }

void TForm1::ButtonKeyUp(int n) { Otpusk_Zamka(n, true); }

void TForm1::Button1MouseMove() { Sokrat_Hint_Pause(); }

// --- The diagram ---

void TForm1::Image_mnemMouseDown(Qt::MouseButton button, bool shift, int x, int y)
{
    // The constructor window, when shown, takes the presses on the diagram.
    if (Form_Kons && Form_Kons->isVisible()) {
        Form_Kons->Mouse_Click(x, y);
        return;
    }
    const int k = Stanziya_v_Tochke(x, y);
    if (k == 0)
        return;
    if (button == Qt::LeftButton) {
        const bool bil = Knopka_Najata != 0;
        ButtonHotKey(16 + std::min(k, 12), shift);
        if (!bil && Knopka_Najata) {
            Zamok_Klavisha = 0;
            Zamok_Mysh = Qt::LeftButton;
        }
    } else if (button == Qt::RightButton) {
        if (Stanziya_DSP(k)) {
            Pravij_Klik = 1;
            ButtonHotKey(16 + k, shift);
            if (Knopki[1] && !Knopki[1]->isVisible() && Form_Zadan_DSP && Form_Zadan_DSP->isVisible())
                Fokus_Zadan_DSP();
        }
        Pravij_Klik = 0;
    }
}

void TForm1::Image_mnemMouseMove(int, int y)
{
    if (!N1)
        return;
    const bool pokazano = N1->isVisible();
    auto sdvig = [&](int dy) {
        for (QWidget *w : {static_cast<QWidget *>(Image_Clock), static_cast<QWidget *>(Label1),
                           static_cast<QWidget *>(Label2), static_cast<QWidget *>(Label_pause)})
            w->move(w->x(), w->y() + dy);
    };
    if (y >= 0 && y < 16 && !pokazano) {
        for (QAction *a : {N1, N2, N3, N4, N5, N6, N7})
            a->setVisible(true);
        if (Bez_Ramki)
            for (QAction *a : {N8, N9, N10})
                a->setVisible(true);
        menuBar()->show();
        // The bar takes its height from the window's client: the diagram
        // and what stands on it go up as far, so that they stay in place.
        Sdvig_Menu = menuBar()->sizeHint().height();
        Image_mnem->move(0, -Sdvig_Menu);
        sdvig(-Sdvig_Menu);
        Raspolojit_Knopki();
    } else if (y > 18 && pokazano) {
        sdvig(Sdvig_Menu);
        Sdvig_Menu = 0;
        Image_mnem->move(0, 0);
        for (QAction *a : {N10, N9, N8, N7, N6, N5, N4, N3, N2, N1})
            a->setVisible(false);
        menuBar()->hide();
        Raspolojit_Knopki();
    }
}

void TForm1::Raspolojit_Knopki()
{
    // The buttons go up with the shown bar only while they are shown; their
    // places follow from the bar's state alone.
    const bool knopki =
        Form_Nastr && Form_Nastr->CheckBox_Pokaz_Knopki && Form_Nastr->CheckBox_Pokaz_Knopki->isChecked();
    const int dy = knopki ? -Sdvig_Menu : 0;
    for (int n = 1; n <= 34; ++n)
        if (Knopki[n])
            Knopki[n]->setGeometry(Mesto_Knopki(n).translated(0, dy));
}

// --- Hot keys on and off, chart windows, closing, developer keys ---

void TForm1::FormActivate()
{
    // While the settings window is shown the hot keys stay off, however the
    // console came to be active again; hiding that window turns them on.
    if (!(Form_Nastr && Form_Nastr->isVisible()))
        for (QAction *a : ActionList1)
            a->setEnabled(true);
    if (!Bez_Ramki && x() == 0)
        move(-4, y());
}

void TForm1::OtklGorKlav()
{
    for (QAction *a : ActionList1) {
        const QString imya = a->objectName();
        if (imya != "ActionPlus" && imya != "ActionMinus" && imya != "ActionP" && imya != "ActionTilda" &&
            imya != "ActionSlash" && imya != "ActionTab")
            a->setEnabled(false);
    }
}

void TForm1::ActionTabExecute() { Pereklyuchit(Form_Graf_Isp); }
void TForm1::ActionSlashExecute() { Pereklyuchit(Form_Speed); }
void TForm1::ActionTildaExecute() { Pereklyuchit(Form_GDP); }
void TForm1::ActionEscExecute() { close(); }
void TForm1::N10Click() { close(); }

void TForm1::N9Click()
{
    Image_mnemMouseMove(0, 20);
    showMinimized();
}

void TForm1::ActionKExecute()
{
    if (!Otladka)
        return;
    Sohranyat = 0;
    Label2->setText(QString::fromUtf8("без сохранения"));
    if (!Form_Kons)
        return;
    if (Form_Kons->isVisible()) {
        Form_Kons->hide();
        return;
    }
    if (Timer1_Vkl)
        ActionPExecute();
    Form_Kons->show();
}

void TForm1::ActionJExecute() {}

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A chart, the reference, the constructor window or the task
        // dialog leaves the console only pause, speed and the three chart
        // keys.
        for (QWidget *okno : {static_cast<QWidget *>(Form_GDP), static_cast<QWidget *>(Form_Speed),
                              static_cast<QWidget *>(Form_Graf_Isp), static_cast<QWidget *>(Form_Spravka),
                              static_cast<QWidget *>(Form_Kons), static_cast<QWidget *>(Form_Zadan_DSP)})
            if (okno && watched == okno)
                OtklGorKlav();
        break;
    case QEvent::Wheel: {
        // Over an active chart window the wheel scrolls it by 50 pixels
        // through the chart's Up and Down actions, once: the scroll area's
        // own wheel handling does not follow.
        auto *we = static_cast<QWheelEvent *>(event);
        // The vertical wheel only; a tilt sideways is the platform's.
        if (we->angleDelta().y() == 0 && we->angleDelta().x() != 0)
            break;
        const bool vverh = we->angleDelta().y() > 0;
        bool bilo = false;
        for (QWidget *okno : {static_cast<QWidget *>(Form_GDP), static_cast<QWidget *>(Form_Speed),
                              static_cast<QWidget *>(Form_Graf_Isp)})
            if (okno && okno->isActiveWindow()) {
                Prokrutka_Grafika(okno, vverh);
                bilo = true;
            }
        if (bilo)
            return true;
        break;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *ke = static_cast<QKeyEvent *>(event);
        // The keys typed into a box (also one that an acting hot key has
        // opened) are the box's, and those typed into an open menu are the
        // menu's. Hot keys act only on keys that reach one of the
        // console's own windows.
        if (QApplication::activeModalWidget() || Okno_Soobscheniya_Otkrito() || QApplication::activePopupWidget())
            break;
        // The menu bar takes keys only while a menu is being chosen on it.
        const auto *poluchatel = qobject_cast<const QWidget *>(watched);
        if (!poluchatel || !Okno_Pulta(poluchatel->window()) || qobject_cast<const QMenuBar *>(poluchatel))
            break;
        if (event->type() == QEvent::KeyPress && Sjest_Klavishu) {
            // The press whose override has acted already.
            Sjest_Klavishu = false;
            return true;
        }
        QAction *a = Deistvie_Klavishi(Kombinaziya(ke));
        if (!a || !a->isEnabled())
            break;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            Sjest_Klavishu = true;
        }
        const int n = a->property("Knopka").toInt();
        if (n == 0) {
            a->trigger();
            return true;
        }
        if (ke->isAutoRepeat())
            return true;
        const bool bil = Knopka_Najata != 0;
        ButtonHotKey(n, ke->modifiers() & Qt::ShiftModifier);
        if (!bil && Knopka_Najata) {
            Zamok_Klavisha = Klavisha_po_Mestu(ke);
            Zamok_Mysh = Qt::NoButton;
        }
        return true;
    }
    case QEvent::KeyRelease: {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (!ke->isAutoRepeat() && Zamok_Knopka != 0 && Zamok_Klavisha != 0 &&
            Klavisha_po_Mestu(ke) == Zamok_Klavisha)
            Otpusk_Zamka(Zamok_Knopka, true);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (Zamok_Knopka != 0 && Zamok_Mysh != Qt::NoButton && me->button() == Zamok_Mysh)
            Otpusk_Zamka(Zamok_Knopka, Zamok_Knopka >= 17 && Zamok_Knopka <= 28);
        break;
    }
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}
