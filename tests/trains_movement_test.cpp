// The movement of trains on a small layout of three stations: aspects, the
// limits over a train and before a red signal, the second's run of head and
// tail, the checks, the exits and the day change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/lamps.h"
#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/chart_port.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/movement.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"
#include "platform/bmp.h"
#include "platform/scripted.h"
#include "tests/support/trains_fixture.h"

namespace fs = std::filesystem;

namespace {

// Records what the movement step asks of the charts.
struct Grafiki : TChart_Port {
    int sdvigi = 0;
    std::vector<std::pair<int, int>> info;   // row, train number
    std::vector<std::pair<int, int>> tochki; // row, limit
    std::vector<std::pair<int, int>> udaleno; // row, trains on the line
    std::vector<int> nit_gid;                 // train numbers
    mutable std::vector<std::string> sobitiya; // pictures taken and empty redraws in order

    void Sdvig_Grafika_Skorosti() override { ++sdvigi; }
    std::function<void()> pri_info; // run once, at the next information line
    void Info_Stroka_Skorosti(int r, const TRec_Buf_Dvij &p) override
    {
        info.emplace_back(r, p.nom_poezd);
        if (auto f = std::exchange(pri_info, nullptr))
            f();
    }
    void Tochka_Skorosti(int r, int max_skorost, int, int) override { tochki.emplace_back(r, max_skorost); }
    void Udalit_Polosu_Skorosti(int r, int n) override { udaleno.emplace_back(r, n); }
    void Ris_Nit_GID(TRec_Buf_Dvij &p, int, int, int) override { nit_gid.push_back(p.nom_poezd); }
    void RisPustGIDiGDP(int rejim) override { sobitiya.push_back("empty " + std::to_string(rejim)); }
    QImage Kartinka(TKartinka_Grafika k) const override
    {
        sobitiya.push_back("picture " + std::to_string(int(k)));
        // Today's executed chart, 7 pixels wide.
        return k == TKartinka_Grafika::GID ? platform::new_picture(7, 5, platform::default_palette(4)) : QImage();
    }
};

// A plan of return workings for the inbound passenger numbers given, each
// going into one approach queue as number + 1: the words are put after the
// layout's own, and the queue is added to Ocheredi.
void Plan_Oborota(std::initializer_list<int> pribivayuschie)
{
    auto o = std::make_unique<TOchered_Form>();
    o->stanz_podhoda = 1;
    const int nom_ocheredi = static_cast<int>(Ocheredi.size());
    Ocheredi.push_back(std::move(o));
    Nach_Data_Plan_Form = static_cast<uint16_t>(Mas_Data.size());
    for (int n : pribivayuschie)
        for (int w : {1200, n + 1, nom_ocheredi, n, 1, 3, 6, 0, 0, 0})
            Mas_Data.push_back(static_cast<uint16_t>(w));
    Mas_Data.push_back(KONEZ_SPISKA);
    Nach_Data_Stanz_Name = Nach_Data_Stanz_Name_Po = static_cast<uint16_t>(Mas_Data.size());
}

// The inbound numbers whose return workings stand in the last queue.
std::vector<int> Oborot_Nomera()
{
    std::vector<int> n;
    const TOchered_Form &o = *Ocheredi.back();
    for (int i = 0; i < o.Count(); ++i)
        n.push_back(o.Items(i)->nom_poezd - 1);
    return n;
}

class Dvijenie : public Trains_Test {
protected:
    void SetUp() override
    {
        Trains_Test::SetUp();
        install_chart_port(&grafiki);
    }
    void TearDown() override
    {
        install_chart_port(nullptr);
        Trains_Test::TearDown();
    }

    // One handling of every train whose tenth it is.
    void Shag(int desyatie = 5)
    {
        Desyatie = desyatie;
        Dvij_Poezdov(Buf_Dvij);
    }

