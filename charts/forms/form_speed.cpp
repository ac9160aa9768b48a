/*
 * Shows the speed picture in a scroll area of its own, without the dragging, hints or partner
 * scrolling of the schedule charts. A timer asks the view to repaint what changed, and the arrow
 * and page keys move the vertical scroll bar. Becoming active hides both schedule windows.
 */
#include "charts/forms/form_speed.h"

#include <QAction>
#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTimer>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "charts/forms/okno_grafika.h"
#include "charts/grafiki.h"

TForm_Speed *Form_Speed = nullptr;

namespace {

const QImage *Sozdannij_Speed()
{
    Sozdat_Speed();
    return &Bitmap_Speed;
}

} // namespace

TForm_Speed::TForm_Speed(QWidget *parent) : QScrollArea(parent)
{
    Ustan_Okno_Grafika(this, "Form_Speed", "Графики скоростей составов");
    // Silver background.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setBackgroundRole(QPalette::Window);
    // There is no plan layer and no time line here, and the mouse callbacks stay unset, so the
    // view ignores the mouse.
    view_ = new TVid_Grafika(Sozdannij_Speed(), nullptr, false);
    setWidget(view_);

    // Binds a key to a member function; the pointer to member lets one helper serve all the keys.
    const auto deistvie = [this](const char *imya, int klavisha, void (TForm_Speed::*f)()) {
        Deistvie_Okna(this, imya, klavisha, [this, f] { (this->*f)(); });
    };
    deistvie("ActionEsc", Qt::Key_Escape, &TForm_Speed::ActionEscExecute);
    deistvie("ActionDown", Qt::Key_Down, &TForm_Speed::ActionDownExecute);
    deistvie("ActionUp", Qt::Key_Up, &TForm_Speed::ActionUpExecute);
    deistvie("ActionPgDn", Qt::Key_PageDown, &TForm_Speed::ActionPgDnExecute);
    deistvie("ActionPgUp", Qt::Key_PageUp, &TForm_Speed::ActionPgUpExecute);
    deistvie("Action0", Qt::Key_0, &TForm_Speed::Action0Execute);

    auto *obnovlenie = new QTimer(this);
    obnovlenie->setInterval(100);
    connect(obnovlenie, &QTimer::timeout, this, &TForm_Speed::Obnovit);
    obnovlenie->start();
}

void TForm_Speed::Obnovit()
{
    // A hidden window keeps its old versiya_, so the first tick after it is shown notices any
    // newer picture.
    if (!isVisible())
        return;
    view_->Obnovit(TKartinka_Grafika::Speed, versiya_);
}

void TForm_Speed::ActionEscExecute() { hide(); }

void TForm_Speed::ActionDownExecute() { verticalScrollBar()->setValue(verticalScrollBar()->value() + 50); }

// The scroll bar clamps the value, so a step past either end simply stops there.
void TForm_Speed::ActionUpExecute() { verticalScrollBar()->setValue(verticalScrollBar()->value() - 50); }

void TForm_Speed::ActionPgDnExecute() { verticalScrollBar()->setValue(verticalScrollBar()->value() + 680); }

void TForm_Speed::ActionPgUpExecute() { verticalScrollBar()->setValue(verticalScrollBar()->value() - 640); }

void TForm_Speed::Action0Execute() {}

void TForm_Speed::FormActivate()
{
    if (Form_Graf_Isp && Form_Graf_Isp->isVisible())
        Form_Graf_Isp->hide();
    if (Form_GDP && Form_GDP->isVisible())
        Form_GDP->hide();
}

void TForm_Speed::changeEvent(QEvent *e)
{
    QScrollArea::changeEvent(e);
    // Qt sends ActivationChange on losing activation too, so the window must check that it is the
    // active one before hiding the others.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}
