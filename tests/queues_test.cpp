// The approach queues: where a new record goes and what minutes it gets,
// the minute step with its headway, hold, delays and passing, the
// replacement of a waiting record, and the release onto the entry section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/queues.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"

namespace {

// A queued record as a test writes it.
struct Z {
    // The fields are in the order of the braces: {1, 20, 2, 5} is train 1, due in 20 minutes, in
    // state 2 with 5 minutes of delay left.
    int nomer;
    int min;
    // 0 is counting down, 1 delayed and open to passing, 2 delayed but keeping its place, 3 held
    // by the headway or by an occupied entry.
    int sost = 0;
    int zaderjka = 0;
    // Nonzero makes it a waiting record: this wait counts down while its minutes to the approach
    // stand still.
    int ojid = 0;
};

// One queue at station 1 with entry section 15, on a bare engine without a loaded line. Tests fill
// it through Zapolnit and move it on with Minuta.
class Ochered : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        // Twenty free sections, so that index 15, the queue's entry, exists and reads as
        // unoccupied.
        Sost_Sekz.assign(20, 0);
        auto o = std::make_unique<TOchered_Form>();
        o->stanz_podhoda = 1;
        o->napr_podhoda = 1;
        o->sekz_vhoda = 15;
        Ocheredi.push_back(std::move(o));
        Nastr_Po_Umolch();
        // With both settings at 0 the minute step adds no random delays, which would upset the
        // exact minutes expected below.
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Pass] = 0;
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Gruz] = 0;
        platform::RandSeed(11);
    }
    TOchered_Form &Q() { return *Ocheredi[0]; }
    // Fills the queue with the records, all handled at second 0.
    void Zapolnit(const std::vector<Z> &zapisi)
    {
        // The queue is emptied first because it only refers to the records; the train list owns
        // them.
        Q().Clear();
        Buf_Dvij.Clear();
        for (const Z &z : zapisi) {
            TRec_Buf_Dvij *r = Buf_Dvij.Add();
            r->nom_poezd = static_cast<uint16_t>(z.nomer);
            r->min_do_podhoda = static_cast<uint16_t>(z.min);
            r->sost_ocheredi = static_cast<uint8_t>(z.sost);
            r->zaderjka_min = static_cast<uint16_t>(z.zaderjka);
            r->ojid_min = static_cast<uint16_t>(z.ojid);
            // Not the queue's own station 1, so the record does not pass for one formed locally.
            r->stanz_otpr = 19;
            Q().Add(r);
        }
    }
    std::vector<int> Nomera()
    {
        std::vector<int> n;
        for (int i = 0; i < Q().Count(); ++i)
            n.push_back(Q().Items(i)->nom_poezd);
        return n;
    }
    // One queue step at second 0 of a minute.
    void Minuta()
    {
        Sekundi = 0;
        Desyatie = 0;
        // A record acts only at its own second of the minute. Putting all of them on second 0
        // makes a single step handle the whole queue, including records which were given another
        // second when they were added.
        for (int i = 0; i < Q().Count(); ++i)
            Q().Items(i)->sek_takta = 0;
        Shag_Ocheredi(Q());
    }
};

