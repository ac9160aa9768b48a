#include "console/forms/form_kons.h"

TForm_Kons *Form_Kons = nullptr;

TForm_Kons::TForm_Kons(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form_Kons");
    setWindowTitle(QString::fromUtf8("Конструктор"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
}
