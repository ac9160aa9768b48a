// The task dialog of the duty officers: the five station layouts, the side
// choice at the junction, the checked track as a track code, and the track
// phrase.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFrame>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "console/forms/form_zadan_dsp.h"
#include "console/forms/hint_pause.h"
#include "console/lamps.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "core/zadaniya.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"
#include "tests/support/qt_app.h"

namespace {

// Fixture for the dialog without a loaded line: tests drive the form's own controls and compare
// compact strings made by Sloti and Operazii. Members are built in declaration order, so app comes
// before f, because Qt needs its application object before a widget is created.
class Zadan_Dsp : public ::testing::Test {
protected:
    void TearDown() override { f.hide(); }
    struct Prilojenie {
        Prilojenie() { Test_App(); }
    } app;
    platform::ScriptedPorts ports;
    TForm_Zadan_DSP f;

    // The captions of the eleven slots, "-" for a disabled one; "*" marks the checked one.
    std::string Sloti() const
    {
        // Slots are joined in the order of f.Puti, so position 0 in the text is Puti[0]. A slot
        // that is checked but disabled would read "-*", so the expected strings also prove that
        // the check does not stay on a disabled slot.
        std::string s;
        for (QRadioButton *r : f.Puti) {
            if (!s.empty())
                s += "|";
            s += r->isEnabled() ? r->text().toStdString() : "-";
            if (r->isChecked())
                s += "*";
        }
        return s;
    }
    // The six operations: "e" enabled, "d" disabled, upper case when checked.
    std::string Operazii() const
    {
        // Letters run even reception, departure, passage, then the same three for odd trains.
        // "Eddded" therefore means even reception is checked and odd departure is the one other
        // choice; "eEdedd" means even departure is checked.
        std::string s;
        for (QRadioButton *r : {f.RadioButtonPriemCh, f.RadioButtonOtprCh, f.RadioButtonProhCh,
                                f.RadioButtonPriemNCh, f.RadioButtonOtprNCh, f.RadioButtonProhNCh}) {
            const char c = r->isEnabled() ? 'e' : 'd';
            s += r->isChecked() ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return s;
    }
};

TEST_F(Zadan_Dsp, EachStationLaysTheDialogOut)
{
    // The side column says whether Panel3 is shown; it says nothing about its buttons being
    // enabled, which the next test checks on its own.
    const struct {
        int stanz;
        const char *caption;
        const char *sloti;
        const char *operazii;
        int vspom1;
        int width, ok, close, otmena, bevel, label1;
        bool side;
    } cases[] = {
        {1, "Задание для ДСП Каменноозерск-I", "2A| IA*|3A|5A|7|6|5|4|3|2| I", "Eddded", 101,
         310, 118, 206, 30, 275, 110, false},
        {3, "Задание для ДСП Ольхин", "8|6|4|2| I*|3|-|-|-|-|-", "Eeeeee", 1, 310, 118, 206, 30, 275, 110, false},
        {5, "Задание для ДСП Гранитов", "7|6|4|2| I*|3|5|-|-|-|-", "Eeeeee", 1, 310, 118, 206, 30, 275, 110,
         false},
        {7, "Задание для ДСП Сай-Кемер", "8|6|4|2| I*|3|5|7|-|-|-", "Eeeeee", 1, 485, 203, 291, 115, 450, 192,
         true},
        {12, "Задание для ДСП Борчан", "-|4A|3A| IA*|2A|7A|9A|11A|13A|15A|17A", "eEdedd", 101, 310, 118, 206,
         30, 275, 110, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stanz);
        f.Razmetka(c.stanz);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(f.Tag, c.stanz);
        EXPECT_EQ(Sloti(), c.sloti);
        // Vspom1 turns the checked slot into a track code: " I" gives 1, while " IA" gives 101,
        // because the tracks with the letter are coded from 100 upwards.
        EXPECT_EQ(f.Vspom1(), c.vspom1);
        // Expected widths are 8 pixels larger than the widget's own, so 310 in the table means
        // f.width() is 302 and 485 means 477.
        EXPECT_EQ(f.width() + 8, c.width);
        EXPECT_EQ(f.ButtonOk->x(), c.ok);
        EXPECT_EQ(f.ButtonClose->x(), c.close);
        EXPECT_EQ(f.ButtonOtmena->x(), c.otmena);
        EXPECT_EQ(f.Bevel1->width(), c.bevel);
        EXPECT_EQ(f.Label1->x(), c.label1);
        // A child widget counts as visible only while its parents are shown, so this check relies
        // on Razmetka having opened the dialog.
        EXPECT_EQ(f.Panel3->isVisible(), c.side);
        if (c.side) {
            EXPECT_TRUE(f.RadioButtonStorKamon->isChecked());
        }
    }
}

TEST_F(Zadan_Dsp, OperationsOfEachStation)
{
    const struct {
        int stanz;
        const char *operazii;
        bool side_enabled;
    } cases[] = {
        {1, "Eddded", false}, {3, "Eeeeee", false}, {5, "Eeeeee", false},
        {7, "Eeeeee", false}, {12, "eEdedd", true},
    };
    // Laid out after every other station, so that no layout leans on the one before.
    for (int pered : {1, 3, 5, 7, 12})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::to_string(pered) + " then " + std::to_string(c.stanz));
            f.Razmetka(pered);
            f.Razmetka(c.stanz);
            EXPECT_EQ(Operazii(), c.operazii);
            // Enabled and visible are separate here: at station 12 the side buttons are enabled
            // although the layout keeps Panel3 hidden, and at station 7 the panel is shown with
            // both buttons disabled until another operation is chosen.
            EXPECT_EQ(f.RadioButtonStorKamon->isEnabled(), c.side_enabled);
            EXPECT_EQ(f.RadioButtonStorVetlo->isEnabled(), c.side_enabled);
        }
}

