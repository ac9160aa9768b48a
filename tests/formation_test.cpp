// Formation of trains: queued records and their consist, drawn numbers,
// the placing of a queued record, trains formed at once with their
// refusals, the entry points and voice messages, the track choice and the
// kind by number.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/buf_dvij.h"
#include "core/errors.h"
#include "core/formation.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/ui_port.h"
#include "tests/support/form_fixture.h"
#include "platform/scripted.h"

namespace {

using platform::MbIcon;

// The helpers below are three ways to call one function, Formirovanie_Poezda. With neither the
// flag nor a record it makes a queued record and returns it; with a record it places that record
// on its entry section; with the flag set it makes and places a train in one go or shows a
// refusal. The tests then read Buf_Dvij, Sost_Sekz, the scripted boxes and ui.
class Formation : public form_maket::Form_Test {
protected:
    // A queued record as the queues make it.
    TRec_Buf_Dvij *V_Ochered(int stanz, int vid, int napr, int tip, int otpr, int nazn, int nom = 0)
    {
        // With nom left at 0, a number is drawn for freight trains and locomotives. The result is
        // nullptr when none is free.
        return Formirovanie_Poezda(stanz, vid, napr, tip, otpr, nazn, nom, false, nullptr);
    }
    void Razmestit(TRec_Buf_Dvij *z, int stanz, int napr)
    {
        // Kind, consist, stations and number go in as zeros, since a placed record brings its own.
        // A test that finds them unchanged afterwards shows that these arguments did not overwrite
        // the record.
        Formirovanie_Poezda(stanz, 0, napr, 0, 0, 0, 0, false, z);
    }
    void Srazu(int stanz, int vid, int napr, int tip, int otpr, int nazn)
    {
        Formirovanie_Poezda(stanz, vid, napr, tip, otpr, nazn, 0, true, nullptr);
    }
public:
    // A record at the head of a queue, due in so many minutes.
    void Golova_Ocheredi(int och, int nom, int min)
    {
        // The record is in Buf_Dvij as well as in the queue, so Buf_Dvij.Count() includes it.
        // Tests that use this helper count trains with Kol_Poezdov, which passes over such a
        // record, or take their count after this call.
        TRec_Buf_Dvij *z = Buf_Dvij.Add();
        z->nom_poezd = static_cast<uint16_t>(nom);
        z->min_do_podhoda = static_cast<uint16_t>(min);
        Ocheredi[static_cast<size_t>(och)]->Insert(0, z);
    }
protected:
    // The list must not be empty. A train formed at once is added at the end and a placed record
    // is moved there, so this is the train handled last.
    TRec_Buf_Dvij *Poslednij() { return Buf_Dvij.Items(Buf_Dvij.Count() - 1); }
    int Boxes() const { return static_cast<int>(ports.boxes.requests.size()); }
    const platform::MessageBoxRequest &Box(int i) const
    {
        return ports.boxes.requests[static_cast<size_t>(i)];
    }

};

TEST(FormationKind, KindByNumber)
{
    // The numbers stand on either side of each change of kind: 999 gives 2 and 1000 gives 1, 4000
    // gives 1 and 4001 gives 4, 7499 gives 2 and 7500 gives 1. Zero, a record without a number,
    // gives 2.
    const struct {
        int nom, vid;
    } cases[] = {{0, 2},    {999, 2},  {1000, 1}, {2901, 1}, {4000, 1}, {4001, 4},
                 {4999, 4}, {5000, 1}, {6000, 1}, {6001, 2}, {7499, 2}, {7500, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(Vid_po_Nomeru(c.nom), c.vid) << c.nom;
}

// ---------------------------------------------------------------------------
// Queued records

TEST_F(Formation, QueuedRecordGetsOnlyItsIdentityAndConsist)
{
    TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, 4, 1, 19);
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(Buf_Dvij.Count(), 1);
    EXPECT_EQ(Buf_Dvij.Items(0), z);
    // Kind 1 was asked for, yet vid_dvij stays 0 until the record is placed. Direction, head
    // section and kilometre wait for the placing too.
    EXPECT_EQ(z->vid_dvij, 0);
    EXPECT_EQ(z->tip_sostav, 4);
    EXPECT_EQ(z->stanz_otpr, 1);
    EXPECT_EQ(z->stanz_nazn, 19);
    EXPECT_EQ(z->sekz_gol, 0);
    EXPECT_EQ(z->napr, 0);
    EXPECT_EQ(z->konstr_skorost, 0);
    EXPECT_EQ(z->km, 0);
    for (uint8_t s : Sost_Sekz)
        EXPECT_EQ(s, 0);
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(Formation, FreightConsistByConsistType)
{
    // Weight per car in hundredths of 100 t, as a range of draws.
    const struct {
        // A weight is the number of cars times the factor over 100, rounded. For type 4 and 60
        // cars, 79 gives 47.4 and so 47, and 84 gives 50.4 and so 50. A negative lo marks a type
        // checked without regard to the cars: {1, -15, 25} allows 15 to 25.
        int tip, lo, hi; // per-car factor; lo < 0: a whole-train range -lo..hi
    } cases[] = {{4, 79, 84}, {5, 56, 61}, {6, 57, 62}, {7, 24, 24}, {8, 21, 21},
                 {9, 22, 22}, {1, -15, 25}, {0, -30, 63}, {2, -30, 63}, {3, -30, 63},
                 {11, -30, 63}};
    for (const auto &c : cases) {
        std::set<int> vagoni;
        for (int k = 0; k < 60; ++k) {
            TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, c.tip, 1, 19);
            ASSERT_NE(z, nullptr);
            // A car takes 140 units of length, so the trains run from 56 x 140 = 7840 to 71 x 140
            // = 9940. The remainder is checked first because the division below would hide a
            // length that is not a whole number of cars.
            ASSERT_EQ(z->dlina_sost % 140, 0);
            const int n = z->dlina_sost / 140;
            ASSERT_GE(n, 56);
            ASSERT_LE(n, 71);
            vagoni.insert(n);
            EXPECT_EQ(z->tip_sostav, c.tip);
            if (c.lo < 0) {
                EXPECT_GE(z->ves, -c.lo) << c.tip;
                EXPECT_LE(z->ves, c.hi) << c.tip;
            } else {
                bool goden = false;
                for (int f = c.lo; f <= c.hi; ++f)
                    goden = goden || z->ves == std::nearbyint(n * f / 100.0);
                EXPECT_TRUE(goden) << "type " << c.tip << " cars " << n << " weight " << int(z->ves);
            }
            // Each record draws an odd freight number, and there are only 25 from 2901 to 2949.
            // Without emptying the list, the sixty passes would use them up and V_Ochered would
            // return nullptr.
            Buf_Dvij.Clear();
        }
        EXPECT_GT(vagoni.size(), 5u) << c.tip;
    }
}

TEST_F(Formation, PassengerLocomotiveAndOtherConsists)
{
    for (int k = 0; k < 40; ++k) {
        TRec_Buf_Dvij *p = V_Ochered(12, 2, 0, 12, 19, 1, 6002);
        // The division drops any remainder, so the next line rebuilds the length from n to show
        // there was none. Ten cars give 10 x 250 + 180 = 2680 and fourteen give 3680.
        const int n = (p->dlina_sost - 180) / 250;
        EXPECT_EQ(p->dlina_sost, n * 250 + 180);
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 14);
        EXPECT_EQ(p->ves, std::nearbyint((n * 50 + 140) / 100.0));
        // For a passenger train the type argument chooses the number of cars and is not stored: 12
        // draws ten to fourteen, 8 below gives eight (8 x 250 + 180 = 2180), and both records end
        // with tip_sostav 2.
        EXPECT_EQ(p->tip_sostav, 2);
        Buf_Dvij.Clear();
    }
    TRec_Buf_Dvij *p8 = V_Ochered(12, 2, 0, 8, 19, 1, 6002);
    EXPECT_EQ(p8->dlina_sost, 2180);
    EXPECT_EQ(p8->ves, 5);
    EXPECT_EQ(p8->tip_sostav, 2);
    TRec_Buf_Dvij *l = V_Ochered(1, 4, 1, 3, 1, 12);
    EXPECT_EQ(l->dlina_sost, 340);
    EXPECT_EQ(l->ves, 0);
    // Kind 3 is made without cars: its length and weight are zero, and no number is drawn for it
    // although none was given.
    TRec_Buf_Dvij *m = V_Ochered(1, 3, 1, 0, 1, 12);
    EXPECT_EQ(m->dlina_sost, 0);
    EXPECT_EQ(m->ves, 0);
    EXPECT_EQ(m->nom_poezd, 0);
}

TEST_F(Formation, DrawnNumbersByKindAndDirection)
{
    // Direction 1 takes odd numbers and direction 0 even ones, so perv and posl have the same
    // parity. A freight range holds 25 numbers, a locomotive range only ten, which eighty records
    // kept in the list would exhaust.
    const struct {
        int vid, napr, perv, posl;
    } cases[] = {{1, 1, 2901, 2949}, {1, 0, 2802, 2850}, {4, 1, 4301, 4319}, {4, 0, 4302, 4320}};
    for (const auto &c : cases) {
        std::set<int> vidano;
        for (int k = 0; k < 80; ++k) {
            TRec_Buf_Dvij *z = V_Ochered(1, c.vid, c.napr, 0, 1, 19);
            const int nom = z->nom_poezd;
            EXPECT_GE(nom, c.perv);
            EXPECT_LE(nom, c.posl);
            EXPECT_EQ(nom % 2, c.perv % 2);
            vidano.insert(nom);
            Buf_Dvij.Clear();
        }
        EXPECT_GT(vidano.size(), 5u);
    }
    // A number given by the caller is taken as it is, even outside the range for drawing. A
    // passenger train without one stays at 0.
    EXPECT_EQ(V_Ochered(1, 1, 1, 0, 1, 19, 2345)->nom_poezd, 2345);
    EXPECT_EQ(V_Ochered(12, 2, 0, 8, 19, 1)->nom_poezd, 0);
}

TEST_F(Formation, DrawnNumberAvoidsThePlanAndTheList)
{
    // The plan holds 2901 and, after an entry with a date list, 2903; the
    // list holds every other odd freight number but 2949.
    for (int nom = 2905; nom <= 2947; nom += 2)
        Buf_Dvij.Add()->nom_poezd = static_cast<uint16_t>(nom);
    for (int k = 0; k < 30; ++k) {
        TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, 0, 1, 19);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->nom_poezd, 2949);
        // Removed again, or the next pass would find 2949 taken too and be refused.
        Buf_Dvij.Remove(z);
    }
    // With two numbers free, both come up.
    Buf_Dvij.Remove(Buf_Dvij.Items(Buf_Dvij.Count() - 1)); // frees 2947
    std::set<int> vidano;
    for (int k = 0; k < 40; ++k) {
        TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, 0, 1, 19);
        vidano.insert(z->nom_poezd);
        Buf_Dvij.Remove(z);
    }
    EXPECT_EQ(vidano, (std::set<int>{2947, 2949}));
}

