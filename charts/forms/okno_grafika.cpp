/*
 * Carries a chart from an engine picture to the screen and turns keys and mouse into scrolling and
 * hints. A 100 ms timer compares picture versions; on a new version the view compares the visible
 * pixels with its own copy and repaints only the differing rectangles. Mouse events pass from the
 * view through callbacks to the window's virtual handlers, so a derived window can replace them.
 * Dragging, hint timing and partner scrolling share the Mouse, Hint and Drag fields, where zero in
 * Mouse_X or the Hint pair stands for "nothing recorded".
 */
#include "charts/forms/okno_grafika.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include "charts/grafiki.h"
#include "console/nastr.h"

void Ustan_Okno_Grafika(QScrollArea *w, const char *name, const char *caption)
{
    w->setObjectName(name);
    w->setWindowTitle(QString::fromUtf8(caption));
    w->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                      Qt::WindowStaysOnTopHint);
    w->setWindowState(Qt::WindowMaximized);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f(QStringLiteral("MS Sans Serif"));
    w->setFont(f);
}

// ---------------------------------------------------------------------------

TVid_Grafika::TVid_Grafika(const QImage *kartinka, const QImage *plan, bool liniya_vremeni, QWidget *parent)
    : QWidget(parent), kartinka_(kartinka), plan_(plan), liniya_vremeni_(liniya_vremeni)
{
    // Without tracking, Qt reports moves only while a button is held, and hints could not follow a
    // free pointer.
    setMouseTracking(true);
    // Qt does not erase the background for this widget, so paintEvent has to cover it; the view is
    // therefore kept at the picture's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kartinka_->size());
}

namespace {

// The pixels of row y from x0 up to x1 (excluded) that differ between the
// two pictures of one format and size, as [first, last + 1); copies them
// into `bilo`. Empty when the row is the same.
std::pair<int, int> Raznica_Stroki(const QImage &est, QImage &bilo, int y, int x0, int x1)
{
    const bool mono = est.format() == QImage::Format_Mono;
    // A mono row packs eight pixels into a byte, so the range widens to whole bytes: x0 10 and x1
    // 30 give bytes 1 to 3, with b1 being 4.
    const int b0 = mono ? x0 / 8 : x0;
    const int b1 = mono ? (x1 + 7) / 8 : x1;
    const uchar *a = est.constScanLine(y);
    if (std::memcmp(a + b0, bilo.constScanLine(y) + b0, static_cast<size_t>(b1 - b0)) == 0)
        return {0, 0};
    uchar *b = bilo.scanLine(y);
    int l = b0;
    // The memcmp above found a difference, so both scans must stop inside the range and need no
    // bounds test.
    while (a[l] == b[l])
        ++l;
    int r = b1;
    while (a[r - 1] == b[r - 1])
        --r;
    std::memcpy(b + l, a + l, static_cast<size_t>(r - l));
    // Bytes go back to pixels, clipped to the range asked for: with x0 10 and x1 30, a change in
    // byte 2 alone returns 16 to 24.
    return mono ? std::pair<int, int>{std::max(x0, l * 8), std::min(x1, r * 8)} : std::pair<int, int>{l, r};
}

// Adds to the region the rows of the visible rectangle where the picture
// differs from its copy, rows of like extent joined into one rectangle.
// False when the copy does not match the picture's size, format or colours
// (it is then made anew).
bool Raznica(const QImage &est, QImage &bilo, const QRect &vidno, QRegion &izm)
{
    // The row comparison understands only one byte per pixel or mono. Any other depth takes a
    // fresh copy each time and reports false, which repaints the whole view. The first call ends
    // here as well, since the copy starts out as a null image.
    if (bilo.size() != est.size() || bilo.format() != est.format() || bilo.colorTable() != est.colorTable() ||
        (est.depth() != 8 && est.format() != QImage::Format_Mono)) {
        bilo = est.copy();
        return false;
    }
    const QRect v = vidno & est.rect();
    QRect polosa;
    for (int y = v.top(); y <= v.bottom(); ++y) {
        const auto [l, r] = Raznica_Stroki(est, bilo, y, v.left(), v.right() + 1);
        if (l >= r)
            continue;
        const QRect stroka(l, y, r - l, 1);
        if (!polosa.isNull() && polosa.bottom() == y - 1) {
            const QRect vmeste = polosa | stroka;
            // Joining may add at most 32 pixels to the wider of the two. A strip 100 to 139 and a
            // row 150 to 169 span 70, within 40 + 32, and join; a row 160 to 179 would span 80 and
            // starts a new strip.
            if (vmeste.width() <= std::max(polosa.width(), stroka.width()) + 32) {
                polosa = vmeste;
                continue;
            }
        }
        if (!polosa.isNull())
            izm += polosa;
        polosa = stroka;
    }
    if (!polosa.isNull())
        izm += polosa;
    return true;
}

} // namespace