TEST_F(Ochered, ANewRecordGoesInItsPlaceWithTheHeadway)
{
    // This value in the minutes marks a train that is being put on the line at the moment. For the
    // headway it counts as 0 minutes, so a follower due in 5 is moved to 8.
    const int F = MIN_RAZMESCHENIE;
    // After the starting queue come the wait and minutes of the new record, then its expected
    // place, minutes and state. With a train at 10 the earliest free slot is 10 + 8 = 18: a record
    // at 13 becomes 18 in state 3, one at 22 is left alone. Against a delayed train in state 2 the
    // place depends on its minutes plus its delay: 10 + 30 is later than 20, 10 + 5 is not.
    struct {
        const char *chto;
        std::vector<Z> ochered;
        int ojid, minuti;
        int mesto, min, sost;
    } sluchai[] = {
        {"an empty queue", {}, 0, 30, 0, 30, 0},
        {"3 minutes behind: held 8 behind", {{1, 10}}, 0, 13, 1, 18, 3},
        {"12 minutes behind keeps its minutes", {{1, 10}}, 0, 22, 1, 22, 0},
        {"before a later train", {{1, 10}, {2, 40}}, 0, 25, 1, 25, 0},
        {"behind a delayed train that lets others pass, no headway", {{1, 10, 1, 5}}, 0, 12, 1, 12, 0},
        {"before a delayed train that keeps its place", {{1, 10, 2, 30}}, 0, 20, 0, 20, 0},
        {"behind a delayed train whose delay ends first", {{1, 10, 2, 5}}, 0, 20, 1, 20, 0},
        {"past a held train", {{1, 10, 3}, {2, 50}}, 0, 5, 1, 18, 3},
        {"before the waiting records", {{1, 10}, {2, 30, 0, 0, 20}}, 0, 40, 1, 40, 0},
        {"a waiting record among the waits", {{1, 10}, {2, 30, 0, 0, 20}, {3, 30, 0, 0, 30}}, 25, 40, 2, 40, 0},
        {"behind a train being put on the line", {{1, F, 3}}, 0, 5, 1, 8, 3},
        {"well behind a train being put on the line", {{1, F, 3}}, 0, 20, 1, 20, 0},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        // Filled afresh for each case, because the insertion changes the queue.
        Zapolnit(c.ochered);
        TRec_Buf_Dvij *r = Dobav_v_Ochered(Q(), 77, c.ojid, c.minuti, 19, 1, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(Q().IndexOf(r), c.mesto);
        EXPECT_EQ(r->min_do_podhoda, c.min);
        EXPECT_EQ(r->sost_ocheredi, c.sost);
        EXPECT_EQ(r->ojid_min, c.ojid);
        // Only the range is checked; the second itself is not fixed by this test.
        EXPECT_LT(r->sek_takta, 60);
        EXPECT_EQ(r->vid_dvij, 0);
        EXPECT_GE(Buf_Dvij.IndexOf(r), 0) << "the train list owns it";
    }
}

TEST_F(Ochered, TheHeadIsHeldEightMinutesOutWhileTheEntryIsOccupied)
{
    // The head would count from 3 to 2 but goes up to 8. The second train is beyond 8 + 8 = 16, so
    // it still counts down freely from 20 to 19.
    Zapolnit({{1, 3}, {2, 20}});
    Sost_Sekz[15] = 1;
    Minuta();
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 8);
    EXPECT_EQ(Q().Items(0)->sost_ocheredi, 3);
    EXPECT_EQ(Q().Items(1)->min_do_podhoda, 19);
    // More than enough minutes for the second train to come down from 19 to its limit of 16 and
    // then stay there.
    for (int k = 0; k < 20; ++k)
        Minuta();
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 8) << "never below 8 while occupied";
    EXPECT_EQ(Q().Items(1)->min_do_podhoda, 16) << "held 8 behind the head";
    EXPECT_EQ(Q().Items(1)->sost_ocheredi, 3);
    EXPECT_EQ(Kol_Zatora(Q()), 2);

    Zapolnit({{1, 0}});
    Minuta();
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 8) << "a head already due goes back to 8";

    Sost_Sekz[15] = 0;
    // Eight steps take the head from 8 to exactly 0; a further one would already try to release
    // it.
    for (int k = 0; k < 8; ++k)
        Minuta();
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 0);
    EXPECT_EQ(Q().Items(0)->sost_ocheredi, 0);
}

TEST_F(Ochered, AReleaseThatFormsNoTrainLeavesTheHeadDueForTheNextMinute)
{
    // Not the built-in line: the formation places nothing.
    Zapolnit({{1, 0}, {2, 30}});
    // The head is at 0 and section 15 is free, so this step tries the release at once.
    Minuta();
    ASSERT_EQ(Nomera(), (std::vector<int>{1, 2}));
    // Still 0 and not MIN_RAZMESCHENIE, so the record does not stay marked as being put on the
    // line.
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 0);
    EXPECT_EQ(Q().Items(0)->vid_dvij, 0);
}