    platform::ScriptedPorts &porti = ports;
    Grafiki grafiki;
};

// ---------------------------------------------------------------------------
// Aspects

TEST_F(Dvijenie, AspectAheadByBlockSectionsAndSignals)
{
    struct Sluchai {
        const char *chto;
        int vid, sekz;
        std::vector<int> zelenie, zanyatie;
        int strelka2, aspekt;
    } sluchai[] = {
        {"shunting movements see red", 3, 21, {}, {}, 0, 0},
        {"two free block sections without signals", 1, 21, {}, {}, 0, 2},
        {"passenger trains see aspects", 2, 21, {}, {}, 0, 2},
        {"locomotives see aspects", 4, 21, {}, {}, 0, 2},
        {"the section after the second block section occupied", 1, 21, {}, {11}, 0, 1},
        {"the section after the first block section occupied", 1, 21, {}, {20}, 0, 0},
        {"closed entry signal one block section ahead", 1, 41, {}, {}, 0, 1},
        {"open entry signal one block section ahead", 1, 41, {30}, {}, 0, 2},
        {"closed entry signal at the end of this block section", 1, 40, {}, {}, 0, 0},
        {"open entry, closed exit", 1, 40, {30}, {}, 0, 1},
        {"open entry and exit", 1, 40, {30, 31}, {}, 0, 2},
        {"the exit of the other track does not count", 1, 40, {30, 32}, {}, 0, 1},
        {"green exit, then a free block section and a free section", 1, 31, {31}, {}, 0, 2},
        {"green exit, then a free block section and an occupied section", 1, 31, {31}, {21}, 0, 1},
        {"green exit whose switch leads to the other track", 1, 31, {31}, {}, 1, 0},
        {"from a short section the first block section ahead counts", 1, 30, {}, {}, 0, 2},
        {"clear block section, then the exit with its stub", 1, 11, {}, {}, 0, 2},
        {"clear block section, then a dead end", 1, 15, {}, {}, 0, 1},
        {"a dead-end stub", 1, 16, {}, {}, 0, 0},
        {"a block section at a dead end", 1, 49, {}, {}, 0, 0},
        {"a closed ring of short sections", 1, 35, {}, {}, 0, 0},
    };
    for (const auto &c : sluchai) {
        std::fill(Sost_Lamp.begin(), Sost_Lamp.end(), 0);
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        for (int l : c.zelenie)
            Sost_Lamp[l] = 3;
        for (int s : c.zanyatie)
            Sost_Sekz[s] = 2;
        Buf_Str.Items(2)->polojenie = c.strelka2;
        TRec_Buf_Dvij p;
        p.vid_dvij = c.vid;
        p.napr = 0;
        EXPECT_EQ(Vich_Svetofor(p, c.sekz), c.aspekt) << c.chto;
    }
    EXPECT_TRUE(porti.boxes.requests.empty());
}

// The aspects one handling of a train keeps give what Vich_Svetofor gives,
// past as many sections as it keeps, and are found anew once an error box
// or dialog has been shown (steps run meanwhile may have changed them).
TEST_F(Dvijenie, AspectsKeptForOneHandlingFollowAnErrorBox)
{
    TRec_Buf_Dvij p;
    p.vid_dvij = 1;
    p.napr = 0;
    TAspekti_Vperedi aspekti(p);
    for (int krug = 0; krug < 2; ++krug)
        for (int s : {21, 41, 40, 31, 30, 11, 15, 16, 49, 35, 20})
            EXPECT_EQ(aspekti(s), Vich_Svetofor(p, s)) << s;
    ASSERT_EQ(aspekti(41), 1);
    ASSERT_EQ(aspekti(40), 0);
    porti.boxes.answer(platform::IDOK, [] { Sost_Lamp[30] = 3; }); // the entry signal opens while the box is shown
    Box_Oshibki("test", "test");
    EXPECT_EQ(aspekti(41), 2);
    EXPECT_EQ(aspekti(40), 1);
    Sost_Lamp[31] = 3;
    Dialog_Oshibki("test");
    EXPECT_EQ(aspekti(40), 2);
}

// ---------------------------------------------------------------------------
// Limits

TEST_F(Dvijenie, RedCapByTheDistanceToTheEndOfTheBlockSection)
{
    struct Sluchai {
        int sekz, rasst_gol, ogr;
    } sluchai[] = {
        {40, 4500, 167}, {40, 4001, 167}, {40, 4000, 56}, {40, 3500, 56}, {40, 1001, 56},
        {40, 1000, 14},  {40, 900, 14},
        {33, 500, 167}, // 50 m of throat plus the 1000 m track beyond
        {16, 900, 14},  // a short stub at a dead end
    };
    for (const auto &c : sluchai) {
        TRec_Buf_Dvij p;
        p.vid_dvij = 1;
        p.sekz_gol = c.sekz;
        p.rasst_gol = c.rasst_gol;
        EXPECT_EQ(Ogr_pered_Krasnim(p, 255), c.ogr) << "section " << c.sekz << " at " << c.rasst_gol;
        EXPECT_EQ(Ogr_pered_Krasnim(p, 10), 10);
    }
}

TEST_F(Dvijenie, LimitOverTheTrainIsTheLowestFromHeadToTail)
{
    TRec_Buf_Dvij p;
    p.vid_dvij = 1;
    p.napr = 0;
    p.sekz_gol = 33;
    p.sekz_hv = 40;
    p.konstr_skorost = 222;
    EXPECT_EQ(Ogr_pod_Poezdom(p), 222);
    Buf_Str.Items(1)->polojenie = 1; // through the diverging branch, 40 km/h
    EXPECT_EQ(Ogr_pod_Poezdom(p), 111);
    p.konstr_skorost = 100;
    EXPECT_EQ(Ogr_pod_Poezdom(p), 100);
    p.sekz_gol = p.sekz_hv = 11; // station track, 60 km/h
    p.konstr_skorost = 222;
    EXPECT_EQ(Ogr_pod_Poezdom(p), 167);
    // Ten steps from head to tail are allowed.
    p.sekz_gol = 15;
    p.sekz_hv = 42;
    Buf_Str.Items(1)->polojenie = 0;
    EXPECT_EQ(Ogr_pod_Poezdom(p), 167);
    EXPECT_TRUE(porti.boxes.error_texts.empty());
    EXPECT_TRUE(Timer1_Vkl);
}

TEST_F(Dvijenie, BrokenChainFromHeadToTailIsReportedAfterThePause)
{
    struct Sluchai {
        int sekz_gol, sekz_hv;
        const char *tekst;
    } sluchai[] = {
        {20, 45, "Ошибка при вычислении следующей секции (поезд №2901, секция - 0014h)"}, // dead end
        {16, 42, "Ошибка при вычислении следующей секции (поезд №2901, секция - 0010h)"}, // 11 steps
    };
    for (const auto &c : sluchai) {
        porti.boxes.error_texts.clear();
        Pusk_Modeli();
        TRec_Buf_Dvij p;
        p.vid_dvij = 1;
        p.nom_poezd = 2901;
        p.sekz_gol = c.sekz_gol;
        p.sekz_hv = c.sekz_hv;
        p.konstr_skorost = 222;
        EXPECT_LE(Ogr_pod_Poezdom(p), 222);
        EXPECT_EQ(porti.boxes.error_texts, std::vector<std::string>{c.tekst});
        EXPECT_FALSE(Timer1_Vkl);
    }
}

TEST_F(Dvijenie, SpeedControlOnARingOfShortSectionsEnds)
{
    TRec_Buf_Dvij &p = Poezd(1, 35, 40, 35, 30, 10, 20);
    p.tek_usk = 20;
    const TUpr_Skorosti u = Upravlenie_Skorostyu(p, Vich_Svetofor(p, p.sekz_gol));
    // The ring is seen as a closed way ahead: capped as before a red signal.
    EXPECT_LE(u.max_skorost, 56);
}

TEST_F(Dvijenie, TargetSpeedAndMarginByTheCaseThatChoseThem)
{
    struct Sluchai {
        const char *chto;
        int sekz, rasst_gol, skorost, tek_usk, zapas_tek, skorost_zad, rejim, lamp30;
        int u, Z, M;
    } sluchai[] = {
        {"standing at a red signal", 40, 500, 0, 0, 0, 0, 2, 0, 6, 0, 0},
        {"running under green", 21, 6000, 100, 0, 0, 0, 2, 0, 2, 222 - 10, 10},
        {"the acceleration runs out beyond a lower limit", 20, 300, 100, 20, 0, 0, 2, 0, 3, 167 - 8, 8},
        {"braking for a closed signal 600 m ahead", 40, 6000, 150, 0, 0, 0, 2, 0, 1, 56 - 4, 4},
        {"braking below 10 dm/s", 21, 6000, 8, 140, 0, 0, 2, 0, 5, 0, 0},
        {"coasting keeps the target of the last second", 20, 2900, 170, 0, 5, 123, 2, 0, 0, 123, 5},
        // Mode 1 keeps zapas_skor_1 (10) as the target below the limit.
        {"coasting far from the end of the section", 20, 5200, 100, 0, 80, 0, 1, 0, 4, 10, 212},
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        Sost_Lamp[30] = c.lamp30;
        TRec_Buf_Dvij &p = Poezd(1801, c.sekz, c.rasst_gol + 3000, c.sekz, c.rasst_gol, 3000, c.skorost);
        p.tek_usk = c.tek_usk;
        p.zapas_tek = c.zapas_tek;
        p.skorost_zad = c.skorost_zad;
        p.rejim = c.rejim;
        const TUpr_Skorosti r = Upravlenie_Skorostyu(p, Vich_Svetofor(p, p.sekz_gol));
        EXPECT_EQ(r.u, c.u) << c.chto;
        EXPECT_EQ(p.skorost_zad, c.Z) << c.chto;
        EXPECT_EQ(p.zapas_tek, c.M) << c.chto;
    }
}

// A moving train's way ahead is kept for its next second only for the same
// head section, direction and kind of movement while the state, the
// constructor's display and the layout are the same; the limit under the
// train is found anew for another tail section. Whatever is kept, the
// second's speed control is the one the walks taken anew give.
TEST_F(Dvijenie, AKeptWayAheadServesOnlyTheSecondsItWasFoundFor)
{
    struct : UiPort {
        bool constructor_shown() override { return pokazan; }
        bool pokazan = false;
    } ui;
    install_ui_port(&ui);
    Buf_Str.Items(1)->polojenie = 1; // through the diverging branch: 40 km/h in section 33
    TRec_Buf_Dvij baza = Poezd(2101, 32, 7000, 32, 6000, 1000, 100);
    Buf_Dvij.Clear();
    using TItog = std::vector<int>;
    const auto sekunda = [](TRec_Buf_Dvij p, bool pamyat) {
        Pamyat_Puti_Vkl = pamyat;
        TAspekti_Vperedi aspekti(p);
        int svetofor = -1;
        const TUpr_Skorosti u = Upravlenie_Skorostyu(p, aspekti, 0, svetofor);
        Pamyat_Puti_Vkl = true;
        return TItog{svetofor, u.max_skorost, u.max_skorost2, u.okno, u.v, u.probeg, u.uskorenie, u.zad, u.u2, u.u,
                     p.skorost, p.tek_usk, p.skorost_zad, p.zapas_tek, p.zaderjka};
    };
    const TItog v_baze = sekunda(baza, false);
    struct Sluchai {
        const char *chto;
        std::function<void(TRec_Buf_Dvij &)> izmenit;
        std::function<void()> vernut;
        long popadanij;
        bool inoj_itog; // the second differs from the base one
    } sluchai[] = {
        {"the same second again", [](TRec_Buf_Dvij &) {}, [] {}, 1, false},
        {"another kind of movement", [](TRec_Buf_Dvij &p) { p.vid_dvij = 4; }, [] {}, 0, false},
        {"the other direction", [](TRec_Buf_Dvij &p) { p.napr = 1; }, [] {}, 0, true},
        {"the head in another section", [](TRec_Buf_Dvij &p) { p.sekz_gol = p.sekz_hv = 21; }, [] {}, 0, true},
        {"a switch group thrown", [](TRec_Buf_Dvij &) { Buf_Str.Items(1)->polojenie = 0; },
         [] { Buf_Str.Items(1)->polojenie = 1; }, 0, false},
        {"the constructor shown", [&ui](TRec_Buf_Dvij &) { ui.pokazan = true; }, [&ui] { ui.pokazan = false; }, 0,
         false},
        {"the tail in another section", [](TRec_Buf_Dvij &p) { p.sekz_hv = 33; }, [] {}, 1, true},
        // The tables read in place: one more word makes them another layout's.
        {"the layout's tables changed in place", [](TRec_Buf_Dvij &) { Mas_Data.push_back(0); },
         [] { Mas_Data.pop_back(); }, 0, false},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Sbros_Pamyati_Puti();
        sekunda(baza, true);
        TRec_Buf_Dvij p = baza;
        c.izmenit(p);
        const long do_ = Pamyat_Puti_Popadanij;
        const TItog s_pamyatyu = sekunda(p, true);
        EXPECT_EQ(Pamyat_Puti_Popadanij - do_, c.popadanij);
        const TItog zanovo = sekunda(p, false);
        EXPECT_EQ(s_pamyatyu, zanovo);
        EXPECT_EQ(zanovo != v_baze, c.inoj_itog);
        c.vernut();
    }
    install_ui_port(nullptr);
    EXPECT_TRUE(porti.boxes.error_texts.empty());
}

TEST_F(Dvijenie, SpeedControlOfARecordWithoutJerksEnds)
{
    // Shunting movements get no dynamics at formation; a damaged record may
    // have none either. The prediction and the run-out walks still end, and
    // the acceleration or braking in effect stays as it is.
    struct Sluchai {
        const char *chto;
        int vid, skorost, tek_usk, skorost_posle;
    } sluchai[] = {
        {"accelerating without a jerk", 1, 50, 20, 52},
        {"braking without a jerk", 1, 50, 140, 49},
        {"a shunting movement braking", 3, 50, 140, 49},
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        TRec_Buf_Dvij &p = Poezd(1901, 21, 9000, 21, 6000, 3000, c.skorost, c.vid);
        p.max_usk = p.max_torm = p.d_usk = p.d_torm = 0;
        p.tek_usk = c.tek_usk;
        Upravlenie_Skorostyu(p, Vich_Svetofor(p, p.sekz_gol));
        EXPECT_EQ(p.tek_usk, c.tek_usk) << c.chto;
        EXPECT_EQ(p.skorost, c.skorost_posle) << c.chto;
    }
}

// ---------------------------------------------------------------------------
// The run of one second

TEST_F(Dvijenie, HeadEntersTheNextSectionWithWhatIsLeftOfTheRun)
{
    TRec_Buf_Dvij &p = Poezd(2001, 21, 3100, 21, 100, 3000, 150);
    p.dm = 500;
    Shag();
    EXPECT_EQ(p.sekz_gol, 20);
    EXPECT_EQ(p.rasst_gol, 12000 - 50);
    EXPECT_EQ(p.sekz_hv, 21);
    EXPECT_EQ(p.rasst_hv, 3100 - 150);
    EXPECT_EQ(Sost_Sekz[20], 2);
    EXPECT_EQ(Sost_Sekz[21], 2);
    EXPECT_EQ(p.km, 900);
    EXPECT_EQ(p.dm, 650);
    EXPECT_TRUE(porti.boxes.error_texts.empty());
}

TEST_F(Dvijenie, PositionCountsKilometresByDirection)
{
    struct Sluchai {
        int napr, km, dm, skorost, km_posle, dm_posle;
    } sluchai[] = {
        {0, 900, 9900, 150, 901, 50}, {0, 900, 100, 150, 900, 250},
        {1, 900, 100, 150, 899, 9950}, {1, 900, 9900, 150, 900, 9750},
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        // A train in the middle of block section 21, whichever way it runs.
        TRec_Buf_Dvij &p = Poezd(3001, 21, 9000, 21, 6000, 3000, c.skorost, 1, c.napr);
        p.km = c.km;
        p.dm = c.dm;
        Shag();
        EXPECT_EQ(p.km, c.km_posle) << "direction " << c.napr;
        EXPECT_EQ(p.dm, c.dm_posle) << "direction " << c.napr;
    }
}

TEST_F(Dvijenie, ARunOverSeveralShortSectionsStepsThroughEachOfThem)
{
    struct Sluchai {
        int dlina;
        int sekz_hv, rasst_hv;
        std::vector<int> sost; // sections 45..49 after the second
    } sluchai[] = {
        // A short movement: its tail passes 45 and 46 and frees them.
        {100, 47, 40, {0, 0, 2, 2, 2}},
        // A longer one: every section it ran over is occupied.
        {900, 45, 740, {2, 2, 2, 2, 2}},
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        TRec_Buf_Dvij &p = Poezd(4001, 45, 10 + c.dlina, 45, 10, c.dlina, 170);
        Shag();
        EXPECT_EQ(p.sekz_gol, 49) << c.dlina;
        EXPECT_EQ(p.rasst_gol, 10 + 3 * 50 + 10000 - 170) << c.dlina;
        EXPECT_EQ(p.sekz_hv, c.sekz_hv) << c.dlina;
        EXPECT_EQ(p.rasst_hv, c.rasst_hv) << c.dlina;
        std::vector<int> sost;
        for (int s = 45; s <= 49; ++s)
            sost.push_back(Sost_Sekz[s]);
        EXPECT_EQ(sost, c.sost) << c.dlina;
        EXPECT_TRUE(porti.boxes.error_texts.empty());
        EXPECT_TRUE(porti.boxes.requests.empty());
    }
}

TEST_F(Dvijenie, TailKeepsASectionThatAnotherTrainStandsOn)
{
    for (bool drugoj : {false, true}) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        Poezd(5001, 21, 50, 20, 9000, 3050, 100);
        if (drugoj)
            Poezd(5002, 22, 11000, 21, 9000, 14000, 0, 3); // a shunting movement behind it
        Shag();
        EXPECT_EQ(Buf_Dvij.Items(0)->sekz_hv, 20);
        EXPECT_EQ(Sost_Sekz[21], drugoj ? 3 : 0) << (drugoj ? "shared" : "alone");
    }
}

