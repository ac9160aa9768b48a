// The interlocking on the sample line: every train route of every centrally
// controlled station is set and cancelled from the console: the station
// button, the route keypad and the cancel button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/knopki.h"
#include "console/lamps.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/switches.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "tests/support/maket.h"
#include "tests/support/engine_fixture.h"

namespace {

// The loop in Poezdnie_Marshruti tries these 14 codes as both start and end, 196 ordered pairs per
// station. A route with an end missing from this list would go untested.
constexpr int KODI[] = {11, 12, 13, 21, 22, 23, 25, 31, 32, 33, 35, 41, 42, 43};

// One train route by its console codes. The order matters: b1 is the start and is pressed first,
// so 11 -> 21 and 21 -> 11 are different routes.
struct Para {
    int stanz, b1, b2;
};

class Sample_Line : public Engine_Test {
protected:
    void SetUp() override
    {
        // The base fixture goes first. If the load below fails, the assertion is fatal and gtest
        // skips the test body, so no test runs on an empty line.
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Timer1_Vkl = true;
        // The first second turns every switch group normal and every line
        // section to direction 0.
        Shagi(20);
    }

    void TearDown() override
    {
        Timer1_Vkl = false;
        Engine_Test::TearDown();
    }

    // One step is a tenth of a second, so Shagi(20) is two seconds and passes each value of
    // Desyatie twice.
    static void Shagi(int n)
    {
        for (int i = 0; i < n; ++i)
            maket::Shag_Blokirovki();
    }

    // Gives the number of the step after which uslovie first held, or -1 if it did not hold within
    // maks steps. The check follows the step, so a condition that is already true gives 1, not 0.
    // A plain function pointer accepts only lambdas without captures.
    static int Shagi_Poka_Ne(bool (*uslovie)(), int maks)
    {
        for (int i = 1; i <= maks; ++i) {
            maket::Shag_Blokirovki();
            if (uslovie())
                return i;
        }
        return -1;
    }

    // The keypad button that gives a route code.
    static int Knopka_Koda(int kod)
    {
        for (int n = 1; n <= 16; ++n)
            if (Kod_Marsh_Knopki(n) == kod)
                return n;
        // The failure is not fatal: the test is marked failed and goes on with button 0.
        ADD_FAILURE() << "no keypad button for " << kod;
        return 0;
    }

    // The station button pressed and released.
    static void Vibor(int stanz)
    {
        Najatie_Knopki_Stanzii(stanz, false);
        Otpusk_Knopki();
    }

    static void Najat(int n)
    {
        Najatie_Marsh_Knopki(n);
        Otpusk_Knopki();
    }

    // Works the console in a fixed order: station, then the mode if there is one, then the start
    // and the end of the route. With rejim 0 the two codes set a route; with Knopka_Otmena the
    // same two cancel it.
    static void Knopki(int stanz, int b1, int b2, int rejim = 0)
    {
        Vibor(stanz);
        if (rejim != 0) {
            Najatie_Rejima(rejim);
            Otpusk_Knopki();
        }
        Najat(Knopka_Koda(b1));
        Najat(Knopka_Koda(b2));
    }

