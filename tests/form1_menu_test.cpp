// The console window's main menu offscreen: its tree, captions and
// shortcuts, the bar hidden at start, the report shortcuts acting while it
// is hidden, and the items that form trains, open the settings and the
// About box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "charts/forms/form_gdp.h"
#include "charts/forms/form_graf_isp.h"
#include "console/forms/form1.h"
#include "console/forms/form_nastr.h"
#include "console/forms/form_spravka.h"
#include "console/forms/form_stanz_nazn.h"
#include "core/buf_dvij.h"
#include "tests/support/form_fixture.h"
#include "tests/support/qt_app.h"

namespace {

// Runs the window's menu by triggering its actions in code and reading what they leave behind:
// trains in Buf_Dvij, requests in ports.boxes, or the visibility and contents of other forms. Each
// test gets a fresh TForm1. A test that needs a report, chart, settings or destination form builds
// it as a local and publishes it through a global pointer such as Form_Spravka before triggering,
// then nulls the pointer before the local dies. Questions about the destination go to the
// installed ui port, which is the fixture's ui except where one test installs the window itself.
class Form1_Menu : public form_maket::Form_Test {
protected:
    void SetUp() override
    {
        // Qt needs an application object before any widget is constructed, so this call comes
        // ahead of the window.
        Test_App();
        Form_Test::SetUp();
        okno = std::make_unique<TForm1>();
        install_ui_port(&ui); // the test answers the destination dialog
    }
    void TearDown() override
    {
        // The window goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        okno.reset();
        Form_Test::TearDown();
    }

    // A function that returns a value can't use ASSERT, so a wrong name records a failure and
    // still hands back null. Callers that chain ->trigger() or ->menu() rely on the name being
    // right.
    QAction *Punkt(const char *imya)
    {
        QAction *a = okno->Punkt_Menu(imya);
        EXPECT_NE(a, nullptr) << imya;
        return a;
    }
    // The submenu an item stands in, or the bar.
    QWidget *Gde(QAction *a)
    {
        // An action may be attached to objects other than menus, so those are passed over and the
        // first menu or bar found is the answer; null means it stands in neither.
        for (QObject *w : a->associatedObjects())
            if (qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w))
                return qobject_cast<QWidget *>(w);
        return nullptr;
    }

    std::unique_ptr<TForm1> okno;
};

TEST_F(Form1_Menu, TreeCaptionsAndShortcuts)
{
    // An empty klav is a check too: the item must have no shortcut. A name can serve both as a row
    // and as a parent, as I1 does, standing in N5 and holding N11.
    const struct {
        const char *imya, *nadpis, *v; // v: the item it stands in, "" the bar
        QKeySequence klav;
    } cases[] = {
        {"N1", "ГИД", "", {}},
        {"N2", "НГДП", "", {}},
        {"N3", "Справка...", "", {}},
        {"N19", "по составам", "N3", QKeySequence(Qt::ALT | Qt::Key_F1)},
        {"N20", "по подходам", "N3", QKeySequence(Qt::ALT | Qt::Key_F2)},
        {"N28", "по графикам курсирования", "N3", QKeySequence(Qt::ALT | Qt::Key_F3)},
        {"N4", "Ограничения скорости", "", {}},
        {"N5", "Сформировать...", "", {}},
        {"I1", "по Каменноозерску-I...", "N5", {}},
        {"I2", "по Ельдагиру...", "N5", {}},
        {"I3", "по Борчану...", "N5", {}},
        {"N11", "локомотив резервом", "I1", {}},
        {"N17", "порожнюю вертушку из полувагонов", "I1", {}},
        {"N21", "локомотив резервом", "I2", {}},
        {"N24", "груженый налив", "I2", {}},
        {"N31", "локомотив резервом", "I3", {}},
        {"N36", "груженую вертушку из платформ с щебнем", "I3", {}},
        {"N37", "груженую вертушку из полувагонов с трубами", "I3", {}},
        {"N6", "Настройки", "", {}},
        {"N7", "?", "", {}},
        {"N18", "О программе", "N7", {}},
        {"N9", "Свернуть", "", {}},
        {"N10", "Закрыть", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        QAction *a = Punkt(c.imya);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.nadpis));
        EXPECT_EQ(a->shortcut(), c.klav);
        QWidget *gde = Gde(a);
        // For N19, v is "N3", so the widget found must be the very menu that N3 opens, compared by
        // pointer.
        if (*c.v == '\0')
            EXPECT_EQ(gde, okno->MainMenu1);
        else
            EXPECT_EQ(gde, Punkt(c.v)->menu());
    }
    // The bar's items left to right.
    QStringList imena;
    for (QAction *a : okno->MainMenu1->actions())
        imena << a->objectName();
    // N8 appears here but not in the table above, since its caption is just a run of spaces,
    // checked below.
    EXPECT_EQ(imena, (QStringList{"N1", "N2", "N3", "N4", "N5", "N6", "N7", "N8", "N9", "N10"}));
    // Seven orders per station, in table order.
    for (const char *podmenu : {"I1", "I2", "I3"})
        EXPECT_EQ(Punkt(podmenu)->menu()->actions().size(), 7) << podmenu;
    EXPECT_EQ(Punkt("N8")->text(), QString(131, QLatin1Char(' ')));
    EXPECT_FALSE(Punkt("N9")->icon().isNull());
    EXPECT_FALSE(Punkt("N10")->icon().isNull());
}

