/*
 * Draws the normative chart picture before the shared base window is built around it, then links
 * this window with the executed chart's so that they can scroll together. Dragging, keys and
 * refreshing come from the base.
 */
#include "charts/forms/form_gdp.h"

#include "charts/forms/form_graf_isp.h"
#include "charts/forms/form_speed.h"
#include "charts/grafiki.h"
#include "charts/plan_pgd.h"

TForm_GDP *Form_GDP = nullptr;

namespace {

const QImage *Sozdannij_GDP()
{
    Sozdat_GDP();
    return &Bitmap_GDP;
}

} // namespace

TForm_GDP::TForm_GDP(QWidget *parent)
    : TOkno_Grafika("Form_GDP", "Нормативный график движения поездов", TKartinka_Grafika::GDP, Sozdannij_GDP(),
                    nullptr, parent)
{
    // Whichever schedule window is constructed second sets both links, provided the first one's
    // global pointer is already assigned.
    if (Form_Graf_Isp) {
        partner = Form_Graf_Isp;
        Form_Graf_Isp->partner = this;
    }
}

std::string TForm_GDP::Tekst_Podskazki(int X, int Y) const { return Tekst_Podskazki_GDP(X, Y); }

void TForm_GDP::Skrit_Drugie()
{
    if (Form_Speed && Form_Speed->isVisible())
        Form_Speed->hide();
    if (Form_Graf_Isp && Form_Graf_Isp->isVisible())
        Form_Graf_Isp->hide();
}
