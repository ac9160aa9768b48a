// The task dialog of the duty officers: the five station layouts, the side
// choice at the junction, the checked track as a track code, and the track
// phrase.
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "console/forms/form_zadan_dsp.h"
#include "core/zadaniya.h"
#include "platform/scripted.h"
#include "tests/support/qt_app.h"

namespace {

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
        EXPECT_EQ(f.Vspom1(), c.vspom1);
        EXPECT_EQ(f.width() + 8, c.width);
        EXPECT_EQ(f.ButtonOk->x(), c.ok);
        EXPECT_EQ(f.ButtonClose->x(), c.close);
        EXPECT_EQ(f.ButtonOtmena->x(), c.otmena);
        EXPECT_EQ(f.Bevel1->width(), c.bevel);
        EXPECT_EQ(f.Label1->x(), c.label1);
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
            EXPECT_EQ(f.RadioButtonStorKamon->isEnabled(), c.side_enabled);
            EXPECT_EQ(f.RadioButtonStorVetlo->isEnabled(), c.side_enabled);
        }
}

TEST_F(Zadan_Dsp, NorthernSideAtTheJunctionKeepsToTheOddTracks)
{
    f.Razmetka(7);
    f.RadioButtonOtprCh->setChecked(true);
    EXPECT_TRUE(f.RadioButtonStorVetlo->isEnabled());
    f.Puti[2]->setChecked(true); // track 4
    f.RadioButtonStorVetlo->setChecked(true);
    EXPECT_EQ(Sloti(), "-|-|-|-| I*|3|5|7|-|-|-");
    f.RadioButtonStorKamon->setChecked(true);
    EXPECT_EQ(Sloti(), "8|6|4|2| I*|3|5|7|-|-|-");

    // Accepting an even train uses the odd throat: no side, every track.
    f.RadioButtonStorVetlo->setChecked(true);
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

TEST_F(Zadan_Dsp, Vspom1OfADialogNeverOpenedIsZero) { EXPECT_EQ(f.Vspom1(), 0); }

TEST_F(Zadan_Dsp, EscAndCloseHideTheDialog)
{
    f.Razmetka(3);
    f.ButtonClose->click();
    EXPECT_FALSE(f.isVisible());
    f.Razmetka(3);
    f.ActionEscExecute();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Tag, 3);
}

TEST(Put_Str, PhrasesOfTrackCodes)
{
    const struct {
        int put;
        const char *shablon, *tekst;
    } cases[] = {
        {1, "на *-й", "на I-й путь"},   {2, "с *-го", "со 2-го пути"},  {3, "по *-му", "по 3-му пути"},
        {4, "*-й", "4-й путь"},         {101, "на *-й", "на IА путь"},  {102, "с *-го", "со 2А пути"},
        {117, "по *-му", "по 17А пути"}, {5, "", "5"},                  {101, "", "IА"},
        {2, "на *-й", "на 2-й путь"},   {3, "с *-го", "с 3-го пути"},   {0, "*-й", "0-й путь"},
        {111, "с *-го", "с 11А пути"},  {12, "с *-го", "с 12-го пути"}, {1, "", "I"},
    };
    platform::ScriptedPorts ports;
    for (const auto &c : cases)
        EXPECT_EQ(Put_Str(c.put, c.shablon), c.tekst) << c.put << " " << c.shablon;
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST(Put_Str, AnUnknownTemplateShowsItsBoxAndGivesNothing)
{
    platform::ScriptedPorts ports;
    EXPECT_EQ(Put_Str(3, "на *-м"), "");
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
    const int kody[] = {8, 6, 4, 2, 1, 3, 5, 7};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Poziziya_Puti(kody[i]), i + 1);
        EXPECT_EQ(Nomer_Puti(i + 1), kody[i]);
    }
    for (int k : {0, 9, 10, 101, 255})
        EXPECT_EQ(Poziziya_Puti(k), 0) << k;
    for (int p : {0, 9, 200})
        EXPECT_EQ(Nomer_Puti(p), 0) << p;
}

} // namespace
