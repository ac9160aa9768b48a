// The three reports as texts: the trains on the section, the approaches in
// their 92 and 91 blocks, the running calendars with their clash check, and
// the reference window's size and scroll bar for each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/reports.h"
#include "core/layout_blocks.h"
#include "core/model.h"
#include "core/plan.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/slova_maketa.h"

namespace {

using Slova = std::vector<int>;
using Stroki = std::vector<std::string>;

// The reports read global state: the layout words, the train list, the queues, the station names
// and the clock. The helpers here fill exactly these, and a test then calls the report and
// compares its lines.
class Reports : public Engine_Test {
protected:
    // A layout of the timetables and the plan given (each plan entry whole).
    void Zapisat(const std::vector<Slova> &plan = {}, const std::vector<Slova> &pass_ch = {}, int kod_linii = 1)
    {
        // Some tests write several layouts in turn, so the plan of the previous one is dropped
        // first.
        Sbros_Plana();
        Slova_Maketa m;
        m.Slova({kod_linii, 13, 1, 400, 0, 10});
        Kod_Linii = kod_linii;
        m.Nachalo(Nach_Data_Graf_Pass_Ch);
        for (const Slova &z : pass_ch)
            m.Zapisi(z);
        m.Konez();
        // A block without entries is still opened and closed, so that it reads as empty.
        m.Nachalo(Nach_Data_Graf_Pass_N);
        m.Konez();
        m.Nachalo(Nach_Data_Graf_Gruz_Ch);
        m.Konez();
        m.Nachalo(Nach_Data_Graf_Gruz_N);
        m.Konez();
        m.Nachalo(Nach_Data_Plan_Form);
        for (const Slova &z : plan)
            m.Zapisi(z);
        m.Konez();
        m.Nachalo(Nach_Data_Stanz_Name);
        m.Nachalo(Nach_Data_Stanz_Name_Po);
        // Names are set directly and the index is the station number less one: station 12 is
        // Nazv_Stanz[11].
        Nazv_Stanz.assign(13, "");
        Nazv_Stanz[0] = "Каменноозерск-I";
        Nazv_Stanz[6] = "Ельдагир";
        // The ampersand must not show up in a report: the expected lines below have the name
        // without it.
        Nazv_Stanz[11] = "Бор&чан";
        Nazv_Stanz[12] = "Таёжный";
    }
    // A kind of 0 leaves the train queued, any other puts it on the line. The weight is in
    // hundreds, so 52 prints as 5200, and 140 units of length make one car, so 7000 prints as 50.
    // The casts cut larger values to the field's width.
    static TRec_Buf_Dvij *Poezd(int vid, int nomer, int ves, int dlina, int otpr, int nazn)
    {
        TRec_Buf_Dvij *p = Buf_Dvij.Add();
        p->vid_dvij = static_cast<uint8_t>(vid);
        p->nom_poezd = static_cast<uint16_t>(nomer);
        p->ves = static_cast<uint8_t>(ves);
        p->dlina_sost = static_cast<uint16_t>(dlina);
        p->stanz_otpr = static_cast<uint8_t>(otpr);
        p->stanz_nazn = static_cast<uint8_t>(nazn);
        return p;
    }
    // The reference stays good when more queues are added, since the list holds pointers and the
    // queue itself does not move. Clearing Ocheredi ends it.
    static TOchered_Form &Ochered(int stanz, int napr, int kod)
    {
        auto o = std::make_unique<TOchered_Form>();
        o->stanz_podhoda = static_cast<uint8_t>(stanz);
        o->napr_podhoda = static_cast<uint8_t>(napr);
        o->kod_podhoda = static_cast<uint8_t>(kod);
        Ocheredi.push_back(std::move(o));
        return *Ocheredi.back();
    }
    static void V_Ochered(TOchered_Form &o, int nomer, int ves, int dlina, int otpr, int nazn, int cherez)
    {
        // The record is created in the train list, which owns it, and only then entered in the
        // queue.
        TRec_Buf_Dvij *p = Poezd(0, nomer, ves, dlina, otpr, nazn);
        p->min_do_podhoda = static_cast<uint16_t>(cherez);
        o.Add(p);
    }
    static void Vremya(int chas, int minuti, int den, int mesyaz)
    {
        Chas = chas;
        Minuti = minuti;
        Den = den;
        Mesyaz = mesyaz;
    }
};

const std::string kShapkaSostavov = " НОМЕР   ВЕС   ДЛИНА   СТ. ФОРМИРОВАНИЯ   СТ. НАЗНАЧЕНИЯ";
const std::string kCherta59 = " " + std::string(59, '-');

TEST_F(Reports, TrainsReportWithNoTrainOnTheLine)
{
    Zapisat();
    // A queued record is no train on the line.
    Poezd(0, 2002, 40, 5000, 12, 1);
    const TSpravka s = Spravka_po_Sostavam();
    EXPECT_EQ(s.stroki, (Stroki{kShapkaSostavov, kCherta59, " -----------------", " =================",
                                " Всего на участке: 0"}));
    EXPECT_EQ(s.zagolovok, "Справка по составам");
    EXPECT_TRUE(s.est_zagolovok);
    EXPECT_FALSE(s.prokrutka);
    EXPECT_EQ(s.shirina, 510);
    // Five lines of text and one spare line at 16 each, plus 10.
    EXPECT_EQ(s.visota, 16 * 6 + 10);
}

TEST_F(Reports, TrainsReportListsEvenThenOddTrainsByNumber)
{
    Zapisat();
    // The trains are added out of order on purpose: the report has to put the even numbers first
    // and sort each half. Halves of a car round to the even number, so 1.5 and 2.5 both give 2
    // while 3.5 gives 4.
    Poezd(1, 2003, 52, 7000, 12, 1);   // 50 cars
    Poezd(2, 102, 8, 210, 1, 12);      // 1.5 cars: 2
    Poezd(0, 2000, 40, 5000, 12, 1);   // queued: not listed
    // Station 0 prints as an empty name, not as an error.
    Poezd(4, 4002, 1, 350, 7, 0);      // 2.5 cars: 2; no destination
    Poezd(3, 12, 2, 490, 7, 7);        // 3.5 cars: 4
    // The number column is four wide, so this row comes out one character longer than the others.
    Poezd(1, 30001, 60, 9100, 13, 1);  // five digits: 65 cars
    const TSpravka s = Spravka_po_Sostavam();
    EXPECT_EQ(s.stroki,
              (Stroki{kShapkaSostavov, kCherta59,
                      "   12    200       4   Ельдагир           Ельдагир",
                      "  102    800       2   Каменноозерск-I    Борчан",
                      " 4002    100       2   Ельдагир           ",
                      " -----------------",
                      " 2003   5200      50   Борчан             Каменноозерск-I",
                      " 30001   6000      65   Таёжный            Каменноозерск-I",
                      " =================",
                      " Всего на участке: 5"}));
    // Ten lines of text and the spare one.
    EXPECT_EQ(s.visota, 16 * 11 + 10);
}

TEST_F(Reports, TrainsReportScrollsWhenItsLinesDoNotFit)
{
    Zapisat();
    // 36 rows, five fixed lines and the spare one make exactly the 42 that fit.
    for (int n = 1; n <= 36; ++n)
        Poezd(1, 2000 + n, 40, 5000, 12, 1);
    TSpravka s = Spravka_po_Sostavam();
    // 36 trains and six lines of frame: 42 lines fit.
    EXPECT_FALSE(s.prokrutka);
    EXPECT_EQ(s.shirina, 510);
    EXPECT_EQ(s.visota, 16 * 42 + 10);
    for (int n = 37; n <= 40; ++n)
        Poezd(1, 2000 + n, 40, 5000, 12, 1);
    s = Spravka_po_Sostavam();
    EXPECT_TRUE(s.prokrutka);
    // The scroll bar adds 18 to the width while the height stays at 42 lines.
    EXPECT_EQ(s.shirina, 510 + 18);
    EXPECT_EQ(s.visota, 16 * 42 + 10);
    // 40 rows and five fixed lines: the limit applies to the window, not to the text.
    ASSERT_EQ(s.stroki.size(), 45u) << "no train is left out";
    EXPECT_EQ(s.stroki[43], " =================");
    EXPECT_EQ(s.stroki[44], " Всего на участке: 40");
}

// The approaches: the plan knows 2001 due at 10:00 and 3001 at 09:00.
class Approaches : public Reports {
protected:
    void SetUp() override
    {
        Reports::SetUp();
        // Times are hours times 100 plus minutes, so 1000 is 10:00. Trains missing from these two
        // entries are reported as НЕГР.
        Zapisat({{1000, 2001, 0, 0, 12, 1, 0, 0, 0, 0}, {900, 3001, 4, 0, 1, 0, 0, 0, 0, 0}});
    }
};

const std::string kShapka92 =
    " НОМЕР   ВЕС   ДЛИНА   СТ. ФОРМИРОВАНИЯ   СТ. НАЗНАЧЕНИЯ    ДАТА   ВРЕМЯ   ОПОЗД ";
// A 91 block has neither the station of forming nor the lateness column, though a train outside
// the plan still gets its mark at the end of the row.
const std::string kShapka91 = " НОМЕР   ВЕС   ДЛИНА   СТ. НАЗНАЧЕНИЯ    ДАТА   ВРЕМЯ";

TEST_F(Approaches, BlocksOfBothKindsWithTheirRowsAndLateness)
{
    Vremya(9, 30, 5, 3);
    // The last argument picks the block: 1 gives a 92 block, 2 a 91 block, 0 none. In a 92 block
    // direction 0 stands for even trains and 1 for odd ones.
    TOchered_Form &chet = Ochered(12, 0, 1);
    // Arrival is the clock plus the minutes to the approach plus 2: 9:30 + 88 + 2 = 11:00, against
    // 10:00 in the plan.
    V_Ochered(chet, 2001, 45, 7140, 12, 1, 88);  // arrives 11:00, 60 minutes late
    // The three-hour window is measured on the bare 180 minutes, before the 2 are added, so a
    // train arriving at 12:32 is still listed.
    V_Ochered(chet, 2777, 30, 4270, 12, 7, 180); // not in the plan; due at the window's edge
    V_Ochered(chet, 2779, 30, 4270, 12, 7, 181); // beyond three hours
    Ochered(7, 1, 0);                            // another kind: not reported
    TOchered_Form &mestn = Ochered(1, 1, 2);
    V_Ochered(mestn, 3001, 20, 2100, 1, 12, 3);  // late 35 minutes: no mark in a 91 block
    V_Ochered(mestn, 3003, 20, 70, 1, 13, 10);   // not in the plan; half a car rounds to 0
    // Created after the local queue, yet its block comes out before it: both 92 blocks precede the
    // 91 block.
    TOchered_Form &nechet = Ochered(1, 1, 1);
    V_Ochered(nechet, 30001, 60, 9100, 1, 12, 0);
    const TSpravka s = Spravka_po_Podhodam();
    EXPECT_EQ(s.zagolovok, "Справка по подходам");
    EXPECT_EQ(s.stroki, (Stroki{
                            " ВЦ ТАЕЖ   92 05.03 09-30 НОД05",
                            " НАЛИЧИЕ ЧЕТНЫХ ПОЕЗДОВ НАЗНАЧЕНИЕМ НА СТ. БОРЧАН",
                            "",
                            kShapka92,
                            " " + std::string(79, '-'),
                            " 2001   4500      51   Борчан             Каменноозерск-I   05.03  11-00   01-00",
                            " 2777   3000      30   Борчан             Ельдагир          05.03  12-32   НЕГР.",
                            "",
                            "",
                            " ВЦ ТАЕЖ   92 05.03 09-30 НОД05",
                            " НАЛИЧИЕ НЕЧЕТНЫХ ПОЕЗДОВ НАЗНАЧЕНИЕМ НА СТ. КАМЕННООЗЕРСК-I",
                            "",
                            kShapka92,
                            " " + std::string(79, '-'),
                            " 30001   6000      65   Каменноозерск-I    Борчан            05.03  09-32   НЕГР.",
                            "",
                            "",
                            " ВЦ ТАЕЖ   91 05.03 09-30 НОД05",
                            " НАЛИЧИЕ ПОЕЗДОВ МЕСТНОГО ФОРМИРОВАНИЯ ПО СТ. КАМЕННООЗЕРСК-I",
                            "",
                            kShapka91,
                            " " + std::string(52, '-'),
                            " 3001   2000      15   Борчан            05.03  09-35",
                            " 3003   2000       0   Таёжный           05.03  09-42   НЕГР.",
                            "",
                            "",
                        }));
    EXPECT_FALSE(s.prokrutka);
    EXPECT_EQ(s.shirina, 670);
    // 9 + 8 + 9 lines, each block having five lines of heading and two blank ones at its end.
    // Unlike the trains report, no spare line is added.
    EXPECT_EQ(s.visota, 16 * 26 + 10);
}

TEST_F(Approaches, ArrivalAcrossMidnightIsOnTheNextDate)
{
    // The 2 extra minutes can themselves carry the train over midnight: 23:58 gives 00:00 of the
    // next day, and on 31 December also the next month and year. 23:00 + 150 + 2 is 01:32, and 28
    // February is followed by 1 March.
    struct {
        int chas, minuti, den, mesyaz, cherez;
        std::string data_vremya;
    } sluchai[] = {
        {23, 58, 31, 12, 0, "01.01  00-00"},
        {23, 57, 28, 2, 0, "28.02  23-59"},
        {23, 0, 28, 2, 150, "01.03  01-32"},
        {0, 0, 9, 9, 0, "09.09  00-02"},
    };
    for (const auto &c : sluchai) {
        // The queues go before the records they refer to.
        Ocheredi.clear();
        Buf_Dvij.Clear();
        Vremya(c.chas, c.minuti, c.den, c.mesyaz);
        // Train 2001 is in the plan and this is a 91 block, so nothing follows the time and the
        // row ends with it.
        V_Ochered(Ochered(12, 0, 2), 2001, 10, 1400, 12, 1, c.cherez);
        const TSpravka s = Spravka_po_Podhodam();
        // Five lines of heading, one row and two blank lines; the row is therefore at index 5.
        ASSERT_EQ(s.stroki.size(), 8u);
        const std::string &r = s.stroki[5];
        SCOPED_TRACE(r);
        const std::string konez = r.substr(r.size() - c.data_vremya.size());
        EXPECT_EQ(konez, c.data_vremya);
    }
}

TEST_F(Approaches, ManyRowsKeepFortyTwoLinesAndGainAScrollBar)
{
    Vremya(9, 30, 5, 3);
    TOchered_Form &o = Ochered(12, 0, 1);
    // Even numbers due in 5 to 39 minutes, all well inside the three-hour window.
    for (int n = 0; n < 35; ++n)
        V_Ochered(o, 2100 + 2 * n, 10, 1400, 12, 1, 5 + n);
    // 5 + 35 + 2 = 42 lines: they fit.
    TSpravka s = Spravka_po_Podhodam();
    EXPECT_FALSE(s.prokrutka);
    EXPECT_EQ(s.shirina, 670);
    EXPECT_EQ(s.visota, 16 * 42 + 10);
    // The 43rd line is the first one too many.
    V_Ochered(o, 2200, 10, 1400, 12, 1, 60);
    s = Spravka_po_Podhodam();
    EXPECT_TRUE(s.prokrutka);
    EXPECT_EQ(s.shirina, 670 + 18);
    EXPECT_EQ(s.visota, 16 * 42 + 10);
    EXPECT_EQ(s.stroki.size(), 43u);
}

// The running calendars.
Slova Plan(int nomer, int ochered, int otpr, int nazn, Slova kalendar)
{
    // The third word is the queue, the next-to-last two before the 10 are the stations. The
    // calendar follows: first date, last date, kind of period, and for some kinds further words.
    // Dates are day times 100 plus month, and zeros for both dates mean no limit.
    Slova z = {1200, nomer, ochered, 0, otpr, nazn, 10};
    z.insert(z.end(), kalendar.begin(), kalendar.end());
    return z;
}

std::string Mesyaz(const std::string &imya, const std::string &dni) { return " " + imya + dni; }

// The predicate gets the day of the month, not of the year. Each day takes three columns, as in
// the heading.
std::string Dni(int skolko, const std::function<bool(int)> &kursiruet)
{
    std::string s;
    for (int d = 1; d <= skolko; ++d)
        s += kursiruet(d) ? "  Х" : "  .";
    return s;
}

// The marks of a month line after its name: "  Х" runs, "  ." does not.
std::vector<bool> Metki(const std::string &r)
{
    // Skips the ten characters of the month's name with its leading space and padding. They are
    // counted as characters, because a Cyrillic letter takes two bytes in UTF-8 and a space one.
    size_t p = 0;
    for (int ch = 0; ch < 10 && p < r.size(); ++ch)
        p += (static_cast<unsigned char>(r[p]) < 0x80) ? 1 : 2;
    std::vector<bool> m;
    while (p < r.size()) {
        EXPECT_EQ(r.substr(p, 2), "  ");
        p += 2;
        if (r.compare(p, 1, ".") == 0) {
            m.push_back(false);
            p += 1;
        } else {
            // The mark is the Cyrillic letter, two bytes long, hence the step of 2 below; the dot
            // takes one.
            EXPECT_EQ(r.substr(p, 2), "Х");
            m.push_back(true);
            p += 2;
        }
    }
    return m;
}

TEST_F(Reports, CalendarOfOneTrainAsText)
{
    // Runs from 30 January to 2 February, and only on even days.
    Zapisat({Plan(102, 2, 1, 12, {3001, 202, 2, 0})});
    const TGrafiki_Kursirovaniya g = Grafiki_Kursirovaniya();
    const Stroki &s = g.spravka.stroki;
    // As wide as a month line after its leading space: nine characters of name and 31 days of
    // three.
    const std::string cherta = " " + std::string(102, '-');
    std::string dni = " мес\\день";
    // One space less from day 10 on keeps every day three columns wide.
    for (int d = 1; d <= 31; ++d)
        dni += (d < 10 ? "  " : " ") + std::to_string(d);
    const auto nikogda = [](int) { return false; };
    const Stroki ojid = {
        "",
        " поезд №102  Каменноозерск-I - Борчан",
        cherta,
        dni,
        cherta,
        Mesyaz("январь   ", Dni(31, [](int d) { return d == 30; })),
        Mesyaz("февраль  ", Dni(28, [](int d) { return d == 2; })),
        Mesyaz("март     ", Dni(31, nikogda)),
        Mesyaz("апрель   ", Dni(30, nikogda)),
        Mesyaz("май      ", Dni(31, nikogda)),
        Mesyaz("июнь     ", Dni(30, nikogda)),
        Mesyaz("июль     ", Dni(31, nikogda)),
        Mesyaz("август   ", Dni(31, nikogda)),
        Mesyaz("сентябрь ", Dni(30, nikogda)),
        Mesyaz("октябрь  ", Dni(31, nikogda)),
        Mesyaz("ноябрь   ", Dni(30, nikogda)),
        Mesyaz("декабрь  ", Dni(31, nikogda)),
        "",
        "",
        " =================",
        " Всего поездов: 1",
    };
    EXPECT_EQ(s, ojid);
    // 25 bytes, not characters: 16 for the heading word with its seven Cyrillic letters, and 9 for
    // three days.
    EXPECT_EQ(dni.substr(0, 25), " мес\\день  1  2  3");
    EXPECT_EQ(g.spravka.zagolovok, "Графики курсирования четных пассажирских поездов по ст. Борчан");
    EXPECT_TRUE(g.spravka.prokrutka);
    EXPECT_EQ(g.spravka.shirina, 865);
    EXPECT_EQ(g.spravka.visota, 682);
    ASSERT_EQ(g.poezda.size(), 1u);
    EXPECT_TRUE(g.poezda[0].dni[30]);
    // The array is indexed by day of the year from 1, so 2 February is 31 + 2 = 33.
    EXPECT_TRUE(g.poezda[0].dni[33]);
    EXPECT_FALSE(g.poezda[0].dni[32]);
    EXPECT_FALSE(g.poezda[0].dni[365]);
}

TEST_F(Reports, CalendarsOfEveryPeriodKind)
{
    // Odd and even refer to the day of the month: 2 February is day 33 of the year and still even.
    // The range 1512 to 1501 wraps, from day 349 to day 15. For listed dates and days a count
    // comes first: 503 and 3112 are days 64 and 365, while 5 and 20 recur each month, as days 36
    // and 51 in February.
    struct {
        const char *chto;
        Slova kalendar;
        std::vector<int> dni; // days of the year it runs, among those checked
        std::vector<int> ne;  // days it does not
    } sluchai[] = {
        {"daily", {0, 0, 0}, {1, 100, 365}, {}},
        {"a range over the new year", {1512, 1501, 0}, {1, 15, 349, 365}, {16, 348}},
        {"odd days, not on a 31st", {0, 0, 1, 1, 131}, {1, 29, 32}, {2, 31}},
        {"even days", {0, 0, 2, 0}, {2, 30, 33}, {1, 31, 32}},
        {"listed dates", {0, 0, 3, 2, 503, 3112}, {64, 365}, {63, 65, 1}},
        {"listed days of the month", {0, 0, 4, 2, 5, 20}, {5, 20, 36, 51}, {6, 21}},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zapisat({Plan(102, 3, 1, 12, c.kalendar)});
        const TGrafiki_Kursirovaniya g = Grafiki_Kursirovaniya();
        ASSERT_EQ(g.poezda.size(), 1u);
        for (int d : c.dni)
            EXPECT_TRUE(g.poezda[0].dni[static_cast<size_t>(d)]) << d;
        for (int d : c.ne)
            EXPECT_FALSE(g.poezda[0].dni[static_cast<size_t>(d)]) << d;
        // The marks of the month lines are the same answers.
        int x = 0;
        for (int m = 0; m < 12; ++m)
            for (bool da : Metki(g.spravka.stroki[5 + static_cast<size_t>(m)])) {
                // Counted up before the comparison because day 1 is index 1.
                ++x;
                EXPECT_EQ(da, g.poezda[0].dni[static_cast<size_t>(x)]) << "day " << x;
            }
        // Every day was compared once; a month line of the wrong length would show here.
        EXPECT_EQ(x, 365);
        EXPECT_TRUE(ports.boxes.requests.empty());
    }
}

TEST_F(Reports, CalendarsListOnlyTheEvenPassengerTrainsOfTheTwoQueues)
{
    // Only 104 in queue 2 and 6002 in queue 3 qualify. 106 and 108 are in queues 1 and 4, 103 is
    // odd, and 2002 is not a passenger number.
    Zapisat({Plan(104, 2, 1, 12, {0, 0, 0}),  Plan(106, 1, 1, 12, {0, 0, 0}),
             Plan(103, 2, 12, 1, {0, 0, 0}),  Plan(2002, 3, 1, 12, {0, 0, 0}),
             Plan(6002, 3, 13, 12, {0, 0, 0}), Plan(108, 4, 1, 12, {0, 0, 0})});
    TGrafiki_Kursirovaniya g = Grafiki_Kursirovaniya();
    ASSERT_EQ(g.poezda.size(), 2u);
    EXPECT_EQ(g.poezda[0].nomer, 104);
    EXPECT_EQ(g.poezda[1].nomer, 6002);
    // One train takes 18 lines, so the second title is 18 lines after the first at index 1.
    EXPECT_EQ(g.spravka.stroki[1 + 18], " поезд №6002  Таёжный - Борчан");
    EXPECT_EQ(g.spravka.stroki.back(), " Всего поездов: 2");

    // On another line nothing is listed and the caption stays.
    Zapisat({Plan(104, 2, 1, 12, {0, 0, 0})}, {}, 2);
    g = Grafiki_Kursirovaniya();
    EXPECT_TRUE(g.poezda.empty());
    EXPECT_FALSE(g.spravka.est_zagolovok);
    EXPECT_EQ(g.spravka.stroki, (Stroki{"", " =================", " Всего поездов: 0"}));
}

TEST_F(Reports, CalendarFaultIsShownOncePerEntry)
{
    // The first entry has 7 as its kind of period, the second a first date without a last one.
    Zapisat({Plan(102, 2, 1, 12, {0, 0, 7, 0}), Plan(104, 2, 1, 12, {101, 0, 0})});
    const TGrafiki_Kursirovaniya g = Grafiki_Kursirovaniya();
    // One box for each faulty entry, although its calendar covers 365 days.
    ASSERT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_EQ(ports.boxes.requests[0].text, plan_text::Neverna_Periodichnost(102));
    EXPECT_EQ(ports.boxes.requests[1].text, plan_text::Net_Dati(104));
    ASSERT_EQ(g.poezda.size(), 2u);
    // A faulty entry is still listed, but as running on no day.
    EXPECT_EQ(g.spravka.stroki[5], Mesyaz("январь   ", Dni(31, [](int) { return false; })));
}

// Both run on 5 March (day 64) and on no earlier day.
TEST_F(Reports, ClashOfTwoTrainsOfOneTimetableRecord)
{
    // One timetable record carrying both numbers, 104 and 106; sharing a record is what makes two
    // trains able to clash.
    const Slova zapis = {104, 0, 106, 0, 1, 1, 1, 12, 0, 800, 1, 1030, 1050};
    // 104 runs on 5 March and 10 April, 106 on the 5th of every month. 106 thus runs alone in
    // January and February, and 5 March is their first common day.
    Zapisat({Plan(104, 2, 12, 1, {0, 0, 3, 2, 503, 1004}), Plan(108, 2, 12, 1, {0, 0, 0}),
             Plan(106, 3, 12, 1, {0, 0, 4, 1, 5})},
            {zapis});
    TGrafiki_Kursirovaniya g = Grafiki_Kursirovaniya();
    ASSERT_EQ(g.poezda.size(), 3u);
    // Building the calendars shows no box for a clash; that is left to the check called next.
    EXPECT_TRUE(ports.boxes.requests.empty());
    Proverka_Kursirovaniya(g.poezda);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    const auto &b = ports.boxes.requests[0];
    EXPECT_EQ(b.text, "Ошибка в блоке [Data_Plan_Form]\r\nформирование в один день (5 марта)\r\nу поездов №104 и №106");
    EXPECT_EQ(b.caption, "Ошибка!");
    EXPECT_EQ(b.icon, platform::MbIcon::Error);
    EXPECT_TRUE(b.system_modal);

    // Trains of different records never clash, however they run.
    Zapisat({Plan(104, 2, 12, 1, {0, 0, 0}), Plan(108, 2, 12, 1, {0, 0, 0})}, {zapis});
    // Both run daily, but 108 is not in the record of 104.
    EXPECT_EQ(Sovpadenie_Kursirovaniya(Grafiki_Kursirovaniya().poezda), "");

    // A listed train with no timetable record ends the check.
    Zapisat({Plan(110, 2, 12, 1, {0, 0, 0}), Plan(104, 2, 12, 1, {0, 0, 0}), Plan(106, 2, 12, 1, {0, 0, 0})},
            {zapis});
    // 110 comes first in the list, so the daily clash of 104 and 106 behind it is not reached and
    // the text stays empty.
    EXPECT_EQ(Sovpadenie_Kursirovaniya(Grafiki_Kursirovaniya().poezda), "");

    // The first clash in listing order is the one reported.
    Zapisat({Plan(104, 2, 12, 1, {0, 0, 4, 1, 20}), Plan(106, 2, 12, 1, {0, 0, 4, 1, 20})}, {zapis});
    // The two meet on the 20th of every month, and only January, the earliest, is named.
    EXPECT_EQ(Sovpadenie_Kursirovaniya(Grafiki_Kursirovaniya().poezda),
              "Ошибка в блоке [Data_Plan_Form]\r\nформирование в один день (20 января)\r\nу поездов №104 и №106");
}

} // namespace
