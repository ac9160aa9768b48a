// A train on the sample line: it runs from a line section through centrally
// controlled stations whose routes the dispatcher sets from the keypad,
// stops at each closed entry signal, starts when it opens, keeps within its
// limits and leaves every section free behind it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/lamps.h"
#include "core/direction.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/movement.h"
#include "core/routes.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/topology.h"
#include "platform/scripted.h"
#include "tests/support/trains_fixture.h"

namespace {

class Liniya : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        ASSERT_TRUE(ports.boxes.requests.empty());
        platform::RandSeed(5);
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 10;
    }
    void TearDown() override
    {
        Ostanovit_Model();
        Engine_Test::TearDown();
    }

    // One simulated second of the whole main loop, with the checks after
    // every tenth.
    void Sekunda()
    {
        for (int d = 0; d < 10 && !HasFatalFailure(); ++d) {
            Shag_Modeli();
            ASSERT_EQ(Buf_Dvij.Count(), 1);
            Proverka_Desyatoj(ports, bili, golovi);
        }
    }

    bool Na_Peregone(int peregon) const
    {
        int perv = 0, posl = 0;
        return Bloki_Peregona(peregon, perv, posl) && p->sekz_gol >= perv && p->sekz_gol <= posl;
    }

    // Runs until the train has stood 20 seconds, at most `predel` seconds.
    void Do_Ostanovki(int predel)
    {
        int stoit = 0;
        for (int sek = 0; sek < predel && stoit < 20; ++sek) {
            Sekunda();
            if (HasFatalFailure())
                return;
            stoit = p->skorost == 0 ? stoit + 1 : 0;
        }
        ASSERT_EQ(stoit, 20) << "the train did not stop: head on " << p->sekz_gol << " at " << p->rasst_gol << " speed " << int(p->skorost) << " a " << int(p->tek_usk) << " target " << int(p->skorost_zad);
    }

    TRec_Buf_Dvij *p = nullptr;
    std::set<int> bili, golovi;
};

TEST_F(Liniya, TrainRunsThroughTwoStationsOnTheDispatchersRoutes)
{
    // A freight train of 3000 t, 500 m long, on line section 9 (stations
    // 10 to 11), two block sections before station 10, running in
    // direction 0.
    int perv = 0, posl = 0;
    ASSERT_TRUE(Bloki_Peregona(9, perv, posl));
    ASSERT_GE(posl - perv, 2);
    ASSERT_EQ(Buf_Pereg.Items(9)->napr, 0);
    const int start = perv + 2;
    ASSERT_EQ(Sled_Sekz(start, 0), perv + 1);
    p = Buf_Dvij.Add();
    p->nom_poezd = 2802;
    p->vid_dvij = 1;
    p->napr = 0;
    p->ves = 30;
    Vich_Dinamiki(*p, 2);
    p->rejim = 2;
    p->konstr_skorost = 222;
    p->zapas_skor_1 = p->zapas_skor_2 = 14;
    p->zaderjka = 20;
    p->faza = 3;
    p->dlina_sost = 5000;
    p->sekz_gol = p->sekz_hv = start;
    p->rasst_gol = Dlina_Sekz(start) - 5000 - 500;
    p->rasst_hv = p->rasst_gol + 5000;
    p->km = 760;
    p->skorost = 120;
    Ustan_Sekz(start, 2);

    for (int stanz : {10, 9}) {
        SCOPED_TRACE("station " + std::to_string(stanz));
        // It stands before the closed entry signal of the station.
        Do_Ostanovki(1500);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Na_Peregone(stanz - 1));
        const int vhod = Svetofor_Sekz(p->sekz_gol, 0);
        ASSERT_NE(vhod, 0);
        EXPECT_EQ(Sost_Lamp[vhod], 0);

        // Reception onto track I and the departure from it toward the
        // lower station codes.
        Vibr_Stanz = stanz;
        Najatie_Knopki(41);
        Najatie_Knopki(31);
        Najatie_Knopki(21);
        Najatie_Knopki(11);
        ASSERT_EQ(Kol_Komand, 2);

        // The entry signal opens, the train waits out its start-up delay and
        // runs through the station onto the next line section.
        int otkrit = -1, poehal = -1;
        for (int sek = 0; sek < 900 && !Na_Peregone(stanz - 2); ++sek) {
            Sekunda();
            if (HasFatalFailure())
                return;
            if (otkrit < 0 && Sost_Lamp[vhod] == 3)
                otkrit = sek;
            if (poehal < 0 && p->skorost > 0)
                poehal = sek;
        }
        ASSERT_TRUE(Na_Peregone(stanz - 2)) << "never left the station";
        ASSERT_GE(otkrit, 0);
        EXPECT_GT(poehal, otkrit) << "started before the signal opened";
    }
    // Behind it the two stations and line sections 9 and 8 are free.
    const std::set<int> pod = Sekzii_Poezda(*p);
    for (int s : bili) {
        const bool zanyata = !pod.count(s) && Sost_Sekz[s] != 0;
        EXPECT_FALSE(zanyata) << "section " << s;
    }
}