TEST_F(Dvijenie, DeadEndAheadStopsTheStepWithTheHeadWhereItWas)
{
    TRec_Buf_Dvij &p = Poezd(6001, 49, 150, 49, 50, 100, 100);
    TRec_Buf_Dvij &q = Poezd(6002, 21, 9000, 21, 6000, 3000, 100);
    Shag();
    EXPECT_EQ(porti.boxes.error_texts, std::vector<std::string>{"Выезд за пределы тупика поездом №6001"});
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(p.sekz_gol, 49);
    EXPECT_EQ(p.rasst_gol, 50);
    EXPECT_EQ(p.rasst_hv, 150);
    EXPECT_EQ(q.rasst_gol, 6000); // the trains after it wait for the next tenth
    EXPECT_TRUE(grafiki.nit_gid.empty());
}

TEST_F(Dvijenie, WrongLengthStopsTheStep)
{
    Poezd(7001, 21, 8000, 21, 5000, 2999);
    TRec_Buf_Dvij &q = Poezd(7002, 41, 9000, 41, 6000, 3000, 100);
    Shag();
    EXPECT_EQ(porti.boxes.error_texts, std::vector<std::string>{"Неверная длина поезда №7001"});
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(q.rasst_gol, 6000);
    EXPECT_TRUE(grafiki.nit_gid.empty());
}

