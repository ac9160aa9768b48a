// Whole simulated runs of the main loop on the small layout: a train runs
// from a line section through a station whose routes the dispatcher sets
// from the keypad, stops at the closed entry signal and starts when it
// opens, and leaves the line at its end; a train on an exit leaves at once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/lamps.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/topology.h"
#include "platform/scripted.h"
#include "tests/support/trains_fixture.h"

namespace {

class Probeg : public Trains_Test {
protected:
    // A freight train in direction 0 with a start-up delay of 12 s.
    static TRec_Buf_Dvij &Poezd(int nom, int sekz_hv, int rasst_hv, int sekz_gol, int rasst_gol, int dlina,
                                int km, int dm, int skorost)
    {
        TRec_Buf_Dvij &p = ::Poezd(nom, sekz_hv, rasst_hv, sekz_gol, rasst_gol, dlina, skorost);
        p.zapas_skor_1 = p.zapas_skor_2 = 12;
        p.zaderjka = 12;
        p.km = km;
        p.dm = dm;
        return p;
    }

    // One simulated second of the main loop, with the checks after every
    // tenth.
    void Sekunda()
    {
        for (int d = 0; d < 10 && !HasFatalFailure(); ++d) {
            Shag_Modeli();
            Proverka_Desyatoj(ports, bili, golovi);
        }
    }

    std::set<int> bili;   // every section the train has occupied
    std::set<int> golovi; // every section its head has been on
};

TEST_F(Probeg, TrainStopsAtTheClosedEntrySignalThenRunsThroughOnTheDispatchersRoutes)
{
    // Line section 1, 600 m before block section 40, whose end has the
    // entry signal of station 2 (lamp 30); 906.5 km, kilometres counting up.
    Poezd(2002, 41, 9000, 41, 6000, 3000, 906, 5000, 100);

    // No route: the train brakes and stands before the signal.
    int stoit = 0;
    for (int sek = 0; sek < 400 && stoit < 30; ++sek) {
        Sekunda();
        stoit = Buf_Dvij.Items(0)->skorost == 0 ? stoit + 1 : 0;
    }
    const TRec_Buf_Dvij &p = *Buf_Dvij.Items(0);
    ASSERT_EQ(stoit, 30);
    EXPECT_EQ(p.sekz_gol, 40);
    EXPECT_LT(p.rasst_gol, 1000);
    EXPECT_EQ(golovi.count(33), 0u) << "ran past the closed signal";
    EXPECT_EQ(Sost_Lamp[30], 0);

    // The dispatcher sets the reception onto track 2 and the departure from
    // it at station 2: both switch groups go reversed.
    Vibr_Stanz = 2;
    Najatie_Knopki(41);
    Najatie_Knopki(32);
    Najatie_Knopki(22);
    Najatie_Knopki(11);
    ASSERT_EQ(Kol_Komand, 2);

    int otkrit = -1, poehal = -1, zaderjka_pri_starte = -1;
    for (int sek = 0; sek < 900 && Buf_Dvij.Count() > 0; ++sek) {
        Sekunda();
        if (otkrit < 0 && Sost_Lamp[30] == 3)
            otkrit = sek;
        if (poehal < 0 && Buf_Dvij.Count() > 0 && Buf_Dvij.Items(0)->skorost > 0) {
            poehal = sek;
            zaderjka_pri_starte = Buf_Dvij.Items(0)->zaderjka;
        }
    }
    ASSERT_GE(otkrit, 0) << "the entry signal never opened";
    // The start-up delay of 12 s runs first, from the second the signal
    // opened; then the acceleration grows until the train moves.
    EXPECT_GE(poehal, otkrit + 12) << "started before its delay ran out";
    EXPECT_LE(poehal, otkrit + 20);
    EXPECT_EQ(zaderjka_pri_starte, 0);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 1);
    EXPECT_EQ(Buf_Str.Items(2)->polojenie, 1);

    // Through track 2, line section 0 and station 1 (its kilometre check
    // at 914.1 km passes) to the exit, where it leaves the line.
    EXPECT_EQ(Buf_Dvij.Count(), 0);
    EXPECT_EQ(golovi, (std::set<int>{41, 40, 33, 32, 30, 22, 21, 20, 11, 15}));
    for (int s = 1; s < Kol_Sekz; ++s)
        EXPECT_EQ(Sost_Sekz[s], 0) << "section " << s;
    EXPECT_EQ(Kol_Marshrutov, 0);
    EXPECT_EQ(Kol_Komand, 0);
}

TEST_F(Probeg, TrainOnAnExitSectionLeavesTheLine)
{
    // Tail on the exit section 15, head on the stub beyond it.
    Poezd(2004, 15, 2000, 16, 2000, 3000, 914, 4000, 0);
    ASSERT_EQ(Sost_Sekz[15], 2);
    ASSERT_EQ(Sost_Sekz[16], 2);
    Sekunda();
    EXPECT_EQ(Buf_Dvij.Count(), 0);
    EXPECT_EQ(Sost_Sekz[15], 0);
    EXPECT_EQ(Sost_Sekz[16], 0);
}

} // namespace
