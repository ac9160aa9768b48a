/*
 * Keeps one reusable read-only text window that each report refills through Pokazat. The
 * constructor fixes the flags, font and Esc action; the scroll bar, caption and size come with the
 * report. Centring rests on a hide followed by a show, since the centring filter acts on a Show
 * event and then removes itself.
 */
#include "console/forms/form_spravka.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "console/forms/okno.h"
#include "console/reports.h"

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
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(13);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    Memo1->setFont(f);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(Memo1);

    ActionEsc = new QAction(this);
    ActionEsc->setObjectName("ActionEsc");
    ActionEsc->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(ActionEsc, &QAction::triggered, this, &TForm_Spravka::ActionEscExecute);
    // The shortcut works only once the action belongs to a widget.
    addAction(ActionEsc);
}

void TForm_Spravka::Pokazat(const TSpravka &spravka)
{
    hide();
    Memo1->setVerticalScrollBarPolicy(spravka.prokrutka ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Without est_zagolovok the caption set before stays.
    if (spravka.est_zagolovok)
        setWindowTitle(QString::fromStdString(spravka.zagolovok));
    resize(spravka.shirina, spravka.visota);
    Memo1->clear();
    QStringList stroki;
    for (const std::string &s : spravka.stroki)
        stroki << QString::fromStdString(s);
    // The separator goes only between lines: three one-line strings give three rows and no empty
    // one after them.
    Memo1->setPlainText(stroki.join(QLatin1Char('\n')));
    Memo1->verticalScrollBar()->setValue(0);
    Centr_Pri_Pokaze(this);
    show();
    raise();
    activateWindow();
}

// close() only hides the window, as it is not set to delete itself, so Pokazat can use it again.
void TForm_Spravka::ActionEscExecute() { close(); }