TEST_F(Dvijenie, SpeedingMoreThanTheMarginIsReportedAndTheStepGoesOn)
{
    // Before the closed entry signal, 3500 dm from the end of block section
    // 40 after this second's run: limited to 56 dm/s.
    for (int skorost : {70, 71}) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        porti.boxes.error_texts.clear();
        Pusk_Modeli();
        TRec_Buf_Dvij &p = Poezd(8001, 40, 6500 + skorost, 40, 3500 + skorost, 3000, skorost);
        TRec_Buf_Dvij &q = Poezd(8002, 21, 9000, 21, 6000, 3000, 100);
        Shag();
        ASSERT_FALSE(grafiki.tochki.empty());
        EXPECT_EQ(grafiki.tochki.front().second, 56);
        EXPECT_EQ(p.skorost, skorost);
        if (skorost == 70) {
            EXPECT_TRUE(porti.boxes.error_texts.empty());
            EXPECT_TRUE(Timer1_Vkl);
        } else {
            EXPECT_EQ(porti.boxes.error_texts,
                      std::vector<std::string>{"Превышение скорости больше чем на 5 км/ч. (поезд №8001)"});
            EXPECT_FALSE(Timer1_Vkl);
        }
        EXPECT_EQ(q.rasst_gol, 5900) << "the step goes on after the message";
        grafiki.tochki.clear();
    }
}

