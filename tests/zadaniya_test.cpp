// The task checks and records of the duty officers' tasks on the sample
// line: the answers of every operation, what each mode writes, the task
// list of each station with its line ends, and the cancellation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/bloki.h"
#include "console/lamps.h"
#include "core/model.h"
#include "core/topology.h"
#include "core/zadaniya.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/poezd.h"

namespace {

using Op = TOperaziya;

// Each test puts the sample line into a chosen state, hands one operation to the task dialog and
// then reads three traces: the boxes shown, the sounds played and the task items written. The
// helpers write straight into the global model, so a test that runs several cases has to clear or
// reload what the previous one left. Random numbers come from a script, which makes the delays and
// phases of accepted tasks exact.
class Zadaniya : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        // The source is installed by address, so the draws of the whole test come from the member
        // rnd, which also records in asked the bound of each draw.
        platform::install_random_source(&rnd);
        // Loading the layout may leave boxes behind; dropping them here lets the first Otveti of a
        // test return only what the test itself caused.
        ports.boxes.requests.clear();
    }
    void TearDown() override
    {
        // The global pointer must be withdrawn while rnd still exists, because the fixture object
        // is destroyed after this call.
        platform::install_random_source(nullptr);
        Engine_Test::TearDown();
    }
    // Returns a reference into the shared buffer, so an assignment through Z changes the model
    // itself. An item whose put is 0 holds no task. This helper and Sekz are static so that the
    // lambdas without captures in the case tables can call them.
    static TRec_Buf_Zadan_Uch_St &Z(int i) { return *Buf_Zadan_Uch_St.Items(i); }
    // Vspom2 turns a station and track into a section number and gives 0 for a track the station
    // does not have, so the pair must exist. The states used here are 0 free, 1 odd train, 2 even
    // train, 3 shunting and 4 locked under a route.
    static void Sekz(int stanz, int put, int sost) { Sost_Sekz[Vspom2(stanz, put)] = static_cast<uint8_t>(sost); }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> Otveti()
    {
        std::vector<std::string> t;
        for (const auto &r : ports.boxes.requests)
            t.push_back(r.text);
        // Emptying the list is what makes each call return only the boxes since the previous one;
        // a test that skips a call sees the older answers in the next comparison.
        ports.boxes.requests.clear();
        return t;
    }
    // Packs track, direction, timer and phase into one string, so one comparison covers the four
    // fields. Direction 0 is even and 1 is odd: an even task on track 3 with timer 45 and phase 7
    // reads "3/0/45/7".
    static std::string Zadan(int i)
    {
        const auto &z = Z(i);
        return std::to_string(z.put) + "/" + std::to_string(z.napr_zad) + "/" + std::to_string(z.tajmer) + "/" +
               std::to_string(z.faza);
    }
    platform::ScriptedRandom rnd{std::vector<int>{3}};
};

using V = std::vector<std::string>;

TEST_F(Zadaniya, RefusalsOfTheDialogWriteNothing)
{
    // The same track state gives different answers by operation. State 1 on track 3 stops an even
    // pass-through with "занят нечетным", while an odd one gets the plain "занят", and a departure
    // from a free track has nothing to send. Track codes above 100 are spoken with a letter, so
    // 102 appears as 2А.
    const struct {
        int stanz;
        Op op;
        int put;
        int sost; // state of the track's section
        const char *otvet;
    } cases[] = {
        {1, Op::PriemCh, 1, 0, "На I-й путь принимать нельзя"},
        {3, Op::OtprNCh, 3, 0, "Нечего отправлять с 3-го пути"},
        {3, Op::OtprNCh, 2, 0, "Нечего отправлять со 2-го пути"},
        {3, Op::OtprNCh, 3, 2, "3-й путь занят четным"},
        {3, Op::OtprCh, 3, 1, "3-й путь занят нечетным"},
        {5, Op::OtprCh, 4, 3, "4-й путь занят маневровым"},
        {3, Op::PriemCh, 3, 1, "3-й путь занят нечетным"},
        {3, Op::PriemNCh, 3, 2, "3-й путь занят четным"},
        {3, Op::ProhCh, 3, 1, "3-й путь занят нечетным"},
        {3, Op::ProhNCh, 3, 3, "3-й путь занят маневровым"},
        {3, Op::ProhNCh, 3, 1, "3-й путь занят"},
        {5, Op::ProhCh, 2, 4, "2-й путь под маршрутом"},
        {7, Op::OtprNCh, 5, 0, "Нечего отправлять с 5-го пути"},
        {12, Op::OtprCh, 102, 0, "Нечего отправлять со 2А пути"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.otvet);
        // Every case starts from a reloaded layout, so a section state set for one row cannot
        // decide the answer of the next.
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Otveti();
        Sekz(c.stanz, c.put, c.sost);
        ports.sound.played.clear();
        Zadanie_OK(c.stanz, c.op, c.put, false);
        EXPECT_EQ(Otveti(), V{c.otvet});
        EXPECT_EQ(ports.sound.played, std::vector<std::string>{"Err.wav"});
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
            EXPECT_EQ(Z(i).put, 0) << i;
    }
}