TEST_F(Zadan_Dsp, NorthernSideAtTheJunctionKeepsToTheOddTracks)
{
    // The junction opens with even reception checked, where the side cannot be chosen. Even
    // departure has to be selected first to enable the two side buttons.
    f.Razmetka(7);
    f.RadioButtonOtprCh->setChecked(true);
    EXPECT_TRUE(f.RadioButtonStorVetlo->isEnabled());
    // An even track is checked on purpose: the northern side disables its slot, so the check has
    // to move to track I. Going back to the southern side enables the even slots again but does
    // not bring the check back to track 4.
    f.Puti[2]->setChecked(true); // track 4
    f.RadioButtonStorVetlo->setChecked(true);
    EXPECT_EQ(Sloti(), "-|-|-|-| I*|3|5|7|-|-|-");
    f.RadioButtonStorKamon->setChecked(true);
    EXPECT_EQ(Sloti(), "8|6|4|2| I*|3|5|7|-|-|-");

    // Accepting an even train uses the odd throat: no side, every track.
    f.RadioButtonStorVetlo->setChecked(true);
    // The northern button stays checked while disabled, but has no effect on the slots, so track 6
    // can be picked. When even departure returns, the remembered side applies again and pushes the
    // check from track 6 to track I.
    f.RadioButtonPriemCh->setChecked(true);
    EXPECT_FALSE(f.RadioButtonStorVetlo->isEnabled());
    EXPECT_FALSE(f.RadioButtonStorKamon->isEnabled());
    EXPECT_TRUE(f.RadioButtonStorVetlo->isChecked());
    f.Puti[1]->setChecked(true); // track 6
    EXPECT_EQ(Sloti(), "8|6*|4|2| I|3|5|7|-|-|-");
    f.RadioButtonOtprCh->setChecked(true);
    EXPECT_EQ(Sloti(), "-|-|-|-| I*|3|5|7|-|-|-");
    EXPECT_EQ(f.Vspom1(), 1);
}