TEST_F(Form1_Menu, EveryTopItemStartsHiddenAndSpeedLimitsCannotBeChosen)
{
    // The window is never shown in this test, so what is read is each action's own visible flag,
    // not whether it is on screen.
    for (QAction *a : {okno->N1, okno->N2, okno->N3, okno->N4, okno->N5, okno->N6, okno->N7,
                       okno->N8, okno->N9, okno->N10})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // Shown, every item can be chosen but the speed limits.
    for (QAction *a : okno->MainMenu1->actions())
        a->setVisible(true);
    for (QAction *a : okno->MainMenu1->actions())
        EXPECT_EQ(a->isEnabled(), a != okno->N4) << a->objectName().toStdString();
}

TEST_F(Form1_Menu, ReportShortcutActsWhileTheBarIsHidden)
{
    TForm_Spravka spravka;
    Form_Spravka = &spravka;
    okno->show();
    okno->activateWindow();
    // Key shortcuts are matched against the active window, so the window is activated and pending
    // events are handled before the key is sent.
    QApplication::setActiveWindow(okno.get());
    QApplication::processEvents();
    // Shown at the top edge, then hidden again.
    okno->Image_mnemMouseMove(100, 5);
    okno->Image_mnemMouseMove(100, 40);
    ASSERT_FALSE(okno->N3->isVisible());
    // Alt+F2 is N20's shortcut. The key goes to the window rather than calling trigger(), so the
    // shortcut itself is under test.
    QTest::keyClick(okno.get(), Qt::Key_F2, Qt::AltModifier);
    EXPECT_TRUE(spravka.isVisible());
    Form_Spravka = nullptr;
}

TEST_F(Form1_Menu, EachReportFillsTheReferenceWindow)
{
    TForm_Spravka spravka;
    Form_Spravka = &spravka;
    TRec_Buf_Dvij *p = Buf_Dvij.Add();
    p->vid_dvij = 1;
    p->nom_poezd = 2002;
    // Row order matters: all rows share one window, and N28 is expected to keep the caption that
    // N20 set. Run straight after N19, it would find a different one.
    struct {
        const char *punkt;
        std::string zagolovok, poslednyaya;
    } sluchai[] = {
        {"N19", "Справка по составам", " Всего на участке: 1"},
        {"N20", "Справка по подходам", ""},
        {"N28", "Справка по подходам", " Всего поездов: 0"}, // not the built-in line: the caption stays
    };
    Kod_Linii = 0;
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.punkt);
        Punkt(c.punkt)->trigger();
        EXPECT_TRUE(spravka.isVisible());
        EXPECT_EQ(spravka.windowTitle().toStdString(), c.zagolovok);
        // Empty parts are kept by split, so a text ending in a newline gives "" as its last line,
        // as expected for N20, and back() has an element even for an empty memo.
        const QStringList stroki = spravka.Memo1->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(stroki.back().toStdString(), c.poslednyaya);
    }
    EXPECT_EQ(spravka.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(spravka.size(), QSize(865, 682));
    // N28 ran last and left the large size with a scroll bar; N19 must undo both, giving a height
    // of 16 * 7 + 10 = 122.
    Punkt("N19")->trigger();
    EXPECT_EQ(spravka.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(spravka.size(), QSize(510, 16 * 7 + 10));
    spravka.ActionEsc->trigger();
    EXPECT_FALSE(spravka.isVisible());
    Form_Spravka = nullptr;
}

TEST_F(Form1_Menu, OrderItemsFormTheirTrains)
{
    // The canned answer to the destination question: the N31 train takes 15 from it, while the N11
    // train gets 12 without asking.
    ui.otvet = 15;
    Punkt("N11")->trigger();
    Punkt("N31")->trigger();
    ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 2);
    EXPECT_EQ(Buf_Dvij.Items(0)->sekz_gol, 15);
    EXPECT_EQ(Buf_Dvij.Items(0)->vid_dvij, 4);
    EXPECT_EQ(Buf_Dvij.Items(0)->stanz_nazn, 12);
    EXPECT_EQ(Buf_Dvij.Items(1)->sekz_gol, 311);
    EXPECT_EQ(Buf_Dvij.Items(1)->stanz_nazn, 15);
    // The destination was asked only at Борчан.
    EXPECT_EQ(ui.sobitiya.size(), 1u);
}