TEST_F(Ochered, ADelayedTrainIsPassedOrKeepsItsPlace)
{
    // State 1: every following train due no later passes it, one place per
    // examination, and each examination counts a minute of its delay.
    Zapolnit({{1, 20, 1, 5}, {2, 15}, {3, 18}, {4, 40}});
    Minuta();
    // Train 1 is examined at index 0, passed by train 2, examined again at index 1, passed by
    // train 3, and examined a third time at index 2, where train 4 at 40 is too late to pass.
    // Three examinations take its delay from 5 to 2.
    EXPECT_EQ(Nomera(), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(Q().Items(2)->zaderjka_min, 2);
    EXPECT_EQ(Q().Items(2)->min_do_podhoda, 20) << "its minutes stand still";
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 15) << "a passing train is not counted in that minute";

    // State 2: never passed; the train behind is held 8 behind its count.
    Zapolnit({{1, 20, 2, 5}, {2, 15}});
    Minuta();
    EXPECT_EQ(Nomera(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Q().Items(0)->zaderjka_min, 4);
    // 20 + 8 = 28: the follower was due in 15 and is put back, since it may not pass.
    EXPECT_EQ(Q().Items(1)->min_do_podhoda, 28);
    EXPECT_EQ(Q().Items(1)->sost_ocheredi, 3);

    // The delay ends: the state is 0 again, and the record counts on.
    Zapolnit({{1, 20, 1, 1}, {2, 30, 2, 1}});
    // This minute uses up the last minute of both delays and does not count toward the approach,
    // so the first record reaches 19 only with the next step.
    Minuta();
    EXPECT_EQ(Q().Items(0)->sost_ocheredi, 0);
    EXPECT_EQ(Q().Items(1)->sost_ocheredi, 0);
    Minuta();
    EXPECT_EQ(Q().Items(0)->min_do_podhoda, 19);

    // Behind a train in state 1 a record due now does not wrap round.
    // (the delayed record acts at another second).
    Zapolnit({{1, 5}, {2, 20, 1, 9}, {3, 0}});
    // Minuta would put every record on second 0, so the step is called directly here. The delayed
    // record keeps second 1 and is left out of it, which is why train 3 finds it still in state 1
    // and does not pass.
    Q().Items(1)->sek_takta = 1;
    Sekundi = 0;
    Desyatie = 0;
    Shag_Ocheredi(Q());
    EXPECT_EQ(Nomera(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Q().Items(2)->min_do_podhoda, 0);
}

TEST_F(Ochered, AWaitingRecordIsReplacedInItsPlaceKeepingItsConsist)
{
    // The wait of 2 lasts exactly two steps: the first leaves 1, the second ends it and brings the
    // replacement.
    Zapolnit({{1, 10}, {601, 30, 0, 0, 2}});
    TRec_Buf_Dvij *star = Q().Items(1);
    // Values unlike those Zapolnit gives, so that the comparison at the end shows they were
    // carried over to the new record.
    star->dlina_sost = 4180;
    star->ves = 9;
    star->tip_sostav = 2;
    star->stanz_otpr = 12;
    star->stanz_nazn = 1;
    Minuta();
    EXPECT_EQ(Q().Items(1), star) << "one minute of its wait is counted";
    EXPECT_EQ(star->ojid_min, 1);
    EXPECT_EQ(star->min_do_podhoda, 30) << "a waiting record's minutes stand still";
    Minuta();
    ASSERT_EQ(Nomera(), (std::vector<int>{1, 601}));
    // From here on star is only compared as an address; it must not be dereferenced.
    EXPECT_LT(Buf_Dvij.IndexOf(star), 0) << "the old record is freed";
    // One record gone and one added, so the train list does not grow with replacements.
    EXPECT_EQ(Buf_Dvij.Count(), 2);
    const TRec_Buf_Dvij &nov = *Q().Items(1);
    EXPECT_EQ(nov.ojid_min, 0);
    EXPECT_EQ(nov.min_do_podhoda, 30);
    EXPECT_EQ(nov.dlina_sost, 4180);
    EXPECT_EQ(nov.ves, 9);
    EXPECT_EQ(nov.tip_sostav, 2);
    EXPECT_EQ(nov.stanz_otpr, 12);
    EXPECT_EQ(nov.stanz_nazn, 1);
}

TEST_F(Ochered, DelaysFollowTheSettingsAndSpareLocallyFormedTrains)
{
    // Station 1 in the last case is the queue's own station, which spares the record even with the
    // highest setting used here.
    struct {
        const char *chto;
        int sr_gruz, otpr;
        bool zaderjan;
    } sluchai[] = {
        {"no freight delays set", 0, 19, false},
        {"a delay every time", 1440, 19, true},
        {"formed at the entry station", 1440, 1, false},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Gruz] = c.sr_gruz;
        // 200 minutes keep the record from becoming due within the 100 steps below.
        Zapolnit({{2001, 200}});
        Q().Items(0)->stanz_otpr = static_cast<uint8_t>(c.otpr);
        int zaderjki = 0;
        // Stops at the first delay, before any of it is counted down, so the value read afterwards
        // is the one that was drawn.
        for (int k = 0; k < 100 && Q().Items(0)->zaderjka_min == 0; ++k)
            Minuta();
        zaderjki = Q().Items(0)->zaderjka_min;
        EXPECT_EQ(zaderjki > 0, c.zaderjan);
        if (c.zaderjan) {
            // 10 is the least that Sluch_Zaderjka gives.
            EXPECT_GE(zaderjki, 10);
            EXPECT_TRUE(Q().Items(0)->sost_ocheredi == 1 || Q().Items(0)->sost_ocheredi == 2);
        }
    }
}

TEST_F(Ochered, CountsByKindAndOfTheJam)
{
    Zapolnit({{1, 10, 3}, {2, 18, 3}, {3, 30}, {4, 38, 3}});
    Q().Items(1)->tip_sostav = 2;
    // The count of jammed trains runs from the head and stops at the first one not held: trains 1
    // and 2 count, train 4 behind the free train 3 does not.
    EXPECT_EQ(Kol_Zatora(Q()), 2);
    // True counts the records whose tip_sostav is 2, here only train 2; false counts the other
    // three.
    EXPECT_EQ(Kol_po_Vidu(Q(), true), 1);
    EXPECT_EQ(Kol_po_Vidu(Q(), false), 3);
    // A negative argument falls back to the floor of 10 minutes.
    EXPECT_EQ(Sluch_Zaderjka(-5), 10);
    int lo = 1000, hi = 0, lo0 = 1000, hi0 = 0;
    // Enough draws to meet both ends of each range. The fixture's fixed seed gives the same
    // numbers in every run.
    for (int k = 0; k < 20000; ++k) {
        const int z = Sluch_Zaderjka(120);
        lo = std::min(lo, z);
        hi = std::max(hi, z);
        const int z0 = Sluch_Zaderjka(0);
        lo0 = std::min(lo0, z0);
        hi0 = std::max(hi0, z0);
    }
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 111);
    EXPECT_EQ(lo0, 10);
    EXPECT_EQ(hi0, 11);
}