TEST_F(Dvijenie, KilometreCheckAtTheEndOfStationOneTrack)
{
    struct Sluchai {
        int rasst_gol, km, dm;
        const char *tekst; // nullptr: no message
    } sluchai[] = {
        {500, 914, 500, nullptr},
        {500, 914, 530, "Несоответствие километража на ст. Каменноозерск-I\n\rпоезд №9001, разница 30 дм"},
        {500, 914, 470, "Несоответствие километража на ст. Каменноозерск-I\n\rпоезд №9001, разница -30 дм"},
        {500, 913, 500, "Несоответствие километража на ст. Каменноозерск-I\n\rпоезд №9001, разница 0 дм"},
        {999, 914, 1, nullptr},
        {1000, 914, 0, nullptr},
        {1000, 700, 1, nullptr}, // checked only in the last 100 m
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        porti.boxes.error_texts.clear();
        Pusk_Modeli();
        TRec_Buf_Dvij &p = Poezd(9001, 11, c.rasst_gol + 3000, 11, c.rasst_gol, 3000);
        p.km = c.km;
        p.dm = c.dm;
        Shag();
        if (c.tekst) {
            EXPECT_EQ(porti.boxes.error_texts, std::vector<std::string>{c.tekst});
            EXPECT_FALSE(Timer1_Vkl);
            EXPECT_TRUE(grafiki.nit_gid.empty());
        } else {
            EXPECT_TRUE(porti.boxes.error_texts.empty()) << c.rasst_gol << " " << c.km << "." << c.dm;
            EXPECT_EQ(grafiki.nit_gid, std::vector<int>{9001});
        }
        grafiki.nit_gid.clear();
    }
}

// The test layout grown to the section numbers of the built-in line's ends:
// 325 (the approach of Ельдагир) a block section of 1 km between dead ends,
// 326 a 1 km track of station 12, and the exit section 19 of 100 m whose
// next section in direction 0 is station 2's track chosen by virtual group
// 0. With na_stanzii_1, 325 is also track 2 of station 1. The layout file
// has CR LF line ends.
std::string Maket_s_Konzami_Linii(bool na_stanzii_1)
{
    const std::string tekst = Read_File(Fixture_Path("trains_line/Data.dat"));
    const size_t nach = tekst.find("[Data_Sl_Sekz]");
    const size_t kon = tekst.find("[Data_Ost_Lok]");
    EXPECT_NE(nach, std::string::npos);
    EXPECT_NE(kon, std::string::npos);
    std::string sekzii;
    size_t poz = tekst.find('\n', nach) + 1;
    for (int nomer = 1; poz < kon;) { // section 0 has no record
        const size_t konez_stroki = tekst.find('\n', poz) + 1;
        std::string stroka = tekst.substr(poz, konez_stroki - poz);
        if (stroka[0] != ';' && stroka[0] != '\r') {
            if (nomer == 19)
                stroka = "0,0,0,100,31,0,100,0,0,0,80,80,40\r\n";
            ++nomer;
        }
        sekzii += stroka;
        poz = konez_stroki;
    }
    for (int nomer = 50; nomer < 330; ++nomer)
        sekzii += nomer == 325 || nomer == 326 ? "0,0,0,0,0,0,1000,0,0,0,80,80,40\r\n" : "0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
    std::string maket = tekst.substr(0, tekst.find('\n', nach) + 1) + sekzii + tekst.substr(kon);
    maket = Replace_First(maket, "0, 3, 3, 50,", "0, 3, 3, 330,");
    return Replace_First(maket, "32,0,0,2,2,3,0\r\n",
                         std::string("32,0,0,2,2,3,0\r\n326,0,0,12,1,3,0\r\n") + (na_stanzii_1 ? "325,0,0,1,2,3,0\r\n" : ""));
}

TEST_F(Dvijenie, KilometreChecksAreTestedInTheirOrderUntilOneFails)
{
    const std::string borchan = "Несоответствие километража на ст. Борчан\n\rпоезд №9101, разница ";
    const std::string stanz1 = "Несоответствие километража на ст. Каменноозерск-I\n\rпоезд №9101, разница ";
    const std::string eldagir = "Несоответствие километража на подходе к р-зд. Ельдагир\n\rпоезд №9101, разница ";
    struct Sluchai {
        const char *chto;
        bool na_stanzii_1;
        int sekz, napr, rasst_gol, km, dm;
        std::string tekst; // empty: no message
    } sluchai[] = {
        {"station 12 in place", false, 326, 1, 500, 697, 8300, ""},
        {"station 12 short by 10 dm", false, 326, 1, 500, 697, 8290, borchan + "-10 дм"},
        {"station 12 checked only in direction 1", false, 326, 0, 500, 697, 8290, ""},
        {"station 12 checked only in the last 100 m", false, 326, 1, 1000, 697, 8290, ""},
        {"the approach of Ельдагир in place", false, 325, 0, 999, 782, 2001, ""},
        {"the approach of Ельдагир a kilometre off", false, 325, 0, 999, 783, 2001, eldagir + "0 дм"},
        {"the approach of Ельдагир checked only in direction 0", false, 325, 1, 500, 0, 0, ""},
        {"station 1 in place, then the approach of Ельдагир off", true, 325, 0, 500, 914, 500, eldagir + "-2000 дм"},
        {"station 1 off first", true, 325, 0, 500, 782, 2500, stanz1 + "2000 дм"},
    };
    for (const auto &c : sluchai) {
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Maket_s_Konzami_Linii(c.na_stanzii_1))) << c.chto;
        Pusk_Modeli();
        grafiki.nit_gid.clear();
        TRec_Buf_Dvij &p = Poezd(9101, c.sekz, c.rasst_gol + 3000, c.sekz, c.rasst_gol, 3000, 0, 1, c.napr);
        p.km = c.km;
        p.dm = c.dm;
        Shag();
        if (c.tekst.empty()) {
            EXPECT_TRUE(porti.boxes.error_texts.empty()) << c.chto << ": " << porti.boxes.error_texts.front();
            EXPECT_EQ(grafiki.nit_gid, std::vector<int>{9101}) << c.chto;
        } else {
            EXPECT_EQ(porti.boxes.error_texts, std::vector<std::string>{c.tekst}) << c.chto;
            EXPECT_FALSE(Timer1_Vkl) << c.chto;
            EXPECT_TRUE(grafiki.nit_gid.empty()) << c.chto;
        }
    }
}