void TVid_Grafika::Obnovit_Izmenennoe()
{
    // Only the visible part is compared and copied. Parts scrolled into view later are painted
    // from the live picture, so a stale copy there costs at most an extra repaint.
    const QRect vidno = visibleRegion().boundingRect();
    if (vidno.isEmpty())
        return;
    QRegion izm;
    bool ves = !Raznica(*kartinka_, pokazano_, vidno, izm);
    // Raznica stands before the || so that it runs even when ves is already true; otherwise the
    // plan copy would not be brought up to date.
    if (plan_ && !plan_->isNull())
        ves = !Raznica(*plan_, pokazan_plan_, vidno, izm) || ves;
    if (ves)
        update();
    else if (!izm.isEmpty())
        update(izm);
}

void TVid_Grafika::Obnovit(TKartinka_Grafika vid, uint32_t &versiya)
{
    // The size is checked on each call, whatever the version, because the scroll ranges depend on
    // it.
    if (size() != kartinka_->size())
        resize(kartinka_->size());
    const uint32_t v = Versiya_Kartinki(vid);
    if (v != versiya) {
        versiya = v;
        Obnovit_Izmenennoe();
    }
}

void TVid_Grafika::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    const QRect kadr(QPoint(0, 0), kartinka_->size());
    // Each rectangle of the region on its own: the pictures are converted
    // for the screen only where they are painted.
    for (const QRect &pr : e->region()) {
        const QRect r = pr & kadr;
        if (r.isEmpty())
            continue;
        p.drawImage(r.topLeft(), kartinka_->copy(r));
        if (plan_ && !plan_->isNull()) {
            QImage m = plan_->copy(r);
            // Only a two-colour plan is drawn. The colours are changed on the cropped copy, so the
            // engine's plan picture keeps its own.
            if (m.colorCount() == 2) {
                // Grey lines; white is transparent.
                m.setColor(0, qRgb(128, 128, 128));
                m.setColor(1, qRgba(255, 255, 255, 0));
                p.drawImage(r.topLeft(), m);
            }
        }
    }
    if (liniya_vremeni_) {
        // A dotted cyan line from the top of the first station block to the
        // bottom of the last.
        const int x = X_Linii_Vremeni;
        if (x >= e->rect().left() && x <= e->rect().right()) {
            p.setPen(QColor(0, 255, 255));
            const int niz = kartinka_->height() - 60;
            // The loop starts from 80 whatever part is being painted, which keeps the dots in step
            // between partial repaints: 80 to 82 are drawn, 83 to 85 left out.
            for (int y = 80; y < niz; ++y)
                if ((y - 80) % 6 < 3)
                    p.drawPoint(x, y);
        }
    }
}

void TVid_Grafika::mousePressEvent(QMouseEvent *e)
{
    // Calling an empty std::function throws, so an unset callback is skipped.
    if (pri_najatii)
        pri_najatii(e);
}

void TVid_Grafika::mouseMoveEvent(QMouseEvent *e)
{
    if (pri_dvijenii)
        pri_dvijenii(e);
}

void TVid_Grafika::mouseReleaseEvent(QMouseEvent *e)
{
    if (pri_otpuskanii)
        pri_otpuskanii(e);
}

// ---------------------------------------------------------------------------

