// The formulas of how a train drives: braking distances, the speed margin,
// the dynamics chosen at formation, the braking rules and the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/model.h"
#include "core/signals.h"
#include "core/speed.h"
#include "platform/ports.h"

namespace {

TRec_Buf_Dvij Poezd_s_Tormozom(int d_torm, int max_torm)
{
    TRec_Buf_Dvij p;
    p.d_torm = d_torm;
    p.max_torm = max_torm;
    return p;
}

struct Sluchai_Tormoj_Puti {
    int d_torm, max_torm, vs, ve, put;
};

TEST(Tormoj_Put, SumsTheSpeedsOfEverySecondOfBraking)
{
    const Sluchai_Tormoj_Puti sluchai[] = {
        // b = 2, 4, ... 20: the speeds 100, 100, 100, 99, 98, ... 3, 1.
        {2, 2, 100, 0, 2994},
        // Summed from both ends: (100 + 50) three times, ... (77 + 73), then 75.
        {2, 2, 100, 50, 2625},
        // Three seconds before the braking lowers the speed at all.
        {2, 2, 1, 0, 3},
        {2, 2, 50, 50, 0},
        {2, 2, 40, 60, 0},
        // Braking capped at 0.05 m/s2 still takes 1 dm/s a second.
        {5, 0, 100, 0, 5050},
    };
    for (const auto &c : sluchai) {
        TRec_Buf_Dvij p = Poezd_s_Tormozom(c.d_torm, c.max_torm);
        EXPECT_EQ(Vich_Tormoj_Puti(p, c.vs, c.ve), c.put)
            << "d_torm " << c.d_torm << " max_torm " << c.max_torm << " from " << c.vs << " to " << c.ve;
    }
}

TEST(Tormoj_Put, BrakingThatNeverLowersTheSpeedEndsAsUnreachable)
{
    // No jerk (a shunting record, a damaged record) or a braking capped
    // below what lowers the speed by one: the speed never falls.
    const Sluchai_Tormoj_Puti sluchai[] = {
        {0, 2, 100, 0, 0}, {0, 2, 100, 50, 0}, {0, 0, 30, 0, 0}, {3, 0, 80, 10, 0},
    };
    for (const auto &c : sluchai) {
        TRec_Buf_Dvij p = Poezd_s_Tormozom(c.d_torm, c.max_torm);
        EXPECT_EQ(Vich_Tormoj_Puti(p, c.vs, c.ve), Tormoj_Put_Beskonechen)
            << "d_torm " << c.d_torm << " max_torm " << c.max_torm;
    }
}

// The braking distance second by second: every second's speed summed (from
// both ends when braking to a speed above 0) until the speed is reached.
int Tormoj_Put_po_Sekundam(int d_torm, int max_torm, int vs, int ve)
{
    if (ve >= vs)
        return 0;
    int b = d_torm;
    long long summa = 0;
    auto spad = [&](int &k) {
        k = static_cast<int>(std::nearbyint(b / 10.0L + 0.01L));
        const bool rastet = b < 10 * max_torm && d_torm > 0;
        if (rastet)
            b += d_torm;
        return k > 0 || rastet;
    };
    int k = 0;
    if (ve == 0) {
        for (int s = vs; s > 0; s -= k) {
            summa += s;
            if (!spad(k))
                return Tormoj_Put_Beskonechen;
        }
    } else {
        const int m = static_cast<int>(std::nearbyint(vs - (vs - ve) / 2.0L + 0.01L));
        for (int s = vs, g = ve; s >= m; s -= k, g += k) {
            summa += s == m ? m : s + g;
            if (!spad(k))
                return Tormoj_Put_Beskonechen;
        }
    }
    return static_cast<int>(std::min<long long>(summa, Tormoj_Put_Beskonechen));
}

// Over every speed a train can have and the braking capabilities a train
// record can hold, the distance is the second-by-second sum.
TEST(Tormoj_Put, EqualsTheSecondBySecondSumForEverySpeed)
{
    // d_torm, max_torm: those formed trains get, no jerk, a cap below one
    // step, caps reached in one step or never exactly, and large ones.
    const std::pair<int, int> tormoza[] = {{2, 2}, {0, 2}, {1, 2}, {3, 2}, {5, 0}, {2, 1}, {7, 3}, {4, 9}, {40, 25}};
    for (const auto &[d_torm, max_torm] : tormoza)
        for (int vs = 0; vs <= 255; ++vs)
            for (int ve = 0; ve <= 255; ++ve) {
                TRec_Buf_Dvij p = Poezd_s_Tormozom(d_torm, max_torm);
                ASSERT_EQ(Vich_Tormoj_Puti(p, vs, ve), Tormoj_Put_po_Sekundam(d_torm, max_torm, vs, ve))
                    << "d_torm " << d_torm << " max_torm " << max_torm << " from " << vs << " to " << ve;
            }
}

// The kept answers are those of the plain sum, whichever trains asked before.
TEST(Tormoj_Put, KeptAnswersAreThePlainOnes)
{
    const std::pair<int, int> tormoza[] = {{2, 2}, {1, 2}, {2, 1}, {7, 3}};
    for (int krug = 0; krug < 2; ++krug)
        for (int vs = 0; vs <= 255; vs += 3)
            for (int ve = 0; ve <= 255; ve += 5)
                for (const auto &[d_torm, max_torm] : tormoza) {
                    const TRec_Buf_Dvij p = Poezd_s_Tormozom(d_torm, max_torm);
                    ASSERT_EQ(Tormoj_Put(p, vs, ve), Vich_Tormoj_Puti(p, vs, ve))
                        << "d_torm " << d_torm << " max_torm " << max_torm << " from " << vs << " to " << ve;
                }
    const TRec_Buf_Dvij p = Poezd_s_Tormozom(2, 2);
    EXPECT_EQ(Tormoj_Put(p, 300, 10), Vich_Tormoj_Puti(p, 300, 10));
}

TEST(Zapas, MarginGrowsWithTheSpeedAndDependsOnTheMode)
{
    struct Sluchai {
        int rejim, zapas_skor_1, zapas_skor_2, s, zapas;
    } sluchai[] = {
        {1, 5, 20, 10, 0},   {2, 5, 20, 10, 0},  {3, 5, 20, 10, 0},
        {3, 5, 20, 100, 0},  {3, 5, 20, 255, 0},
        {2, 5, 20, 56, 7},   // round(20 x 0.374 + 0.0001)
        {2, 5, 20, 221, 20}, // factor capped at 1.0
        {2, 5, 20, 12, 4},   // factor at least 0.2
        {2, 5, 10, 25, 3},   // 2.5 + 0.0001 rounds up, not to the even 2
        {2, 5, 22, 213, 22},
        // Mode 1 keeps the speed at zapas_skor_1 when the margin would leave more.
        {1, 10, 20, 100, 90},
        {1, 10, 5, 15, 5},
        {1, 22, 20, 25, 5},   // 25 - 5 is not above 22: the plain margin
    };
    for (const auto &c : sluchai) {
        TRec_Buf_Dvij p;
        p.rejim = c.rejim;
        p.zapas_skor_1 = c.zapas_skor_1;
        p.zapas_skor_2 = c.zapas_skor_2;
        EXPECT_EQ(Vich_Zapasa(p, c.s), c.zapas)
            << "mode " << c.rejim << " margins " << c.zapas_skor_1 << "/" << c.zapas_skor_2 << " speed " << c.s;
    }
}

TEST(Dinamika, CapsAndJerksByKindAndWeight)
{
    struct Sluchai {
        int vid, ves;
        std::set<int> max_usk;
        int d_usk;
    } sluchai[] = {
        {1, 15, {3, 4}, 2}, {1, 16, {2, 3}, 2}, {1, 20, {2, 3}, 2}, {1, 21, {2, 3}, 1},
        {1, 30, {2, 3}, 1}, {1, 31, {2}, 1},    {1, 40, {2}, 1},    {1, 41, {1}, 1},
        {2, 7, {3, 4}, 2},  {2, 8, {2, 3}, 2},  {2, 10, {2, 3}, 2}, {2, 11, {2, 3}, 1},
        {2, 15, {2, 3}, 1}, {2, 16, {2}, 1},    {2, 20, {2}, 1},    {2, 21, {1}, 1},
        {4, 0, {3, 4}, 2},  {4, 200, {3, 4}, 2},
    };
    platform::RandSeed(7);
    for (const auto &c : sluchai) {
        std::set<int> vidano;
        for (int k = 0; k < 40; ++k) {
            TRec_Buf_Dvij p;
            p.vid_dvij = c.vid;
            p.ves = c.ves;
            EXPECT_EQ(Vich_Dinamiki(p, 2), c.vid);
            vidano.insert(p.max_usk);
            EXPECT_EQ(p.d_usk, c.d_usk) << "kind " << c.vid << " weight " << c.ves;
            EXPECT_EQ(p.max_torm, 2);
            EXPECT_EQ(p.d_torm, 2);
        }
        EXPECT_EQ(vidano, c.max_usk) << "kind " << c.vid << " weight " << c.ves;
    }
}

TEST(Dinamika, ShuntingAndOtherModesChangeNothing)
{
    TRec_Buf_Dvij manevr;
    manevr.vid_dvij = 3;
    manevr.max_usk = manevr.max_torm = manevr.d_usk = manevr.d_torm = 7;
    Vich_Dinamiki(manevr, 2);
    EXPECT_EQ(manevr.max_usk, 7);
    EXPECT_EQ(manevr.max_torm, 7);
    EXPECT_EQ(manevr.d_usk, 7);
    EXPECT_EQ(manevr.d_torm, 7);

    for (int rejim : {0, 1, 3}) {
        TRec_Buf_Dvij p;
        p.vid_dvij = 2;
        p.ves = 5;
        EXPECT_EQ(Vich_Dinamiki(p, rejim), 2);
        EXPECT_EQ(p.max_usk, 0);
        EXPECT_EQ(p.d_usk, 0);
        EXPECT_EQ(p.max_torm, 0);
        EXPECT_EQ(p.d_torm, 0);
    }
}

// A train in mode 2 with a margin of 5 dm/s in effect and a braking reserve
// of 10 m, braking by 0.02 m/s2 more each second up to 0.2.
TRec_Buf_Dvij Poezd_dlya_Pravil(int rejim = 2)
{
    TRec_Buf_Dvij p;
    p.vid_dvij = 1;
    p.rejim = rejim;
    p.zapas_tek = 5;
    p.zapas_torm = 10;
    p.zapas_skor_1 = 5;
    p.zapas_skor_2 = 10;
    p.d_torm = 2;
    p.max_torm = 2;
    return p;
}

struct Reshenie {
    int u2, uskorenie, zad;
    bool operator==(const Reshenie &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Reshenie &r)
{
    return os << "{u2 " << r.u2 << ", uskorenie " << r.uskorenie << ", target " << r.zad << "}";
}

TEST(Pravila_Tormojeniya, EachRuleFiresOnItsOwnConditions)
{
    struct Sluchai {
        const char *chto;
        int rejim, v, ogr, rasst, okno;
        Reshenie do_, posle;
    } sluchai[] = {
        {"coast before a limit just at the speed plus margin", 2, 100, 105, 500, 0, {0, 1, 0}, {1, 0, 105}},
        {"no coasting once braking was decided", 2, 100, 105, 500, 0, {2, -1, 50}, {2, -1, 50}},
        {"coasting needs the point within ten seconds", 2, 100, 105, 1200, 0, {0, 1, 0}, {0, 1, 0}},
        {"brake to a low limit ahead", 2, 100, 50, 2000, 0, {0, 1, 0}, {2, -1, 50}},
        {"a low limit far ahead needs no braking yet", 2, 100, 50, 10000, 0, {0, 1, 0}, {0, 1, 0}},
        {"coast inside the window", 2, 100, 85, 5000, 1000, {0, 1, 0}, {3, 0, 85}},
        {"no window coasting in mode 3", 3, 100, 85, 5000, 1000, {0, 1, 0}, {0, 1, 0}},
        {"no window coasting outside the window", 2, 100, 85, 5000, 400, {0, 1, 0}, {0, 1, 0}},
        {"hold below a limit a little above", 2, 100, 110, 5000, 1000, {0, 1, 0}, {4, -1, 110}},
        {"a lower target already holds", 2, 100, 110, 5000, 1000, {4, -1, 108}, {4, -1, 108}},
        {"a higher target is replaced", 2, 100, 110, 5000, 1000, {4, -1, 112}, {4, -1, 110}},
        {"a limit 20 above the margin is not held", 2, 100, 115, 5000, 1000, {0, 1, 0}, {0, 1, 0}},
        {"a later low point replaces the braking target", 2, 100, 40, 2000, 0, {2, -1, 50}, {2, -1, 40}},
    };
    for (const auto &c : sluchai) {
        TRec_Buf_Dvij p = Poezd_dlya_Pravil(c.rejim);
        Reshenie r = c.do_;
        Proverka_Tormojeniya(p, c.v, c.ogr, c.rasst, c.okno, r.u2, r.uskorenie, r.zad);
        EXPECT_EQ(r, c.posle) << c.chto;
    }
}

struct Sluchai_Regulyatora {
    const char *chto;
    int S, a, Z, M, v, ms2;
    int d_usk, d_torm, max_usk, max_torm, tr_stoyanka, zaderjka;
    int S_posle, a_posle, zaderjka_posle;
};

TEST(Regulyator, StepsTheAccelerationAndAppliesIt)
{
    const Sluchai_Regulyatora sluchai[] = {
        {"standing at red stays", 0, 0, 0, 0, 0, 255, 2, 2, 3, 2, 0, 5, 0, 0, 5},
        {"start-up delay runs first", 0, 0, 50, 4, 0, 255, 2, 2, 3, 2, 0, 3, 0, 0, 2},
        {"then the acceleration rises", 0, 0, 50, 4, 0, 255, 2, 2, 3, 2, 0, 0, 0, 2, 0},
        {"a required stop holds the train", 0, 0, 50, 4, 0, 255, 2, 2, 3, 2, 100, 3, 0, 0, 3},
        {"acceleration capped at ten times max_usk", 60, 30, 120, 4, 60, 255, 2, 2, 3, 2, 0, 0, 63, 30, 0},
        {"acceleration fades when the prediction reaches the target", 50, 3, 55, 5, 60, 255, 2, 2, 3, 2, 0, 0, 50, 1, 0},
        {"faded acceleration stops at zero", 50, 1, 55, 5, 60, 255, 2, 2, 3, 2, 0, 0, 50, 0, 0},
        {"predicted overshoot above the lower limit takes 1 dm/s", 50, 3, 55, 5, 60, 60, 2, 2, 3, 2, 0, 0, 49, 1, 0},
        {"acceleration running out below zero becomes braking", 50, 1, 40, 5, 50, 255, 2, 2, 3, 2, 0, 0, 50, 129, 0},
        {"braking running out below zero becomes acceleration", 50, 129, 60, 5, 50, 255, 2, 2, 3, 2, 0, 0, 50, 1, 0},
        {"braking starts", 60, 0, 40, 5, 60, 255, 2, 2, 3, 2, 0, 0, 60, 130, 0},
        {"braking grows while the run-out speed is above the target", 100, 130, 0, 0, 100, 255, 2, 2, 3, 2, 0, 0, 100, 132, 0},
        {"braking of 0.25 takes round(2.51) = 3", 40, 153, 30, 3, 40, 255, 2, 0, 3, 2, 0, 0, 37, 153, 0},
        {"braking of 0.15 at 2 dm/s stops the train", 2, 143, 2, 0, 2, 255, 2, 2, 3, 2, 0, 0, 0, 0, 0},
        {"weak braking one above the target snaps to it", 41, 131, 40, 4, 41, 255, 2, 2, 3, 2, 0, 0, 40, 0, 0},
        {"small acceleration one below the target snaps to it", 50, 4, 51, 4, 50, 255, 2, 2, 3, 2, 0, 0, 51, 0, 0},
    };
    for (const auto &c : sluchai) {
        TRec_Buf_Dvij p;
        p.skorost = c.S;
        p.tek_usk = c.a;
        p.skorost_zad = c.Z;
        p.zapas_tek = c.M;
        p.d_usk = c.d_usk;
        p.d_torm = c.d_torm;
        p.max_usk = c.max_usk;
        p.max_torm = c.max_torm;
        p.tr_stoyanka = c.tr_stoyanka;
        p.zaderjka = c.zaderjka;
        Regulyator_Uskoreniya(p, c.v, c.ms2);
        EXPECT_EQ(p.skorost, c.S_posle) << c.chto;
        EXPECT_EQ(p.tek_usk, c.a_posle) << c.chto;
        EXPECT_EQ(p.zaderjka, c.zaderjka_posle) << c.chto;
    }
}

TEST(Regulyator, NoJerkEndsTheRunOutWalks)
{
    // A record without jerks brakes and accelerates by what it has and
    // never hangs on the run-out of its braking.
    TRec_Buf_Dvij p;
    p.skorost = 80;
    p.tek_usk = 128 + 20;
    p.skorost_zad = 30;
    p.max_torm = 2;
    Regulyator_Uskoreniya(p, 80, 255);
    EXPECT_EQ(p.tek_usk, 128 + 20);
    EXPECT_EQ(p.skorost, 78);
}

} // namespace