// Without a Razmetka call there is no laid-out station to take a track from; the answer is then 0,
// not a code such as 1 or 101.
TEST_F(Zadan_Dsp, Vspom1OfADialogNeverOpenedIsZero) { EXPECT_EQ(f.Vspom1(), 0); }

TEST_F(Zadan_Dsp, EscAndCloseHideTheDialog)
{
    f.Razmetka(3);
    f.ButtonClose->click();
    EXPECT_FALSE(f.isVisible());
    f.Razmetka(3);
    // The action is called directly, without a key event. Hiding the dialog either way keeps Tag,
    // so the station number can still be read afterwards.
    f.ActionEscExecute();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Tag, 3);
}

TEST_F(Zadan_Dsp, ControlsStandAtTheirPlaces)
{
    // Geometry is relative to the parent widget, which is why the first operation button stands at
    // 0,0 while its panel is at 24,24.
    const struct {
        QWidget *w;
        QRect mesto;
    } cases[] = {
        {f.Panel2, {24, 24, 145, 161}},
        {f.RadioButtonPriemCh, {0, 0, 145, 17}},
        {f.RadioButtonOtprCh, {0, 24, 145, 17}},
        {f.RadioButtonProhCh, {0, 48, 145, 17}},
        {f.RadioButtonPriemNCh, {0, 96, 145, 17}},
        {f.RadioButtonOtprNCh, {0, 120, 145, 17}},
        {f.RadioButtonProhNCh, {0, 144, 145, 17}},
        {f.Panel1, {192, 16, 97, 177}},
        {f.Panel3, {304, 72, 153, 57}},
        {f.RadioButtonStorKamon, {8, 8, 145, 17}},
        {f.RadioButtonStorVetlo, {8, 32, 145, 17}},
    };
    // Stations 1 and 12 use the narrow form and 7 the wide one, so a control that moved with the
    // width would be caught. Panel3 must keep its place even where it is hidden.
    for (int stanz : {1, 7, 12}) {
        f.Razmetka(stanz);
        for (const auto &c : cases)
            EXPECT_EQ(c.w->geometry(), c.mesto) << c.w->objectName().toStdString() << " at " << stanz;
        // Slots are 17 pixels high but stand 16 apart, so neighbours share one row. The last one
        // starts at 160 and ends exactly at the panel's height of 177; the middle one, index 5,
        // covers rows 80 to 96.
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(f.Puti[i]->geometry(), QRect(8, 16 * i, 41, 17)) << i;
        EXPECT_EQ(f.Label2->pos(), QPoint(24, 235));
        EXPECT_EQ(f.Bevel1->geometry().topLeft(), QPoint(13, 203));
        EXPECT_EQ(f.Label1->y(), 219);
        EXPECT_EQ(f.height(), 321);
        // The buttons' panel along the bottom edge.
        EXPECT_EQ(f.Panel4->geometry(), QRect(0, 321 - 40, f.width(), 40));
        for (QPushButton *b : {f.ButtonOtmena, f.ButtonOk, f.ButtonClose})
            EXPECT_EQ(b->geometry().size(), QSize(75, 25));
        EXPECT_EQ(f.ButtonOk->y(), 8);
    }
    EXPECT_EQ(f.Panel1_Caption->text().toStdString(), "            путь(и)");
    EXPECT_EQ(f.ButtonOtmena->toolTip().toStdString(), "Отменить все задания");
}