namespace {

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int Okrugl(double v) { return static_cast<int>(std::nearbyint(v)); }

int Diapazon(const QScrollBar *b) { return b->maximum() - b->minimum(); }

QPoint Tochka(const QMouseEvent *e) { return e->position().toPoint(); }

} // namespace

TOkno_Grafika::TOkno_Grafika(const char *name, const char *caption, TKartinka_Grafika vid, const QImage *kartinka,
                             const QImage *plan, QWidget *parent)
    : QScrollArea(parent), vid_(vid), kartinka_(kartinka)
{
    Ustan_Okno_Grafika(this, name, caption);
    view_ = new TVid_Grafika(kartinka, plan, true);
    // The scroll area takes ownership of the view here.
    setWidget(view_);
    // The lambdas make the virtual call when the event arrives, after construction, so a derived
    // window's override is the one reached.
    view_->pri_najatii = [this](QMouseEvent *e) { Mouse_Down(e); };
    view_->pri_dvijenii = [this](QMouseEvent *e) { Mouse_Move(e); };
    view_->pri_otpuskanii = [this](QMouseEvent *e) { Mouse_Up(e); };

    Deistvie("ActionEsc", Qt::Key_Escape, &TOkno_Grafika::ActionEscExecute);
    Deistvie("ActionDown", Qt::Key_Down, &TOkno_Grafika::ActionDownExecute);
    Deistvie("ActionUp", Qt::Key_Up, &TOkno_Grafika::ActionUpExecute);
    Deistvie("ActionRight", Qt::Key_Right, &TOkno_Grafika::ActionRightExecute);
    Deistvie("ActionLeft", Qt::Key_Left, &TOkno_Grafika::ActionLeftExecute);
    Deistvie("ActionPgDn", Qt::Key_PageDown, &TOkno_Grafika::ActionPgDnExecute);
    Deistvie("ActionPgUp", Qt::Key_PageUp, &TOkno_Grafika::ActionPgUpExecute);
    Deistvie("ActionEnd", Qt::Key_End, &TOkno_Grafika::ActionEndExecute);
    Deistvie("ActionHome", Qt::Key_Home, &TOkno_Grafika::ActionHomeExecute);

    // Both hint timers are left stopped here. They are repeating timers, so their slots stop them
    // to get a single shot.
    TimerHint = new QTimer(this);
    TimerHint->setObjectName("TimerHint");
    TimerHint->setInterval(500);
    connect(TimerHint, &QTimer::timeout, this, &TOkno_Grafika::TimerHintTimer);
    TimerHintHide = new QTimer(this);
    TimerHintHide->setObjectName("TimerHintHide");
    TimerHintHide->setInterval(2500);
    connect(TimerHintHide, &QTimer::timeout, this, &TOkno_Grafika::TimerHintHideTimer);

    // The picture is repainted where it changed, at most ten times a second.
    auto *obnovlenie = new QTimer(this);
    obnovlenie->setInterval(100);
    connect(obnovlenie, &QTimer::timeout, this, &TOkno_Grafika::Obnovit);
    obnovlenie->start();
}

QAction *Deistvie_Okna(QWidget *okno, const char *imya, int klavisha, std::function<void()> f)
{
    auto *a = new QAction(okno);
    a->setObjectName(imya);
    a->setShortcut(QKeySequence(klavisha));
    a->setShortcutContext(Qt::WindowShortcut);
    // With the window as context object, the connection ends when the window is destroyed, and the
    // captured pointer is not used after that.
    QObject::connect(a, &QAction::triggered, okno, std::move(f));
    okno->addAction(a);
    return a;
}

QAction *TOkno_Grafika::Deistvie(const char *imya, int klavisha, void (TOkno_Grafika::*f)())
{
    return Deistvie_Okna(this, imya, klavisha, [this, f] { (this->*f)(); });
}

void TOkno_Grafika::Obnovit()
{
    if (!isVisible())
        return;
    view_->Obnovit(vid_, versiya_);
    // The time line is not part of the picture, so its move does not show in the version. One
    // strip covers the old and new places with a pixel to spare: from 500 to 503 it starts at 499
    // and is 6 wide.
    if (x_linii_ != X_Linii_Vremeni) {
        view_->update(QRect(std::min(x_linii_, X_Linii_Vremeni) - 1, 0, std::abs(x_linii_ - X_Linii_Vremeni) + 3,
                            view_->height()));
    }
    x_linii_ = X_Linii_Vremeni;
}

