// The interlocking on the sample line: every train route of every centrally
// controlled station is set and cancelled from the console: the station
// button, the route keypad and the cancel button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/knopki.h"
#include "console/lamps.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/topology.h"
#include "tests/support/maket.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr int KODI[] = {11, 12, 13, 21, 22, 23, 25, 31, 32, 33, 35, 41, 42, 43};

struct Para {
    int stanz, b1, b2;
};

class Sample_Line : public Engine_Test {
protected:
    void SetUp() override
    {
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

    static void Shagi(int n)
    {
        for (int i = 0; i < n; ++i)
            maket::Shag_Blokirovki();
    }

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
        static int signal;
        signal = lamp;
        const int shagov = Shagi_Poka_Ne([] { return Sost_Lamp[static_cast<size_t>(signal)] == 3; }, 100);
        EXPECT_GE(shagov, 30) << imya;
        EXPECT_LE(shagov, 70) << imya;
        ASSERT_TRUE(Sekzii_Marshruta(m, sekz, n)) << imya;
        for (int q = 0; q < n; ++q)
            EXPECT_EQ(Sost_Sekz[static_cast<size_t>(sekz[q])], 4) << imya << " section " << sekz[q];
        EXPECT_TRUE(Svetofor_Otkrit(m.sekz_pered(), Napr_Marshruta(p.b1))) << imya;

        Knopki(p.stanz, p.b1, p.b2, Knopka_Otmena);
        ASSERT_EQ(Kol_Komand, 1) << imya;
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
        if (q.stanz != p.stanz || (q.b1 == p.b1 && q.b2 == p.b2) ||
            std::min(q.b1, q.b2) / 10 != std::min(p.b1, p.b2) / 10)
            continue;
        Knopki(q.stanz, q.b1, q.b2);
        ASSERT_EQ(Kol_Komand, 1);
        Knopki(p.stanz, p.b1, p.b2);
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
    Ustan_Sekz(sekz[n - 1], 3);
    Knopki(p.stanz, p.b1, p.b2);
    ASSERT_EQ(Kol_Komand, 1);
    Shagi(300);
    EXPECT_EQ(Sost_Lamp[static_cast<size_t>(Svetofor_Marshruta(m))], 0);
    EXPECT_EQ(Kol_Marshrutov, 0);
    EXPECT_EQ(Kol_Komand, 1);
    EXPECT_TRUE(ports.boxes.requests.empty());
}

} // namespace