TEST_F(Formation, FullNumberRangeIsRefusedInsteadOfHanging)
{
    // Together with 2901 and 2903 from the plan, these 23 records take all 25 odd freight numbers.
    for (int nom = 2905; nom <= 2949; nom += 2)
        Buf_Dvij.Add()->nom_poezd = static_cast<uint16_t>(nom);
    const int kol = Buf_Dvij.Count();
    Temp_Modeli = 49;
    bool idet = false;
    // The function runs while the box counts as open. It notes whether the clock is on, the pace
    // still 49 (x50) and the nested pacing begun, since after the box these can no longer show
    // what happened meanwhile.
    ports.boxes.answer(platform::IDOK, [&] { idet = Timer1_Vkl && Temp_Modeli == 49 && ui.vlojennost == 1; });
    EXPECT_EQ(V_Ochered(1, 1, 1, 0, 1, 19), nullptr);
    ASSERT_EQ(Boxes(), 1);
    EXPECT_EQ(Box(0).text, formation_text::Net_Nomera);
    EXPECT_EQ(Box(0).caption, "Ошибка!");
    // A refusal does not pause: the steps of the plan run on at x50 while
    // its box is open.
    EXPECT_TRUE(idet);
    EXPECT_EQ(ui.vlojennost, 0);
    EXPECT_EQ(Buf_Dvij.Count(), kol);

    // The same for an order at once; the even range is still free.
    Srazu(1, 1, 1, 0, 1, 19);
    ASSERT_EQ(Boxes(), 2);
    EXPECT_EQ(Box(1).text, formation_text::Net_Nomera);
    EXPECT_EQ(Buf_Dvij.Count(), kol);
    EXPECT_EQ(Sost_Sekz[15], 0);
    EXPECT_NE(V_Ochered(12, 1, 0, 0, 19, 1), nullptr);
}

