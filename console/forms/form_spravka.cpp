#include "console/forms/form_spravka.h"
#include "console/forms/okno.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TForm_Spravka *Form_Spravka = nullptr;

TForm_Spravka::TForm_Spravka(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName("Form_Spravka");
    setWindowTitle(QString::fromUtf8("Справка"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);

    Centr_Pri_Pokaze(this);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(f);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Memo1);

    ActionEsc = new QAction(this);
    ActionEsc->setObjectName("ActionEsc");
    ActionEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ActionEsc, &QAction::triggered, this, &QWidget::close);
    addAction(ActionEsc);
}
