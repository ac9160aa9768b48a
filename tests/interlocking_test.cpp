// The interlocking driven through whole steps of the main loop with a
// scripted tick count: route requests at the keypad, switch throws, route
// locking, signals, cancels, line-section directions and the approach bell.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/lamps.h"
#include "core/direction.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/switches.h"
#include "core/topology.h"
#include "tests/support/maket.h"
#include "platform/scripted.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/engine_fixture.h"

using maket::Maket;
using maket::Pryamaya;
using maket::Sl;

namespace {

// Lamps of the test layout.
enum {
    SV_1_VIHOD = 130,    // station 1, exit signal of track 30 toward line section 0
    SV_VHOD_N = 102,     // station 2, odd entry signal (end of block section 2)
    SV_I_N = 112,        // station 2, odd exit of track I
    SV_2_N = 113,        // station 2, odd exit of track 2
    SV_I_CH = 212,       // station 2, even exit of track I
    SV_2_CH = 213,       // station 2, even exit of track 2
    SV_VHOD_CH = 120,    // station 2, even entry signal (end of block section 20)
    SV_3_VIHOD = 131,    // station 3, even exit of track 31 toward line section 1
};

// Three stations in a row, in direction 1:
//   30 (station 1) | line section 0: 1, 2 | 10, 11 (group 1: 12 track I,
//   13 track 2), 14 (group 2), 15 (station 2) | line section 1: 20, 21 |
//   32, 31 (station 3).
// Sections 40 and 41 lead into each other in both directions.
Maket Tri_Stanzii()
{
    Maket m;
    m.bez_komand = true;
    m.kol_stanz = 3;
    m.kol_grupp = 3;
    m.sekz[30] = Sl{0, 1, 0, 0, 0, 0, 1000, 0, SV_1_VIHOD, 0, 60, 60, 40};
    m.sekz[1] = Pryamaya(2, 30);
    m.sekz[2] = Sl{0, 10, 0, 0, 1, 0, 1000, 0, SV_VHOD_N, 0, 60, 60, 40};
    m.sekz[10] = Pryamaya(11, 2);
    m.sekz[11] = Sl{1, 12, 13, 0, 10, 0, 100, 0, 0, 0, 60, 60, 40};
    m.sekz[12] = Sl{0, 14, 0, 0, 11, 0, 1000, 0, SV_I_N, SV_I_CH, 60, 60, 40};
    m.sekz[13] = Sl{0, 14, 0, 0, 11, 0, 1000, 0, SV_2_N, SV_2_CH, 60, 60, 40};
    m.sekz[14] = Sl{0, 15, 0, 2, 12, 13, 100, 0, 0, 0, 60, 60, 40};
    m.sekz[15] = Pryamaya(20, 14);
    m.sekz[20] = Sl{0, 21, 0, 0, 15, 0, 1000, 0, 0, SV_VHOD_CH, 60, 60, 40};
    m.sekz[21] = Pryamaya(32, 20);
    m.sekz[32] = Pryamaya(31, 21);
    m.sekz[31] = Sl{0, 0, 0, 0, 32, 0, 1000, 0, 0, SV_3_VIHOD, 60, 60, 40};
    m.sekz[40] = Pryamaya(41, 41);
    m.sekz[41] = Pryamaya(40, 40);
    m.bloki = {{1, 2}, {20, 21}};
    m.strelki = {maket::Strelka(11, 1), maket::Strelka(14, 2)};
    // Blinking entries: two per route.
    for (int l = 0; l < 20; ++l)
        m.mig_lamp.push_back(static_cast<uint16_t>(150 + l));
    m.marsh_p[2] = {2,
                    {
                        {11, 21, 0, 1, 2, 12, 1, 0},
                        {11, 22, 2, 3, 2, 13, 101, 0},
                        {31, 41, 4, 5, 12, 15, 2, 0},
                        {32, 41, 6, 7, 13, 15, 102, 0},
                        {21, 11, 8, 9, 12, 10, 1, 0},
                        {22, 11, 10, 11, 13, 10, 101, 0},
                        {41, 31, 12, 13, 20, 12, 2, 0},
                        {41, 32, 14, 15, 20, 13, 102, 0},
                        {42, 43, 16, 17, 40, 99, 0, 0},
                    }};
    m.marsh_m[2] = {2,
                    {
                        {21, 11, 18, 19, 12, 10, 1, 0},
                        {23, 11, 18, 19, 13, 10, 101, 0},
                    }};
    // Station 1 departs into nothing through exit 11 and into line section 0
    // through 41; station 3 into line section 1 through 11 and into nothing
    // through 41.
    m.marsh_p[1] = {1, {{21, 11, 0, 1, 30, 1, 0}, {31, 41, 0, 1, 30, 1, 0}}};
    m.marsh_p[3] = {1, {{21, 11, 0, 1, 31, 21, 0}, {31, 41, 0, 1, 31, 21, 0}}};
    m.zakr_sv = {{SV_1_VIHOD, 1}};
    return m;
}

bool Migaet(int entry) { return (Sost_Migan[static_cast<size_t>(entry)] & 0x0F) == 1; }

class Interlocking : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Zagruzit(Tri_Stanzii());
    }

    void Zagruzit(const Maket &m)
    {
        if (Timer1_Vkl)
            ActionPExecute();
        m.Zagruzit();
        Sekundi = 0;
        ports.ticks.set(5000);
        Pusk_Modeli();
        Vibr_Stanz = 2;
    }

    // Whole timer events, one simulated tenth each.
    void Shagi(int n) { Sobitiya_Tajmera(ports.ticks, n, 100); }

    // Steps until the condition holds; the number of steps, or -1.
    int Shagi_Poka_Ne(const std::function<bool()> &uslovie, int maks = 2000)
    {
        for (int i = 1; i <= maks; ++i) {
            Shagi(1);
            if (uslovie())
                return i;
        }
        return -1;
    }

    void Zapros(int b1, int b2)
    {
        Najatie_Knopki(b1);
        Najatie_Knopki(b2);
    }

    void Otmena(int b1, int b2)
    {
        Rejim_Otmena = 1;
        Zapros(b1, b2);
    }

    // A pending operation put in directly for station s.
    void Komanda_Stanzii(int s, int b1, int b2, int vid)
    {
        const int vibr = Vibr_Stanz;
        Vibr_Stanz = s;
        Knopka1 = b1;
        Knopka2 = b2;
        Dobav_Komandu(vid);
        Knopka1 = Knopka2 = 0;
        Vibr_Stanz = vibr;
    }

    static int Lampa(int l) { return Sost_Lamp[static_cast<size_t>(l)]; }
    static TRec_Buf_Pereg &Pereg(int p) { return *Buf_Pereg.Items(p); }
};