// The panel's caption is drawn centred beneath the track slots: it shows
// beside the middle slot and is drawn over none of them.
TEST_F(Zadan_Dsp, TheTracksCaptionStandsBesideTheSlots)
{
    for (int stanz : {1, 3, 5, 7, 12}) {
        SCOPED_TRACE(stanz);
        f.Razmetka(stanz);
        // The panel is drawn once without the caption and once with it; the pixels that differ are
        // the caption's own. This finds the text without knowing the font or the colours.
        f.Panel1_Caption->hide();
        const QImage bez = f.Panel1->grab().toImage();
        f.Panel1_Caption->show();
        const QImage s = f.Panel1->grab().toImage();
        // The loop below reads both images with the same coordinates, so a difference in size has
        // to stop the test here.
        ASSERT_EQ(bez.size(), s.size());
        // The limits start at the opposite extremes, so the first differing pixel replaces them
        // all.
        int n = 0, ymin = s.height(), ymax = -1, xmin = s.width();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (bez.pixel(x, y) != s.pixel(x, y)) {
                    ++n;
                    ymin = std::min(ymin, y);
                    ymax = std::max(ymax, y);
                    xmin = std::min(xmin, x);
                    // The grabbed image and the slots are both measured from the corner of Panel1,
                    // so pixel coordinates can be tested against the slot rectangles directly.
                    for (QRadioButton *r : f.Puti)
                        EXPECT_FALSE(r->geometry().contains(x, y)) << x << "," << y;
                }
        // With no differing pixel the starting limits would satisfy the three bounds below, and a
        // caption that was not drawn would pass.
        ASSERT_GT(n, 0) << "the caption is drawn";
        // Slots begin at x 8 and are 41 wide, so they end at column 48 and column 49 is the first
        // one free.
        EXPECT_GE(xmin, 8 + 41);
        // Centred in height: the rows of the middle slot.
        EXPECT_GE(ymin, 80);
        EXPECT_LE(ymax, 97);
    }
}

TEST_F(Zadan_Dsp, EachOperationAndSideAtTheJunction)
{
    // Track 8 checked, the operation chosen, then the northern side when it
    // can be chosen, then the southern one again.
    const struct {
        // A pointer to a data member: it names a button of the form without naming a form, and
        // f.*c.op gives the button itself.
        QRadioButton *TForm_Zadan_DSP::*op;
        bool storona;
        const char *sever, *yug;
    } cases[] = {
        {&TForm_Zadan_DSP::RadioButtonPriemCh, false, "8*|6|4|2| I|3|5|7|-|-|-", "8*|6|4|2| I|3|5|7|-|-|-"},
        {&TForm_Zadan_DSP::RadioButtonOtprNCh, false, "8*|6|4|2| I|3|5|7|-|-|-", "8*|6|4|2| I|3|5|7|-|-|-"},
        {&TForm_Zadan_DSP::RadioButtonOtprCh, true, "-|-|-|-| I*|3|5|7|-|-|-", "8|6|4|2| I*|3|5|7|-|-|-"},
        {&TForm_Zadan_DSP::RadioButtonProhCh, true, "-|-|-|-| I*|3|5|7|-|-|-", "8|6|4|2| I*|3|5|7|-|-|-"},
        {&TForm_Zadan_DSP::RadioButtonPriemNCh, true, "-|-|-|-| I*|3|5|7|-|-|-", "8|6|4|2| I*|3|5|7|-|-|-"},
        {&TForm_Zadan_DSP::RadioButtonProhNCh, true, "-|-|-|-| I*|3|5|7|-|-|-", "8|6|4|2| I*|3|5|7|-|-|-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sever);
        f.Razmetka(7);
        // Track 8 is even, so its slot tells the two groups apart: where the side can be chosen
        // the northern one moves the check to track I, otherwise the check stays on 8.
        f.Puti[0]->setChecked(true);
        (f.*c.op)->setChecked(true);
        EXPECT_EQ(f.RadioButtonStorKamon->isEnabled(), c.storona);
        EXPECT_EQ(f.RadioButtonStorVetlo->isEnabled(), c.storona);
        if (c.storona)
            f.RadioButtonStorVetlo->setChecked(true);
        EXPECT_EQ(Sloti(), c.sever);
        if (c.storona)
            f.RadioButtonStorKamon->setChecked(true);
        // Where the side is disabled neither button was touched, so sever and yug hold the same
        // text and the second comparison shows that nothing moved.
        EXPECT_EQ(Sloti(), c.yug);
        EXPECT_TRUE(f.RadioButtonStorKamon->isChecked());
    }
    // Away from the junction the northern side changes no slot.
    f.Razmetka(7);
    f.RadioButtonOtprCh->setChecked(true);
    f.RadioButtonStorVetlo->setChecked(true);
    // Razmetka for another station leaves the northern button checked. The even slots must still
    // be usable there, so track 8 can stay checked with even departure, which at the junction
    // would have disabled it.
    f.Razmetka(3);
    f.Puti[0]->setChecked(true);
    f.RadioButtonOtprCh->setChecked(true);
    EXPECT_TRUE(f.RadioButtonStorVetlo->isChecked());
    EXPECT_EQ(Sloti(), "8*|6|4|2| I|3|-|-|-|-|-");
    // Laid out again, the junction starts from the southern side.
    f.Razmetka(7);
    EXPECT_TRUE(f.RadioButtonStorKamon->isChecked());
    EXPECT_EQ(Sloti(), "8|6|4|2| I*|3|5|7|-|-|-");
}

TEST_F(Zadan_Dsp, ThePointerOverCancelShortensTheHintPauseToHalfASecond)
{
    f.Razmetka(3);
    // The three values lie above, at and below the limit: 2000 becomes 500, 500 stays, and 300
    // must stay 300, since the pointer may shorten the pause but not lengthen it.
    for (int bilo : {2000, 500, 300}) {
        Hint_Pause = bilo;
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // sendEvent delivers the event before it returns, so the result can be read at once and
        // the event may live on the stack.
        QApplication::sendEvent(f.ButtonOtmena, &move);
        EXPECT_EQ(Hint_Pause, std::min(bilo, 500)) << bilo;
    }
    // Over another control nothing changes.
    Hint_Pause = 2000;
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.ButtonOk, &move);
    EXPECT_EQ(Hint_Pause, 2000);
}

