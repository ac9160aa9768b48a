#include "charts/forms/form_gdp.h"

#include "charts/forms/okno_grafika.h"

TForm_GDP *Form_GDP = nullptr;

TForm_GDP::TForm_GDP(QWidget *parent) : QScrollArea(parent)
{
    Ustan_Okno_Grafika(this, "Form_GDP", "Нормативный график движения поездов");
}