// The timings of a route: three seconds of its own, after a switch throw of
// five seconds, or after a direction change of four seconds.
TEST_F(Interlocking, RouteLocksAndOpensAfterItsCountdown)
{
    struct Sluchaj {
        const char *chto;
        int b1, b2;
        int signal;
        int migan;
        int shagov;
        int sekz[3];
    };
    const Sluchaj sluchai[] = {
        {"nothing to move", 11, 21, SV_VHOD_N, 0, 30, {10, 11, 12}},
        {"switch throw", 11, 22, SV_VHOD_N, 2, 70, {10, 11, 13}},
        {"direction change", 31, 41, SV_I_N, 4, 70, {14, 15, 0}},
    };
    for (const Sluchaj &c : sluchai) {
        Zagruzit(Tri_Stanzii());
        Pereg(1).napr = 0;
        Zapros(c.b1, c.b2);
        ASSERT_EQ(Kol_Komand, 1) << c.chto;
        EXPECT_TRUE(Migaet(c.migan)) << c.chto;
        EXPECT_TRUE(Migaet(c.migan + 1)) << c.chto;
        const int n = Shagi_Poka_Ne([&] { return Lampa(c.signal) == 3; });
        EXPECT_EQ(n, c.shagov) << c.chto;
        for (int s : c.sekz) {
            if (s != 0) {
                EXPECT_EQ(Sost_Sekz[s], 4) << c.chto << " " << s;
            }
        }
        EXPECT_EQ(Kol_Komand, 0) << c.chto;
        ASSERT_EQ(Kol_Marshrutov, 1) << c.chto;
        EXPECT_EQ(Marshrut(0).knopka_nach, c.b1);
        EXPECT_EQ(Marshrut(0).vid, 2);
        for (int e = 0; e < 20; ++e)
            EXPECT_FALSE(Migaet(e)) << c.chto << " " << e;
    }
}

TEST_F(Interlocking, SwitchMovesFiveSecondsAfterTheCommand)
{
    Zapros(11, 22);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 1);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Buf_Str.Items(1)->polojenie == 1; }), 50);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 2);
}

TEST_F(Interlocking, DirectionChangesFourSecondsAfterTheCommand)
{
    Pereg(1).napr = 0;
    Zapros(31, 41);
    EXPECT_EQ(Pereg(1).napr_zad, 1);
    EXPECT_EQ(Pereg(1).tajmer, 3);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Pereg(1).napr == 1; }), 40);
    EXPECT_EQ(Pereg(1).napr_zad, 2);
}

TEST_F(Interlocking, CancelOfASetRouteClosesAtThreeAndReleasesAtSeven)
{
    Zapros(11, 21);
    Shagi(30);
    ASSERT_EQ(Lampa(SV_VHOD_N), 3);
    Otmena(11, 21);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Komanda(0).vid, 6);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_VHOD_N) == 0; }), 30);
    EXPECT_EQ(Komanda(0).vid, 7);
    EXPECT_EQ(Sost_Sekz[11], 4);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Sost_Sekz[11] == 0; }), 40);
    EXPECT_EQ(Sost_Sekz[10], 0);
    EXPECT_EQ(Sost_Sekz[12], 0);
    EXPECT_EQ(Kol_Marshrutov, 0);
    EXPECT_EQ(Kol_Komand, 0);
}

TEST_F(Interlocking, ThrowWaitsWhileItsSectionIsOccupied)
{
    Zapros(11, 22);
    Shagi(20);
    Sost_Sekz[11] = 3;
    Shagi(50);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 0);
    Sost_Sekz[11] = 0;
    // Three counts were left.
    EXPECT_EQ(Shagi_Poka_Ne([] { return Buf_Str.Items(1)->polojenie == 1; }), 30);
}

TEST_F(Interlocking, TrainRouteWaitsForOccupiedAndLockedSections)
{
    Sost_Sekz[11] = 2;
    Zapros(11, 21);
    Shagi(100);
    EXPECT_EQ(Lampa(SV_VHOD_N), 0);
    EXPECT_TRUE(Migaet(0));
    Sost_Sekz[11] = 4;
    Shagi(100);
    EXPECT_EQ(Lampa(SV_VHOD_N), 0);
    Sost_Sekz[11] = 0;
    EXPECT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_VHOD_N) == 3; }), 30);
}

TEST_F(Interlocking, ShuntingRouteLocksTheFreeSectionsAroundAnOccupiedOne)
{
    Sost_Sekz[10] = 3;
    Rejim_Manevr = 1;
    Zapros(21, 11);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Komanda(0).vid, 3);
    EXPECT_TRUE(Migaet(18));
    EXPECT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_I_CH) == 2; }), 30);
    EXPECT_EQ(Sost_Sekz[10], 3);
    EXPECT_EQ(Sost_Sekz[11], 4);
    ASSERT_EQ(Kol_Marshrutov, 1);
    EXPECT_EQ(Marshrut(0).vid, 3);

    // A shunting route waits for a locked section.
    Zagruzit(Tri_Stanzii());
    Sost_Sekz[11] = 4;
    Rejim_Manevr = 1;
    Zapros(21, 11);
    Shagi(60);
    EXPECT_EQ(Lampa(SV_I_CH), 0);
}