TEST_F(Dvijenie, ATrainLeavingOverAVirtualGroupSetBackShowsNoBox)
{
    Reset_Model();
    ASSERT_TRUE(Load_Layout_Text(Maket_s_Konzami_Linii(false)));
    Pusk_Modeli();
    // Tail on the exit 19, head 600 m into station 2's track I behind the
    // virtual group; the group goes back to no track under the train.
    Virt_Gruppi[0] = 1;
    Plan_Oborota({921});
    Poezd(921, 19, 500, 31, 4000, 6500);
    ASSERT_EQ(Sost_Sekz[19], 2);
    ASSERT_EQ(Sost_Sekz[31], 2);
    Virt_Gruppi[0] = 0;
    Shag();
    EXPECT_EQ(Kol_Poezdov(Buf_Dvij), 0);
    EXPECT_EQ(Sost_Sekz[19], 0);
    EXPECT_EQ(Sost_Sekz[31], 0);
    EXPECT_TRUE(porti.boxes.requests.empty()) << porti.boxes.requests.front().text;
    EXPECT_TRUE(porti.boxes.error_texts.empty());
    EXPECT_EQ(Oborot_Nomera(), std::vector<int>{921});
}

TEST_F(Dvijenie, DepartureReportOfADutyOfficersStation)
{
    struct Sluchai {
        const char *chto;
        int kod_linii, sekz, stanz_nazn;
        bool doklad;
    } sluchai[] = {
        {"departure from station 1", 1, 11, 2, true},
        {"no report at the destination", 1, 11, 1, false},
        {"no report on another line", 0, 11, 2, false},
        {"no report at a station without a duty officer", 1, 31, 1, false},
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        Kod_Linii = c.kod_linii;
        Minuti = 17;
        TRec_Buf_Dvij &p = Poezd(1101, c.sekz, 8000, c.sekz, 5000, 3000, 20);
        p.stanz_nazn = c.stanz_nazn;
        p.stoyanka = 40;
        Shag();
        EXPECT_EQ(p.stoyanka, 0) << c.chto;
        if (c.doklad) {
            EXPECT_EQ(p.dokl_vid, 1) << c.chto;
            EXPECT_EQ(p.dokl_min, 17) << c.chto;
            EXPECT_GE(p.dokl_tajmer, 5) << c.chto;
            EXPECT_LE(p.dokl_tajmer, 59) << c.chto;
        } else {
            EXPECT_EQ(p.dokl_tajmer, 0) << c.chto;
        }
    }
}

TEST_F(Dvijenie, BrakingReserveIsDrawnWhenTheLimitChanges)
{
    struct Sluchai {
        int dlina, skorost, min, max;
    } sluchai[] = {
        {3000, 10, 5, 48},
        {9500, 10, 2, 47},  // 2 + Random(996 - 950)
        {9500, 20, 5, 48},  // faster than 6 km/h
        {12000, 10, 2, 2},  // over-long: Random of a negative range gives 0
        {9960, 16, 2, 2},
    };
    for (const auto &c : sluchai) {
        std::set<int> vidano;
        for (int k = 0; k < 30; ++k) {
            Buf_Dvij.Clear();
            std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
            // Head 6000 dm before the end of 21, the tail further back;
            // no jerk, so the acceleration stays 0.
            const bool na_odnoj = c.dlina <= 6000;
            TRec_Buf_Dvij &p = Poezd(1201, na_odnoj ? 21 : 22, na_odnoj ? 6000 + c.dlina : 6000 + c.dlina - 12000,
                                     21, 6000, c.dlina, c.skorost);
            p.d_usk = p.d_torm = 0;
            Shag();
            ASSERT_EQ(p.tek_usk, 0);
            EXPECT_EQ(p.pred_ogr, grafiki.tochki.back().second);
            vidano.insert(p.zapas_torm);
        }
        EXPECT_GE(*vidano.begin(), c.min) << c.dlina << " at " << c.skorost;
        EXPECT_LE(*vidano.rbegin(), c.max) << c.dlina << " at " << c.skorost;
    }
}

TEST_F(Dvijenie, MinutesOnTheLineCountAtSecondZero)
{
    struct Sluchai {
        int sekundi, do_, posle;
    } sluchai[] = {{0, 3, 4}, {1, 3, 3}, {0, 255, 255}};
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        TRec_Buf_Dvij &p = Poezd(1301, 21, 9000, 21, 6000, 3000);
        p.min_na_linii = c.do_;
        Sekundi = c.sekundi;
        Shag();
        EXPECT_EQ(p.min_na_linii, c.posle);
    }
}

// Every error dialog of the movement is shown with the simulation already
// paused; a second one in the same tenth leaves it paused.
struct Dialogi_s_Pauzoj : platform::ScriptedMessageBoxes {
    std::vector<bool> na_pauze;
    void error_dialog(const std::string &tekst) override
    {
        na_pauze.push_back(!Timer1_Vkl);
        ScriptedMessageBoxes::error_dialog(tekst);
    }
};

TEST_F(Dvijenie, EveryErrorDialogComesAfterThePause)
{
    struct Sluchai {
        const char *chto;
        int sekz_hv, rasst_hv, sekz_gol, rasst_gol, dlina, skorost, km, dm, zanyata;
        size_t dialogov;
    } sluchai[] = {
        {"dead end", 49, 150, 49, 50, 100, 100, 900, 0, 0, 1},
        {"wrong length", 21, 8000, 21, 5000, 2999, 0, 900, 0, 0, 1},
        {"speeding", 40, 6571, 40, 3571, 3000, 71, 900, 0, 0, 1},
        {"kilometres", 11, 3500, 11, 500, 3000, 0, 914, 530, 0, 1},
        {"broken chain under the train", 45, 1000, 20, 6000, 3000, 0, 900, 0, 0, 1},
        // Too fast before the occupied exit, in the last 100 m of station 1,
        // with the kilometres wrong.
        {"speeding, then kilometres", 11, 3600, 11, 600, 3000, 100, 914, 0, 15, 2},
    };
    for (const auto &c : sluchai) {
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        Dialogi_s_Pauzoj dialogi;
        platform::install_message_boxes(&dialogi);
        Pusk_Modeli();
        TRec_Buf_Dvij &p = Poezd(1701, c.sekz_hv, c.rasst_hv, c.sekz_gol, c.rasst_gol, c.dlina, c.skorost);
        p.km = c.km;
        p.dm = c.dm;
        if (c.zanyata)
            Sost_Sekz[c.zanyata] = 2;
        Shag();
        EXPECT_EQ(dialogi.error_texts.size(), c.dialogov) << c.chto;
        EXPECT_EQ(dialogi.na_pauze, std::vector<bool>(c.dialogov, true)) << c.chto;
        EXPECT_FALSE(Timer1_Vkl) << c.chto;
        platform::install_message_boxes(&porti.boxes);
    }
}

