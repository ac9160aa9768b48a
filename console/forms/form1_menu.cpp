// The console window's main menu MainMenu1: its items, captions and
// shortcuts, and the handlers of the formation orders, the settings and
// the About box. Every top-level item starts hidden, so the window shows no
// menu bar until the pointer reaches the top edge of the diagram.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "console/forms/form1.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/menu.h"
#include "console/reports.h"

namespace {

QString Tekst(const char *s) { return QString::fromUtf8(s); }

} // namespace

QAction *TForm1::Novij_Punkt(QWidget *kuda, const char *imya, const char *nadpis)
{
    auto *a = new QAction(Tekst(nadpis), kuda);
    a->setObjectName(imya);
    kuda->addAction(a);
    return a;
}

QAction *TForm1::Novoe_Podmenu(QWidget *kuda, const char *imya, const char *nadpis)
{
    auto *m = new QMenu(Tekst(nadpis), kuda);
    m->setObjectName(QString(imya) + "_Menu");
    QAction *a = m->menuAction();
    a->setObjectName(imya);
    kuda->addAction(a);
    return a;
}

void TForm1::Sozdat_Menu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    // The bar's own platform variant (a global menu) would show hidden items.
    MainMenu1->setNativeMenuBar(false);

    N1 = Novij_Punkt(MainMenu1, "N1", "ГИД");
    N2 = Novij_Punkt(MainMenu1, "N2", "НГДП");

    N3 = Novoe_Podmenu(MainMenu1, "N3", "Справка...");
    QMenu *spravka = N3->menu();
    QAction *n19 = Novij_Punkt(spravka, "N19", "по составам");
    QAction *n20 = Novij_Punkt(spravka, "N20", "по подходам");
    QAction *n28 = Novij_Punkt(spravka, "N28", "по графикам курсирования");
    n19->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F1));
    n20->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F2));
    n28->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F3));
    // The report shortcuts act while the bar and its items are hidden.
    for (QAction *a : {n19, n20, n28}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    connect(n19, &QAction::triggered, this, Zashita(&TForm1::N19Click));
    connect(n20, &QAction::triggered, this, Zashita(&TForm1::N20Click));
    connect(n28, &QAction::triggered, this, Zashita(&TForm1::N28Click));

    N4 = Novij_Punkt(MainMenu1, "N4", "Ограничения скорости");
    N4->setEnabled(false);

    N5 = Novoe_Podmenu(MainMenu1, "N5", "Сформировать...");
    const struct {
        const char *imya, *nadpis;
        int stanz;
    } stanzii[] = {{"I1", "по Каменноозерску-I...", 1},
                   {"I2", "по Ельдагиру...", 13},
                   {"I3", "по Борчану...", 12}};
    for (const auto &s : stanzii) {
        QAction *podmenu = Novoe_Podmenu(N5->menu(), s.imya, s.nadpis);
        for (const TZakaz_Poezda &z : Zakazi_Poezdov()) {
            if (z.stanz != s.stanz)
                continue;
            QAction *a = Novij_Punkt(podmenu->menu(), z.punkt, z.nadpis);
            connect(a, &QAction::triggered, this, Zashita(&TForm1::Zakaz_Click));
        }
    }

    N6 = Novij_Punkt(MainMenu1, "N6", "Настройки");
    connect(N6, &QAction::triggered, this, Zashita(&TForm1::N6Click));

    N7 = Novoe_Podmenu(MainMenu1, "N7", "?");
    QAction *n18 = Novij_Punkt(N7->menu(), "N18", "О программе");
    connect(n18, &QAction::triggered, this, Zashita(&TForm1::N18Click));

    N8 = Novij_Punkt(MainMenu1, "N8", "");
    N8->setText(QString(131, QLatin1Char(' ')));
    N9 = Novij_Punkt(MainMenu1, "N9", "Свернуть");
    N9->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton));
    N10 = Novij_Punkt(MainMenu1, "N10", "Закрыть");
    N10->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    for (QAction *a : {N1, N2, N3, N4, N5, N6, N7, N8, N9, N10})
        a->setVisible(false);
}

QAction *TForm1::Punkt_Menu(const char *imya) const
{
    return findChild<QAction *>(QString::fromUtf8(imya));
}

void TForm1::Zakaz_Click()
{
    const auto *a = qobject_cast<QAction *>(sender());
    if (!a)
        return;
    if (const TZakaz_Poezda *z = Zakaz_po_Punktu(a->objectName().toStdString()))
        Vipolnit_Zakaz(*z);
}

// The reports: the menu bar goes away, the reference window shows the text.
void TForm1::N19Click()
{
    Image_mnemMouseMove(0, 20);
    if (Form_Spravka)
        Form_Spravka->Pokazat(Spravka_po_Sostavam());
}

void TForm1::N20Click()
{
    Image_mnemMouseMove(0, 20);
    if (Form_Spravka)
        Form_Spravka->Pokazat(Spravka_po_Podhodam());
}

void TForm1::N28Click()
{
    Image_mnemMouseMove(0, 20);
    if (!Form_Spravka)
        return;
    const TGrafiki_Kursirovaniya g = Grafiki_Kursirovaniya();
    Form_Spravka->Pokazat(g.spravka);
    Proverka_Kursirovaniya(g.poezda);
}

void TForm1::N6Click()
{
    if (Form_Nastr)
        Form_Nastr->show();
}

void TForm1::N18Click() { Pokaz_O_Programme(); }

// Before the destination dialog: the pointer is taken as far below the
// top edge of the diagram.
void TForm1::hide_menu_bar() { Image_mnemMouseMove(100, 100); }