// A shunting route waits for the switches of its own route: 22 -> 11 is a
// train route over group 1 reversed and a shunting route that leaves the
// group alone.
TEST_F(Interlocking, ShuntingRouteWaitsOnlyForItsOwnSwitches)
{
    Maket m = Tri_Stanzii();
    m.marsh_m[2].marsh.push_back({22, 11, 18, 19, 13, 10, 0, 0});
    Zagruzit(m);
    Rejim_Manevr = 1;
    Zapros(22, 11);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 2);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_2_CH) == 2; }), 30);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 0);
}

TEST_F(Interlocking, RequestsInOneThroatWaitForEachOther)
{
    Zapros(11, 21);
    Zapros(11, 22);
    EXPECT_EQ(Kol_Komand, 1);
    // A cancel pending in the throat holds it too.
    Otmena(11, 21);
    Zapros(11, 22);
    EXPECT_EQ(Kol_Komand, 1);
    // The other throat is free.
    Zapros(41, 32);
    EXPECT_EQ(Kol_Komand, 2);
    // Another station's operations do not count.
    Vibr_Stanz = 1;
    Zapros(31, 41);
    EXPECT_EQ(Kol_Komand, 3);
    EXPECT_EQ(Knopka1, 0);
    EXPECT_EQ(Knopka2, 0);
    EXPECT_EQ(Rejim_Otmena, 0);
}

TEST_F(Interlocking, NoReceptionOntoATrackFromBothSides)
{
    Zapros(11, 21);
    Zapros(41, 31);
    EXPECT_EQ(Kol_Komand, 1);
    Zapros(41, 32);
    EXPECT_EQ(Kol_Komand, 2);
}

TEST_F(Interlocking, ThroughRouteQueuesBothHalvesOrNeither)
{
    Pereg(1).napr = 1;
    Zapros(11, 41);
    ASSERT_EQ(Kol_Komand, 2);
    EXPECT_EQ(Komanda(0).knopka_nach, 11);
    EXPECT_EQ(Komanda(0).knopka_kon, 21);
    EXPECT_EQ(Komanda(1).knopka_nach, 31);
    EXPECT_EQ(Komanda(1).knopka_kon, 41);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_I_N) == 3 && Lampa(SV_VHOD_N) == 3; }), 30);

    // The second half refused: the line section is already being turned.
    Zagruzit(Tri_Stanzii());
    Pereg(0).napr = 1;
    Pereg(0).napr_zad = 1;
    Zapros(41, 11);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 2);
    EXPECT_FALSE(Migaet(12));

    // The first half refused: its throat is busy.
    Zagruzit(Tri_Stanzii());
    Rejim_Manevr = 1;
    Zapros(21, 11);
    ASSERT_EQ(Kol_Komand, 1);
    Pereg(1).napr = 0;
    Zapros(11, 41);
    EXPECT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Pereg(1).napr_zad, 2);
}

TEST_F(Interlocking, CancelWithdrawsThePendingDirectionCommandOnly)
{
    Pereg(1).napr = 0;
    Zapros(31, 41);
    ASSERT_EQ(Pereg(1).napr_zad, 1);
    Otmena(31, 41);
    EXPECT_EQ(Komanda(0).vid, 4);
    EXPECT_EQ(Pereg(1).napr_zad, 2);
    EXPECT_EQ(Pereg(1).tajmer, 0);
    Shagi(30);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_FALSE(Migaet(4));
    EXPECT_EQ(Pereg(1).napr, 0);

    // Once carried out, the change stays.
    Zagruzit(Tri_Stanzii());
    Pereg(1).napr = 0;
    Sost_Sekz[14] = 3;
    Zapros(31, 41);
    Shagi(40);
    ASSERT_EQ(Pereg(1).napr, 1);
    Otmena(31, 41);
    Shagi(30);
    EXPECT_EQ(Pereg(1).napr, 1);
    EXPECT_EQ(Kol_Komand, 0);
}

TEST_F(Interlocking, CancelOfAPendingSwitchThrowKeepsThePosition)
{
    Zapros(11, 22);
    Shagi(10);
    Otmena(11, 22);
    Shagi(30);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 2);
    Shagi(50);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 0);
    EXPECT_FALSE(Migaet(2));
}

TEST_F(Interlocking, CancelsThatFindNothingToDo)
{
    // A cancel of an operation that is already cancelling changes nothing.
    Zapros(11, 21);
    Otmena(11, 21);
    const int tajmer = Komanda(0).tajmer;
    Shagi(10);
    Otmena(11, 21);
    EXPECT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Komanda(0).vid, 4);
    EXPECT_EQ(Komanda(0).tajmer, tajmer - 1);
    // The through pair is cancelled as its halves.
    Zagruzit(Tri_Stanzii());
    Pereg(1).napr = 1;
    Zapros(11, 41);
    Shagi(30);
    ASSERT_EQ(Kol_Marshrutov, 2);
    Otmena(11, 41);
    EXPECT_EQ(Kol_Komand, 0);
    Otmena(11, 21);
    Otmena(31, 41);
    EXPECT_EQ(Kol_Komand, 2);
    EXPECT_EQ(Komanda(1).vid, 6);
}