// The list is rebuilt when the dialog appears, not by a new layout while it
// is shown.
TEST_F(Zadan_Dsp, ANewLayoutOfTheShownDialogLeavesItsList)
{
    f.Razmetka(3);
    EXPECT_EQ(f.Label2->text().toStdString(), "нет");
    // The "x" is a marker: a rebuilt list would overwrite it. It survives the layout for station
    // 5, although Tag has changed, and disappears once the dialog is hidden and opened again.
    f.Label2->setText("x");
    f.Razmetka(5);
    EXPECT_EQ(f.Tag, 5);
    EXPECT_EQ(f.Label2->text().toStdString(), "x");
    f.hide();
    f.Razmetka(5);
    EXPECT_EQ(f.Label2->text().toStdString(), "нет");
}

TEST(Put_Str, PhrasesOfTrackCodesForEveryTemplate)
{
    // Columns: "с *-го", "на *-й", "*-й", "по *-му", the empty template.
    const struct {
        int put;
        const char *tekst[5];
    } cases[] = {
        {0, {"с 0-го пути", "на 0-й путь", "0-й путь", "по 0-му пути", "0"}},
        {1, {"с I-го пути", "на I-й путь", "I-й путь", "по I-му пути", "I"}},
        {2, {"со 2-го пути", "на 2-й путь", "2-й путь", "по 2-му пути", "2"}},
        {3, {"с 3-го пути", "на 3-й путь", "3-й путь", "по 3-му пути", "3"}},
        {12, {"с 12-го пути", "на 12-й путь", "12-й путь", "по 12-му пути", "12"}},
        {100, {"с 100-го пути", "на 100-й путь", "100-й путь", "по 100-му пути", "100"}},
        // Above 100 the ending after the name is left out; the word stays.
        {101, {"с IА пути", "на IА путь", "IА путь", "по IА пути", "IА"}},
        {102, {"со 2А пути", "на 2А путь", "2А путь", "по 2А пути", "2А"}},
        {103, {"с 3А пути", "на 3А путь", "3А путь", "по 3А пути", "3А"}},
        {111, {"с 11А пути", "на 11А путь", "11А путь", "по 11А пути", "11А"}},
        {117, {"с 17А пути", "на 17А путь", "17А путь", "по 17А пути", "17А"}},
    };
    // The order must match the columns of tekst, since both are read with the same index k.
    const char *const shabloni[5] = {"с *-го", "на *-й", "*-й", "по *-му", ""};
    platform::ScriptedPorts ports;
    for (const auto &c : cases)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Put_Str(c.put, shabloni[k]), c.tekst[k]) << c.put << " \"" << shabloni[k] << "\"";
    EXPECT_TRUE(ports.boxes.requests.empty());
    // The letter of the names above 100 is the Cyrillic А after a Latin I.
    EXPECT_EQ(Put_Str(101, ""), "I\xD0\x90");
}