TEST_F(Formation, OnAnotherLineNumbersAreNotDrawnAndNothingIsPlaced)
{
    // Set before Perezagruzit, so that the model is built again as another line.
    maket.kod_linii = 0;
    Perezagruzit();
    TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, 0, 1, 19);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->nom_poezd, 0);
    Srazu(1, 1, 1, 0, 1, 19);
    Razmestit(z, 1, 1);
    EXPECT_EQ(Buf_Dvij.Count(), 1);
    EXPECT_EQ(z->vid_dvij, 0);
    EXPECT_EQ(Sost_Sekz[15], 0);
    EXPECT_EQ(Boxes(), 0);
}

// ---------------------------------------------------------------------------
// Placing on the entry points

struct Vhod_Case {
    const char *imya;
    int stanz, vid, napr, tip, otpr;
    // Left empty when the line needs no change. The loops test it first, because calling an empty
    // std::function throws.
    std::function<void()> podgotovka;
    int sekz, skorost, km;
    int dm_baza, dm_znak; // dm = dm_baza + dm_znak x head offset
};

TEST_F(Formation, EntryPointsSectionSpeedAndPosition)
{
    // A locomotive goes to 19 when 15 is occupied, while a freight order is then refused, as the
    // refusals below show. At Ельдагир, 323 occupied sends the train to 321 at speed 0 instead of
    // 322 at 181.
    const Vhod_Case cases[] = {
        {"freight at Каменноозерск-I", 1, 1, 1, 0, 1, {}, 15, 0, 914, 4000, 1},
        {"locomotive, 15 free", 1, 4, 1, 3, 1, {}, 15, 0, 914, 4000, 1},
        {"locomotive, 15 occupied", 1, 4, 1, 3, 1, [] { Sost_Sekz[15] = 1; }, 19, 0, 915, 6000, 1},
        {"formed at Борчан", 12, 1, 0, 0, 12, {}, 311, 0, 697, 5300, -1},
        {"from beyond Борчан", 12, 1, 0, 1, 19, {}, 312, 153, 696, 3300, -1},
        {"Ельдагир, line clear", 13, 1, 1, 0, 14, {}, 322, 181, 782, 5300, 1},
        {"Ельдагир, 323 occupied", 13, 4, 1, 3, 14, [] { Sost_Sekz[323] = 2; }, 321, 0, 782, 5300,
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        // The reload comes before the preparation, which it would otherwise wipe out; it also
        // clears the train of the case before.
        Perezagruzit();
        if (c.podgotovka)
            c.podgotovka();
        Srazu(c.stanz, c.vid, c.napr, c.tip, c.otpr, 19);
        ASSERT_EQ(Buf_Dvij.Count(), 1);
        const TRec_Buf_Dvij *p = Buf_Dvij.Items(0);
        // The offset of the head is drawn, so it is read from the record, and position, tail and
        // zapas_torm are checked against it.
        const int sm = p->rasst_gol;
        EXPECT_EQ(p->vid_dvij, c.vid);
        EXPECT_EQ(p->napr, c.napr);
        EXPECT_EQ(p->sekz_gol, c.sekz);
        EXPECT_EQ(p->sekz_hv, c.sekz);
        EXPECT_EQ(p->skorost, c.skorost);
        EXPECT_EQ(p->km, c.km);
        // With an offset of 200, a train on 15 stands at 4000 + 200 = 4200 and one on 311 at 5300
        // - 200 = 5100, because kilometres fall in direction 0.
        EXPECT_EQ(p->dm, c.dm_baza + c.dm_znak * sm);
        // The section is marked 1 for direction 1 and 2 for direction 0.
        EXPECT_EQ(Sost_Sekz[static_cast<size_t>(c.sekz)], 2 - c.napr);
        // A long train has a smaller least offset, or it would hardly fit: at a length of 9940
        // there is room for 50 at most, as the sum must stay below 10000.
        EXPECT_GE(sm, p->dlina_sost < 9000 ? 50 : 20);
        EXPECT_LE(sm, 990);
        EXPECT_LT(sm + p->dlina_sost, 10000);
        EXPECT_EQ(sm % 10, 0);
        EXPECT_EQ(p->rasst_hv, sm + p->dlina_sost);
        EXPECT_EQ(p->zapas_torm, sm / 10);
        EXPECT_EQ(p->konstr_skorost, 222);
        EXPECT_EQ(p->faza, 5);
        EXPECT_EQ(p->rejim, 2);
        EXPECT_EQ(p->tek_usk, 0);
        EXPECT_EQ(p->skorost_zad, 0);
        EXPECT_EQ(p->zapas_skor_1, p->zapas_skor_2);
        EXPECT_GE(p->zapas_skor_1, 5);
        EXPECT_LE(p->zapas_skor_1, 22);
        EXPECT_GE(p->zaderjka, 10);
        EXPECT_LE(p->zaderjka, 29);
        EXPECT_EQ(p->max_torm, 2); // the dynamics were computed
        EXPECT_GE(p->max_usk, 1);
    }
}

TEST_F(Formation, LongTrainStandsWhollyOnItsEntrySection)
{
    std::set<int> smescheniya;
    for (int k = 0; k < 40; ++k) {
        Perezagruzit();
        TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, 0, 1, 19, 2001);
        // The longest freight train replaces the drawn length before the placing. Offsets go in
        // tens and the sum must stay below 10000, so 9940 leaves only 20, 30, 40 and 50.
        z->dlina_sost = 9940; // 71 cars
        Razmestit(z, 1, 1);
        smescheniya.insert(z->rasst_gol);
        EXPECT_EQ(z->rasst_hv, z->rasst_gol + 9940);
    }
    for (int s : smescheniya)
        EXPECT_TRUE(s == 20 || s == 30 || s == 40 || s == 50) << s;
}