TEST_F(Form1_Menu, BarShownAtTheTopEdgeIsHiddenBeforeTheDestinationDialog)
{
    okno->show();
    QApplication::processEvents();
    okno->Image_mnemMouseMove(100, 5);
    ASSERT_TRUE(okno->N1->isVisible());
    ASSERT_TRUE(okno->N5->isVisible());
    // Starts false, so the test also fails if the timer callback never runs.
    bool skrito_pri_dialoge = false;
    TForm_Stanz_Nazn dialog;
    Form_Stanz_Nazn = &dialog;
    install_ui_port(okno.get());
    // The destination dialog as the window shows it, closed at once.
    QTimer::singleShot(0, [&] {
        skrito_pri_dialoge = !okno->N1->isVisible() && !okno->N5->isVisible();
        Form_Stanz_Nazn->close();
    });
    Punkt("N33")->trigger();
    EXPECT_TRUE(skrito_pri_dialoge);
    ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 1);
    EXPECT_EQ(Buf_Dvij.Items(0)->stanz_nazn, 1); // the button checked at start
    EXPECT_EQ(Buf_Dvij.Items(0)->sekz_gol, 312);
    // The window dies in TearDown and the dialog at the end of this test, so neither may stay
    // installed.
    install_ui_port(&ui);
    Form_Stanz_Nazn = nullptr;
}

TEST_F(Form1_Menu, ChartItemsToggleTheirWindowsAndCloseEndsTheWindow)
{
    TForm_Graf_Isp graf_isp;
    TForm_GDP gdp;
    Form_Graf_Isp = &graf_isp;
    Form_GDP = &gdp;
    okno->show();
    okno->N1->trigger();
    EXPECT_TRUE(graf_isp.isVisible());
    EXPECT_FALSE(gdp.isVisible());
    okno->N2->trigger();
    EXPECT_TRUE(gdp.isVisible());
    okno->N1->trigger();
    EXPECT_FALSE(graf_isp.isVisible());
    okno->N8->trigger(); // the spacer does nothing
    EXPECT_TRUE(okno->isVisible());
    // The flag is global and outlives the test, so its value is put back after closing.
    const uint8_t sohranyat = Sohranyat;
    Sohranyat = 0; // no state files from this test
    okno->N10->trigger();
    EXPECT_FALSE(okno->isVisible());
    Sohranyat = sohranyat;
    Form_Graf_Isp = nullptr;
    Form_GDP = nullptr;
}

TEST_F(Form1_Menu, SettingsAndAbout)
{
    // The settings buffer is filled before the form is built and shown, and emptied again for
    // later tests.
    Buf_Nastr.assign(24, 0);
    TForm_Nastr nastr;
    Form_Nastr = &nastr;
    Punkt("N6")->trigger();
    EXPECT_TRUE(nastr.isVisible());
    nastr.hide();
    Form_Nastr = nullptr;
    Buf_Nastr.clear();

    Punkt("N18")->trigger();
    // Fatal on a mismatch, because the next line reads element 0.
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].caption, "   О программе");
}

} // namespace