TEST(Put_Str, AnUnknownTemplateShowsItsBoxAndGivesNothing)
{
    platform::ScriptedPorts ports;
    EXPECT_EQ(Put_Str(3, "на *-м"), "");
    // The scripted ports record the box instead of showing it. The count is asserted first because
    // the next line takes element 0.
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    const auto &r = ports.boxes.requests[0];
    EXPECT_EQ(r.text, "Неверный параметр \"на *-м\"");
    EXPECT_EQ(r.caption, "Ошибка");
    EXPECT_EQ(r.icon, platform::MbIcon::Error);
    EXPECT_TRUE(r.system_modal);
    EXPECT_FALSE(r.has_owner);
}

TEST(Puti_Uzla, PositionsOfTheJunctionsTracks)
{
    // The codes stand in the order of the junction's slots, and positions count from 1: code 4 has
    // index 2 here and so position 3. The two functions must undo each other.
    const int kody[] = {8, 6, 4, 2, 1, 3, 5, 7};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Poziziya_Puti(kody[i]), i + 1);
        EXPECT_EQ(Nomer_Puti(i + 1), kody[i]);
    }
    // Zero means no position, so it is also the answer for 101, a valid track code at other
    // stations but not a track of the junction.
    for (int k : {0, 9, 10, 101, 255})
        EXPECT_EQ(Poziziya_Puti(k), 0) << k;
    for (int p : {0, 9, 200})
        EXPECT_EQ(Nomer_Puti(p), 0) << p;
}

// The dialog over the sample line with a scripted clock: the task given
// through its controls is carried out by the station's duty officer.
class Zadan_Dsp_Na_Linii : public Engine_Test {
protected:
    // The seed is set after the layout is loaded, because loading seeds the random numbers from
    // the clock. The form pointer goes into okno before the port is installed, since
    // task_list_changed uses it unchecked. Boxes recorded during the setup are dropped last, so
    // tests count from zero.
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        platform::RandSeed(5);
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 10;
        okno.f = &f;
        install_ui_port(&okno);
        ports.boxes.requests.clear();
    }
    // The port is removed while okno still exists; otherwise the model would keep a pointer to a
    // destroyed member. The base fixture is taken down last, mirroring the setup.
    void TearDown() override
    {
        f.hide();
        install_ui_port(nullptr);
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
    // The console's part: a shown dialog rebuilds its list when a task is
    // written or cleared.
    struct Okno : UiPort {
        TForm_Zadan_DSP *f = nullptr;
        void task_list_changed() override
        {
            // A hidden dialog is skipped, because its list is built anyway when it next appears.
            if (f->isVisible())
                f->FormShow();
        }
    } okno;
    // Declared before f for the same reason as in the first fixture: the application has to exist
    // before the form is constructed.
    struct Prilojenie {
        Prilojenie() { Test_App(); }
    } app;
    TForm_Zadan_DSP f;
};

