#include "console/forms/form_zadan_dsp.h"
#include "console/forms/okno.h"

TForm_Zadan_DSP *Form_Zadan_DSP = nullptr;

TForm_Zadan_DSP::TForm_Zadan_DSP(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form_Zadan_DSP");
    setWindowTitle(QString::fromUtf8("Задание для ДСП"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(477, 321);
    Centr_Pri_Pokaze(this);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);
}