    // Finds the routes by asking the lookup itself about each pair. The result is ordered by
    // station, then by the positions of b1 and b2 in KODI, so front() is the same route on every
    // run.
    static std::vector<Para> Poezdnie_Marshruti()
    {
        std::vector<Para> v;
        for (int s = 1; s <= Mas_Data[ZAG_KOL_STANZ]; ++s)
            for (int b1 : KODI)
                for (int b2 : KODI)
                    if (Poisk_Marshruta(s, b1, b2, TABL_POEZD))
                        v.push_back({s, b1, b2});
        return v;
    }
};

// Every route of both tables (and pairs in neither) as a set route record
// of its kind: a pass over the set routes answers what the route lookup,
// the walk of its sections and its signal give, with the same notes and the
// same reports, for the first and every later asking, after every change of
// the switch groups, the virtual groups and the constructor's display.
TEST_F(Sample_Line, SetRoutesPassAnswersAsTheirLookupsAfterEachChange)
{
    std::vector<TRec_Buf_Marshrutov> zapisi;
    for (int tabl = 0; tabl < 2; ++tabl)
        for (int s = 1; s <= Mas_Data[ZAG_KOL_STANZ]; ++s) {
            const long blok = Data_Marsh::Blok_Stanz(tabl == TABL_POEZD ? Blok_Data::Marsh_P : Blok_Data::Marsh_M, s);
            if (blok < 0)
                continue;
            const int kol_str = Mas_Data[static_cast<size_t>(blok + Data_Marsh::kol_strelok)];
            const int kol = Mas_Data[static_cast<size_t>(blok + Data_Marsh::kol_marsh)];
            for (int n = 0; n < kol; ++n) {
                // Routes lie one after another behind the block header, and their length depends
                // on the station's switch count. In the tables Maket writes, the header has 2
                // words and a route 6 + kol_strelok, so with 3 switches route 2 begins at word 2 +
                // 2 * 9 = 20.
                const size_t r = static_cast<size_t>(blok + Data_Marsh::ZAGOLOVOK + n * Data_Marsh::Dlina_Marshruta(kol_str));
                zapisi.push_back({static_cast<uint8_t>(s), static_cast<uint8_t>(Mas_Data[r + Data_Marsh::knopka_nach]),
                                  static_cast<uint8_t>(Mas_Data[r + Data_Marsh::knopka_kon]),
                                  static_cast<uint8_t>(tabl == TABL_POEZD ? 2 : 3)});
            }
        }
    // Keeps the comparison from passing on a nearly empty list.
    ASSERT_GT(zapisi.size(), 50u);
    zapisi.push_back({0, 11, 21, 2});
    zapisi.push_back({3, 11, 11, 2});
    zapisi.push_back({3, 11, 11, 3});

    int virtualnih = 0; // walks that met an unset virtual group
    const auto sravnit = [&](const std::string &kogda) {
        // The second round asks again with nothing changed and a fresh prohod, so it must repeat
        // the first round's answers, reports included.
        for (int raz = 0; raz < 2; ++raz) {
            TProhod_Marshrutov prohod;
            for (const TRec_Buf_Marshrutov &z : zapisi) {
                const std::string imya = kogda + ", " + std::to_string(z.stanz) + ": " + std::to_string(z.knopka_nach) +
                                         " -> " + std::to_string(z.knopka_kon) + " kind " + std::to_string(z.vid);
                // Both globals are set to -1 before either way of asking, so a value left by the
                // other one cannot pass for an answer.
                Ind_Marshruta = Kol_Strelok_Marshruta = -1;
                size_t boxes = ports.boxes.requests.size();
                const TMarshrut m =
                    Poisk_Marshruta(z.stanz, z.knopka_nach, z.knopka_kon, z.vid == 2 ? TABL_POEZD : TABL_MANEVR);
                int sekz[MAKS_SEKZ_MARSHRUTA] = {};
                int n = 0;
                if (m)
                    Sekzii_Marshruta(m, sekz, n);
                // Saved now because the pass is asked next and the same globals are reset for it.
                const int ind = Ind_Marshruta, kol_str = Kol_Strelok_Marshruta;
                const size_t soobsheno = ports.boxes.requests.size() - boxes;
                virtualnih += soobsheno != 0;

                Ind_Marshruta = Kol_Strelok_Marshruta = -1;
                boxes = ports.boxes.requests.size();
                const TUstanovlennij &u = prohod(z);
                EXPECT_EQ(ports.boxes.requests.size() - boxes, soobsheno) << imya;
                EXPECT_EQ(Ind_Marshruta, ind) << imya;
                EXPECT_EQ(Kol_Strelok_Marshruta, kol_str) << imya;
                // A fatal failure here leaves only the lambda; the test goes on with its next
                // change of state.
                ASSERT_EQ(u.m.ind, m.ind) << imya;
                if (!m)
                    continue;
                EXPECT_EQ(u.m.kol_strelok, m.kol_strelok) << imya;
                EXPECT_EQ(u.sekz_pered, m.sekz_pered()) << imya;
                EXPECT_EQ(u.lamp, Svetofor_Marshruta(m)) << imya;
                EXPECT_EQ(std::vector<int>(u.sekz, u.sekz + u.n), std::vector<int>(sekz, sekz + n)) << imya;
            }
        }
    };
    sravnit("every group normal");
    // Starts at 1, leaving group 0 alone; Pryamaya writes 0 as the group of a straight section.
    for (int g = 1; g < Buf_Str.Count(); ++g)
        Buf_Str.Items(g)->polojenie = 1;
    sravnit("every group reversed");
    // Only groups 1, 3, 5 and so on go back to 0; the even ones stay reversed from the step
    // before.
    for (int g = 1; g < Buf_Str.Count(); g += 2)
        Buf_Str.Items(g)->polojenie = 0;
    sravnit("every other group reversed");
    // 0 comes last, so the comparisons with the constructor run with all virtual groups at 0.
    for (uint8_t put : {1, 2, 3, 101, 0}) {
        for (uint8_t &v : Virt_Gruppi)
            v = put;
        sravnit("every virtual group on track " + std::to_string(put));
    }
    // Without at least one report, the equal report counts above would only compare 0 with 0.
    EXPECT_GT(virtualnih, 0);
    struct : UiPort {
        bool constructor_shown() override { return true; }
    } konstruktor;
    install_ui_port(&konstruktor);
    sravnit("the constructor shown");
    // konstruktor is a local object, so its port is taken out before the test ends.
    install_ui_port(nullptr);
    sravnit("the constructor closed");
}

TEST_F(Sample_Line, EveryTrainRouteSetsOpensAndCancels)
{
    const std::vector<Para> marshruti = Poezdnie_Marshruti();
    ASSERT_FALSE(marshruti.empty());
    for (const Para &p : marshruti) {
        const std::string imya = std::to_string(p.stanz) + ": " + std::to_string(p.b1) + " -> " +
                                 std::to_string(p.b2);
        const TMarshrut m = Poisk_Marshruta(p.stanz, p.b1, p.b2, TABL_POEZD);
        const int lamp = Svetofor_Marshruta(m);
        ASSERT_NE(lamp, 0) << imya;
        int sekz[MAKS_SEKZ_MARSHRUTA];
        int n = 0;

        Knopki(p.stanz, p.b1, p.b2);
        ASSERT_EQ(Kol_Komand, 1) << imya;
        // Static so that the lambda without captures can read it. It is assigned on a separate
        // line because an initializer would run only once and keep the first route's lamp.
        static int signal;
        signal = lamp;
        // The signal must open after 3 to 7 seconds. A timeout gives -1 and fails the lower bound.
        const int shagov = Shagi_Poka_Ne([] { return Sost_Lamp[static_cast<size_t>(signal)] == 3; }, 100);
        EXPECT_GE(shagov, 30) << imya;
        EXPECT_LE(shagov, 70) << imya;
        ASSERT_TRUE(Sekzii_Marshruta(m, sekz, n)) << imya;
        for (int q = 0; q < n; ++q)
            EXPECT_EQ(Sost_Sekz[static_cast<size_t>(sekz[q])], 4) << imya << " section " << sekz[q];
        EXPECT_TRUE(Svetofor_Otkrit(m.sekz_pered(), Napr_Marshruta(p.b1))) << imya;

        Knopki(p.stanz, p.b1, p.b2, Knopka_Otmena);
        ASSERT_EQ(Kol_Komand, 1) << imya;
        // Cancelling takes exactly 70 steps, seven seconds. Both counters must be zero, so the
        // next route starts from an idle interlocking.
        EXPECT_EQ(Shagi_Poka_Ne([] { return Kol_Komand == 0 && Kol_Marshrutov == 0; }, 100), 70) << imya;
        EXPECT_EQ(Sost_Lamp[static_cast<size_t>(lamp)], 0) << imya;
        for (int q = 0; q < n; ++q)
            EXPECT_EQ(Sost_Sekz[static_cast<size_t>(sekz[q])], 0) << imya << " section " << sekz[q];
    }
    EXPECT_TRUE(ports.boxes.requests.empty());
}

TEST_F(Sample_Line, RouteOverABusyThroatIsRefusedSilently)
{
    const std::vector<Para> marshruti = Poezdnie_Marshruti();
    ASSERT_FALSE(marshruti.empty());
    const Para p = marshruti.front();
    // Another route of the same throat pending.
    for (const Para &q : marshruti) {
        // The throat is the tens digit of the smaller code: 11 -> 23 and 21 -> 13 both give 1,
        // while 21 -> 31 gives 2. The reverse of p counts as another route.
        if (q.stanz != p.stanz || (q.b1 == p.b1 && q.b2 == p.b2) ||
            std::min(q.b1, q.b2) / 10 != std::min(p.b1, p.b2) / 10)
            continue;
        Knopki(q.stanz, q.b1, q.b2);
        ASSERT_EQ(Kol_Komand, 1);
        Knopki(p.stanz, p.b1, p.b2);
        // The count stays at 1 because only the first route is pending, and both button notes are
        // cleared, ready for a new pair.
        EXPECT_EQ(Kol_Komand, 1);
        EXPECT_EQ(Knopka1, 0);
        EXPECT_EQ(Knopka2, 0);
        break;
    }
    // A route over an occupied section waits, blinking, and never opens.
    Reset_Model();
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    Timer1_Vkl = true;
    Shagi(20);
    const TMarshrut m = Poisk_Marshruta(p.stanz, p.b1, p.b2, TABL_POEZD);
    int sekz[MAKS_SEKZ_MARSHRUTA];
    int n = 0;
    ASSERT_TRUE(Sekzii_Marshruta(m, sekz, n));
    // Occupies the last section of the route before the buttons are pressed.
    Ustan_Sekz(sekz[n - 1], 3);
    Knopki(p.stanz, p.b1, p.b2);
    ASSERT_EQ(Kol_Komand, 1);
    // Thirty seconds, far beyond the 70 steps within which a free route must open.
    Shagi(300);
    EXPECT_EQ(Sost_Lamp[static_cast<size_t>(Svetofor_Marshruta(m))], 0);
    EXPECT_EQ(Kol_Marshrutov, 0);
    EXPECT_EQ(Kol_Komand, 1);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

// Every switch group of the line with a command due at one of the ten
// tenths, some still counting down, some held by an occupied switch
// section, and groups without a command whose tenth comes up: at each
// tenth exactly the due groups count down or move, wherever they stand in
// the list.
TEST_F(Sample_Line, SwitchGroupsMoveEachAtItsOwnTenth)
{
    const int kol = Buf_Str.Count();
    // Groups 1 and 12 are the first two with g % 11 == 1, so more than 12 groups are needed to
    // have two candidates for holding.
    ASSERT_GT(kol, 12);
    // The first switch section of each group.
    std::vector<int> sekziya(static_cast<size_t>(kol), 0);
    for (const TRec_Data_Str &str : Strelki)
        if (str.gruppa < kol && sekziya[str.gruppa] == 0)
            sekziya[str.gruppa] = str.sekz;
    for (const int shag : {1, 3, 7}) {
        const std::string imya = "commands on every " + std::to_string(shag) + " groups";
        Shagi(20);
        std::vector<TRec_Buf_Str> bilo;
        for (int g = 0; g < kol; ++g) {
            TRec_Buf_Str &str = *Buf_Str.Items(g);
            str.polojenie = static_cast<uint8_t>(g % 2);
            const bool komanda = g % shag == 0;
            // The command asks for the opposite position, so a move always shows; 2 means no
            // command.
            str.polojenie_zad = komanda ? static_cast<uint8_t>(1 - g % 2) : 2;
            str.tajmer = static_cast<uint8_t>(komanda && g % 5 == 0 ? 1 : 0);
            // Spreads the groups over all ten tenths, since 3 and 10 share no factor: group 4 gets
            // tenth 2, group 7 gets tenth 1.
            str.faza = static_cast<uint8_t>((g * 3) % 10);
            if (sekziya[static_cast<size_t>(g)] != 0)
                Sost_Sekz[static_cast<size_t>(sekziya[static_cast<size_t>(g)])] = g % 11 == 1 ? 1 : 0;
            bilo.push_back(str);
        }
        for (int d = 0; d < 10; ++d) {
            Desyatie = d;
            Dvij_Strelok();
            for (int g = 0; g < kol; ++g) {
                TRec_Buf_Str &b = bilo[static_cast<size_t>(g)];
                const bool derzhit = sekziya[static_cast<size_t>(g)] != 0 && g % 11 == 1;
                // The expected result, worked out apart from Dvij_Strelok. With shag 1, group 4
                // moves from 0 to 1 at tenth 2. Group 5 has tajmer 1, so at tenth 5 it only counts
                // down to 0 and keeps its position. Group 1, if it has a section, is held and
                // changes nothing.
                if (b.polojenie_zad != 2 && b.faza == d && !derzhit) {
                    if (b.tajmer > 0)
                        --b.tajmer;
                    else
                        b = TRec_Buf_Str{b.polojenie_zad, 2, 0, 0};
                }
                // All groups are compared after each tenth, not just the due ones, so a group
                // moving too early or too late is caught.
                const TRec_Buf_Str &str = *Buf_Str.Items(g);
                const std::string gde = imya + ", tenth " + std::to_string(d) + ", group " + std::to_string(g);
                EXPECT_EQ(str.polojenie, b.polojenie) << gde;
                EXPECT_EQ(str.polojenie_zad, b.polojenie_zad) << gde;
                EXPECT_EQ(str.tajmer, b.tajmer) << gde;
                EXPECT_EQ(str.faza, b.faza) << gde;
            }
        }
        int dvigalis = 0;
        for (int g = 0; g < kol; ++g)
            dvigalis += Buf_Str.Items(g)->polojenie != g % 2;
        EXPECT_GT(dvigalis, 0) << imya;
        // Frees the held sections, so that leftover commands can finish in the 20 steps opening
        // the next round: one turn to count down, one to move.
        for (int s = 1; s < static_cast<int>(Sost_Sekz.size()); ++s)
            Sost_Sekz[static_cast<size_t>(s)] = 0;
    }
}

} // namespace