// The release onto the line on the sample line.
class Vipusk_Ocheredi : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        // The layout has to be in place before the model is started; an assertion stops the set-up
        // if it does not load.
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        Pusk_Modeli();
        // Seeded last, so that nothing drawn during the start shifts the numbers the test gets.
        platform::RandSeed(5);
    }
    void TearDown() override
    {
        // The model is stopped before the base fixture takes its own state down.
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
    // The same step as in the fixture above, but for whichever queue of the loaded line is given.
    static void Minuta(TOchered_Form &o)
    {
        Sekundi = 0;
        Desyatie = 0;
        for (int i = 0; i < o.Count(); ++i)
            o.Items(i)->sek_takta = 0;
        Shag_Ocheredi(o);
    }
};

TEST_F(Vipusk_Ocheredi, TheDueHeadEntersItsFreeSectionAndLeavesTheQueue)
{
    TOchered_Form &o = *Ocheredi[1]; // Каменноозерск-I, main tracks, entry 15
    TRec_Buf_Dvij *r = Dobav_v_Ochered(o, 2001, 0, 1, 1, 19, 0);
    ASSERT_NE(r, nullptr);
    // Takes the record from 1 to 0 and no further: the release belongs to the step that finds it
    // already at 0.
    Minuta(o);
    EXPECT_EQ(r->min_do_podhoda, 0);
    EXPECT_EQ(r->vid_dvij, 0);
    Minuta(o);
    EXPECT_EQ(o.Count(), 0);
    // 1 in place of 0 means on the line. The pointer is still good after the queue let go of the
    // record, because the train list owns it.
    EXPECT_EQ(r->vid_dvij, 1);
    EXPECT_EQ(r->sekz_gol, 15);
    EXPECT_EQ(r->nom_poezd, 2001);
    EXPECT_EQ(r->min_do_podhoda, 0);
    EXPECT_EQ(r->sek_takta, 0);
    EXPECT_NE(Sost_Sekz[15], 0);
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

TEST_F(Vipusk_Ocheredi, ARecordInsertedWhileTheReleaseShowsItsBoxStaysQueued)
{
    TOchered_Form &o = *Ocheredi[3]; // Борчан, from beyond, entry 312
    Sost_Sekz[311] = 1;              // the train stands at the entry signal and is announced
    TRec_Buf_Dvij *r = Dobav_v_Ochered(o, 2002, 0, 0, 19, 1, 0);
    ASSERT_NE(r, nullptr);
    TRec_Buf_Dvij *vo_vremya = nullptr;
    // The callback runs while the box is open, in the middle of the release, and adds a second
    // record to the queue that is being stepped.
    ports.boxes.answer(platform::IDOK, [&] {
        EXPECT_EQ(r->min_do_podhoda, MIN_RAZMESCHENIE) << "marked while it is put on the line";
        vo_vremya = Dobav_v_Ochered(o, 2004, 0, 0, 19, 1, 0);
    });
    Minuta(o);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Диспетчер, 2002-й у входного по Борчану");
    ASSERT_NE(vo_vremya, nullptr);
    ASSERT_EQ(o.Count(), 1);
    // The queue had two records when the box closed. The one that remains must be the newcomer,
    // not the train that has just entered.
    EXPECT_EQ(o.Items(0), vo_vremya) << "the released record is taken out by identity";
    EXPECT_EQ(r->vid_dvij, 1);
    EXPECT_EQ(r->sekz_gol, 312);
    Minuta(o);
    // It was added with 0 minutes, yet the first train now stands on entry 312 and keeps it 8
    // minutes out.
    EXPECT_EQ(vo_vremya->min_do_podhoda, 8) << "held while the entry is occupied";
    EXPECT_EQ(vo_vremya->vid_dvij, 0);
}

} // namespace
