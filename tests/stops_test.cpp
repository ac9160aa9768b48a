// Stops of trains: the required stop at a station by kind, timetable and
// stopping points, the distance to the next stopping point, the lateness of
// a queued train, the turnaround of a train where it stands and the
// standing-train step with its turnaround into the return working.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/stops.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/slova_maketa.h"
#include "tests/support/trains_fixture.h"

namespace {

using Slova = std::vector<int>;
// Closes each word list below, so a block carries its own end and needs no stored length.
constexpr int E = KONEZ_SPISKA;

// Stopping points and stops: station 3 (passenger by the timetable, freight
// 30 min), 5 (passenger 2 min, no freight stop), 7 (passenger 6 min,
// freight 10 min), 8 (freight 1000 min).
const Slova kOstLok = {3, 900, 500, 901, 200, 0, 30, /**/ 5, 910, 0, 910, 300, 2, 0, /**/
                       7, 910, 200, 910, 200, 6, 10, /**/ 8, 950, 0, 950, 0, 0, 1000, E};
// Odd passenger trains: 101 (also 1101) 1 -> 7; 103 3 -> across midnight;
// 901 stops at 3.
const Slova kPassN = {101, 1101, 0, 0, 7, 1, 1, /**/ 1, 0, 1000, 3, 1030, 1035, 5, 0, 1050, 7, 1110, 1130,
                      103, 0, 0, 0, 3, 1, 1, /**/ 1, 2330, 2340, 3, 2355, 10,
                      901, 0, 0, 0, 3, 1, 1, /**/ 1, 1000, 1010, 3, 1030, 1035, E};
// Even passenger train 102: 3 -> 1, arriving at 1 at 10:30.
const Slova kPassCh = {102, 0, 0, 0, 1, 1, 1, /**/ 3, 0, 1000, 1, 1030, 1050, E};
// Odd freight train 2001: 1 -> 7, at 3 from 8:30 to 9:00.
const Slova kGruzN = {2001, 0, 0, 0, 7, 1, 1, /**/ 1, 0, 800, 3, 830, 900, 7, 1000, 1100, E};
// Plan entries of the lateness and of the return working 103 of 102.
Slova Plan(int vremya_103)
{
    // Ten words to an entry: the plan time as hours times 100 plus minutes, then the train number;
    // the fourth word of the last entry names 102, the train whose return working 103 is. The time
    // 5 is thus 0:05 and 2355 is 23:55, which puts the lateness cases on both sides of midnight.
    return {1000, 701, 0, 0, 1, 3, 8, 0, 0, 0, /**/ 5, 703, 0, 0, 1, 3, 8, 0, 0, 0, /**/
            2355, 705, 0, 0, 1, 3, 8, 0, 0, 0, /**/ vremya_103, 103, 0, 102, 1, 3, 8, 0, 0, 0, E};
}

// Appends a block after the words of the loaded layout; the names' starts
// move behind it, so that it ends where the next appended block starts.
void Dopisat(uint16_t &nach, const Slova &slova)
{
    // The start is an index into Mas_Data taken before the words go in, so the starts of earlier
    // blocks stay right while the vector grows.
    nach = static_cast<uint16_t>(Mas_Data.size());
    for (int w : slova)
        Mas_Data.push_back(static_cast<uint16_t>(w));
    Nach_Data_Stanz_Name = Nach_Data_Stanz_Name_Po = static_cast<uint16_t>(Mas_Data.size());
}

// Appends the six blocks behind the loaded layout and points their starts at them. The stopping
// points go first: a test that wants other plan times cuts Mas_Data back to Nach_Data_Ost_Lok,
// which removes all six, and calls this again.
void Bloki_Ostanovok(int vremya_103 = 1100)
{
    Dopisat(Nach_Data_Ost_Lok, kOstLok);
    Dopisat(Nach_Data_Graf_Pass_Ch, kPassCh);
    Dopisat(Nach_Data_Graf_Pass_N, kPassN);
    // No even freight train has a timetable here; the block holds just its end word.
    Dopisat(Nach_Data_Graf_Gruz_Ch, {E});
    Dopisat(Nach_Data_Graf_Gruz_N, kGruzN);
    Dopisat(Nach_Data_Plan_Form, Plan(vremya_103));
}

// Sets hours and minutes and leaves the seconds as they are.
void Vremya(int chas, int minuti)
{
    Chas = chas;
    Minuti = minuti;
}

// The smallest and largest of many results.
template <class F> std::pair<int, int> Razbros(F &&f)
{
    // The first result starts both ends, so no made-up limit can slip into the answer. The 40000
    // further calls are there because the callers compare both ends for equality: a random stop of
    // 30 to 199 minutes has to hit 30 and 199 themselves.
    int lo = f(), hi = lo;
    for (int k = 0; k < 40000; ++k) {
        const int v = f();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

class Ostanovki : public Engine_Test {
protected:
    // The base set-up comes first because the stop blocks are appended to the words already in
    // Mas_Data. The fixed seed makes the random stops the same in every run.
    void SetUp() override
    {
        Engine_Test::SetUp();
        Slova_Maketa m;
        m.Slova({0, 3, 1, 10, 0, 10});
        Bloki_Ostanovok();
        platform::RandSeed(7);
    }
    // Adds a freight record with a number, an origin and a destination but no place on the line.
    // That is enough for Vremya_Stoyanki, which is given only the number and has to find the two
    // stations through Buf_Dvij.
    TRec_Buf_Dvij &Gruzovoj(int nomer, int otpr, int nazn)
    {
        TRec_Buf_Dvij &p = *Buf_Dvij.Add();
        p.vid_dvij = 1;
        p.nom_poezd = static_cast<uint16_t>(nomer);
        p.stanz_otpr = static_cast<uint8_t>(otpr);
        p.stanz_nazn = static_cast<uint8_t>(nazn);
        return p;
    }
};

// The expected ranges are in minutes. Train 101 leaves station 3 at 10:35, so at 10:30 it has 5
// left. At station 7 it leaves at 11:30: at 11:10 the 20 minutes left exceed the standard 6 and
// win, while at 11:28 only 2 are left and the standard stop holds, giving 6 to 7. Train 103 leaves
// station 3 at 0:10, which is 20 minutes after 23:50.
TEST_F(Ostanovki, TheRequiredStopByKindTimetableAndStation)
{
    Gruzovoj(2001, 1, 12);
    Gruzovoj(2005, 1, 12);
    Gruzovoj(2007, 3, 12);
    Gruzovoj(2009, 1, 3);
    struct {
        const char *chto;
        int stanz, vid, nomer, chas, minuti;
        int lo, hi;
    } sluchai[] = {
        {"passenger, timetable decides: minutes to its departure", 3, 2, 101, 10, 30, 5, 5},
        {"passenger by its second number", 3, 2, 1101, 10, 30, 5, 5},
        {"passenger passing without a stop", 5, 2, 101, 10, 50, 0, 0},
        {"passenger, standard stop below the timetable's", 7, 2, 101, 11, 10, 20, 20},
        {"passenger, standard stop above the timetable's", 7, 2, 101, 11, 28, 6, 7},
        {"passenger late, timetable decides", 3, 2, 101, 10, 40, 0, 0},
        {"passenger above 900 late, timetable decides", 3, 2, 901, 10, 40, 1, 1},
        {"passenger departing after midnight", 3, 2, 103, 23, 50, 20, 20},
        {"passenger not in the timetable", 3, 2, 105, 10, 30, 0, 0},
        {"passenger at a station its timetable lacks", 8, 2, 101, 10, 30, 0, 0},
        {"freight just before its departure", 3, 1, 2001, 8, 59, 70, 75},
        {"freight far from its departure", 3, 1, 2001, 6, 0, 30, 50},
        {"freight not in any timetable", 3, 1, 2005, 10, 0, 30, 50},
        {"freight at its origin", 3, 1, 2007, 10, 0, 120, 179},
        {"freight at its destination", 3, 1, 2009, 10, 0, 30, 199},
        {"freight where freight does not stop", 5, 1, 2005, 10, 0, 0, 0},
        {"locomotive where freight stops", 3, 4, 4301, 10, 0, 5, 10},
        {"locomotive where freight does not stop", 5, 4, 4301, 10, 0, 0, 0},
        {"shunting", 3, 3, 5, 10, 0, 0, 0},
        {"off a station", 0, 1, 2999, 10, 0, 0, 0},
        {"a station without a stopping point", 2, 1, 2005, 10, 0, 0, 0},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Vremya(c.chas, c.minuti);
        // With 0 as the last argument the result is the minutes to stand; with 1, as in the
        // timetable test below, it is a time of day.
        const auto r = Razbros([&] { return Vremya_Stoyanki(c.stanz, c.vid, c.nomer, 0); });
        EXPECT_EQ(r.first, c.lo);
        EXPECT_EQ(r.second, c.hi);
    }
    // Number 2999 has no record, so this also shows that station 0 is answered without the lookup
    // that would raise a box.
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

// Station 3 has a freight stop, so the origin and destination are needed and the lookup of 2999
// fails. The box is raised once and the stop comes out as 0.
TEST_F(Ostanovki, AFreightTrainNotOnTheLineStopsNowhereAfterItsBox)
{
    Vremya(10, 0);
    EXPECT_EQ(Vremya_Stoyanki(3, 1, 2999, 0), 0);
    EXPECT_EQ(ports.boxes.error_texts,
              std::vector<std::string>{"п/п Buf_Dvij.Find_index_nom_poezd - не найден номер поезда 2999"});
}

// Times come back as minutes from midnight, 10:30 being 630, and do not depend on the clock, set
// here to 3:00. Station 5 has 0 for the arrival of 101, which marks a passing train, so its
// departure is given instead.
TEST_F(Ostanovki, TheTimetableTimeAtAStation)
{
    Vremya(3, 0);
    EXPECT_EQ(Vremya_Stoyanki(3, 2, 101, 1), 10 * 60 + 30) << "the arrival";
    EXPECT_EQ(Vremya_Stoyanki(5, 2, 101, 1), 10 * 60 + 50) << "the departure of a train passing";
    EXPECT_EQ(Vremya_Stoyanki(8, 2, 101, 1), 0) << "a station not in its timetable";
    EXPECT_EQ(Vremya_Stoyanki(3, 2, 105, 1), 0) << "no timetable";
}

// Positions and distances are in decimetres: kilometre 900 and 500 m make 9005000. The limit is
// exclusive, so 39990 is found and 40000 is not. In direction 1 the position falls as the train
// moves, which is why that train starts above its point. A result of 0 stands for no stopping
// point ahead.
TEST_F(Ostanovki, TheNextStoppingPointWithin4000Metres)
{
    Vremya(10, 30);
    const long p3_ch = 9005000; // station 3, direction 0
    const long p3_nch = 9012000;
    struct {
        const char *chto;
        long poz;
        int vid, napr;
        int rasst;
    } sluchai[] = {
        {"3999 m ahead", p3_ch - 39990, 2, 0, 39990},
        {"4000 m ahead is not seen", p3_ch - 40000, 2, 0, 0},
        {"at the point itself", p3_ch, 2, 0, 0},
        {"direction 1 has its own point", p3_nch + 500, 2, 1, 500},
        {"a point where the train passes ends the search", 9099000, 2, 0, 0},
        {"freight trains have none", p3_ch - 1000, 1, 0, 0},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        EXPECT_EQ(Rasst_do_Ost(c.poz, c.vid, 101, c.napr), c.rasst);
    }
}

// At 9:55 with 22 minutes to go, 701 is expected at 10:17, 17 minutes after its plan time, and the
// result is 15; 7 and 2 minutes late likewise give 5 and 0. For 703 the expected time is midnight
// against 0:05, giving -5 and not almost a whole day. Number 707 has no plan entry and gets 1.
TEST_F(Ostanovki, LatenessAgainstThePlanTimeAcrossMidnight)
{
    struct {
        int nomer, chas, minuti, do_podhoda;
        int opozdanie;
    } sluchai[] = {
        {701, 9, 55, 22, 15}, {701, 9, 55, 12, 5},  {701, 9, 55, 7, 0},
        {703, 23, 50, 10, -5}, {705, 0, 5, 0, 10}, {707, 9, 55, 10, 1},
    };
    for (const auto &c : sluchai) {
        // Packs the case into one number for the failure message: 701 at 9:55 reads 7010955.
        SCOPED_TRACE(c.nomer * 10000 + c.chas * 100 + c.minuti);
        Vremya(c.chas, c.minuti);
        TRec_Buf_Dvij r;
        r.nom_poezd = static_cast<uint16_t>(c.nomer);
        r.min_do_podhoda = static_cast<uint16_t>(c.do_podhoda);
        EXPECT_EQ(Vich_Opozdaniya(r), c.opozdanie);
    }
}

// On the small line of the train tests, with the stop blocks appended.
class Razvorot : public Trains_Test {
protected:
    void SetUp() override
    {
        Trains_Test::SetUp();
        Bloki_Ostanovok();
    }
};

// Head and tail change places, and each distance is measured from the other end of its section.
// Section 21 is 12000 long, so a tail at 9000 becomes a head at 3000, and a head at 2000 becomes a
// tail at 10000.
TEST_F(Razvorot, ATrainTurnsOnOneAndOnSeveralSections)
{
    struct {
        const char *chto;
        int napr, sekz_hv, rasst_hv, sekz_gol, rasst_gol, dlina;
        int novij_gol, novij_rasst_gol, novij_hv, novij_rasst_hv;
        int dm;
        std::vector<int> sekzii;
    } sluchai[] = {
        {"one section", 1, 21, 9000, 21, 2000, 7000, 21, 3000, 21, 10000, 7100, {21}},
        {"two sections", 0, 21, 3000, 20, 11000, 4000, 21, 9000, 20, 1000, 6100, {21, 20}},
        {"five short sections", 0, 45, 9950, 49, 9000, 1200, 45, 50, 49, 1000, 8900, {45, 46, 47, 48, 49}},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        TRec_Buf_Dvij &p = Poezd(601, c.sekz_hv, c.rasst_hv, c.sekz_gol, c.rasst_gol, c.dlina, 0, 2, c.napr);
        p.km = 500;
        p.dm = 100;
        // Set after the fill above, which would wipe it.
        Sost_Sekz[22] = 2; // a section beyond the train keeps its state
        // An occupied section holds 1 for a train in direction 1 and 2 for direction 0, so 3 minus
        // the old value is the state expected after the turn.
        const int staroe = c.napr == 1 ? 1 : 2;
        Razvorot_Poezda(p);
        EXPECT_EQ(p.napr, 1 - c.napr);
        EXPECT_EQ(p.sekz_gol, c.novij_gol);
        EXPECT_EQ(p.rasst_gol, c.novij_rasst_gol);
        EXPECT_EQ(p.sekz_hv, c.novij_hv);
        EXPECT_EQ(p.rasst_hv, c.novij_rasst_hv);
        // The position belongs to the head, which jumps to the other end of the train: up by the
        // length from direction 1, 5000100 + 7000 = 5007100, and down by it from direction 0,
        // 5000100 - 4000 = 4996100.
        EXPECT_EQ(p.km * 10000 + p.dm, c.napr == 1 ? 5007100 : 500 * 10000 + 100 - c.dlina);
        for (int s : c.sekzii)
            EXPECT_EQ(Sost_Sekz[s], 3 - staroe) << "section " << s;
        EXPECT_EQ(Sost_Sekz[22], 2);
        EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
    }
}

// Shunting holds its sections with 3 in either direction. The 1 and 2 swap applied to it would
// give 3 - 3 = 0 and free track the movement still stands on.
TEST_F(Razvorot, AShuntingMovementKeepsItsSections)
{
    TRec_Buf_Dvij &p = Poezd(5, 21, 3000, 20, 11000, 4000, 0, 3, 0);
    Razvorot_Poezda(p);
    EXPECT_EQ(p.napr, 1);
    EXPECT_EQ(Sost_Sekz[20], 3);
    EXPECT_EQ(Sost_Sekz[21], 3);
}

TEST_F(Razvorot, ABrokenChainEndsTheFlippingWithItsError)
{
    // The model has to be running, or the check that the error paused it would pass without
    // proving anything.
    Pusk_Modeli();
    struct {
        const char *chto;
        int sekz_hv;
        const char *tekst;
    } sluchai[] = {
        {"a dead end before the tail", 45, "Ошибка при вычислении следующей секции (поезд №601, секция - 002Dh)"},
        {"more than 10 steps round a ring", 35,
         "Ошибка при вычислении следующей секции (поезд №601, секция - 0023h)"},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Buf_Dvij.Clear();
        ports.boxes.error_texts.clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        // A record whose tail stands on a chain that never leads to its head.
        TRec_Buf_Dvij &p = *Buf_Dvij.Add();
        // The messages name the tail section in hexadecimal: 45 is 002D and 35 is 0023.
        p.nom_poezd = 601;
        p.vid_dvij = 2;
        p.sekz_hv = static_cast<uint16_t>(c.sekz_hv);
        p.sekz_gol = 21;
        p.rasst_hv = 100;
        p.km = 500;
        for (int s : {35, 36, 45, 46, 47, 48, 49})
            Sost_Sekz[s] = 2;
        Razvorot_Poezda(p);
        EXPECT_EQ(ports.boxes.error_texts, std::vector<std::string>{c.tekst});
        EXPECT_FALSE(Timer1_Vkl) << "paused before the box";
        // The error stopped the timer, so it is started again for the next case.
        Pusk_Modeli();
    }
}

class Stoyanka : public Razvorot {
protected:
    // A train standing on station 1's track I (section 11) in direction 0.
    TRec_Buf_Dvij &Stoit(int nomer, int vid, int otpr, int nazn)
    {
        // The tail at 8000 and the head at 2000 lie in one section and differ by the length of
        // 6000.
        TRec_Buf_Dvij &p = Poezd(nomer, 11, 8000, 11, 2000, 6000, 0, vid, 0);
        p.stanz_otpr = static_cast<uint8_t>(otpr);
        p.stanz_nazn = static_cast<uint8_t>(nazn);
        p.km = 913;
        p.dm = 3000;
        return p;
    }
};

// The stop drawn in minutes is stored in seconds: 30 to 50 minutes give 1800 to 3000. The 1000
// minutes at station 8 start at 60000 and are cut at 65535, the most a 16-bit field holds. Only
// bounds are checked, as 300 draws need not reach both ends.
TEST_F(Stoyanka, TheFirstStandingSecond)
{
    Vremya(10, 0);
    struct {
        const char *chto;
        int stanz, vid, nomer, otpr, nazn;
        bool doklad;
        int tr_lo, tr_hi;
    } sluchai[] = {
        {"freight at a duty officer's station", 3, 1, 2005, 1, 12, true, 1800, 3000},
        {"freight at its origin", 3, 1, 2005, 3, 12, false, 7200, 10740},
        {"freight at its far destination: the stop held at the field's width", 8, 1, 2005, 1, 8, false, 60000,
         65535},
        {"passenger at its destination", 3, 2, 105, 1, 3, true, 1200, 1499},
        {"passenger off a station", 0, 2, 101, 1, 3, false, 0, 0},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        int tr_lo = 65535, tr_hi = 0;
        for (int k = 0; k < 300; ++k) {
            Buf_Dvij.Clear();
            TRec_Buf_Dvij &p = Stoit(c.nomer, c.vid, c.otpr, c.nazn);
            // A leftover distance to the stopping point, so that the 0 expected below shows the
            // step clearing it.
            p.do_ost = 700;
            Stoyashij_Poezd(p, c.stanz);
            ASSERT_GE(p.zaderjka, 10);
            ASSERT_LE(p.zaderjka, 30);
            ASSERT_EQ(p.do_ost, 0);
            ASSERT_EQ(p.stoyanka, 1);
            if (c.doklad) {
                ASSERT_GE(p.dokl_tajmer, 5);
                ASSERT_LE(p.dokl_tajmer, 59);
                ASSERT_EQ(p.dokl_vid, 0);
                ASSERT_EQ(p.dokl_min, 0);
            } else {
                ASSERT_EQ(p.dokl_tajmer, 0);
            }
            tr_lo = std::min<int>(tr_lo, p.tr_stoyanka);
            tr_hi = std::max<int>(tr_hi, p.tr_stoyanka);
        }
        EXPECT_GE(tr_lo, c.tr_lo);
        EXPECT_LE(tr_hi, c.tr_hi);
    }
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

// The count has to stay at 65535. Wrapping to 0 would make a long-standing train look as if it had
// just stopped, and the first standing second draws a new stop.
TEST_F(Stoyanka, TheSecondsStandingStopAtTheirWidth)
{
    TRec_Buf_Dvij &p = Stoit(2005, 1, 1, 12);
    p.stoyanka = 65534;
    p.tr_stoyanka = 600;
    Stoyashij_Poezd(p, 3);
    EXPECT_EQ(p.stoyanka, 65535);
    Stoyashij_Poezd(p, 3);
    EXPECT_EQ(p.stoyanka, 65535);
    EXPECT_EQ(p.tr_stoyanka, 600) << "only the first standing second sets the stop";
}

// The check waits until the stop is nearly over: 1200 of 1300 seconds is near enough, 100 is not.
// For a plan time of 13:00 the new stop is the 1200 seconds stood plus 120 minutes, 8400. From
// 10:40 to 5:00 is 18 hours 20 minutes, beyond the limit, so nothing changes. For 23:30 the sum
// would pass 65535 and is held there.
TEST_F(Stoyanka, APassengerTrainAtItsDestinationTurnsIntoItsReturnWorking)
{
    // 102 arrived at station 1 at 10:30 by its timetable; its return
    // working is 103 at the plan time given.
    struct {
        const char *chto;
        int vremya_103, chas, minuti, stoyanka, tr_stoyanka;
        bool razvorot;
        int novoe_tr; // the required stop after the check when it does not turn
    } sluchai[] = {
        {"due in 20 minutes: turns now", 1100, 10, 40, 1200, 1300, true, 0},
        {"due in 140 minutes: waits until 25 minutes before", 1300, 10, 40, 1200, 1300, false, 1200 + 60 * 120},
        {"due in more than 18 hours: nothing", 500, 10, 40, 1200, 1300, false, 1300},
        {"late past midnight: turns now", 1100, 0, 10, 1200, 1300, true, 0},
        {"not yet near its stop: no check", 1100, 10, 40, 100, 1300, false, 1300},
        {"a 2-minute stop is checked at once", 1100, 10, 40, 1, 120, true, 0},
        {"a long wait is held at the field's width", 2330, 10, 40, 30000, 30100, false, 65535},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        // Drops the blocks of the set-up or of the previous case, so the new plan replaces the old
        // one and Mas_Data does not grow from case to case.
        Mas_Data.resize(Nach_Data_Ost_Lok);
        Bloki_Ostanovok(c.vremya_103);
        Vremya(c.chas, c.minuti);
        TRec_Buf_Dvij &p = Stoit(102, 2, 3, 1);
        p.stoyanka = static_cast<uint16_t>(c.stoyanka);
        p.tr_stoyanka = static_cast<uint16_t>(c.tr_stoyanka);
        Stoyashij_Poezd(p, 1);
        if (c.razvorot) {
            EXPECT_EQ(p.nom_poezd, 103);
            EXPECT_EQ(p.napr, 1);
            EXPECT_EQ(p.stanz_otpr, 1);
            EXPECT_EQ(p.stanz_nazn, 3);
            // Both counters start again from 0, so the next step treats the return working as a
            // train that has just stopped.
            EXPECT_EQ(p.stoyanka, 0);
            EXPECT_EQ(p.tr_stoyanka, 0);
            EXPECT_EQ(p.gid_metka, 240);
            EXPECT_EQ(Sost_Sekz[11], 1) << "its section is held in the new direction";
        } else {
            EXPECT_EQ(p.nom_poezd, 102);
            EXPECT_EQ(p.napr, 0);
            EXPECT_EQ(p.tr_stoyanka, c.novoe_tr);
            // The standing second is counted even where the check leaves the train as it is.
            EXPECT_EQ(p.stoyanka, c.stoyanka + 1);
        }
    }
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

// Neither the timetable nor the plan knows 104. Its 1500 seconds are already past the required
// 1300, so the search for a return working has been reached and finds none; the train keeps its
// number and stop, and only the standing time goes on.
TEST_F(Stoyanka, ATrainWithoutAReturnWorkingStaysAtItsDestination)
{
    Vremya(10, 40);
    TRec_Buf_Dvij &p = Stoit(104, 2, 3, 1);
    p.stoyanka = 1500;
    p.tr_stoyanka = 1300;
    Stoyashij_Poezd(p, 1);
    EXPECT_EQ(p.nom_poezd, 104);
    EXPECT_EQ(p.tr_stoyanka, 1300);
    EXPECT_EQ(p.stoyanka, 1501);
}

} // namespace