// Refusals that need more of the station than the track's own state.
TEST_F(Zadaniya, RefusalsThatLookBeyondTheTrack)
{
    const struct {
        const char *otvet;
        int stanz;
        Op op;
        int put;
        bool sever;
        // Runs after the layout is reloaded, since a state set earlier would be lost with the
        // reset.
        std::function<void()> ustanovka;
    } cases[] = {
        {"Маршрут с 3-го пути уже открыт", 3, Op::OtprNCh, 3, false,
         [] {
             // The odd throat set for track 3 and its exit signal open.
             Sekz(3, 3, 1);
             Virt_Gruppi[12] = 3;
             // Direction 1 selects the signal that odd trains leave by. The green lamp on it,
             // together with the throat set for track 3, is what turns the answer into "already
             // open".
             Sost_Lamp[Svetofor_Sekz(Vspom2(3, 3), 1)] = Lamp_Zel;
         }},
        {"Поезд уже отправлен с 3-го пути", 3, Op::OtprNCh, 3, false,
         [] {
             // The train's head already in the throat set for track 3.
             Sekz(3, 3, 1);
             Virt_Gruppi[12] = 3;
             // Here the exit lamp is not lit by the setup; the occupied section next to the track
             // in the odd direction shows that the train has already started out.
             Sost_Sekz[Sled_Sekz(Vspom2(3, 3), 1)] = 1;
         }},
        {"Нечего отправлять со 2-го пути", 5, Op::OtprCh, 2, false,
         [] {
             // Track 2 still locked behind the train that has left it.
             Sekz(5, 2, 4);
             Virt_Gruppi[13] = 2;
             // State 4 on the track with an even train just beyond it means that the train has
             // gone and only the lock remains, so there is nothing to send rather than a track
             // under a route.
             Sost_Sekz[Sled_Sekz(Vspom2(5, 2), 0)] = 2;
         }},
        {"2002-й должен следовать на север.", 7, Op::OtprCh, 3, false,
         [] {
             Sekz(7, 3, 2);
             // The tail at 3000 and the head at 500 match the length of 2500, so the whole train
             // stands on track 3. Its destination 14 lies on the northern side while the request
             // has sever false, and that mismatch causes the refusal. The next case is the mirror
             // image, with destination 3 and sever true.
             Poezd(2002, Vspom2(7, 3), 3000, Vspom2(7, 3), 500, 2500, 0, 1, 0).stanz_nazn = 14;
         }},
        {"2004-й должен следовать в сторону Каменноозерска.", 7, Op::OtprCh, 3, true,
         [] {
             Sekz(7, 3, 2);
             Poezd(2004, Vspom2(7, 3), 3000, Vspom2(7, 3), 500, 2500, 0, 1, 0).stanz_nazn = 3;
         }},
        {"На данный путь уже есть задание на прием четного", 12, Op::PriemNCh, 107, false,
         [] {
             Z(5).put = 107;
             // Item 5 is the one for even arrivals at station 12, and the odd reception asked for
             // would use item 4. The refusal therefore comes from comparing tracks across both
             // items, not from a busy item.
             Z(5).napr_zad = 0;
         }},
        {"На данный путь уже есть задание на прием нечетного", 12, Op::PriemCh, 103, false,
         [] {
             Z(4).put = 103;
             Z(4).napr_zad = 1;
         }},
        {"На данный путь уже есть задание на прием нечетного", 5, Op::PriemCh, 4, false,
         [] {
             Z(10).put = 4;
             Z(10).napr_zad = 1;
         }},
        {"Перегон занят нечетным", 3, Op::ProhCh, 3, false,
         [] { Sost_Lamp[bloki::Peregon(1, Data_Graph_Peregon::lamp_napr_nch)] = Lamp_Krasn; }},
        {"Перегон занят четным", 5, Op::ProhNCh, 3, false,
         [] { Sost_Lamp[bloki::Peregon(4, Data_Graph_Peregon::lamp_napr_ch)] = Lamp_Krasn; }},
        {"Задание уже выполняется", 7, Op::ProhCh, 5, true,
         [] {
             // Item 3 takes the even entry at station 7 and item 2 the northern exit. A task in
             // the entry item alone is enough to refuse the whole pass-through, even though that
             // task is for another track.
             Z(3).put = 7;
             Z(3).napr_zad = 1;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.otvet);
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        c.ustanovka();
        // The snapshot is taken after the setup because some setups fill items themselves;
        // comparing with zero would fail for those cases.
        std::vector<std::string> bilo;
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
            bilo.push_back(Zadan(i));
        Otveti();
        ports.sound.played.clear();
        Zadanie_OK(c.stanz, c.op, c.put, c.sever);
        EXPECT_EQ(Otveti(), V{c.otvet});
        EXPECT_EQ(ports.sound.played, std::vector<std::string>{"Err.wav"});
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
            EXPECT_EQ(Zadan(i), bilo[static_cast<size_t>(i)]) << i;
    }
}

// A question lets the simulation go on: when the steps run meanwhile have
// given the item a task, OK writes nothing over it.
TEST_F(Zadaniya, AnItemFilledWhileAQuestionIsOpenIsLeftAsItIs)
{
    const struct {
        const char *vopros;
        int stanz;
        Op op;
        // zad is the item that gets filled behind the dialog's back. For the odd pass-through at
        // station 5 it is 11, the exit item, while the entry item 10 stays empty.
        int put, zad;
        std::function<void()> ustanovka;
    } cases[] = {
        {"I-й путь занят\r\nОтправить состав после его освобождения?", 1, Op::OtprNCh, 102, 0,
         [] { Sost_Sekz[1] = 2; }},
        {"4-й путь под маршрутом\r\nПринять состав напроход после его освобождения?", 5, Op::ProhNCh, 4, 11,
         [] {
             Sekz(5, 4, 4);
             Virt_Gruppi[14] = 4;
             Sost_Sekz[Sled_Sekz(Vspom2(5, 4), 1)] = 1;
         }},
        {"6-й путь занят\r\nПринять состав после его освобождения?", 7, Op::PriemNCh, 6, 1,
         [] { Sekz(7, 6, 1); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vopros);
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        c.ustanovka();
        Otveti();
        const int zad = c.zad;
        // The callback runs while the question is being answered and stands in for a simulation
        // step that fills the item. The check made before the question is then out of date, so OK
        // has to look at the item again before writing.
        ports.boxes.answer(platform::IDOK, [zad] {
            Z(zad).put = 5;
            Z(zad).napr_zad = 1;
            Z(zad).tajmer = 9;
        });
        Zadanie_OK(c.stanz, c.op, c.put, false);
        const auto t = Otveti();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t[0], c.vopros);
        EXPECT_EQ(t.back(), "Задание уже выполняется");
        EXPECT_EQ(Z(c.zad).put, 5);
        EXPECT_EQ(Z(c.zad).tajmer, 9);
        // Matters most for the pass-through, which writes two items: with the exit item 11 taken,
        // the free entry item 10 must not be written either, or half a task would remain.
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
            if (i != c.zad) {
                EXPECT_EQ(Z(i).put, 0) << i;
            }
        }
    }
}