TEST_F(Interlocking, RouteWithoutSignalSetsOnlyTheSwitches)
{
    Rejim_Bez_Sign = 1;
    Zapros(11, 22);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Komanda(0).vid, 1);
    EXPECT_TRUE(Migaet(2));
    EXPECT_EQ(Shagi_Poka_Ne([] { return Kol_Komand == 0; }), 50);
    EXPECT_EQ(Buf_Str.Items(1)->polojenie, 1);
    EXPECT_FALSE(Migaet(2));
    EXPECT_EQ(Lampa(SV_VHOD_N), 0);
    EXPECT_EQ(Sost_Sekz[13], 0);
    EXPECT_EQ(Kol_Marshrutov, 0);
}

TEST_F(Interlocking, RouteWithoutSignalOfAPairInNeitherTableIsRefused)
{
    for (auto para : {std::pair{21, 31}, std::pair{11, 41}, std::pair{41, 11}}) {
        Zagruzit(Tri_Stanzii());
        Rejim_Bez_Sign = 1;
        Zapros(para.first, para.second);
        EXPECT_EQ(Kol_Komand, 0) << para.first << " " << para.second;
        EXPECT_EQ(Rejim_Bez_Sign, 0);
        EXPECT_EQ(Knopka1, 0);
    }
}

// 21 -> 11 is in both tables with different blinking entries (8, 9 in the
// train table, 18, 19 in the shunting table).
TEST_F(Interlocking, CancelOfARouteWithoutSignalUsesTheTableItWasSetFrom)
{
    Buf_Str.Items(1)->polojenie = 1;
    Rejim_Bez_Sign = 1;
    Zapros(21, 11);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_TRUE(Migaet(8));
    EXPECT_FALSE(Migaet(18));
    Shagi(10);
    Otmena(21, 11);
    EXPECT_EQ(Komanda(0).vid, 5);
    Shagi(30);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_FALSE(Migaet(8));
    EXPECT_FALSE(Migaet(9));
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 2);

    // A shunting route of the same pair is looked up in the shunting table.
    Zagruzit(Tri_Stanzii());
    Buf_Str.Items(1)->polojenie = 1;
    Rejim_Manevr = 1;
    Zapros(21, 11);
    EXPECT_TRUE(Migaet(18));
    Otmena(21, 11);
    Shagi(30);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_FALSE(Migaet(18));
}

TEST_F(Interlocking, CancelOfARouteInNeitherTableIsDroppedWithoutEffect)
{
    Zapros(11, 22);
    Otmena(11, 22);
    Komanda(0).knopka_kon = 25;
    Shagi(30);
    EXPECT_EQ(Kol_Komand, 0);
    // Nothing of another route was touched: the switch throw goes on.
    EXPECT_EQ(Buf_Str.Items(1)->polojenie_zad, 1);
    EXPECT_TRUE(Migaet(2));
}

TEST_F(Interlocking, ExitWithoutALineSectionIsRefused)
{
    struct Sluchaj {
        int stanz, b1, b2;
    };
    // Station 1 has no line section behind exit 11, station 3 none behind 41.
    for (Sluchaj c : {Sluchaj{1, 21, 11}, {3, 31, 41}}) {
        Zagruzit(Tri_Stanzii());
        Vibr_Stanz = c.stanz;
        Zapros(c.b1, c.b2);
        EXPECT_EQ(Kol_Komand, 0) << c.stanz;
        EXPECT_FALSE(Smena_Napr(c.stanz, c.b2));
    }
    // The exits that have one.
    Vibr_Stanz = 1;
    Zapros(31, 41);
    EXPECT_EQ(Kol_Komand, 1);
    Vibr_Stanz = 3;
    Zapros(21, 11);
    EXPECT_EQ(Kol_Komand, 2);
    // A button that is no exit asks for nothing.
    EXPECT_TRUE(Smena_Napr(2, 21));
}

// Departures from station 2 into line section 1 against what station 3
// (its other end) has leading into it.
TEST_F(Interlocking, OpposingDepartureIsRefused)
{
    struct Sluchaj {
        const char *chto;
        std::function<void()> ustroit;
        bool otkaz;
    };
    const Sluchaj sluchai[] = {
        {"nothing", [] {}, false},
        {"pending departure", [this] { Komanda_Stanzii(3, 21, 11, 2); }, true},
        {"set route", [] { Dobav_Marshrut(3, 21, 11, 2); }, true},
        {"open exit signal", [] { Sost_Lamp[SV_3_VIHOD] = 3; }, true},
        {"train past the exit signal", [] { Sost_Sekz[32] = 2; }, true},
        {"shunting signal", [] { Sost_Lamp[SV_3_VIHOD] = 2; }, false},
        {"reception being locked", [] { Sost_Sekz[32] = 4; }, false},
        {"train arriving", [] { Sost_Sekz[32] = 1; }, false},
        {"other station's route", [] { Dobav_Marshrut(3, 41, 31, 2); }, false},
    };
    for (const Sluchaj &c : sluchai) {
        for (int napr : {0, 1}) {
            Zagruzit(Tri_Stanzii());
            Pereg(1).napr = static_cast<uint8_t>(napr);
            c.ustroit();
            Zapros(31, 41);
            const int nashi = Kol_Komand - (std::string(c.chto) == "pending departure" ? 1 : 0);
            EXPECT_EQ(nashi, c.otkaz ? 0 : 1) << c.chto << " " << napr;
            EXPECT_EQ(Pereg(1).napr_zad, c.otkaz || napr == 1 ? 2 : 1) << c.chto << " " << napr;
        }
    }
}

