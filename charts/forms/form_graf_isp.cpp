/*
 * Shows the executed chart with its plan layer and splits the mouse between three jobs: moving the
 * chart, drawing plan lines and erasing them. The Qt event overrides only unpack the point and
 * pass it on to the Image_GID handlers. Those offer a move or release to the plan code first and
 * fall back to the base window's dragging and hints when it is not taken.
 */
#include "charts/forms/form_graf_isp.h"

#include <QMouseEvent>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_speed.h"
#include "charts/grafiki.h"
#include "charts/plan_pgd.h"

TForm_Graf_Isp *Form_Graf_Isp = nullptr;

namespace {

const QImage *Sozdannij_GID()
{
    // The picture is made before the base constructor runs, because the view sizes itself from it.
    Sozdat_GID();
    Ustanovit_Grafiki();
    PGD_Liniya = false;
    return &Bitmap_GID;
}

} // namespace

TForm_Graf_Isp::TForm_Graf_Isp(QWidget *parent)
    : TOkno_Grafika("Form_Graf_Isp", "График исполненного движения", TKartinka_Grafika::GID, Sozdannij_GID(),
                    &Bitmap_PGD, parent)
{
    if (Form_GDP) {
        partner = Form_GDP;
        Form_GDP->partner = this;
    }
}

std::string TForm_Graf_Isp::Tekst_Podskazki(int X, int Y) const { return Tekst_Podskazki_GID(X, Y); }

void TForm_Graf_Isp::Skrit_Drugie()
{
    if (Form_Speed && Form_Speed->isVisible())
        Form_Speed->hide();
    if (Form_GDP && Form_GDP->isVisible())
        Form_GDP->hide();
}

void TForm_Graf_Isp::Image_GIDMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y)
{
    // Ctrl is tested first, or the plain left button branch would turn a plan line into a drag.
    if (button == Qt::LeftButton && (shift & Qt::ControlModifier)) {
        PGD_Nachalo_Linii(X, Y);
        view_->setCursor(Qt::CrossCursor);
    } else if (button == Qt::LeftButton) {
        Nachalo_Drag(X, Y);
    } else if (button == Qt::RightButton) {
        PGD_Nachalo_Lastika(X, Y);
    }
    view_->update();
}

void TForm_Graf_Isp::Image_GIDMouseMove(Qt::KeyboardModifiers shift, int X, int Y)
{
    // While a plan line takes the move, neither dragging nor hints see it.
    if (PGD_Dvijenie_Linii(X, Y)) {
        view_->update();
        return;
    }
    Drag_Dvijenie(X, Y);
    if (PGD_Lastik) {
        PGD_Dvijenie_Lastika(X, Y);
        view_->update();
    }
    if (!(shift & Qt::ControlModifier))
        Slejenie_Podskazki(X, Y);
    Mouse_X = X;
    Mouse_Y = Y;
}

void TForm_Graf_Isp::Image_GIDMouseUp(int X, int Y)
{
    view_->unsetCursor();
    // A release taken by the plan code must not reach Konez_Drag, which would also scroll the
    // partner chart.
    if (PGD_Otpuskanie()) {
        view_->update();
        return;
    }
    Konez_Drag(X, Y);
}

void TForm_Graf_Isp::Mouse_Down(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    Image_GIDMouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TForm_Graf_Isp::Mouse_Move(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    Image_GIDMouseMove(e->modifiers(), p.x(), p.y());
}

void TForm_Graf_Isp::Mouse_Up(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    Image_GIDMouseUp(p.x(), p.y());
}