TEST_F(Formation, PlacedRecordKeepsItsValuesAndMovesToTheEndOfTheList)
{
    TRec_Buf_Dvij *z = V_Ochered(1, 1, 1, 5, 1, 19, 2401);
    const int dlina = z->dlina_sost;
    const int ves = z->ves;
    // A second train is put in the list after z, so that the move of z to the end can be seen: its
    // index goes from 0 to 1.
    Srazu(13, 1, 1, 0, 14, 19);
    ASSERT_EQ(Buf_Dvij.Items(0), z);
    Razmestit(z, 1, 1);
    ASSERT_EQ(Buf_Dvij.Count(), 2);
    EXPECT_EQ(Buf_Dvij.Items(1), z);
    // The placing was called with kind 0 and the record held 0 too, so the kind has to come from
    // the number: 2401 gives 1.
    EXPECT_EQ(z->vid_dvij, 1);
    EXPECT_EQ(z->nom_poezd, 2401);
    EXPECT_EQ(z->dlina_sost, dlina);
    EXPECT_EQ(z->ves, ves);
    EXPECT_EQ(z->tip_sostav, 5);
    EXPECT_EQ(z->stanz_otpr, 1);
    EXPECT_EQ(z->stanz_nazn, 19);
    EXPECT_EQ(z->sekz_gol, 15);
}