void TOkno_Grafika::ActionEscExecute() { hide(); }
void TOkno_Grafika::ActionDownExecute() { Scrolling(50, 1); }
void TOkno_Grafika::ActionUpExecute() { Scrolling(-50, 1); }
void TOkno_Grafika::ActionRightExecute() { Scrolling(50, 0); }
void TOkno_Grafika::ActionLeftExecute() { Scrolling(-50, 0); }
// A page is half of the whole scroll range, not a windowful: with a range of 900 it moves by 450,
// so two presses from the top reach the bottom. End and Home do the same horizontally.
void TOkno_Grafika::ActionPgDnExecute() { Scrolling(Okrugl(Diapazon(verticalScrollBar()) / 2.0), 1); }
void TOkno_Grafika::ActionPgUpExecute() { Scrolling(-Okrugl(Diapazon(verticalScrollBar()) / 2.0), 1); }
void TOkno_Grafika::ActionEndExecute() { Scrolling(Okrugl(Diapazon(horizontalScrollBar()) / 2.0), 0); }
void TOkno_Grafika::ActionHomeExecute() { Scrolling(-Okrugl(Diapazon(horizontalScrollBar()) / 2.0), 0); }

void TOkno_Grafika::Sinhr_Vert(int delta)
{
    if (!partner || !Nastr_Vkl(Nastr_Bajt::Sinhr_Prokr))
        return;
    // An axis without a scroll range has nothing to pass on.
    const int moj = Diapazon(verticalScrollBar());
    const int ego = Diapazon(partner->verticalScrollBar());
    // This also keeps the division below from meeting a zero range.
    if (moj <= 0 || ego <= 0)
        return;
    QScrollBar *b = partner->verticalScrollBar();
    // The move is scaled by the ratio of the ranges: with 1000 here and 500 there, a delta of 50
    // moves the partner by 25. Setting its bar directly, not through Scrolling, keeps the partner
    // from answering back.
    b->setValue(b->value() + Okrugl(static_cast<double>(ego) * delta / moj));
}

void TOkno_Grafika::Scrolling(int delta, int vertical)
{
    QScrollBar *b = vertical == 1 ? verticalScrollBar() : horizontalScrollBar();
    b->setValue(b->value() + delta);
    if (partner && Nastr_Vkl(Nastr_Bajt::Sinhr_Prokr)) {
        if (vertical == 1)
            Sinhr_Vert(delta);
        else if (Diapazon(partner->horizontalScrollBar()) > 0)
            partner->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
    // The chart has moved under the pointer, so the recorded point no longer fits. Hint tracking
    // rests until the next mouse move records a new one.
    Mouse_X = Mouse_Y = Hint_X = Hint_Y = 0;
}

bool TOkno_Grafika::Podskazka()
{
    if (!Nastr_Vkl(Nastr_Bajt::Podskazki_Graf))
        return false;
    hint_ = Tekst_Podskazki(Mouse_X, Mouse_Y);
    QString t = QString::fromStdString(hint_);
    t.replace(QChar('\r'), QChar('\n'));
    view_->setToolTip(t);
    if (t.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), t, view_);
    // Stopping and starting gives the hint its full 2.5 seconds again, so it stays up while its
    // text keeps being renewed.
    TimerHintHide->stop();
    TimerHintHide->start();
    return !hint_.empty();
}

void TOkno_Grafika::TimerHintTimer()
{
    // Stopped before the drag test, so a tick during a drag does not repeat; later pointer
    // movement starts the timer again.
    TimerHint->stop();
    if (Drag)
        return;
    if (Podskazka()) {
        const QPoint p = QCursor::pos();
        Hint_X = p.x();
        Hint_Y = p.y();
    } else {
        Hint_X = Hint_Y = 0;
    }
}

void TOkno_Grafika::TimerHintHideTimer()
{
    TimerHintHide->stop();
    Hint_X = Hint_Y = 0;
    QToolTip::hideText();
}