// A change commanded before the other end opened its exit waits for it.
TEST_F(Interlocking, DirectionChangeWaitsForAnOpposingDeparture)
{
    Pereg(1).napr = 0;
    Zapros(31, 41);
    ASSERT_EQ(Pereg(1).napr_zad, 1);
    Sost_Lamp[SV_3_VIHOD] = 3;
    Shagi(100);
    EXPECT_EQ(Pereg(1).napr, 0);
    EXPECT_EQ(Lampa(SV_I_N), 0);
    Sost_Lamp[SV_3_VIHOD] = 0;
    EXPECT_EQ(Shagi_Poka_Ne([] { return Pereg(1).napr == 1; }), 40);
    EXPECT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_I_N) == 3; }), 30);
}

// With the switch-position display of station 2 on, its line section 1
// shows the arrows of the new direction, and no longer the old ones, from
// the tenth of the change.
TEST_F(Interlocking, SwitchDisplayShowsTheNewDirectionAtTheChange)
{
    const long zapis = Data_Graph_Peregon::Zapis_Peregona(1);
    Mas_Data[static_cast<size_t>(zapis + Data_Graph_Peregon::lamp_napr_ch)] = 240; // direction 0: 240, 241
    Mas_Data[static_cast<size_t>(zapis + Data_Graph_Peregon::lamp_napr_nch)] = 242; // direction 1: 242, 243
    Pereg(1).napr = 0;
    Kontrol_Strelok(2, 1);
    ASSERT_EQ(Lampa(240), 2);
    ASSERT_EQ(Lampa(242), 0);
    Zapros(31, 41);
    ASSERT_EQ(Shagi_Poka_Ne([] { return Pereg(1).napr == 1; }), 40);
    for (int l : {240, 241})
        EXPECT_EQ(Lampa(l), 0) << l;
    for (int l : {242, 243})
        EXPECT_EQ(Lampa(l), 2) << l;
    EXPECT_EQ(Rejim_KS, 1);
}

TEST_F(Interlocking, DirectionChangeWaitsForAnEmptyLineSection)
{
    Pereg(1).napr = 0;
    Zapros(31, 41);
    Shagi(20);
    for (int st : {2, 4}) {
        Sost_Sekz[21] = static_cast<uint8_t>(st);
        Shagi(50);
        EXPECT_EQ(Pereg(1).napr, 0) << st;
        Sost_Sekz[21] = 0;
    }
    // Two seconds were counted before.
    EXPECT_EQ(Shagi_Poka_Ne([] { return Pereg(1).napr == 1; }), 20);
}

TEST_F(Interlocking, RequestsPastTheSavedCountsAreRefused)
{
    for (int i = 0; i < MAKS_KOMAND; ++i)
        Komanda_Stanzii(3, 21, 31, 2);
    ASSERT_EQ(Kol_Komand, MAKS_KOMAND);
    EXPECT_FALSE(Dobav_Komandu(2));
    Zapros(11, 21);
    EXPECT_EQ(Kol_Komand, MAKS_KOMAND);
    EXPECT_EQ(Buf_Komand.size(), static_cast<size_t>(MAKS_KOMAND) * 8);

    Zagruzit(Tri_Stanzii());
    for (int i = 0; i < MAKS_MARSHRUTOV; ++i)
        Dobav_Marshrut(1, 21, 31, 2);
    Zapros(11, 21);
    EXPECT_EQ(Kol_Komand, 0);
    Rejim_Manevr = 1;
    Zapros(21, 11);
    EXPECT_EQ(Kol_Komand, 0);
    // Cancels still go.
    Vibr_Stanz = 1;
    Otmena(21, 31);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Komanda(0).vid, 6);
}

// Route 42 -> 43 starts at 40, which leads into 41 and back: its end 99 is
// never reached.
TEST_F(Interlocking, UntraceableRouteIsReportedAndEndsThePass)
{
    Zapros(42, 43);
    Zapros(41, 32);
    ASSERT_EQ(Kol_Komand, 2);
    Shagi(10);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Невозможно вычислить конец маршрута");
    EXPECT_EQ(ports.boxes.requests[0].caption, "Ошибка данных");
    EXPECT_FALSE(Timer1_Vkl);
    // The operation after it was not counted in that tenth.
    EXPECT_EQ(Komanda(1).tajmer, 2);
    EXPECT_EQ(Kol_Komand, 2);
}

// Section 11 of station 2 leaves in direction 1 through virtual group 103
// onto track 1 (section 12) or track 2 (13). A route over it with no track
// chosen is a layout fault: the walk of the route reports the group, then
// the route that cannot be traced; the supervision of a set route reports
// the group when its track is taken back.
TEST_F(Interlocking, RouteOverAnUnsetVirtualGroupReportsTheGroup)
{
    Maket m = Tri_Stanzii();
    m.sekz[11] = Sl{103, 12, 0, 0, 10, 0, 100, 0, 0, 0, 60, 60, 40};
    m.puti = {{12, 0, 0, 2, 1, 3, 0}, {13, 0, 0, 2, 2, 3, 0}};
    Zagruzit(m);
    Zapros(11, 21);
    Shagi(30);
    ASSERT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Неверное положение группы стрелкок №3");
    EXPECT_EQ(ports.boxes.requests[0].caption, "Программная ошибка!");
    EXPECT_EQ(ports.boxes.requests[1].text, "Невозможно вычислить конец маршрута");
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Lampa(SV_VHOD_N), 0);

    Zagruzit(m);
    ports.boxes.requests.clear();
    Virt_Gruppi[3] = 1;
    Zapros(11, 21);
    ASSERT_EQ(Shagi_Poka_Ne([] { return Lampa(SV_VHOD_N) == 3; }), 30);
    EXPECT_EQ(Sost_Sekz[12], 4);
    EXPECT_TRUE(ports.boxes.requests.empty());
    Virt_Gruppi[3] = 0;
    Shagi(1);
    ASSERT_EQ(ports.boxes.requests.size(), 1u);
    EXPECT_EQ(ports.boxes.requests[0].text, "Неверное положение группы стрелкок №3");
}