TEST_F(Zadan_Dsp_Na_Linii, AReceptionGivenThroughTheDialogIsCarriedOutAtEachStation)
{
    using Radio = QRadioButton *TForm_Zadan_DSP::*;
    // slot is an index into f.Puti and put the track code expected from it: at station 1 slot 8 is
    // captioned 3, at station 12 slot 3 is IA, code 101. zad, vhod, lampa, peregon and gruppa are
    // indexes into the model's tables for the same entry.
    const struct {
        int stanz;
        Radio op;
        bool sever;
        int slot, put;
        int zad, vhod, lampa, peregon, gruppa;
        const char *spisok;
    } cases[] = {
        {1, &TForm_Zadan_DSP::RadioButtonPriemCh, false, 8, 3, 0, 8, 270, 0, 0, "Принять четный на 3-й путь\n\r"},
        {3, &TForm_Zadan_DSP::RadioButtonPriemNCh, false, 5, 3, 8, 71, 288, 1, 11,
         "Принять нечетный на 3-й путь\n\r"},
        {5, &TForm_Zadan_DSP::RadioButtonPriemNCh, false, 6, 5, 10, 111, 298, 3, 13,
         "Принять нечетный на 5-й путь\n\r"},
        {7, &TForm_Zadan_DSP::RadioButtonPriemNCh, false, 3, 2, 1, 183, 308, 5, 1,
         "Принять нечетный на 2-й путь с Каменноозерска\n\r"},
        {7, &TForm_Zadan_DSP::RadioButtonPriemNCh, true, 5, 3, 2, 184, 312, 11, 2,
         "Принять нечетный на 3-й путь с Ветлянска\n\r"},
        {12, &TForm_Zadan_DSP::RadioButtonPriemNCh, false, 3, 101, 4, 300, 344, 10, 4,
         "Принять нечетный на IА путь\n\r"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spisok);
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        // Reading the layout starts the random numbers from the clock.
        platform::RandSeed(5);
        Pusk_s_Pauzoj(ports.ticks, 1000);
        // Fetched after the reset and reload of this pass, then read up to its end: its put shows
        // the task being written and later used up.
        TRec_Buf_Zadan_Uch_St &z = *Buf_Zadan_Uch_St.Items(c.zad);
        // A train standing on the line section one section out from the entry.
        const int napr_poezda = 1 - z.napr;
        Buf_Pereg.Items(c.peregon)->napr = static_cast<uint8_t>(napr_poezda);
        const int podhod = Sled_Sekz(c.vhod, z.napr);
        // The train is placed with the values 3500 and 500 on this one section, so a shorter
        // section could not hold it.
        ASSERT_GE(Dlina_Sekz(podhod), 3500);
        TRec_Buf_Dvij *t = &Poezd(2000 + c.zad, podhod, 3500, podhod, 500, 3000, 0, 1, napr_poezda);
        t->stanz_nazn = static_cast<uint8_t>(c.stanz);

        // The order of the choices matters: the operation decides whether the side can be chosen,
        // and the side decides which tracks are enabled and may move the check. The track
        // therefore comes last.
        f.Razmetka(c.stanz);
        (f.*c.op)->setChecked(true);
        if (c.sever)
            f.RadioButtonStorVetlo->setChecked(true);
        f.Puti[c.slot]->setChecked(true);
        ASSERT_EQ(f.Vspom1(), c.put);
        f.ButtonOk->click();
        EXPECT_FALSE(f.isVisible());
        ASSERT_EQ(ports.boxes.requests.size(), 1u);
        EXPECT_EQ(ports.boxes.requests[0].text, "Задание принято");
        // Cleared so that the check for no boxes at the end of the pass covers the simulation
        // alone, not the acceptance.
        ports.boxes.requests.clear();
        EXPECT_EQ(z.put, c.put);

        // Opened again, the dialog lists the task; the duty officer sets the
        // entry route and the list empties.
        f.Razmetka(c.stanz);
        EXPECT_EQ(f.Tekst_Spiska, c.spisok);
        const int put_sekz = Vspom2(c.stanz, c.put);
        long n = 0;
        // The step limit turns a signal that does not open into a failed assertion instead of an
        // endless loop. The train's run below is bounded in the same way, with 3000 steps.
        while (Sost_Lamp[c.lampa] != Lamp_Zel && n++ < 1500)
            Shag_Modeli();
        ASSERT_EQ(Sost_Lamp[c.lampa], Lamp_Zel) << "the entry signal opens";
        // Setting the route uses the task up: put returns to 0, while the track code lives on in
        // Virt_Gruppi.
        EXPECT_EQ(z.put, 0);
        EXPECT_EQ(Virt_Gruppi[c.gruppa], c.put);
        EXPECT_EQ(Sost_Sekz[c.vhod], 4);
        EXPECT_EQ(Sost_Sekz[put_sekz], 4);
        EXPECT_EQ(f.Tekst_Spiska, "нет");
        // The train comes in onto the track.
        n = 0;
        while (t->sekz_gol != put_sekz && n++ < 3000)
            Shag_Modeli();
        EXPECT_EQ(t->sekz_gol, put_sekz);
        // Compared with an empty list instead of tested with empty(), so a failure prints the
        // error texts themselves.
        EXPECT_EQ(ports.boxes.error_texts, std::vector<std::string>{});
        EXPECT_TRUE(ports.boxes.requests.empty());
        // Hidden so that the next station's Razmetka makes the dialog appear anew and rebuilds its
        // list.
        f.hide();
    }
}