TEST_F(Formation, PlacedRecordIsNeverRefused)
{
    // No freight track free: placed all the same (the queue itself waits for
    // a free entry section).
    for (int s : {1, 2, 3})
        Sost_Sekz[static_cast<size_t>(s)] = 1;
    // Section 15 itself is free, so only the lack of a track could stand in the way; an order at
    // once is refused in this state.
    TRec_Buf_Dvij *g = V_Ochered(1, 1, 1, 0, 1, 19, 2401);
    Razmestit(g, 1, 1);
    EXPECT_EQ(g->sekz_gol, 15);
    // A passenger train with no track goes to the lettered side.
    for (int s : {10, 11})
        Sost_Sekz[static_cast<size_t>(s)] = 1;
    TRec_Buf_Dvij *p = V_Ochered(1, 2, 1, 8, 1, 19, 6001);
    Razmestit(p, 1, 1);
    EXPECT_EQ(p->sekz_gol, 19);
    EXPECT_EQ(p->vid_dvij, 2);
    EXPECT_EQ(Boxes(), 0) << (Boxes() ? Box(0).text : "");
}

// ---------------------------------------------------------------------------
// Voice messages

TEST_F(Formation, VoiceMessagesAtTheEntryPoints)
{
    // The figures of the first text come from the record: 8400 / 140 = 60 cars and 45 x 100 = 4500
    // t. Passenger trains and locomotives are announced without length and weight.
    const struct {
        const char *imya;
        int stanz, nom, dlina, ves, otpr;
        std::function<void()> podgotovka;
        const char *tekst; // nullptr: no message
    } cases[] = {
        {"freight at Ельдагир", 13, 2901, 8400, 45, 14, {},
         "На 1-м пути по Ельдагиру грузовой состав №2901\r\rДлина 60 у.в., вес 4500 т."},
        {"passenger on track 2", 13, 6003, 2180, 5, 14, [] { Sost_Lamp[464] = 1; },
         "На 2-м пути по Ельдагиру пассажирский поезд №6003"},
        {"locomotive", 13, 4305, 340, 0, 14, {}, "На 1-м пути по Ельдагиру локомотив резервом №4305"},
        {"at the entry signal of Борчан", 12, 2804, 8400, 40, 19, [] { Sost_Sekz[311] = 2; },
         "Диспетчер, 2804-й у входного по Борчану"},
        {"running in to Борчан", 12, 2804, 8400, 40, 19, {}, nullptr},
        {"formed at Борчан", 12, 2804, 8400, 40, 12, {}, nullptr},
        {"Каменноозерск-I", 1, 2901, 8400, 40, 1, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        ports.boxes.requests.clear();
        if (c.podgotovka)
            c.podgotovka();
        // Every record is queued as kind 1; the words for a passenger train or a locomotive
        // therefore come from the numbers 6003 and 4305.
        TRec_Buf_Dvij *z = V_Ochered(c.stanz, 1, c.stanz == 12 ? 0 : 1, 0, c.otpr, 1, c.nom);
        // Length and weight are drawn for a freight record, so they are overwritten to make the
        // text predictable.
        z->dlina_sost = static_cast<uint16_t>(c.dlina);
        z->ves = static_cast<uint8_t>(c.ves);
        Razmestit(z, c.stanz, c.stanz == 12 ? 0 : 1);
        if (!c.tekst) {
            EXPECT_EQ(Boxes(), 0);
            continue;
        }
        ASSERT_EQ(Boxes(), 1);
        EXPECT_EQ(Box(0).text, c.tekst);
        EXPECT_EQ(Box(0).caption, "Селектор");
        EXPECT_EQ(Box(0).icon, MbIcon::Information);
        ASSERT_FALSE(ports.sound.played.empty());
        EXPECT_EQ(ports.sound.played.back(), "Msg.wav");
    }
}

TEST_F(Formation, EldagirTrackOneOnlyWhileTheThroughLineIsClear)
{
    // What keeps a train off 322 depends on the value as well as the place: 350 does so with 4 but
    // not with 1, and lamp 464 with 1 but not with 3.
    const struct {
        const char *imya;
        std::function<void()> podgotovka;
        int sekz;
    } cases[] = {
        {"clear", {}, 322},
        {"lamp 464 red", [] { Sost_Lamp[464] = 1; }, 321},
        {"lamp 464 green", [] { Sost_Lamp[464] = 3; }, 322},
        {"350 locked", [] { Sost_Sekz[350] = 4; }, 321},
        {"350 occupied", [] { Sost_Sekz[350] = 1; }, 322},
        {"322 occupied", [] { Sost_Sekz[322] = 1; }, 321},
        {"324 occupied", [] { Sost_Sekz[324] = 3; }, 321},
        {"325 locked", [] { Sost_Sekz[325] = 4; }, 321},
        {"even task at the junction",
         [] {
             Buf_Zadan_Uch_St.Items(2)->put = 3;
             Buf_Zadan_Uch_St.Items(2)->napr_zad = 0;
         },
         321},
        {"odd task at the junction",
         [] {
             Buf_Zadan_Uch_St.Items(2)->put = 3;
             Buf_Zadan_Uch_St.Items(2)->napr_zad = 1;
         },
         322},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        if (c.podgotovka)
            c.podgotovka();
        Srazu(13, 4, 1, 3, 14, 12);
        ASSERT_EQ(Buf_Dvij.Count(), 1);
        EXPECT_EQ(Buf_Dvij.Items(0)->sekz_gol, c.sekz);
        EXPECT_EQ(Buf_Dvij.Items(0)->skorost, c.sekz == 322 ? 181 : 0);
    }
}

// ---------------------------------------------------------------------------
// Refusals of the orders at once

TEST_F(Formation, RefusalsShowTheirTextWithoutPausingAndChangeNothing)
{
    const struct {
        const char *imya;
        int stanz, vid, napr, tip, otpr;
        // The step takes the fixture as Formation &, and C++ lets a test body reach only public
        // members through such a reference. That is why Golova_Ocheredi is public.
        std::function<void(Formation &)> podgotovka;
        std::string tekst;
    } cases[] = {
        {"no freight track at Каменноозерск-I", 1, 1, 1, 0, 1,
         [](Formation &) {
             for (int s : {1, 2, 3})
                 Sost_Sekz[static_cast<size_t>(s)] = 1;
         },
         "Формирование невозможно, т.к. на станции\n\rнет свободного пути для данного типа ПС"},
        {"no track at Борчан", 12, 1, 0, 0, 12,
         [](Formation &) {
             for (int s : {301, 303, 304})
                 Sost_Sekz[static_cast<size_t>(s)] = 4;
         },
         "Формирование невозможно, т.к. на станции\n\rнет свободного пути для данного типа ПС"},
        {"entry 15 occupied", 1, 1, 1, 0, 1, [](Formation &) { Sost_Sekz[15] = 2; },
         "Формирование невозможно, т.к. занят подход"},
        {"locomotive with 15 and 19 occupied", 1, 4, 1, 3, 1,
         [](Formation &) { Sost_Sekz[15] = Sost_Sekz[19] = 2; },
         "Формирование невозможно, т.к. занят подход"},
        {"main-side queue due in 10 minutes", 1, 1, 1, 0, 1,
         [](Formation &f) { f.Golova_Ocheredi(1, 2921, 10); },
         "Формирование невозможно, т.к. через 10 мин. будет выставлен поезд №2921"},
        {"lettered-side queue due now", 1, 4, 1, 3, 1,
         [](Formation &f) {
             // With 15 occupied the locomotive turns to the lettered side, so queue 0 is the one
             // looked at.
             Sost_Sekz[15] = 1;
             f.Golova_Ocheredi(0, 6001, 0);
         },
         "Формирование невозможно, т.к. через 0 мин. будет выставлен поезд №6001"},
        {"311 occupied", 12, 1, 0, 1, 19, [](Formation &) { Sost_Sekz[311] = 2; },
         "Формирование невозможно, т.к. занят подход"},
        {"312 locked", 12, 1, 0, 1, 19, [](Formation &) { Sost_Sekz[312] = 4; },
         "Формирование невозможно, т.к. занят подход"},
        {"Борчан queue due in 10 minutes", 12, 4, 0, 3, 12,
         [](Formation &f) { f.Golova_Ocheredi(3, 2002, 10); },
         "Формирование невозможно, т.к. через 10 мин. ожидается поезд №2002"},
        {"track 2 of Ельдагир occupied", 13, 1, 1, 0, 14,
         [](Formation &) { Sost_Sekz[321] = Sost_Sekz[322] = 1; },
         "Невозможно сформировать состав, т.к.\n\r2-й путь по Ельдагиру занят"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        ports.boxes.requests.clear();
        // A running clock at pace 499, that is x500, makes a pause or a slowing during the box
        // visible.
        Timer1_Vkl = true;
        Temp_Modeli = 499;
        // Goes before the copies below, so that they already include the sections and queue heads
        // it sets.
        c.podgotovka(*this);
        const std::vector<uint8_t> sekzii = Sost_Sekz;
        const int kol = Buf_Dvij.Count();
        bool idet = false;
        ports.boxes.answer(platform::IDOK,
                           [&] { idet = Timer1_Vkl && Temp_Modeli == 499 && ui.vlojennost == 1; });
        Srazu(c.stanz, c.vid, c.napr, c.tip, c.otpr, 19);
        ASSERT_EQ(Boxes(), 1);
        EXPECT_EQ(Box(0).text, c.tekst);
        EXPECT_EQ(Box(0).caption, "Ошибка!");
        EXPECT_EQ(Box(0).icon, MbIcon::Error);
        EXPECT_TRUE(Box(0).system_modal);
        EXPECT_FALSE(Box(0).has_owner);
        EXPECT_TRUE(idet) << "the box was shown with the simulation stopped or slowed";
        EXPECT_TRUE(Timer1_Vkl);
        EXPECT_EQ(Temp_Modeli, 499);
        EXPECT_EQ(ui.vlojennost, 0);
        EXPECT_EQ(Buf_Dvij.Count(), kol);
        EXPECT_EQ(Sost_Sekz, sekzii);
        EXPECT_TRUE(ui.sobitiya.empty());
    }
}

TEST_F(Formation, QueueHeadsThatDoNotRefuse)
{
    // A head due in ten minutes refuses in the test above and one due in eleven does not here,
    // which fixes the limit. 0xFFFF marks a head already being placed, and the queue of the other
    // side does not count.
    const struct {
        const char *imya;
        int och, min, stanz, vid, napr, tip, otpr;
    } cases[] = {
        {"main side due in 11 minutes", 1, 11, 1, 1, 1, 0, 1},
        {"main side being placed", 1, 0xFFFF, 1, 1, 1, 0, 1},
        {"lettered side due, freight order", 0, 0, 1, 1, 1, 0, 1},
        {"main side due, locomotive to the lettered side", 1, 0, 1, 4, 1, 3, 1},
        {"Борчан due in 11 minutes", 3, 11, 12, 4, 0, 3, 12},
        {"Борчан being placed", 3, 0xFFFF, 12, 4, 0, 3, 12},
        {"the other Борчан queue due", 2, 0, 12, 4, 0, 3, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        // Only with 15 taken does the locomotive turn to the lettered side, where the main-side
        // queue no longer matters.
        if (c.vid == 4 && c.stanz == 1)
            Sost_Sekz[15] = 1;
        Golova_Ocheredi(c.och, 2921, c.min);
        ui.otvet = 1;
        Srazu(c.stanz, c.vid, c.napr, c.tip, c.otpr, 0);
        EXPECT_EQ(Boxes(), 0);
        // The queue head is in the list too but is not placed, so Kol_Poezdov counts the new train
        // alone.
        EXPECT_EQ(Kol_Poezdov(Buf_Dvij), 1);
    }
}

// ---------------------------------------------------------------------------
// The destination dialog at Борчан

TEST_F(Formation, BorchanAsksForTheDestinationAfterHidingTheMenu)
{
    // Ordered with destination 0, the train takes this answer. The single entry in ui.sobitiya
    // also fixes the order: the menu is hidden before the dialog opens.
    ui.otvet = 17;
    Srazu(12, 4, 0, 3, 12, 0);
    ASSERT_EQ(ui.sobitiya, std::vector<std::string>{"dialog after menu hidden"});
    ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 1);
    EXPECT_EQ(Buf_Dvij.Items(0)->stanz_nazn, 17);
    // A destination given is not asked for; nor at the other stations.
    ui.sobitiya.clear();
    Srazu(13, 4, 1, 3, 14, 12);
    EXPECT_TRUE(ui.sobitiya.empty());
    ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 2);
    EXPECT_EQ(Poslednij()->stanz_nazn, 12);
}

TEST_F(Formation, BorchanChecksAgainAfterTheDialog)
{
    const struct {
        const char *imya;
        // Runs inside the dialog, after the first checks have passed and before those that follow
        // it.
        std::function<void(Formation &)> pri_dialoge;
        std::string otkaz; // empty: the train is formed
    } cases[] = {
        {"nothing changed", [](Formation &) {}, ""},
        {"311 occupied meanwhile", [](Formation &) { Sost_Sekz[311] = 2; },
         "Формирование невозможно, т.к. занят подход"},
        {"312 occupied meanwhile", [](Formation &) { Sost_Sekz[312] = 2; },
         "Формирование невозможно, т.к. занят подход"},
        {"a train came due meanwhile", [](Formation &f) { f.Golova_Ocheredi(3, 2004, 6); },
         "Формирование невозможно, т.к. через 6 мин. ожидается поезд №2004"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        ports.boxes.requests.clear();
        ui.sobitiya.clear();
        ui.pri_dialoge = [&] { c.pri_dialoge(*this); };
        Srazu(12, 1, 0, 1, 19, 0);
        ASSERT_EQ(ui.sobitiya.size(), 1u);
        ASSERT_EQ(Kol_Poezdov(Buf_Dvij), c.otkaz.empty() ? 1 : 0);
        if (c.otkaz.empty()) {
            EXPECT_EQ(Boxes(), 0);
            EXPECT_EQ(Poslednij()->sekz_gol, 312);
        } else {
            ASSERT_EQ(Boxes(), 1);
            EXPECT_EQ(Box(0).text, c.otkaz);
        }
    }
}

TEST_F(Formation, NumberTakenWhileTheDialogIsOpenIsDrawnAgain)
{
    // Every even freight number but 2802 is taken, so the order draws 2802;
    // while the dialog is open a train planned meanwhile may take it.
    auto zanyat = [](int nom) { Buf_Dvij.Add()->nom_poezd = static_cast<uint16_t>(nom); };
    // Returns right after the removal, since the indices behind the record have shifted.
    auto osvobodit = [](int nom) {
        for (int i = 0; i < Buf_Dvij.Count(); ++i)
            if (Buf_Dvij.Items(i)->nom_poezd == nom) {
                Buf_Dvij.Remove(Buf_Dvij.Items(i));
                return;
            }
    };
    const struct {
        const char *imya;
        std::function<void()> pri_dialoge;
        int nom; // 0: refused
    } cases[] = {
        {"still free", [] {}, 2802},
        {"taken, another number freed", [&] { zanyat(2802); osvobodit(2850); }, 2850},
        {"taken, the range full", [&] { zanyat(2802); }, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        ports.boxes.requests.clear();
        // These 24 records leave 2802 as the one even freight number that can be drawn.
        for (int nom = 2804; nom <= 2850; nom += 2)
            zanyat(nom);
        ui.pri_dialoge = c.pri_dialoge;
        Srazu(12, 1, 0, 1, 19, 0);
        // With no number left the order is dropped as a whole: no train, one box and 312 still
        // free.
        if (c.nom == 0) {
            EXPECT_EQ(Kol_Poezdov(Buf_Dvij), 0);
            ASSERT_EQ(Boxes(), 1);
            EXPECT_EQ(Box(0).text, formation_text::Net_Nomera);
            EXPECT_EQ(Sost_Sekz[312], 0);
            continue;
        }
        ASSERT_EQ(Kol_Poezdov(Buf_Dvij), 1);
        EXPECT_EQ(Poslednij()->nom_poezd, c.nom);
        EXPECT_EQ(Boxes(), 0);
    }
}

TEST_F(Formation, QueuedRecordRemovedWhileTheDialogIsOpenIsNotPlaced)
{
    TRec_Buf_Dvij *z = V_Ochered(12, 1, 0, 1, 19, 0, 2802);
    z->min_do_podhoda = 0xFFFF;
    // After this z must not be relied on; the checks look at the list and the sections only.
    ui.pri_dialoge = [&] { Buf_Dvij.Remove(z); };
    Razmestit(z, 12, 0);
    EXPECT_EQ(Buf_Dvij.Count(), 0);
    EXPECT_EQ(Sost_Sekz[312], 0);
    EXPECT_EQ(Sost_Sekz[311], 0);
    EXPECT_EQ(Boxes(), 0);
}

TEST_F(Formation, QueuedRecordAtBorchanTakesTheDialogsAnswer)
{
    // Queued without a destination, so the placing has to ask; the answer is written to the record
    // itself.
    TRec_Buf_Dvij *z = V_Ochered(12, 1, 0, 1, 19, 0, 2802);
    ui.otvet = 14;
    Razmestit(z, 12, 0);
    EXPECT_EQ(z->stanz_nazn, 14);
    EXPECT_EQ(z->sekz_gol, 312);
    ASSERT_EQ(ui.sobitiya.size(), 1u);
}

// ---------------------------------------------------------------------------
// Track choice

TEST_F(Formation, TrackChoice)
{
    const struct {
        const char *imya;
        // 0 leaves the choice to the kind, 2 keeps to codes below 100 and 1 to codes above 100.
        int stanz, vid, filtr;
        std::function<void()> podgotovka;
        std::set<int> puti; // the codes it may give; {0} none
    } cases[] = {
        {"freight at Каменноозерск-I", 1, 1, 0, {}, {1, 2, 3}},
        {"passenger takes the first", 1, 2, 0, {}, {101}},
        {"locomotive, codes below 100", 1, 4, 2, {}, {1, 2, 3}},
        {"locomotive, codes above 100", 1, 4, 1, {}, {101, 102}},
        {"occupied tracks are not free", 1, 1, 0, [] { Sost_Sekz[2] = Sost_Sekz[3] = 4; }, {1}},
        {"no free track", 1, 1, 0, [] { Sost_Sekz[1] = Sost_Sekz[2] = Sost_Sekz[3] = 1; }, {0}},
        {"tracks named by the tasks", 1, 1, 0,
         [] {
             Buf_Zadan_Uch_St.Items(6)->put = 2;
             Buf_Zadan_Uch_St.Items(7)->put = 3;
         },
         {1}},
        {"track I while a lettered task stands", 1, 1, 0,
         [] { Buf_Zadan_Uch_St.Items(0)->put = 102; }, {2, 3}},
        {"lettered task leaves the others", 1, 2, 0,
         [] { Buf_Zadan_Uch_St.Items(0)->put = 101; }, {102}},
        {"passenger at the junction takes the last", 7, 2, 0, {}, {3}},
        {"locomotive on a side section", 7, 4, 0,
         [] { Sost_Sekz[189] = Sost_Sekz[190] = Sost_Sekz[191] = 1; }, {9}},
        {"junction task", 7, 1, 0, [] { Buf_Zadan_Uch_St.Items(1)->put = 2; }, {1}},
        {"passenger at Борчан takes the first", 12, 2, 0, {}, {104}},
        {"Борчан tasks", 12, 2, 0,
         [] {
             Buf_Zadan_Uch_St.Items(4)->put = 104;
             Buf_Zadan_Uch_St.Items(5)->put = 101;
         },
         {0}},
        {"a station without tasks", 3, 1, 0, {}, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        Perezagruzit();
        if (c.podgotovka)
            c.podgotovka();
        std::set<int> vidano;
        // The sets must match exactly, so each allowed code has to come up at least once. Forty
        // calls are ample for three codes: if they are equally likely, one is missed in fewer than
        // one run in a million.
        for (int k = 0; k < 40; ++k)
            vidano.insert(Vibor_Puti(c.stanz, c.vid, c.filtr));
        EXPECT_EQ(vidano, c.puti);
    }
}

} // namespace