TEST_F(Interlocking, SignalClosesWhenTheTrainEntersAndTheRouteIsForgotten)
{
    Zapros(11, 21);
    Shagi(30);
    ASSERT_EQ(Lampa(SV_VHOD_N), 3);
    Sost_Sekz[10] = 1;
    Shagi(1);
    EXPECT_EQ(Lampa(SV_VHOD_N), 0);
    EXPECT_EQ(Kol_Marshrutov, 1);
    Sost_Sekz[11] = 1;
    Shagi(5);
    EXPECT_EQ(Kol_Marshrutov, 1);
    Sost_Sekz[12] = 1;
    Shagi(1);
    EXPECT_EQ(Kol_Marshrutov, 0);
}

TEST_F(Interlocking, ShuntingSignalClosesWhenTheMovementHasLeftTheSectionInFront)
{
    Rejim_Manevr = 1;
    Zapros(21, 11);
    Shagi(30);
    ASSERT_EQ(Lampa(SV_I_CH), 2);
    Sost_Sekz[12] = 3;
    Sost_Sekz[11] = 3;
    Shagi(5);
    EXPECT_EQ(Lampa(SV_I_CH), 2);
    Sost_Sekz[12] = 0;
    Shagi(1);
    EXPECT_EQ(Lampa(SV_I_CH), 0);
}

TEST_F(Interlocking, CancelOfARouteForgottenMeanwhileDoesNothing)
{
    Zapros(11, 21);
    Shagi(30);
    Otmena(11, 21);
    for (int s : {10, 11, 12})
        Sost_Sekz[s] = 1;
    Shagi(5);
    EXPECT_EQ(Kol_Marshrutov, 0);
    Shagi(80);
    EXPECT_EQ(Kol_Komand, 0);
    EXPECT_EQ(Sost_Sekz[11], 1);
    // The throat takes requests again.
    for (int s : {10, 11, 12})
        Sost_Sekz[s] = 0;
    Zapros(11, 22);
    EXPECT_EQ(Kol_Komand, 1);
}

TEST_F(Interlocking, SignalsClosedByTheirSection)
{
    for (int zvet : {2, 3}) {
        Zagruzit(Tri_Stanzii());
        Sost_Lamp[SV_1_VIHOD] = static_cast<uint8_t>(zvet);
        Shagi(3);
        EXPECT_EQ(Lampa(SV_1_VIHOD), zvet);
        Sost_Sekz[1] = 1;
        Shagi(1);
        EXPECT_EQ(Lampa(SV_1_VIHOD), zvet == 3 ? 0 : 2) << zvet;
    }
}

// The closing by Data_Zakr_Sv follows every change of the lamps and
// sections it reads, made between two tenths as a restored state or a test
// makes them: each tenth closes the green lamps whose section holds a
// movement, as a walk of the whole table in its order does.
TEST_F(Interlocking, SignalsClosedByTheirSectionFollowEachChange)
{
    Maket m = Tri_Stanzii();
    m.zakr_sv = {{SV_1_VIHOD, 1}, {SV_I_N, 14}, {SV_3_VIHOD, 21}, {SV_I_N, 15}, {SV_2_CH, 12}, {0, 1}, {999, 1}};
    Zagruzit(m);
    struct TIzmenenie {
        const char *chto;
        std::vector<std::pair<int, int>> lampi, sekzii;
        int zakrito; // lamps the tenth closes
    };
    const TIzmenenie izmeneniya[] = {
        {"green lamps over free sections", {{SV_1_VIHOD, 3}, {SV_I_N, 3}, {SV_3_VIHOD, 3}}, {}, 0},
        {"nothing changed", {}, {}, 0},
        {"a green lamp's section occupied", {}, {{21, 1}}, 1},
        {"the first pair's and a later pair's sections at once", {}, {{1, 2}, {15, 3}}, 2},
        {"lamps green again over the occupied sections", {{SV_1_VIHOD, 3}, {SV_I_N, 3}}, {}, 2},
        {"sections freed, a lamp green", {{SV_3_VIHOD, 3}}, {{1, 0}, {15, 0}, {21, 0}}, 0},
        {"a locked section holds no movement", {}, {{21, 4}}, 0},
        {"a pale lamp over an occupied section", {{SV_2_CH, 2}}, {{12, 1}}, 0},
        {"the pale lamp turned green, its section unchanged", {{SV_2_CH, 3}}, {}, 1},
        {"a lamp outside the table's pairs turned green", {{SV_2_N, 3}}, {{13, 1}}, 0},
        {"a pair's lamp green over a shunting movement", {{SV_I_N, 3}}, {{14, 3}}, 1},
    };
    for (const TIzmenenie &iz : izmeneniya) {
        for (const auto &[l, c] : iz.lampi)
            Sost_Lamp[static_cast<size_t>(l)] = static_cast<uint8_t>(c);
        for (const auto &[s, c] : iz.sekzii)
            Sost_Sekz[static_cast<size_t>(s)] = static_cast<uint8_t>(c);
        std::vector<uint8_t> ozhid = Sost_Lamp;
        int zakrito = 0;
        for (const auto &[l, s] : m.zakr_sv) {
            if (l <= 0 || static_cast<size_t>(l) >= ozhid.size() || ozhid[static_cast<size_t>(l)] != 3)
                continue;
            const int st = Sost_Sekz[static_cast<size_t>(s)];
            if (st >= 1 && st <= 3) {
                ozhid[static_cast<size_t>(l)] = 0;
                ++zakrito;
            }
        }
        ASSERT_EQ(zakrito, iz.zakrito) << iz.chto;
        Kontrol_Marshrutov();
        EXPECT_EQ(Sost_Lamp, ozhid) << iz.chto;
    }
}