// ---------------------------------------------------------------------------
// Exits

TEST_F(Dvijenie, ExitSectionsOfTheLineByDirection)
{
    for (int s : {322, 19, 15}) {
        EXPECT_TRUE(Sekziya_Vihoda(s, 0)) << s;
        EXPECT_FALSE(Sekziya_Vihoda(s, 1)) << s;
    }
    for (int s : {313, 314}) {
        EXPECT_TRUE(Sekziya_Vihoda(s, 1)) << s;
        EXPECT_FALSE(Sekziya_Vihoda(s, 0)) << s;
    }
    for (int s : {16, 11, 312, 321})
        EXPECT_FALSE(Sekziya_Vihoda(s, 0) || Sekziya_Vihoda(s, 1)) << s;
}

TEST_F(Dvijenie, TrainOnAnExitLeavesAndFreesEverySectionItHeld)
{
    struct Sluchai {
        const char *chto;
        int sekz_hv, rasst_hv, sekz_gol, rasst_gol;
        bool vihodit;
    } sluchai[] = {
        {"head 4999 dm from the end", 15, 7999, 15, 4999, true},
        {"head 5000 dm from the end", 15, 8000, 15, 5000, false},
        {"head on the stub beyond", 15, 1000, 16, 1000, true},
        {"tail not yet on the exit", 11, 1000, 16, 2000, false},
    };
    Plan_Oborota({141, 142, 143});
    for (const auto &c : sluchai) {
        Ocheredi.back()->Clear();
        Buf_Dvij.Clear();
        std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
        grafiki.udaleno.clear();
        TRec_Buf_Dvij &pered = Poezd(141, 41, 9000, 41, 6000, 3000);
        pered.faza = 3; // not handled now
        Poezd(142, c.sekz_hv, c.rasst_hv, c.sekz_gol, c.rasst_gol, c.vihodit || c.sekz_hv == 15 ? 3000 : 17000);
        TRec_Buf_Dvij &za = Poezd(143, 21, 9000, 21, 6000, 3000, 100);
        Shag();
        if (c.vihodit) {
            ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 2) << c.chto;
            EXPECT_EQ(Buf_Dvij.Items(1), &za) << c.chto;
            EXPECT_EQ(za.rasst_gol, 5900) << "the walk goes on with the next record";
            EXPECT_EQ(Sost_Sekz[c.sekz_hv], 0) << c.chto;
            EXPECT_EQ(Sost_Sekz[c.sekz_gol], 0) << c.chto;
            EXPECT_EQ(Oborot_Nomera(), std::vector<int>{142}) << c.chto;
            EXPECT_EQ(grafiki.udaleno, (std::vector<std::pair<int, int>>{{1, 3}})) << c.chto;
        } else {
            EXPECT_EQ(Buf_Dvij.Count(), 3) << c.chto;
            EXPECT_NE(Sost_Sekz[c.sekz_gol], 0) << c.chto;
            EXPECT_TRUE(Oborot_Nomera().empty()) << c.chto;
        }
        EXPECT_TRUE(porti.boxes.error_texts.empty()) << c.chto;
    }
}

// ---------------------------------------------------------------------------
// The tenths of a second

TEST_F(Dvijenie, EveryTrainIsHandledOnceASecondWhateverItsTenthDrifts)
{
    Poezd(1501, 21, 9000, 21, 6000, 3000);
    Poezd(1502, 41, 9000, 41, 6000, 3000).faza = 0;
    Poezd(1503, 31, 9000, 31, 6000, 3000).faza = 9;
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        Buf_Dvij.Items(i)->tr_stoyanka = 60000; // they stand where they are
    for (int sek = 0; sek < 300; ++sek) {
        grafiki.nit_gid.clear();
        for (int d = 0; d < 10; ++d) {
            Shag(d);
            for (int i = 0; i < Buf_Dvij.Count(); ++i)
                ASSERT_LE(Buf_Dvij.Items(i)->faza, 9);
        }
        std::multiset<int> nomera(grafiki.nit_gid.begin(), grafiki.nit_gid.end());
        ASSERT_EQ(nomera, (std::multiset<int>{1501, 1502, 1503})) << "second " << sek;
    }
    EXPECT_EQ(grafiki.sdvigi, 3000);
}

// The trains of each tenth are taken from the lists the draw made at the
// second's start while the list of trains is unchanged, and from the scan
// of the whole list once it changes: either way each tenth handles the same
// trains in the same order as the scan alone.
TEST_F(Dvijenie, ATenthsTrainsAreTheSameFromTheDrawsListsAsFromTheScan)
{
    struct Sluchai {
        const char *chto;
        int desyatie;                // the change, made after this tenth's step
        std::function<void()> izmenit;
    } sluchai[] = {
        {"nothing changed", -1, [] {}},
        {"a train added", 2, [] { Poezd(1705, 11, 9000, 11, 6000, 3000).faza = 6; }},
        {"the first train taken out", 3, [] { Buf_Dvij.Delete(0); }},
        {"the list reordered", 1,
         [] {
             Buf_Dvij.Sort([](const TRec_Buf_Dvij *a, const TRec_Buf_Dvij *b) { return b->nom_poezd - a->nom_poezd; });
         }},
    };
    struct Vosstanovit {
        ~Vosstanovit() { Spiski_Desyatij_Vkl = true; }
    } vosstanovit;
    for (const auto &c : sluchai) {
        // The handlings of each tenth, as (tenth, train) in order, for three
        // seconds; the lists in use counted.
        const auto progon = [&](bool spiski, int &po_spiskam) {
            Spiski_Desyatij_Vkl = spiski;
            Buf_Dvij.Clear();
            std::fill(Sost_Sekz.begin(), Sost_Sekz.end(), 0);
            platform::RandSeed(11);
            for (auto [nom, sekz] : {std::pair{1701, 21}, {1702, 41}, {1703, 31}, {1704, 51}})
                Poezd(nom, sekz, 9000, sekz, 6000, 3000).tr_stoyanka = 60000; // they stand where they are
            std::vector<std::pair<int, int>> handled;
            po_spiskam = 0;
            for (int sek = 0; sek < 3; ++sek)
                for (int d = 0; d < 10; ++d) {
                    grafiki.nit_gid.clear();
                    po_spiskam += d != 0 && TPoezda_Desyatiya(Buf_Dvij, d).Est();
                    Shag(d);
                    for (int n : grafiki.nit_gid)
                        handled.emplace_back(d, n);
                    if (sek == 1 && d == c.desyatie)
                        c.izmenit();
                }
            return handled;
        };
        int po_spiskam = 0;
        const std::vector<std::pair<int, int>> scan = progon(false, po_spiskam);
        EXPECT_EQ(po_spiskam, 0) << c.chto;
        const std::vector<std::pair<int, int>> lists = progon(true, po_spiskam);
        EXPECT_EQ(lists, scan) << c.chto;
        // Tenths 1 to 9 of each second from the lists, but those after the
        // change in its second.
        EXPECT_EQ(po_spiskam, 27 - (c.desyatie < 0 ? 0 : 9 - c.desyatie)) << c.chto;
        EXPECT_GE(scan.size(), 10u) << c.chto;
        EXPECT_TRUE(porti.boxes.error_texts.empty()) << c.chto;
    }
}