// At a fresh start every virtual group is unset: no check of the dialog,
// whatever the track's state, raises anything but its own answer.
TEST_F(Zadaniya, EveryOperationOnEveryTrackAnswersOnlyOverTheVoiceChannel)
{
    const int puti[] = {1, 2, 3, 4, 5, 6, 7, 8, 101, 102, 103, 104, 105, 107, 109, 111, 113, 115, 117};
    // Five stations, six operations, 19 tracks, five states and two sides make 5700 combinations
    // before the missing tracks are skipped. The model is not reloaded between them; only the
    // tasks and section states are cleared.
    for (int stanz : {1, 3, 5, 7, 12})
        for (Op op : {Op::PriemCh, Op::OtprCh, Op::ProhCh, Op::PriemNCh, Op::OtprNCh, Op::ProhNCh})
            for (int put : puti)
                for (int sost = 0; sost <= 4; ++sost)
                    for (bool sever : {false, true}) {
                        // Without this skip Sekz would write to section 0 for a track that the
                        // station lacks.
                        if (Vspom2(stanz, put) == 0)
                            continue;
                        // A task accepted in an earlier combination would otherwise turn later
                        // requests into "already being carried out" and hide the checks meant to
                        // run.
                        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
                            Z(i).put = 0;
                        Sost_Sekz.assign(Sost_Sekz.size(), 0);
                        Sekz(stanz, put, sost);
                        Zadanie_OK(stanz, op, put, sever);
                        // The caption tells the voice channel's boxes from others, so whatever the
                        // answer's wording, it must arrive under this one.
                        for (const auto &r : ports.boxes.requests)
                            ASSERT_EQ(r.caption, "Селектор") << stanz << " " << put << " " << sost << ": " << r.text;
                        ASSERT_TRUE(ports.boxes.error_texts.empty()) << stanz << " " << put << " " << sost;
                        ports.boxes.requests.clear();
                    }
}