// Line section 0 in direction 1: its approach block section is 2, in front
// of the entry signal of station 2.
TEST_F(Interlocking, ApproachBellRingsAtOnceAndEveryMinute)
{
    Pereg(0).napr = 1;
    Shagi(7);
    Sost_Sekz[2] = 1;
    Shagi(1);
    ASSERT_EQ(ports.sound.played.size(), 1u);
    EXPECT_EQ(ports.sound.played[0], "Ring.wav");
    EXPECT_EQ(Shagi_Poka_Ne([this] { return ports.sound.played.size() == 2; }), 601);
    // Opening the signal silences it and re-arms it.
    Sost_Lamp[SV_VHOD_N] = 3;
    Shagi(1);
    EXPECT_EQ(Pereg(0).tajmer_zvonka, 0);
    EXPECT_EQ(Pereg(0).faza_zvonka, 0);
    Sost_Lamp[SV_VHOD_N] = 0;
    Shagi(1);
    EXPECT_EQ(ports.sound.played.size(), 3u);
    // So does a train entering the station behind the signal, while the
    // approach stays held.
    Shagi(5);
    Sost_Sekz[10] = 1;
    Shagi(1);
    EXPECT_EQ(Pereg(0).tajmer_zvonka, 0);
    Sost_Sekz[10] = 0;
    Shagi(1);
    EXPECT_EQ(ports.sound.played.size(), 4u);
}

// A countdown left running clears once nothing holds the block section,
// whether it ran from a ring or came back from a saved state with only its
// phase set.
TEST_F(Interlocking, ApproachBellCountdownClearsOnceTheBlockSectionIsFree)
{
    struct {
        uint8_t tajmer, faza;
    } sluchai[] = {{60, 0}, {1, 9}, {0, 4}, {255, 0}};
    for (const auto &c : sluchai) {
        Zagruzit(Tri_Stanzii());
        Pereg(0).napr = 1;
        Pereg(0).tajmer_zvonka = c.tajmer;
        Pereg(0).faza_zvonka = c.faza;
        Shagi(1);
        EXPECT_EQ(Pereg(0).tajmer_zvonka, 0) << int(c.tajmer);
        EXPECT_EQ(Pereg(0).faza_zvonka, 0) << int(c.tajmer);
    }
    Zagruzit(Tri_Stanzii());
    Pereg(0).napr = 1;
    Sost_Sekz[2] = 1;
    Shagi(1);
    ASSERT_EQ(Pereg(0).tajmer_zvonka, 60);
    Sost_Sekz[2] = 0;
    Shagi(1);
    EXPECT_EQ(Pereg(0).tajmer_zvonka, 0);
    EXPECT_EQ(Pereg(0).faza_zvonka, 0);
}

TEST_F(Interlocking, ApproachBellConditions)
{
    struct Sluchaj {
        const char *chto;
        std::function<void()> ustroit;
        bool zvonit;
    };
    const Sluchaj sluchai[] = {
        {"free", [] {}, false},
        {"held at the signal", [] { Sost_Sekz[2] = 1; }, true},
        {"shunting at the signal", [] { Sost_Sekz[2] = 3; }, true},
        {"entry route locked", [] { Sost_Sekz[2] = 1; Sost_Sekz[10] = 4; }, true},
        {"signal open", [] { Sost_Sekz[2] = 1; Sost_Lamp[SV_VHOD_N] = 3; }, false},
        {"train entering", [] { Sost_Sekz[2] = 1; Sost_Sekz[10] = 1; }, false},
        {"other direction", [] { Sost_Sekz[2] = 1; Pereg(0).napr = 0; }, false},
        // Line section 1 in direction 1 ends at 21, which has no signal.
        {"no signal", [] { Sost_Sekz[21] = 1; Pereg(1).napr = 1; }, false},
    };
    for (const Sluchaj &c : sluchai) {
        Zagruzit(Tri_Stanzii());
        ports.sound.played.clear();
        Pereg(0).napr = 1;
        c.ustroit();
        Shagi(2);
        EXPECT_EQ(ports.sound.played.size(), c.zvonit ? 1u : 0u) << c.chto;
    }
    // Without a wave output nothing is played, and the countdown runs the same.
    Zagruzit(Tri_Stanzii());
    ports.sound.played.clear();
    ports.sound.output = false;
    Pereg(0).napr = 1;
    Sost_Sekz[2] = 1;
    Shagi(1);
    EXPECT_TRUE(ports.sound.played.empty());
    EXPECT_EQ(Pereg(0).tajmer_zvonka, 60);
}

TEST_F(Interlocking, RequestsNeedASelectedStationAndARunningClock)
{
    Vibr_Stanz = 0;
    Zapros(11, 21);
    EXPECT_EQ(Knopka1, 0);
    Vibr_Stanz = 2;
    Najatie_Knopki(11);
    ActionPExecute();
    Najatie_Knopki(21);
    EXPECT_EQ(Knopka1, 11);
    EXPECT_EQ(Kol_Komand, 0);
    ActionPExecute();
    Najatie_Knopki(21);
    EXPECT_EQ(Kol_Komand, 1);
}

