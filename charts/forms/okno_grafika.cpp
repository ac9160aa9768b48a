#include "charts/forms/okno_grafika.h"

#include <QScrollArea>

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