TEST_F(Zadaniya, AcceptWritesItsItemAndAnswersWithoutSound)
{
    // The first draw sets the delay and the second the phase: 40 gives a timer of 5 + 40 = 45, and
    // 7 is stored as drawn.
    rnd.values = {40, 7};
    Zadanie_OK(3, Op::PriemCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    EXPECT_TRUE(ports.sound.played.empty());
    EXPECT_EQ(Zadan(9), "3/0/45/7"); // the train is far: 5 + Random(76)
    EXPECT_EQ(rnd.asked, (std::vector<int>{76, 10}));

    // The same item again, and the other parity onto the same track.
    Zadanie_OK(3, Op::PriemCh, 4, false);
    // The two refusals have different causes. The request for track 4 needs item 9, which is busy.
    // The odd reception would use the free item 8, but item 9 already receives an even train on
    // the same track.
    Zadanie_OK(3, Op::PriemNCh, 3, false);
    EXPECT_EQ(Otveti(), (V{"Задание уже выполняется", "На данный путь уже есть задание на прием четного"}));

    // A train near the station: the short delay.
    Sost_Sekz[69] = 1;
    rnd.asked.clear();
    Zadanie_OK(3, Op::PriemNCh, 4, false);
    // The bound 16 in place of 76 proves the shorter delay; the values drawn do not matter here.
    EXPECT_EQ(rnd.asked, (std::vector<int>{16, 10}));
    // Борчан's odd throat has no approach sections: always short.
    rnd.asked.clear();
    Zadanie_OK(12, Op::PriemCh, 107, false);
    EXPECT_EQ(rnd.asked, (std::vector<int>{16, 10}));
    EXPECT_EQ(Z(5).put, 107);
}

TEST_F(Zadaniya, QuestionsOfTheAcceptCheck)
{
    const struct {
        int sost;
        const char *vopros;
    } cases[] = {
        {2, "3-й путь занят\r\nПринять состав после его освобождения?"},
        {3, "3-й путь занят\r\nПринять состав после его освобождения?"},
        {4, "3-й путь под маршрутом\r\nПринять состав после его освобождения?"},
    };
    for (const auto &c : cases) {
        for (int otvet : {platform::IDCANCEL, platform::IDOK}) {
            // The previous round with OK left a task in item 9, which would stop the next request
            // before it reaches its question.
            Z(9).put = 0;
            Sekz(3, 3, c.sost);
            ports.boxes.answer(otvet);
            Zadanie_OK(3, Op::PriemCh, 3, false);
            const auto t = Otveti();
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(t[0], c.vopros);
            EXPECT_EQ(ports.boxes.requests.size(), 0u);
            EXPECT_EQ(Z(9).put, otvet == platform::IDOK ? 3 : 0) << c.sost;
        }
    }
}

TEST_F(Zadaniya, ItemFilledWhileTheQuestionIsOpenIsNotOverwritten)
{
    Sekz(3, 3, 2);
    ports.boxes.answer(platform::IDOK, [] {
        Z(9).put = 5;
        Z(9).napr_zad = 1;
    });
    Zadanie_OK(3, Op::PriemCh, 3, false);
    // Comparing the full list also proves that no acceptance was announced between the question
    // and the refusal.
    EXPECT_EQ(Otveti(), (V{"3-й путь занят\r\nПринять состав после его освобождения?", "Задание уже выполняется"}));
    EXPECT_EQ(Z(9).put, 5);
}

TEST_F(Zadaniya, DepartureChecksTheLineSection)
{
    // An odd train on track 3 of Ольхин ready to leave toward line section 2.
    Sekz(3, 3, 1);
    // bloki::Peregon looks up one field of a line section's layout record, here the lamp number of
    // its even direction arrow.
    const int strelka = bloki::Peregon(2, Data_Graph_Peregon::lamp_napr_ch); // the even arrow
    Sost_Lamp[strelka] = Lamp_Krasn;
    Zadanie_OK(3, Op::OtprNCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Перегон занят четным"});
    // The direct call makes the same check as the dialog but reports only through its result,
    // without a box. The fourth argument is the mode and the last one the track.
    EXPECT_FALSE(Vsp_Zadan_DSP_otpr(3, 1, 255, 1, 3));
    EXPECT_TRUE(Otveti().empty());

    // The opposing train has reached the line-side section: accepted.
    const int perv = bloki::Peregon(2, Data_Graph_Peregon::sekz_bu_perv);
    const int u_stanzii = Sled_Sekz_Tiho(perv, 0);
    ASSERT_NE(u_stanzii, 0);
    // The arrow lamp stays red throughout. An even train on the section next to the station is
    // enough to allow the departure, because it is about to clear the line section.
    Sost_Sekz[u_stanzii] = 2;
    EXPECT_TRUE(Vsp_Zadan_DSP_otpr(3, 1, 255, 1, 3));
    EXPECT_EQ(Z(9).put, 0); // mode 1 writes nothing
    // The draws give a timer of 5 + 2 = 7 and a phase of 9.
    rnd.values = {2, 9};
    Zadanie_OK(3, Op::OtprNCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    EXPECT_EQ(Zadan(9), "3/1/7/9");
    EXPECT_FALSE(Vsp_Zadan_DSP_otpr(3, 1, 255, 1, 3)); // the item holds a task

    // Mode 2 writes over the task without any check.
    EXPECT_TRUE(Vsp_Zadan_DSP_otpr(3, 1, 255, 2, 6));
    EXPECT_EQ(Z(9).put, 6);
    EXPECT_TRUE(Otveti().empty());
}

TEST_F(Zadaniya, DepartureAgainstAnOpposingRoute)
{
    Sekz(3, 3, 1);
    // The line section turned toward the station with its far block section taken.
    Buf_Pereg.Items(2)->napr = 0;
    // Block sections and their lamps are numbered in parallel, so the distance between the first
    // and last lamp leads from the first section to the last. With lamps 50 to 54, for instance,
    // it would be the first section plus 4.
    const int dalnij = bloki::Peregon(2, Data_Graph_Peregon::sekz_bu_perv) + bloki::Peregon(2, Data_Graph_Peregon::lamp_bu_posl) -
                       bloki::Peregon(2, Data_Graph_Peregon::lamp_bu_perv);
    Sost_Sekz[dalnij] = 4;
    Zadanie_OK(3, Op::OtprNCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Перегон занят встречным маршрутом"});
    // Only the direction changes and the far section stays locked, so the acceptance shows that a
    // route there counts as opposing only when the line section is turned toward the station.
    Buf_Pereg.Items(2)->napr = 1;
    Zadanie_OK(3, Op::OtprNCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
}

TEST_F(Zadaniya, StationOneSendsFromTheLetteredTracksOverTrackOne)
{
    const struct {
        int sost;
        const char *vopros;
    } cases[] = {
        {1, "I-й путь занят\r\nОтправить состав после его освобождения?"},
        {3, "I-й путь занят\r\nОтправить состав после его освобождения?"},
        {4, "I-й путь под маршрутом\r\nОтправить состав после его освобождения?"},
    };
    for (const auto &c : cases) {
        Sost_Sekz[1] = static_cast<uint8_t>(c.sost);
        ports.boxes.answer(platform::IDCANCEL);
        Zadanie_OK(1, Op::OtprNCh, 102, false);
        EXPECT_EQ(Otveti(), V{c.vopros});
        EXPECT_EQ(Z(0).put, 0);
    }
    // Accepting onto a lettered track while track I is taken.
    Zadanie_OK(1, Op::PriemCh, 103, false);
    // Section 1 still has state 4 from the last case of the loop. A departure gets a question in
    // that state, whereas a reception onto a lettered track is refused outright.
    EXPECT_EQ(Otveti(), V{"I-й путь занят"});
    Sost_Sekz[1] = 0;
    // Item 6 now brings an odd train onto track 103. That blocks an even reception onto 103 but
    // not onto 105, which then goes into the free item 0.
    Z(6).put = 103;
    Z(6).napr_zad = 1;
    Zadanie_OK(1, Op::PriemCh, 103, false);
    EXPECT_EQ(Otveti(), V{"На данный путь уже есть задание на прием нечетного"});
    Zadanie_OK(1, Op::PriemCh, 105, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    EXPECT_EQ(Z(0).put, 105);
    EXPECT_EQ(Z(0).napr_zad, 0);
}

TEST_F(Zadaniya, TheJunctionsSidesDoNotCross)
{
    // A northern task on track 3 (position 6).
    Z(2).put = 3;
    Z(2).napr_zad = 1;
    // With sever false the request is for item 1, the side of Каменноозерск, which is free. The
    // refusal comes from the northern task in item 2 and names that side.
    Zadanie_OK(7, Op::PriemNCh, 5, false);
    EXPECT_EQ(Otveti(), V{"Выполняется задание на(с) Ветлянск(а)"});
    Zadanie_OK(7, Op::PriemNCh, 2, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    EXPECT_EQ(Z(1).put, 2);
    // Now the north must stay below the southern track 2 (position 4).
    Z(2).put = 0;
    // Item 2 was emptied just above, so the refusal can come only from the southern task on track
    // 2 in item 1 and not from a busy item.
    Zadanie_OK(7, Op::PriemNCh, 4, true);
    EXPECT_EQ(Otveti(), V{"Выполняется задание на(с) Каменноозерск(а)"});
    Zadanie_OK(7, Op::PriemNCh, 1, true);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    EXPECT_EQ(Z(2).put, 1);
    // An even train onto a track that a side accepts odd trains on.
    Zadanie_OK(7, Op::PriemCh, 1, false);
    // Even arrivals use item 3, which is still empty; the conflict is with the odd reception onto
    // track 1 held by item 2.
    EXPECT_EQ(Otveti(), V{"На данный путь уже есть задание на прием нечетного"});
}

TEST_F(Zadaniya, PassThroughWritesBothItems)
{
    const struct {
        int stanz;
        Op op;
        bool sever;
        // An item belongs to a throat, not to a direction, so odd and even trains swap the two: at
        // station 3 an even train enters by item 9 and leaves by 8, an odd one the other way
        // round. At station 7 sever chooses between 1 and 2 for the shared side.
        int vhod, vihod, napr;
    } cases[] = {
        {3, Op::ProhCh, false, 9, 8, 0},  {3, Op::ProhNCh, false, 8, 9, 1}, {5, Op::ProhCh, false, 11, 10, 0},
        {5, Op::ProhNCh, false, 10, 11, 1}, {7, Op::ProhCh, false, 3, 1, 0}, {7, Op::ProhNCh, false, 1, 3, 1},
        {7, Op::ProhCh, true, 3, 2, 0},   {7, Op::ProhNCh, true, 2, 3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.vhod * 100 + c.vihod);
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
            Z(i).put = 0;
            Z(i).priznak = 7;
        }
        // Three draws serve two items. The entry gets a timer of 5 + 60 = 65 and phase 4; the exit
        // has a fixed timer of 5 and takes only its phase, 8, from the script.
        rnd.values = {60, 4, 8};
        Zadanie_OK(c.stanz, c.op, 3, c.sever);
        EXPECT_EQ(Otveti(), V{"Задание принято"});
        EXPECT_EQ(Zadan(c.vhod), "3/" + std::to_string(c.napr) + "/65/4");
        EXPECT_EQ(Zadan(c.vihod), "3/" + std::to_string(c.napr) + "/5/8");
        // A pass-through leaves priznak of both items as it was.
        EXPECT_EQ(Z(c.vhod).priznak, 7);
        EXPECT_EQ(Z(c.vihod).priznak, 7);
    }
}

TEST_F(Zadaniya, PassThroughOntoAnOccupiedTrackAsksOnlyWhenItsTrainIsLeaving)
{
    Sekz(3, 3, 2); // an even train on track 3
    Zadanie_OK(3, Op::ProhCh, 3, false);
    EXPECT_EQ(Otveti(), V{"3-й путь занят"});
    // The exit throat set for track 3 and the section beyond it taken.
    Virt_Gruppi[11] = 3;
    const int s = Vspom2(3, 3);
    const int n = Sled_Sekz_Tiho(s, 0);
    ASSERT_NE(n, 0);
    // The set throat and the occupied section beyond it together show that the train on track 3 is
    // leaving. Only then is waiting for the track worth a question; before that the same request
    // was refused.
    Sost_Sekz[n] = 2;
    ports.boxes.answer(platform::IDOK);
    Zadanie_OK(3, Op::ProhCh, 3, false);
    EXPECT_EQ(Otveti(), (V{"3-й путь занят\r\nПринять состав напроход после его освобождения?", "Задание принято"}));
    EXPECT_EQ(Z(9).put, 3);
    EXPECT_EQ(Z(8).put, 3);
}

TEST_F(Zadaniya, TaskListsOfTheStations)
{
    struct Zad {
        int i, put, napr_zad;
    };
    const struct {
        int stanz;
        // Whether a task is a reception or a departure follows from its item and direction
        // together: at station 3, direction 0 means a departure in item 8 and a reception in item
        // 9. The same track and direction in both items merge into one pass-through line.
        std::vector<Zad> zad;
        // The line end depends on the item and not on whether another line follows. Item 0 of
        // station 1 ends its line even when it stands alone, while the station's last item, such
        // as 7 there or 9 at station 3, adds none.
        const char *spisok;
    } cases[] = {
        {3, {}, "нет"},
        {9, {{8, 3, 0}}, "нет"},
        {3, {{8, 3, 0}, {9, 3, 0}}, "Напроход четный по 3-му пути\n\r"},
        {3, {{8, 2, 0}, {9, 4, 0}}, "Отправить четный со 2-го пути\n\rПринять четный на 4-й путь"},
        {5, {{10, 4, 1}, {11, 2, 1}}, "Принять нечетный на 4-й путь\n\rОтправить нечетный со 2-го пути"},
        {3, {{8, 3, 0}, {9, 3, 1}}, ""},
        {1, {{0, 3, 0}, {6, 102, 1}, {7, 4, 1}},
         "Принять четный на 3-й путь\n\rВыставить из тупика нечетный на 2А путь\n\r"
         "Выставить из тупика нечетный на 4-й путь"},
        {1, {{0, 103, 1}}, "Отправить нечетный с 3А пути\n\r"},
        {7, {{3, 5, 0}, {1, 5, 0}}, "Напроход четный по 5-му пути на Каменноозерск\n\r"},
        {7, {{3, 1, 1}, {2, 1, 1}}, "Напроход нечетный по I-му пути с Ветлянска\n\r"},
        {7, {{1, 2, 0}, {2, 3, 1}, {3, 7, 1}},
         "Отправить четный со 2-го пути на Каменноозерск\n\rПринять нечетный на 3-й путь с Ветлянска\n\r"
         "Отправить нечетный с 7-го пути"},
        {7, {{1, 6, 1}, {2, 5, 0}},
         "Принять нечетный на 6-й путь с Каменноозерска\n\rОтправить четный с 5-го пути на Ветлянск\n\r"},
        {12, {{4, 104, 0}, {5, 111, 0}}, "Отправить четный с 4А пути\n\rПринять четный на 11А путь"},
        {12, {{4, 101, 1}}, "Принять нечетный на IА путь\n\r"},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
            Z(i).put = Z(i).napr_zad = 0;
        for (const Zad &z : c.zad) {
            Z(z.i).put = static_cast<uint8_t>(z.put);
            Z(z.i).napr_zad = static_cast<uint8_t>(z.napr_zad);
        }
        const std::string ojid = *c.spisok ? c.spisok : "нет";
        EXPECT_EQ(Spisok_Zadanii(c.stanz), ojid) << c.stanz << " " << c.spisok;
    }
}

TEST_F(Zadaniya, CancellationClearsTheStationsTasksAndItsOwnDirectionCommands)
{
    Otmena_Zadanii(3);
    EXPECT_EQ(Otveti(), V{"Текущих заданий нет"});
    EXPECT_TRUE(ports.sound.played.empty());

    // Ольхин: a departure on item 9 with its direction command pending, a
    // reception on item 8 while the dispatcher turns line section 1.
    for (int i : {8, 9}) {
        // Every field gets a value other than zero, so the comparison after the cancellation shows
        // that each one was really cleared.
        Z(i).put = 3;
        Z(i).tajmer = 255;
        Z(i).faza = 4;
        Z(i).tajmer_vizova = 1;
        Z(i).priznak = 7;
    }
    Z(9).napr_zad = 1;
    Z(8).napr_zad = 1;
    // Matches the odd departure in item 9, so this pending turn of line section 2 belongs to the
    // station's own task and has to go with it.
    Buf_Pereg.Items(2)->napr_zad = 1;
    Buf_Pereg.Items(2)->tajmer = 3;
    Buf_Pereg.Items(1)->napr_zad = 0;
    Buf_Pereg.Items(1)->tajmer = 2;
    Z(10).put = 4; // another station's task stays
    Otmena_Zadanii(3);
    EXPECT_EQ(Otveti(), V{"Все задания отменены"});
    for (int i : {8, 9})
        EXPECT_EQ(Zadan(i) + "/" + std::to_string(Z(i).tajmer_vizova) + "/" + std::to_string(Z(i).priznak),
                  "0/0/0/0/0/0");
    // A direction of 2 with a timer of 0 is the state without a pending command; 0 would not do,
    // as it is itself a direction.
    EXPECT_EQ(Buf_Pereg.Items(2)->napr_zad, 2);
    EXPECT_EQ(Buf_Pereg.Items(2)->tajmer, 0);
    // Item 8 is a reception, for which the station turns no line section, so the pending command
    // on section 1 is the dispatcher's and must survive.
    EXPECT_EQ(Buf_Pereg.Items(1)->napr_zad, 0);
    EXPECT_EQ(Buf_Pereg.Items(1)->tajmer, 2);
    EXPECT_EQ(Z(10).put, 4);
}

} // namespace