// The dialog's answers go over the voice channel and leave the simulation
// running: a refusal, the bad-template box of the track phrase, and the
// cancellation, which hides the dialog and clears the station's tasks.
TEST_F(Zadan_Dsp_Na_Linii, AnswersLeaveTheSimulationRunningAndCancelClearsTheStation)
{
    // A precondition: the later checks that the timer is still on would mean nothing if it had
    // been off from the start.
    ASSERT_TRUE(Timer1_Vkl);
    f.Razmetka(1);
    f.Puti[10]->setChecked(true); // track I
    f.ButtonOk->click();
    EXPECT_EQ(ports.boxes.requests.at(0).text, "На I-й путь принимать нельзя");
    EXPECT_EQ(ports.boxes.requests.at(0).caption, "Селектор");
    EXPECT_TRUE(Timer1_Vkl);
    // A lone star is not among the known templates, so this call shows a box and returns an empty
    // string, and the timer must still be on.
    EXPECT_EQ(Put_Str(3, "*"), "");
    EXPECT_TRUE(Timer1_Vkl);
    // Drops the refusal and the template box, so that the cancellation below can be expected to
    // leave exactly one.
    ports.boxes.requests.clear();

    ports.sound.played.clear();
    // The tasks are written straight into the model: items 10 and 11 are station 5's reception and
    // departure, and item 8 belongs to station 3 as the control that cancelling must not touch.
    Buf_Zadan_Uch_St.Items(10)->put = 4;
    Buf_Zadan_Uch_St.Items(10)->napr_zad = 1;
    Buf_Zadan_Uch_St.Items(11)->put = 2;
    Buf_Zadan_Uch_St.Items(11)->napr_zad = 1;
    Buf_Zadan_Uch_St.Items(8)->put = 3;
    f.Razmetka(5);
    // Reception comes before departure. The break belongs to the reception's line, which is why a
    // lone reception in the test above ends with one while the departure here does not.
    EXPECT_EQ(f.Tekst_Spiska, "Принять нечетный на 4-й путь\n\rОтправить нечетный со 2-го пути");
    f.ButtonOtmena->click();
    EXPECT_FALSE(f.isVisible());
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Все задания отменены");
    EXPECT_EQ(ports.boxes.requests[0].icon, platform::MbIcon::Information);
    // The sounds were cleared before the tasks were set, so this shows that neither opening the
    // dialog nor cancelling plays one.
    EXPECT_TRUE(ports.sound.played.empty());
    EXPECT_TRUE(Timer1_Vkl);
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(10)->put, 0);
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(11)->put, 0);
    EXPECT_EQ(Buf_Zadan_Uch_St.Items(8)->put, 3) << "another station's task stays";
}

} // namespace