TEST_F(Liniya, TrainsOnTheExitsLeaveTheLine)
{
    struct Sluchai {
        int sekz, napr;
    } sluchai[] = {{19, 0}, {15, 0}, {322, 0}, {313, 1}, {314, 1}};
    for (const auto &c : sluchai) {
        ASSERT_GE(Dlina_Sekz(c.sekz), 4000) << c.sekz;
        Buf_Dvij.Clear();
        p = Buf_Dvij.Add();
        p->nom_poezd = 4301;
        p->vid_dvij = 4;
        p->napr = c.napr;
        Vich_Dinamiki(*p, 2);
        p->rejim = 2;
        p->konstr_skorost = 222;
        p->dlina_sost = 300;
        p->sekz_gol = p->sekz_hv = c.sekz;
        p->rasst_gol = 1000;
        p->rasst_hv = 1300;
        Ustan_Sekz(c.sekz, c.napr == 1 ? 1 : 2);
        // Two seconds: the train's tenth may drift past the window of one.
        for (int d = 0; d < 20; ++d)
            Shag_Modeli();
        EXPECT_EQ(Buf_Dvij.Count(), 0) << c.sekz;
        EXPECT_EQ(Sost_Sekz[c.sekz], 0) << c.sekz;
        EXPECT_TRUE(ports.boxes.error_texts.empty()) << c.sekz;
    }
}

TEST_F(Liniya, KilometreChecksAtTheEndsOfTheLineHoldOnItsTracks)
{
    // A train standing 50 m before the end of the track, at the kilometre
    // that end has and 10 dm off it.
    struct Sluchai {
        const char *chto;
        int sekz, napr, km, dm;
        const char *tekst;
    } sluchai[] = {
        {"Борчан, track 101", Vspom2(12, 101), 1, 697, 500 + 7800, "Несоответствие километража на ст. Борчан\n\rпоезд №4401, разница 10 дм"},
        {"Каменноозерск-I, track I", Vspom2(1, 1), 0, 914, 1000 - 500,
         "Несоответствие километража на ст. Каменноозерск-I\n\rпоезд №4401, разница 10 дм"},
        {"the approach of Ельдагир", 325, 0, 782, 3000 - 500,
         "Несоответствие километража на подходе к р-зд. Ельдагир\n\rпоезд №4401, разница 10 дм"},
    };
    for (const auto &c : sluchai) {
        for (int sdvig : {0, 10}) {
            ASSERT_NE(c.sekz, 0) << c.chto;
            Buf_Dvij.Clear();
            ports.boxes.error_texts.clear();
            Pusk_Modeli();
            p = Buf_Dvij.Add();
            p->nom_poezd = 4401;
            p->vid_dvij = 1;
            p->napr = c.napr;
            p->faza = 5;
            p->dlina_sost = 300;
            p->sekz_gol = p->sekz_hv = c.sekz;
            p->rasst_gol = 500;
            p->rasst_hv = 800;
            p->km = c.km;
            p->dm = c.dm + sdvig;
            p->tr_stoyanka = 600;
            Desyatie = 5;
            Dvij_Poezdov(Buf_Dvij);
            if (sdvig == 0)
                EXPECT_TRUE(ports.boxes.error_texts.empty()) << c.chto << ": " << ports.boxes.error_texts.front();
            else
                EXPECT_EQ(ports.boxes.error_texts, std::vector<std::string>{c.tekst}) << c.chto;
        }
    }
}

} // namespace
