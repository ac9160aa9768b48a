// The formation plan: the running calendars with their faults, the plan
// step's window, lead and skips, the jam and the missing end of the block,
// the return workings and the random trains.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/nastr.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/plan.h"
#include "core/queues.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/slova_maketa.h"

namespace {

using Slova = std::vector<int>;
constexpr int E = KONEZ_SPISKA;

// A plan entry: time, number, queue, inbound, origin, destination, consist,
// then the calendar words (first and last date, period, count, list).
Slova Zapis(int vremya, int nomer, int ochered, int pribiv, int otpr, int nazn, int tip, Slova kalendar = {0, 0, 0})
{
    // An entry has no fixed length: seven words are always there, the calendar adds three or more.
    // The default {0, 0, 0} has no dates and period 0, which means daily running and carries
    // neither a count nor a list. Every other period is followed by a count and then that many
    // list words, so {0, 0, 4, 2, 5, 20} gives an entry of 12 words.
    Slova z = {vremya, nomer, ochered, pribiv, otpr, nazn, tip};
    z.insert(z.end(), kalendar.begin(), kalendar.end());
    return z;
}

class Plan : public Engine_Test {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the settings, then the model is started on top of
        // them. Automatic generation is off here, so a test that wants random trains has to turn
        // it on itself. The fixed seed makes the random leads and draws repeat from run to run.
        Engine_Test::SetUp();
        Nastr_Po_Umolch();
        Nastr_Upr[Nastr_Bajt::Avtom] = 0;
        platform::RandSeed(3);
        Pusk_Modeli();
    }
    void TearDown() override
    {
        // The model is stopped before the base fixture takes its state down, the reverse of the
        // order in SetUp.
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
    // The layout words: timetables, the plan given and six queues of the
    // built-in line's approaches.
    void Zapisat(const std::vector<Slova> &plan, bool konez = true, int kod_linii = 1)
    {
        // The plan state, the queues and the trains on the line are all emptied first, because
        // most tests call this once per case and a train left over from the case before would
        // change the result.
        Sbros_Plana();
        Ocheredi.clear();
        Buf_Dvij.Clear();
        Slova_Maketa m;
        // The line code goes both into the layout words and into Kod_Linii, so the two agree when
        // a test asks for another line.
        m.Slova({kod_linii, 3, 1, 400, 0, 10});
        Kod_Linii = kod_linii;
        // Each Nachalo call ties a block's start variable to the words that follow it, so the
        // order of these calls is the order of the blocks in Mas_Data. The two freight timetables
        // are empty blocks with nothing but their end.
        m.Nachalo(Nach_Data_Graf_Pass_Ch);
        m.Slova({102, 0, 0, 0, 1, 1, 1, 12, 0, 800, 1, 1030, 1050, E});
        m.Nachalo(Nach_Data_Graf_Pass_N);
        m.Slova({651, 0, 0, 0, 12, 2, 1, 13, 0, 130, 12, 400, 420, E});
        m.Nachalo(Nach_Data_Graf_Gruz_Ch);
        m.Konez();
        m.Nachalo(Nach_Data_Graf_Gruz_N);
        m.Konez();
        m.Nachalo(Nach_Data_Plan_Form);
        for (const Slova &z : plan)
            m.Zapisi(z);
        // With konez false the plan entries run straight into whatever follows, which is how the
        // test of the missing end mark gets its faulty block.
        if (konez)
            m.Konez();
        m.Nachalo(Nach_Data_Stanz_Name);
        m.Nachalo(Nach_Data_Stanz_Name_Po);
        // Names are indexed by station number less one: index 11 is station 12 and index 12 is
        // station 13. The ampersand in station 12's name is there on purpose, since the jam
        // message must show the name without it.
        Nazv_Stanz.assign(19, "");
        Nazv_Stanz[0] = "Каменноозерск-I";
        Nazv_Stanz[11] = "Бор&чан";
        Nazv_Stanz[12] = "Ельдагир";
        // Each row is station, direction and entry section, and its position is the queue number
        // used in the plan entries. Queue 3, for example, is the second approach at station 12,
        // and queue 5 the second at station 13.
        const int podhodi[6][3] = {{1, 1, 19}, {1, 1, 15}, {12, 0, 311}, {12, 0, 312}, {13, 1, 321}, {13, 1, 321}};
        for (const auto &p : podhodi) {
            auto o = std::make_unique<TOchered_Form>();
            o->stanz_podhoda = static_cast<uint8_t>(p[0]);
            o->napr_podhoda = static_cast<uint8_t>(p[1]);
            o->sekz_vhoda = static_cast<uint16_t>(p[2]);
            Ocheredi.push_back(std::move(o));
        }
        // Every section starts at state 0. The 400 elements cover the highest entry section above,
        // 321.
        Sost_Sekz.assign(400, 0);
    }
    void Vremya(int chas, int minuti, int den = 15, int mesyaz = 6)
    {
        Chas = chas;
        Minuti = minuti;
        Sekundi = 0;
        // The plan step acts at tenth 1 of second 0, so a time set here is one at which it acts,
        // provided the minutes are a multiple of ten.
        Desyatie = 1;
        Den = den;
        Mesyaz = mesyaz;
    }
    static TRec_Buf_Dvij *Najti(int ochered, int nomer)
    {
        // Gives the first entry with this number, or null when the queue has none. The entry still
        // belongs to the queue.
        const TOchered_Form &o = *Ocheredi[static_cast<size_t>(ochered)];
        for (int i = 0; i < o.Count(); ++i)
            if (o.Items(i)->nom_poezd == nomer)
                return o.Items(i);
        return nullptr;
    }
    std::vector<std::string> Oshibki() const
    {
        std::vector<std::string> t;
        for (const auto &r : ports.boxes.requests)
            t.push_back(r.text);
        return t;
    }
};

TEST_F(Plan, EveryCalendarKindWithItsFaults)
{
    const std::string net = plan_text::Net_Dati(103);
    const std::string dat = plan_text::Diapazon_i_Dati(103);
    const std::string per = plan_text::Neverna_Periodichnost(103);
    EXPECT_EQ(net, "Ошибка в блоке [Data_Plan_Form] - \r\nнет даты начала или конца курсирования\r\nу поезда №103");
    EXPECT_EQ(dat, "Ошибка в блоке [Data_Plan_Form] - \r\nуказан диапазон курсирования и формирование по "
                   "датам\r\nу поезда №103");
    EXPECT_EQ(per,
              "Ошибка в блоке [Data_Plan_Form] - \r\nневерно указана периодичность курсирования\r\nу поезда №103");
    // Dates are day times 100 plus month: 1503 is 15 March and 110 is 1 October. They can't be
    // compared as plain numbers, since 3009 (30 September) is larger than 110 although it comes
    // earlier in the year. A range whose first date is later than its last, such as 1512 to 1501,
    // runs over the new year. For odd days a list word above 100 takes a day out, and for even
    // days the word 1 adds the 1st, in both cases not in every month.
    struct {
        const char *chto;
        Slova kalendar;
        int data;
        bool kursiruet;
        std::string oshibka;
    } sluchai[] = {
        {"daily", {0, 0, 0}, 1503, true, ""},
        {"range over the new year: 31 December", {1512, 1501, 0}, 3112, true, ""},
        {"range over the new year: 10 January", {1512, 1501, 0}, 1001, true, ""},
        {"range over the new year: 16 January", {1512, 1501, 0}, 1601, false, ""},
        {"range in the year: inside", {106, 3009, 0}, 1507, true, ""},
        {"range in the year: its last day", {106, 3009, 0}, 3009, true, ""},
        {"range in the year: after it", {106, 3009, 0}, 110, false, ""},
        {"one day as the range admits every date", {1505, 1505, 0}, 2011, true, ""},
        {"no last date", {101, 0, 0}, 1503, false, net},
        {"no first date", {0, 3112, 0}, 1503, false, net},
        {"range with listed dates", {101, 3112, 3, 1, 1503}, 1503, false, dat},
        {"odd days", {0, 0, 1, 0}, 1503, true, ""},
        {"odd days, an even day", {0, 0, 1, 0}, 1403, false, ""},
        {"even days", {0, 0, 2, 0}, 1403, true, ""},
        {"131: not on any 31st", {0, 0, 1, 1, 131}, 3105, false, ""},
        {"131: other odd days run", {0, 0, 1, 1, 131}, 2905, true, ""},
        {"101: not on 1 February", {0, 0, 1, 1, 101}, 102, false, ""},
        {"101: on 31 January", {0, 0, 1, 1, 101}, 3101, true, ""},
        {"103: not on 3 June", {0, 0, 1, 1, 103}, 306, false, ""},
        {"103: on 3 July, a month the list leaves alone", {0, 0, 1, 1, 103}, 307, true, ""},
        {"even days with 1: on 1 February", {0, 0, 2, 1, 1}, 102, true, ""},
        {"even days with 1: not on 1 March", {0, 0, 2, 1, 1}, 103, false, ""},
        {"listed dates: listed", {0, 0, 3, 2, 1503, 2512}, 2512, true, ""},
        {"listed dates: not listed", {0, 0, 3, 2, 1503, 2512}, 2612, false, ""},
        {"listed days: listed", {0, 0, 4, 2, 5, 20}, 2011, true, ""},
        {"listed days: not listed", {0, 0, 4, 2, 5, 20}, 2111, false, ""},
        {"an unknown period", {0, 0, 7, 0}, 1503, false, per},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        // The departure time doesn't matter in this test, because Kursiruet is given the entry's
        // position and the date directly. The position is the start of the block, as the plan
        // holds a single entry.
        Zapisat({Zapis(1200, 103, 0, 0, 1, 12, 10, c.kalendar)});
        ports.boxes.requests.clear();
        // The model is started again for each case, since a calendar fault in the case before has
        // switched Timer1_Vkl off. Without this the check of the pause could pass on an old value.
        Pusk_Modeli();
        EXPECT_EQ(Kursiruet(Nach_Data_Plan_Form, c.data), c.kursiruet);
        if (c.oshibka.empty()) {
            EXPECT_TRUE(ports.boxes.requests.empty()) << ports.boxes.requests.front().text;
        } else {
            // The size is asserted, not just expected, because the next line indexes the first
            // request.
            ASSERT_EQ(ports.boxes.requests.size(), 1u);
            const auto &b = ports.boxes.requests[0];
            EXPECT_EQ(b.text, c.oshibka);
            EXPECT_EQ(b.caption, "Ошибка!");
            EXPECT_EQ(b.icon, platform::MbIcon::Error);
            EXPECT_TRUE(b.system_modal);
            EXPECT_FALSE(Timer1_Vkl) << "paused before the box";
        }
    }
}

TEST_F(Plan, PlanTrainsAreQueuedWithinTwelveHoursWithTheirLead)
{
    struct {
        const char *chto;
        int chas, minuti, den, mesyaz;
        Slova zapis;
        // The minutes to approach are the minutes until the plan time less a random lead of 2 or
        // 3, and at least 1. A train due at 00:05 seen from 23:50 has 15 minutes left, so 12 or 13
        // come out; one due in 2 minutes gives 1. The limit of twelve hours is exclusive: 719
        // minutes are queued, 720 are not. The two passenger rows after midnight use calendars
        // that differ between today and tomorrow, so checking the wrong day would turn their
        // results round.
        int lo, hi; // minutes to approach, 0 = not queued
    } sluchai[] = {
        {"due in 15 minutes after midnight", 23, 50, 15, 6, Zapis(5, 2001, 1, 0, 1, 19, 0), 12, 13},
        {"due in 1435 minutes", 23, 50, 15, 6, Zapis(2345, 2001, 1, 0, 1, 19, 0), 0, 0},
        {"due in 719 minutes", 0, 10, 15, 6, Zapis(1209, 2001, 1, 0, 1, 19, 0), 716, 717},
        {"due in 720 minutes", 0, 10, 15, 6, Zapis(1210, 2001, 1, 0, 1, 19, 0), 0, 0},
        {"due in 2 minutes", 10, 0, 15, 6, Zapis(1002, 2001, 1, 0, 1, 19, 0), 1, 1},
        {"due now", 10, 0, 15, 6, Zapis(1000, 2001, 1, 0, 1, 19, 0), 1, 1},
        {"a passenger train checked against tomorrow: it runs", 23, 50, 31, 12,
         Zapis(5, 103, 0, 0, 1, 12, 10, {101, 3012, 0}), 12, 13},
        {"a passenger train that does not run tomorrow", 23, 50, 30, 12,
         Zapis(5, 103, 0, 0, 1, 12, 10, {0, 0, 3, 1, 3012}), 0, 0},
        {"a return working is left to its inbound train", 10, 0, 15, 6, Zapis(1030, 105, 0, 102, 1, 12, 10), 0,
         0},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        // Both start values lie outside the possible results, so the first pass replaces them.
        int lo = 10000, hi = -1;
        // The lead is random, so forty passes are made to meet both of its values. A pass that
        // leaves the train out counts as 0, so even one such miss pulls lo down to 0 and fails a
        // case that expects a train.
        for (int k = 0; k < 40; ++k) {
            Zapisat({c.zapis});
            Vremya(c.chas, c.minuti, c.den, c.mesyaz);
            Plan_Formirovaniya();
            const TRec_Buf_Dvij *r = Najti(c.zapis[2], c.zapis[1]);
            const int m = r ? r->min_do_podhoda : 0;
            lo = std::min(lo, m);
            hi = std::max(hi, m);
            if (r) {
                EXPECT_EQ(r->stanz_otpr, c.zapis[4]);
                EXPECT_EQ(r->stanz_nazn, c.zapis[5]);
                EXPECT_EQ(r->ojid_min, 0);
            }
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST_F(Plan, AQueuedOrRecentTrainIsNotQueuedAgain)
{
    // The train is due in 60 minutes in every row, well inside the window, so only the duplicate
    // check decides. In the first row the count of 1 is the entry put in beforehand. The last two
    // show the limit: a train 30 minutes on the line blocks its number, one that has been there 60
    // minutes no longer does.
    struct {
        const char *chto;
        bool v_ocheredi;
        int na_linii; // minutes on the line, -1 = not on the line
        int zapisej;
    } sluchai[] = {
        {"already in its queue", true, -1, 1},
        {"on the line for 30 minutes", false, 30, 0},
        {"on the line for an hour", false, 60, 1},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zapisat({Zapis(1100, 2001, 1, 0, 1, 19, 0)});
        Vremya(10, 0);
        if (c.v_ocheredi)
            Dobav_v_Ochered(*Ocheredi[1], 2001, 0, 55, 1, 19, 0);
        if (c.na_linii >= 0) {
            TRec_Buf_Dvij *p = Buf_Dvij.Add();
            p->vid_dvij = 1;
            p->nom_poezd = 2001;
            p->min_na_linii = static_cast<uint8_t>(c.na_linii);
        }
        Plan_Formirovaniya();
        EXPECT_EQ(Ocheredi[1]->Count(), c.zapisej);
    }
}

TEST_F(Plan, ItActsAtTheFirstTenthOfEveryTenthMinute)
{
    Zapisat({Zapis(1100, 2001, 1, 0, 1, 19, 0)});
    // The time is set field by field below, because Vremya would force second 0 and tenth 1. At
    // 10:00 and at 10:40 the 11:00 train is inside the window, so an empty queue can come only
    // from the moment of the call.
    struct {
        int minuti, sekundi, desyatie;
        bool dejstvuet;
    } sluchai[] = {{0, 0, 1, true}, {40, 0, 1, true}, {5, 0, 1, false}, {0, 1, 1, false}, {0, 0, 0, false}};
    for (const auto &c : sluchai) {
        Ocheredi[1]->Clear();
        Chas = 10;
        Minuti = c.minuti;
        Sekundi = c.sekundi;
        Desyatie = c.desyatie;
        Plan_Formirovaniya();
        EXPECT_EQ(Ocheredi[1]->Count(), c.dejstvuet ? 1 : 0) << c.minuti << ":" << c.sekundi << "." << c.desyatie;
    }
}

TEST_F(Plan, AJamStopsThePlanWithTheNameOfItsStation)
{
    Zapisat({Zapis(1100, 2001, 1, 0, 1, 19, 0)});
    Vremya(10, 0);
    // Eleven entries in state 3 are one more than the plan step tolerates in a queue. They stand
    // in queue 3, whose approach station is 12, and that is where the name in the message comes
    // from.
    for (int k = 0; k < 11; ++k) {
        TRec_Buf_Dvij *r = Dobav_v_Ochered(*Ocheredi[3], 2802 + 2 * k, 0, 8 + 8 * k, 19, 1, 0);
        r->sost_ocheredi = 3;
    }
    Plan_Formirovaniya();
    EXPECT_EQ(ports.boxes.error_texts, std::vector<std::string>{"Затор на подходе к ст.(р-зд.) Борчан"});
    EXPECT_EQ(Ocheredi[1]->Count(), 0) << "the plan is not looked at";
    EXPECT_FALSE(Timer1_Vkl);

    ports.boxes.error_texts.clear();
    // Taking one entry out of state 3 leaves ten, although the queue still holds eleven. So the
    // limit counts the held trains and not the length of the queue.
    Ocheredi[3]->Items(10)->sost_ocheredi = 0; // ten held
    Plan_Formirovaniya();
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    EXPECT_EQ(Ocheredi[1]->Count(), 1);
}

TEST_F(Plan, APlanWithoutItsEndMarkIsReported)
{
    Zapisat({Zapis(1100, 2001, 1, 0, 1, 19, 0)}, false);
    Vremya(10, 0);
    Plan_Formirovaniya();
    EXPECT_EQ(ports.boxes.error_texts,
              std::vector<std::string>{"Ошибка в блоке данных [Data_Plan_Form] - не найден конец блока"});

    // A layout without the block has no plan and nothing to report.
    ports.boxes.error_texts.clear();
    // A start of 0 means that the layout has no such block. The faulty words are still in
    // Mas_Data, which shows that they are not read any more.
    Nach_Data_Plan_Form = 0;
    Plan_Formirovaniya();
    EXPECT_TRUE(ports.boxes.error_texts.empty());
}

TEST_F(Plan, ACalendarFaultIsShownOnceAndOnlyForATrainDueWithinTwelveHours)
{
    // Both calendars are faulty: 103 has a first date without a last one, and 105 has an unknown
    // period. At 10:00 train 103 is due in an hour, but 105 at 03:00 is 17 hours away, so its
    // calendar must not be looked at yet.
    Zapisat({Zapis(1100, 103, 0, 0, 1, 12, 10, {101, 0, 0}), Zapis(300, 105, 0, 0, 1, 12, 10, {0, 0, 9, 0})});
    // All three times are tenth minutes, so the plan step really acts on each pass. The model is
    // started again each time because the fault pauses it, and the message must still not come
    // back.
    for (int minuti : {0, 10, 20}) {
        Vremya(10, minuti);
        Pusk_Modeli();
        Plan_Formirovaniya();
    }
    EXPECT_EQ(Oshibki(), std::vector<std::string>{plan_text::Net_Dati(103)})
        << "105 is 17 hours away; 103's fault is shown once";
    EXPECT_EQ(Ocheredi[0]->Count(), 0);
}

TEST_F(Plan, AReturnWorkingWaitsHalfItsLayoverAndApproachesInTheOtherHalf)
{
    // 651 arrives at Ельдагир's approach (queue 5) from 652 at 01:30 by the
    // timetable; its plan time is 04:00, origin 15 (layover at least 660).
    struct {
        const char *chto;
        int otpr, chas, minuti;
        int ojid, min;
    } sluchai[] = {
        {"origin 15, on time: a day later, past the 660 minutes", 15, 1, 30, 795, 795},
        {"origin 15, 40 minutes late", 15, 2, 10, 775, 775},
        {"another origin, on time: no wait", 14, 1, 30, 0, 150},
        {"another origin, 100 minutes late", 14, 3, 10, 0, 50},
        {"another origin, later than its plan time", 14, 5, 0, 0, 1},
        {"another origin, 40 minutes before its time: taken as a day late", 14, 0, 50, 0, 1},
        {"origin 18, on time", 18, 1, 30, 795, 795},
    };
    // On time, the layover is 04:00 less 01:30, which is 150 minutes. For origins 15 and 18 that
    // is below 660, so a day is added: 1590 minutes, halved into 795 of waiting and 795 of
    // approach. Being 40 minutes late leaves 1550, or 775 each. For origin 14 nothing is halved:
    // 150 less 100 minutes of lateness leaves 50, and a negative rest becomes 1. An arrival at
    // 00:50 counts as 1400 minutes late, not 40 early, and so also ends at 1.
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zapisat({Zapis(400, 653, 5, 652, c.otpr, 12, 6)});
        // 652's time at station 13: 01:30 (passing, so its departure).
        using namespace Data_Graf;
        // The lambda returns a reference into Mas_Data, so the assignments below change the first
        // train of the timetable in place. They must come after Zapisat, which writes these words
        // anew for each case.
        auto slovo = [](long i) -> uint16_t & { return Mas_Data[static_cast<size_t>(i)]; };
        const long g = Nach_Data_Graf_Pass_Ch;
        slovo(g + nomer1) = 652;
        slovo(g + stanz_kon) = 13;
        slovo(Ostanovka(g, 0) + stanz) = 12;
        slovo(Ostanovka(g, 1) + stanz) = 13;
        slovo(Ostanovka(g, 1) + prib) = 0;
        slovo(Ostanovka(g, 1) + otpr) = 130;
        Vremya(c.chas, c.minuti);
        Oborot_Poezda(652);
        const TRec_Buf_Dvij *r = Najti(5, 653);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ojid_min, c.ojid);
        EXPECT_EQ(r->min_do_podhoda, c.min);
        EXPECT_EQ(r->stanz_otpr, c.otpr);
        // The consist word of the plan entry is 6, so the value is not taken over from the plan as
        // it stands.
        EXPECT_EQ(r->tip_sostav, 2) << "a passenger train";
    }
    Zapisat({Zapis(400, 653, 5, 652, 15, 12, 6)});
    // The only entry names 652 as its inbound train. Neither 2002 nor 654 matches it, so no return
    // working may be queued.
    Oborot_Poezda(2002);
    Oborot_Poezda(654);
    EXPECT_EQ(Ocheredi[5]->Count(), 0) << "freight trains and trains without a return working";
}

TEST_F(Plan, RandomTrainsComeAtTheirRatesIntoTheirQueues)
{
    // With an empty plan, everything found in the queues below comes from the generator.
    Zapisat({});
    Nastr_Upr[Nastr_Bajt::Avtom] = 1;
    Nastr_Upr[Nastr_Bajt::Avt_Gen_Kamo] = 86400; // every draw hits
    Nastr_Upr[Nastr_Bajt::Avt_Gen_Sever] = 86400;
    Desyatie = 0;
    for (int k = 0; k < 5; ++k)
        Gener_Negrafik();
    const std::vector<int> sever = {14, 15, 17, 18};
    auto v = [](const std::vector<int> &s, int x) { return std::find(s.begin(), s.end(), x) != s.end(); };
    // Five calls in which every draw hits give one train per call to queues 1 and 5 and two per
    // call to queue 3. The counts are asserted because the loops below index the queues up to
    // them.
    ASSERT_EQ(Ocheredi[1]->Count(), 5);
    ASSERT_EQ(Ocheredi[3]->Count(), 10);
    ASSERT_EQ(Ocheredi[5]->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const TRec_Buf_Dvij &a = *Ocheredi[1]->Items(i);
        EXPECT_EQ(a.stanz_otpr, 1);
        EXPECT_EQ(a.stanz_nazn, 19);
        EXPECT_TRUE(v({1, 4, 8, 9}, a.tip_sostav));
        EXPECT_EQ(a.nom_poezd % 2, 1) << "an odd freight number";
        const TRec_Buf_Dvij &c = *Ocheredi[5]->Items(i);
        EXPECT_EQ(c.stanz_otpr, 19);
        EXPECT_TRUE(v(sever, c.stanz_nazn));
        EXPECT_TRUE(v({1, 4, 8, 9}, c.tip_sostav));
    }
    for (int i = 0; i < 10; ++i) {
        const TRec_Buf_Dvij &b = *Ocheredi[3]->Items(i);
        // Queue 3 mixes two flows. A train bound for 19 must come from one of the four stations in
        // sever, and any other must run from 19 to 1.
        EXPECT_EQ(b.stanz_nazn == 19 ? v(sever, b.stanz_otpr) : b.stanz_otpr == 19 && b.stanz_nazn == 1, true);
        EXPECT_TRUE(v({0, 7, 5, 6}, b.tip_sostav));
        EXPECT_EQ(b.nom_poezd % 2, 0) << "an even freight number";
    }
    EXPECT_EQ(Ocheredi[3]->Items(0)->min_do_podhoda, 720);

    // Each row changes one condition of the setup above and keeps the rest at values with which
    // every draw would hit.
    struct {
        const char *chto;
        int avtom, kamo, kod_linii, desyatie;
    } bez[] = {
        {"automatic generation off", 0, 86400, 1, 0},
        {"rates of 0", 1, 0, 1, 0},
        {"another line", 1, 86400, 2, 0},
        {"not at tenth 0", 1, 86400, 1, 3},
    };
    for (const auto &c : bez) {
        SCOPED_TRACE(c.chto);
        Zapisat({}, true, c.kod_linii);
        Nastr_Upr[Nastr_Bajt::Avtom] = c.avtom;
        Nastr_Upr[Nastr_Bajt::Avt_Gen_Kamo] = c.kamo;
        Nastr_Upr[Nastr_Bajt::Avt_Gen_Sever] = c.kamo;
        Desyatie = c.desyatie;
        for (int k = 0; k < 100; ++k)
            Gener_Negrafik();
        EXPECT_EQ(Buf_Dvij.Count(), 0);
    }
}

} // namespace
