#include "charts/forms/form_speed.h"

#include <QPalette>

#include "charts/forms/okno_grafika.h"

TForm_Speed *Form_Speed = nullptr;

TForm_Speed::TForm_Speed(QWidget *parent) : QScrollArea(parent)
{
    Ustan_Okno_Grafika(this, "Form_Speed", "Графики скоростей составов");
    // Silver background.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    setBackgroundRole(QPalette::Window);
}