TEST_F(Dvijenie, InformationLinesAtTenthZeroNumberTheTrainsOnTheLine)
{
    Poezd(1601, 21, 9000, 21, 6000, 3000).faza = 7;
    Buf_Dvij.Add()->nom_poezd = 1602; // queued: no row
    Poezd(1603, 41, 9000, 41, 6000, 3000).faza = 7;
    const int sek = Sek_Graf_Skor;
    Shag(0);
    EXPECT_EQ(grafiki.info, (std::vector<std::pair<int, int>>{{0, 1601}, {1, 1603}}));
    EXPECT_EQ(Sek_Graf_Skor, sek + 1);
    grafiki.info.clear();
    Shag(1);
    EXPECT_TRUE(grafiki.info.empty());
    EXPECT_EQ(Sek_Graf_Skor, sek + 1);
}

// A step run inside the chart's call for a train's line (as a box may run
// one) draws every train anew; the outer draw goes on after that train with
// the next row, as the tenth that is now, and its lists are not used.
TEST_F(Dvijenie, AStepInsideAnInformationLineLeavesTheDrawToGoOnWithTheNextRow)
{
    for (int nom : {1601, 1602, 1603})
        Poezd(nom, 21 + 10 * (nom - 1601), 9000, 21 + 10 * (nom - 1601), 6000, 3000).faza = 7; // never tenth 0
    // The clock is at tenth 0 again after the step inside: the rest draw.
    grafiki.pri_info = [&] { Shag(0); };
    Shag(0);
    EXPECT_EQ(grafiki.info,
              (std::vector<std::pair<int, int>>{{0, 1601}, {0, 1601}, {1, 1602}, {2, 1603}, {1, 1602}, {2, 1603}}));
    for (int d = 1; d <= 9; ++d)
        EXPECT_FALSE(TPoezda_Desyatiya(Buf_Dvij, d).Est()) << d;
    // The clock went on to tenth 1 inside: the rest neither draw nor get
    // a line.
    grafiki.info.clear();
    grafiki.pri_info = [&] {
        Shag(0);
        Desyatie = 1;
    };
    Shag(0);
    EXPECT_EQ(grafiki.info, (std::vector<std::pair<int, int>>{{0, 1601}, {0, 1601}, {1, 1602}, {2, 1603}}));
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        EXPECT_GE(Buf_Dvij.Items(i)->faza, 1) << i;
    // With no step inside, the draw's lists are used.
    grafiki.info.clear();
    Shag(0);
    EXPECT_EQ(grafiki.info, (std::vector<std::pair<int, int>>{{0, 1601}, {1, 1602}, {2, 1603}}));
    EXPECT_TRUE(TPoezda_Desyatiya(Buf_Dvij, Buf_Dvij.Items(0)->faza).Est());
}

// ---------------------------------------------------------------------------
// The day change

TEST_F(Dvijenie, AtMidnightTheChartsOfPastDaysMoveOn)
{
    for (int b = 1; b <= 3; ++b)
        std::ofstream("GID_0" + std::to_string(b) + ".bmp") << "day " << b;
    Buf_Nastr[Nastr_Bajt::Vsego_File] = 3;
    Ustan_Nastr(Nastr_Bajt::Sohr_Gid, 1);
    Chas = Minuti = Sekundi = 0;
    Shag(0);
    auto soderjimoe = [](const char *imya) {
        std::ifstream f(imya);
        std::string s;
        std::getline(f, s);
        return s;
    };
    EXPECT_EQ(soderjimoe("GID_03.bmp"), "day 2");
    EXPECT_EQ(soderjimoe("GID_02.bmp"), "day 1");
    EXPECT_EQ(platform::read_bmp_file("GID_01.bmp").width(), 7);
    EXPECT_EQ(grafiki.sobitiya, (std::vector<std::string>{"picture 0", "empty 1"}));
    EXPECT_FALSE(fs::exists("GID_04.bmp"));

    // Only at tenth 0 of 00:00:00, and at 03:00:00 the part after 21 h.
    grafiki.sobitiya.clear();
    for (int d = 1; d < 10; ++d)
        Shag(d);
    Chas = 3;
    Shag(0);
    Chas = 4;
    Shag(0);
    EXPECT_EQ(grafiki.sobitiya, std::vector<std::string>{"empty 2"});
}

TEST_F(Dvijenie, WithoutChartSavingMidnightOnlyClearsTheChart)
{
    struct Sluchai {
        int sohranyat, sohr_gid, vsego;
    } sluchai[] = {{0, 1, 3}, {1, 0, 3}, {1, 1, 0}};
    for (const auto &c : sluchai) {
        std::ofstream("GID_01.bmp") << "day 1";
        grafiki.sobitiya.clear();
        Sohranyat = c.sohranyat;
        Ustan_Nastr(Nastr_Bajt::Sohr_Gid, c.sohr_gid);
        Buf_Nastr[Nastr_Bajt::Vsego_File] = c.vsego;
        Chas = Minuti = Sekundi = 0;
        Shag(0);
        EXPECT_EQ(grafiki.sobitiya, std::vector<std::string>{"empty 1"});
        EXPECT_FALSE(fs::exists("GID_02.bmp"));
    }
}

} // namespace