void TOkno_Grafika::FormActivate()
{
    Skrit_Drugie();
    Mouse_X = Mouse_Y = Hint_X = Hint_Y = 0;
    TimerHint->stop();
    TimerHintHide->stop();
}

void TOkno_Grafika::FormDeactivate()
{
    QToolTip::hideText();
    TimerHint->stop();
    TimerHintHide->stop();
}

void TOkno_Grafika::changeEvent(QEvent *e)
{
    QScrollArea::changeEvent(e);
    // The event comes both on gaining and on losing activation, and isActiveWindow tells which.
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

void TOkno_Grafika::Nachalo_Drag(int X, int Y)
{
    Drag_X = X;
    Drag_Y = Y;
    Drag = true;
    Hint_X = Hint_Y = 0;
    view_->setCursor(Qt::SizeAllCursor);
    // Konez_Drag subtracts this from the final position to get the whole distance for the partner.
    Drag_Vert = verticalScrollBar()->value();
}

void TOkno_Grafika::Drag_Dvijenie(int X, int Y)
{
    if (!Drag)
        return;
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    const int hp = h->value();
    const int vp = v->value();
    // X is in chart coordinates, which shift with the scrolling. Grabbed at 300 and moved to 310,
    // the bar drops by 10 and the pointer is over 300 again, so the anchor can stay.
    h->setValue(hp - (X - Drag_X));
    v->setValue(vp - (Y - Drag_Y));
    // A bar that did not move is at its end or has no range. Taking the current point as the
    // anchor lets a move back respond at once instead of first making up the lost distance.
    if (h->value() == hp)
        Drag_X = X;
    if (v->value() == vp)
        Drag_Y = Y;
}

void TOkno_Grafika::Slejenie_Podskazki(int X, int Y)
{
    // A zero Mouse_X means the point was reset, and this move only serves to record a new one.
    if (Mouse_X > 0 && (X != Mouse_X || Y != Mouse_Y)) {
        Mouse_X = X;
        Mouse_Y = Y;
        const QPoint P = QCursor::pos();
        // More than 20 screen pixels from the hint's point, the hint goes and the half-second wait
        // restarts; nearer, its text is renewed in place. With no hint the stored point is 0, 0,
        // so the pointer normally counts as far away.
        if (std::abs(P.x() - Hint_X) > 20 || std::abs(P.y() - Hint_Y) > 20) {
            if (!Drag) {
                TimerHint->stop();
                TimerHint->start();
            }
            QToolTip::hideText();
            Hint_X = Hint_Y = 0;
        } else if (!Drag) {
            if (!TimerHint->isActive())
                TimerHint->start();
            if (!Podskazka())
                Hint_X = Hint_Y = 0;
        }
    }
}

void TOkno_Grafika::Konez_Drag(int X, int Y)
{
    TimerHint->stop();
    Drag = false;
    Mouse_X = X;
    Mouse_Y = Y;
    if (partner && Nastr_Vkl(Nastr_Bajt::Sinhr_Prokr)) {
        // The partner stands still during the drag and gets the total vertical move in one step
        // here.
        Sinhr_Vert(verticalScrollBar()->value() - Drag_Vert);
        if (Diapazon(partner->horizontalScrollBar()) > 0)
            partner->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
}

void TOkno_Grafika::Mouse_Down(QMouseEvent *e)
{
    const QPoint p = Tochka(e);
    Nachalo_Drag(p.x(), p.y());
}

void TOkno_Grafika::Mouse_Move(QMouseEvent *e)
{
    const QPoint p = Tochka(e);
    Drag_Dvijenie(p.x(), p.y());
    // This compares with the previous Mouse_X and Mouse_Y, so they may be overwritten only
    // afterwards; the other way round no movement would be seen.
    Slejenie_Podskazki(p.x(), p.y());
    Mouse_X = p.x();
    Mouse_Y = p.y();
}

void TOkno_Grafika::Mouse_Up(QMouseEvent *e)
{
    const QPoint p = Tochka(e);
    view_->unsetCursor();
    Konez_Drag(p.x(), p.y());
}
