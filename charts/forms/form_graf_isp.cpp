#include "charts/forms/form_graf_isp.h"

#include "charts/forms/okno_grafika.h"

TForm_Graf_Isp *Form_Graf_Isp = nullptr;

TForm_Graf_Isp::TForm_Graf_Isp(QWidget *parent) : QScrollArea(parent)
{
    Ustan_Okno_Grafika(this, "Form_Graf_Isp", "График исполненного движения");
}