// On the built-in line the junction's exit 13 leads into the branch, line
// section 11, in direction 0; station 13's exit 41 into it in direction 1,
// as does station 12's by the general rule (the branch's duty officer asks
// for it that way).
TEST_F(Interlocking, BranchExitOfTheJunction)
{
    Maket m;
    m.bez_komand = true;
    m.kod_linii = 1;
    m.kol_stanz = 12;
    m.kol_grupp = 2;
    m.kol_sekz = 102; // the block sections of the line sections reach 101
    m.kol_lamp = 420; // and their lamps 411
    m.sekz[50] = Sl{0, 0, 0, 0, 51, 0, 1000, 0, 0, 150, 60, 60, 40};
    m.sekz[51] = Pryamaya(50, 60);
    m.sekz[60] = Pryamaya(51, 61);
    m.sekz[61] = Pryamaya(60, 0);
    for (int p = 0; p < 11; ++p)
        m.bloki.push_back({80 + 2 * p, 81 + 2 * p});
    m.bloki.push_back({60, 61});
    m.mig_lamp = {200, 201};
    m.marsh_p[7] = {1, {{21, 13, 0, 1, 50, 51, 0}}};
    Zagruzit(m);
    Vibr_Stanz = 7;
    Buf_Pereg.Items(11)->napr = 1;
    Zapros(21, 13);
    ASSERT_EQ(Kol_Komand, 1);
    EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 0);
    Otmena(21, 13);
    EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 2);

    Zagruzit(m);
    Vibr_Stanz = 7;
    Buf_Pereg.Items(11)->napr = 1;
    Zapros(21, 13);
    // Four seconds for the direction, three for the route. The duty officers
    // of the built-in line have no stations here, so only the interlocking
    // steps run.
    int shagov = 0;
    while (Sost_Lamp[150] != 3 && shagov < 200) {
        maket::Shag_Blokirovki();
        ++shagov;
    }
    EXPECT_EQ(shagov, 70);

    for (int stanz : {12, 13}) {
        Zagruzit(m);
        EXPECT_TRUE(Smena_Napr(stanz, 41));
        EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 1);
        // Not while the junction is setting a departure into the branch.
        Zagruzit(m);
        Komanda_Stanzii(7, 21, 13, 2);
        EXPECT_FALSE(Smena_Napr(stanz, 41));
        EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 2);
    }
    // Exit 13 elsewhere, or on another line, is no exit.
    Zagruzit(m);
    EXPECT_TRUE(Smena_Napr(6, 13));
    EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 2);
    m.kod_linii = 0;
    Zagruzit(m);
    EXPECT_TRUE(Smena_Napr(7, 13));
    EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 2);
}

} // namespace

namespace {

// With the switch-position display on, a thrown switch shows its new branch
// and no longer the old one.
TEST_F(Interlocking, SwitchDisplayFollowsTheThrow)
{
    Strelki[0].stanz = 2;
    Strelki[0].lamp_plus = {160};
    Strelki[0].lamp_minus = {161};
    Kontrol_Strelok(2, 1);
    ASSERT_EQ(Rejim_KS, 1);
    ASSERT_EQ(Lampa(160), 2);
    ASSERT_EQ(Lampa(161), 0);
    Zapros(11, 22);
    Shagi(50);
    ASSERT_EQ(Buf_Str.Items(1)->polojenie, 1);
    EXPECT_EQ(Lampa(160), 0);
    EXPECT_EQ(Lampa(161), 2);
    EXPECT_EQ(Rejim_KS, 1);
}

} // namespace

namespace {

// The route tables answer by station and button pair, the first route of a
// pair in file order deciding, and follow each new layout.
TEST_F(Interlocking, RouteLookupTakesThePairsFirstRouteInFileOrder)
{
    Maket m = Tri_Stanzii();
    // Station 2's pair 11, 21 once more, after the first; station 3's
    // shunting table without the pair its train table has.
    m.marsh_p[2].marsh.push_back({11, 21, 0, 1, 2, 99, 0, 0});
    m.marsh_m[3] = {3, {{31, 41, 0, 1, 31, 22, 0, 0, 0}}};
    Zagruzit(m);
    // station, table, buttons, found, its sekz_posl
    const struct {
        int stanz, tabl, b1, b2;
        bool est;
        int posl;
    } cases[] = {
        {2, TABL_POEZD, 11, 21, true, 12},  {2, TABL_POEZD, 42, 43, true, 99},
        {2, TABL_MANEVR, 23, 11, true, 10}, {2, TABL_MANEVR, 11, 21, false, 0},
        {3, TABL_POEZD, 21, 11, true, 21},  {3, TABL_MANEVR, 31, 41, true, 22},
        {3, TABL_MANEVR, 21, 11, false, 0}, {1, TABL_POEZD, 21, 41, false, 0},
        {2, TABL_POEZD, 11 + 65536, 21, false, 0},
    };
    for (const auto &c : cases) {
        Ind_Marshruta = -1;
        Kol_Strelok_Marshruta = -1;
        const TMarshrut r = Poisk_Marshruta(c.stanz, c.b1, c.b2, c.tabl);
        EXPECT_EQ(static_cast<bool>(r), c.est) << c.stanz << " " << c.b1 << "-" << c.b2;
        // The station's switch count is kept found or not.
        const int kol_str = c.tabl == TABL_POEZD ? m.marsh_p[c.stanz].kol_strelok : m.marsh_m[c.stanz].kol_strelok;
        EXPECT_EQ(Kol_Strelok_Marshruta, kol_str) << c.stanz << " " << c.b1 << "-" << c.b2;
        if (c.est) {
            EXPECT_EQ(r.sekz_posl(), c.posl);
            EXPECT_EQ(r.kol_strelok, kol_str);
            EXPECT_EQ(Ind_Marshruta, r.ind);
        } else {
            EXPECT_EQ(Ind_Marshruta, -1);
        }
    }
    // Outside the stations nothing is looked up or noted.
    for (int stanz : {0, 4}) {
        Kol_Strelok_Marshruta = -1;
        EXPECT_FALSE(Poisk_Marshruta(stanz, 11, 21, TABL_POEZD));
        EXPECT_EQ(Kol_Strelok_Marshruta, -1);
    }
    // Another layout: its own tables.
    m.marsh_p[2].marsh.erase(m.marsh_p[2].marsh.begin());
    Zagruzit(m);
    EXPECT_EQ(Poisk_Marshruta(2, 11, 21, TABL_POEZD).sekz_posl(), 99);
}

} // namespace
