// The console buttons as the engine sees them: station selection and its
// timeout, the keypad and the console lock, "КС", the modes, the permission
// buttons and their two-minute lamps.
#include <gtest/gtest.h>

#include "console/knopki.h"
#include "console/lamps.h"
#include "tests/support/maket.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"

namespace {

using maket::Maket;

// Station 1 grants its exit permissions (lamps 90 even, 91 odd), station 2
// does not (lamp 92 odd); station 2 has a switch section 15 with lamp 41 and
// the line section 0 between them arrows 30/31.
Maket Maket_Knopok()
{
    Maket m = maket::Maket_Pulta();
    m.kol_stanz = 2;
    m.mesta = {{200, 250, 0, 0}, {500, 250, 0, 0}};
    m.fragm = {{100, 30, 139, 49, 120, 60, 1, 0, 0, 90, 91, 0}, {150, 30, 189, 49, 170, 60, 0, 0, 0, 0, 92, 0}};
    m.peregoni = {{1, 2, 0, 0, 0, 0, 1, 30, 32, 34, 36, 10}};
    TRec_Data_Str s;
    s.sekz = 15;
    s.gruppa = 1;
    s.stanz = 2;
    s.lamp_obsch = {41};
    m.strelki = {s};
    return m;
}

class KnopkiTest : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Maket_Knopok().Zagruzit();
        Timer1_Vkl = true;
    }
    // Simulated seconds of the main loop.
    static void Sekundi_Modeli(int s)
    {
        for (int i = 0; i < 10 * s; ++i)
            Shag_Modeli();
    }
    platform::ScriptedPorts &porti = ports;
};

TEST_F(KnopkiTest, SelectionLightsTheStationLampForTwentySeconds)
{
    Desyatie = 3;
    Knopka1 = 22;
    Rejim_Manevr = 1;
    Vibor_Stanzii(2);
    EXPECT_EQ(Vibr_Stanz, 2);
    EXPECT_EQ(Sost_Lamp[8], 2);
    EXPECT_EQ(Tajmer_Vibora, 20);
    EXPECT_EQ(Faza_Vibora, 3);
    EXPECT_EQ(Knopka1, 0);
    EXPECT_EQ(Rejim_Manevr, 0);
    Sekundi_Modeli(19);
    EXPECT_EQ(Sost_Lamp[8], 2);
    EXPECT_EQ(Vibr_Stanz, 2);
    Sekundi_Modeli(1);
    EXPECT_EQ(Sost_Lamp[8], 0);
    EXPECT_EQ(Vibr_Stanz, 0);
}

TEST_F(KnopkiTest, AnotherStationTakesTheLampAgainRestartsPausedDoesNothing)
{
    Vibor_Stanzii(2);
    Sekundi_Modeli(15);
    Vibor_Stanzii(1);
    EXPECT_EQ(Sost_Lamp[8], 0);
    EXPECT_EQ(Sost_Lamp[0], 2);
    Sekundi_Modeli(15);
    Vibor_Stanzii(1); // again: 20 more seconds
    Sekundi_Modeli(19);
    EXPECT_EQ(Vibr_Stanz, 1);
    Sekundi_Modeli(1);
    EXPECT_EQ(Vibr_Stanz, 0);

    Timer1_Vkl = false;
    Vibor_Stanzii(2);
    EXPECT_EQ(Vibr_Stanz, 0);
    EXPECT_EQ(Sost_Lamp[8], 0);
}

TEST_F(KnopkiTest, StationButtonsOpenTheTaskDialogWithShiftAtDutyOfficerStationsOnly)
{
    struct {
        int stanz;
        bool shift, pravij, lock;
        bool dialog, selected, lock_after;
    } sluchai[] = {
        {1, true, false, false, true, false, false},  // Shift at station 1
        {1, false, true, false, true, false, false},  // right click at station 1
        {1, true, false, true, true, false, true},    // Shift with the lock set
        {2, true, false, false, false, true, true},   // Shift changes nothing at station 2
        {12, false, true, false, true, false, false},
        {4, false, false, false, false, true, true},
        {4, false, false, true, false, false, true},  // lock set: ignored
    };
    for (const auto &s : sluchai) {
        SCOPED_TRACE(s.stanz);
        Vibr_Stanz = 0;
        Tajmer_Vibora = 0;
        Knopka_Najata = s.lock;
        Pravij_Klik = s.pravij;
        EXPECT_EQ(Najatie_Knopki_Stanzii(s.stanz, s.shift), s.dialog);
        EXPECT_EQ(Vibr_Stanz, s.selected ? s.stanz : 0);
        EXPECT_EQ(Knopka_Najata != 0, s.lock_after);
        Pravij_Klik = 0;
    }
    EXPECT_EQ(Stanziya_Knopki(17), 1);
    EXPECT_EQ(Stanziya_Knopki(28), 12);
}

TEST_F(KnopkiTest, KeypadPressesGiveRouteCodesOnceUntilTheRelease)
{
    const int kodi[17] = {0, 12, 11, 13, 0, 22, 21, 23, 25, 0, 32, 31, 33, 35, 42, 41, 43};
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(Kod_Marsh_Knopki(n), kodi[n]) << n;
    Vibor_Stanzii(2);
    Otpusk_Knopki();
    Najatie_Marsh_Knopki(6); // W
    EXPECT_EQ(Knopka1, 21);
    EXPECT_EQ(Knopka_Najata, 1);
    Najatie_Marsh_Knopki(11); // held: ignored
    EXPECT_EQ(Knopka2, 0);
    Otpusk_Knopki();
    EXPECT_EQ(Knopka_Najata, 0);
    // No button 4 or 9.
    Najatie_Marsh_Knopki(4);
    EXPECT_EQ(Knopka_Najata, 0);
}

TEST_F(KnopkiTest, ModeButtonsKeepThePressedRouteButton)
{
    Najatie_Rejima(Knopka_Otmena); // no station: only the lock
    EXPECT_EQ(Knopka_Najata, 1);
    EXPECT_EQ(Rejim_Otmena, 0);
    Otpusk_Knopki();
    Vibor_Stanzii(2);
    Otpusk_Knopki();
    Najatie_Marsh_Knopki(2); // Q
    Otpusk_Knopki();
    for (int n : {Knopka_Otmena, Knopka_Manevr, Knopka_Bez_Sign}) {
        Najatie_Rejima(n);
        Otpusk_Knopki();
        EXPECT_EQ(Rejim_Otmena, n == Knopka_Otmena ? 1 : 0);
        EXPECT_EQ(Rejim_Manevr, n == Knopka_Manevr ? 1 : 0);
        EXPECT_EQ(Rejim_Bez_Sign, n == Knopka_Bez_Sign ? 1 : 0);
        EXPECT_EQ(Knopka1, 11);
    }
    Timer1_Vkl = false;
    Najatie_Rejima(Knopka_Otmena);
    EXPECT_EQ(Rejim_Bez_Sign, 1);
}

TEST_F(KnopkiTest, SwitchButtonShowsTheSelectedStationWhileHeld)
{
    Vibor_Stanzii(2);
    Otpusk_Knopki();
    Najatie_KS();
    EXPECT_EQ(Rejim_KS, 1);
    EXPECT_EQ(Sost_Lamp[41], 2);
    EXPECT_EQ(Sost_Lamp[30], 2);
    Najatie_KS(); // held: nothing more
    Otpusk_KS();
    EXPECT_EQ(Rejim_KS, 0);
    EXPECT_EQ(Knopka_Najata, 0);
    EXPECT_EQ(Sost_Lamp[41], 0);
    EXPECT_EQ(Sost_Lamp[30], 0);
    // Paused: the lock only.
    Timer1_Vkl = false;
    Najatie_KS();
    EXPECT_EQ(Knopka_Najata, 1);
    EXPECT_EQ(Rejim_KS, 0);
    EXPECT_EQ(Sost_Lamp[41], 0);
    Otpusk_KS();
    EXPECT_EQ(Knopka_Najata, 0);
}

TEST_F(KnopkiTest, PermissionLampsLastTwoMinutesFromTheLastPress)
{
    Desyatie = 7;
    Vibor_Stanzii(1);
    Otpusk_Knopki();
    Rejim_Manevr = 1;
    Najatie_Razr(Knopka_Razr_Ch);
    Otpusk_Knopki();
    EXPECT_EQ(Rejim_Manevr, 0);
    EXPECT_EQ(Sost_Lamp[90], 2);
    EXPECT_EQ(Tajmer_Razr(1).tajmer_ch, 120);
    EXPECT_EQ(Tajmer_Razr(1).faza_ch, 7);
    Sekundi_Modeli(60);
    Vibor_Stanzii(1);
    Otpusk_Knopki();
    Najatie_Razr(Knopka_Razr_Ch); // again: 120 seconds from now
    Otpusk_Knopki();
    Najatie_Razr(Knopka_Razr_Nch);
    Otpusk_Knopki();
    EXPECT_EQ(Sost_Lamp[91], 2);
    Sekundi_Modeli(119);
    EXPECT_EQ(Sost_Lamp[90], 2);
    EXPECT_EQ(Sost_Lamp[91], 2);
    Sekundi_Modeli(1);
    EXPECT_EQ(Sost_Lamp[90], 0);
    EXPECT_EQ(Sost_Lamp[91], 0);
    EXPECT_EQ(Tajmer_Razr(1).tajmer_ch, 0);
    EXPECT_EQ(Tajmer_Razr(1).faza_ch, 0);
}

TEST_F(KnopkiTest, PermissionWithoutLampOrGrantOnlyClearsTheModes)
{
    Vibor_Stanzii(2); // vid 0: the dispatcher grants nothing here
    Otpusk_Knopki();
    Rejim_Otmena = 1;
    Najatie_Razr(Knopka_Razr_Nch);
    EXPECT_EQ(Rejim_Otmena, 0);
    EXPECT_EQ(Sost_Lamp[92], 0);
    EXPECT_EQ(Tajmer_Razr(2).tajmer_nch, 0);
    Otpusk_Knopki();
    Vibor_Stanzii(1);
    Otpusk_Knopki();
    Maket m = Maket_Knopok();
    m.fragm[0][9] = 0; // station 1 without its even lamp
    m.Zagruzit();
    Timer1_Vkl = true;
    Vibr_Stanz = 1;
    Najatie_Razr(Knopka_Razr_Ch);
    EXPECT_EQ(Tajmer_Razr(1).tajmer_ch, 0);
}

// Each countdown steps on its own phase, whichever station and side holds
// it, and the others around it stay as they are.
TEST_F(KnopkiTest, EachPermissionCountdownStepsOnItsOwnPhase)
{
    struct {
        int stanz;
        bool ch;
        int lamp;
    } sluchai[] = {{1, true, 90}, {1, false, 91}, {2, false, 92}};
    for (const auto &c : sluchai) {
        Maket_Knopok().Zagruzit();
        Ris_Lamp(c.lamp, 2);
        TRec_Tajmeri_Razr &t = Tajmer_Razr(c.stanz);
        (c.ch ? t.tajmer_ch : t.tajmer_nch) = 2;
        (c.ch ? t.faza_ch : t.faza_nch) = 3;
        Desyatie = 2;
        Tajmer_Razr();
        EXPECT_EQ(c.ch ? t.tajmer_ch : t.tajmer_nch, 2) << c.lamp;
        Desyatie = 3;
        Tajmer_Razr();
        EXPECT_EQ(c.ch ? t.tajmer_ch : t.tajmer_nch, 1) << c.lamp;
        EXPECT_EQ(Sost_Lamp[size_t(c.lamp)], 2) << c.lamp;
        Tajmer_Razr();
        EXPECT_EQ(c.ch ? t.tajmer_ch : t.tajmer_nch, 0) << c.lamp;
        EXPECT_EQ(c.ch ? t.faza_ch : t.faza_nch, 0) << c.lamp;
        EXPECT_EQ(Sost_Lamp[size_t(c.lamp)], 0) << c.lamp;
        EXPECT_EQ(c.ch ? t.tajmer_nch : t.tajmer_ch, 0) << c.lamp;
    }
}

// Five stations granting both permissions, station k with lamps 88 + 2k
// (even) and 89 + 2k (odd).
Maket Maket_Pyati_Stanzij()
{
    Maket m = maket::Maket_Pulta();
    m.kol_stanz = 5;
    for (int k = 1; k <= 5; ++k) {
        m.mesta.push_back({100 * k, 250, 0, 0});
        m.fragm.push_back({100 * k, 30, 100 * k + 39, 49, 100 * k + 20, 60, 1, 0, 0, 88 + 2 * k, 89 + 2 * k, 0});
    }
    return m;
}

// Whichever station of the list, first or second of a pair or the last one
// alone, and whichever side holds the countdown on this tenth, exactly that
// countdown steps and darkens its lamp; a countdown on another phase, and
// records past the stations of the layout or of the list, stay as they are.
TEST_F(KnopkiTest, PermissionCountdownsStepAtEveryStationOfTheList)
{
    struct Sluchaj {
        int stanz;
        bool ch;
        int drugaya; // station of a countdown on another phase
        bool drugaya_ch;
        int zapisej; // records the list holds (0: as the layout has)
    };
    const Sluchaj sluchai[] = {
        {1, true, 2, false, 0}, {1, false, 1, true, 0}, {2, true, 1, false, 0}, {2, false, 5, true, 0},
        {3, true, 4, true, 0},  {4, false, 3, false, 0}, {5, true, 5, false, 0}, {5, false, 2, true, 0},
        {3, false, 1, true, 3}, {5, true, 4, false, 6},
    };
    for (const Sluchaj &c : sluchai) {
        Maket_Pyati_Stanzij().Zagruzit();
        if (c.zapisej)
            Tajmeri_Razr.assign(size_t(4 * c.zapisej), 0);
        for (int lamp = 90; lamp < 100; ++lamp)
            Ris_Lamp(lamp, 2);
        Desyatie = 7;
        TRec_Tajmeri_Razr &t = Tajmer_Razr(c.stanz);
        (c.ch ? t.tajmer_ch : t.tajmer_nch) = 1;
        (c.ch ? t.faza_ch : t.faza_nch) = 7;
        TRec_Tajmeri_Razr &d = Tajmer_Razr(c.drugaya);
        (c.drugaya_ch ? d.tajmer_ch : d.tajmer_nch) = 9;
        (c.drugaya_ch ? d.faza_ch : d.faza_nch) = 4;
        // A record the layout has no station for never steps.
        if (c.zapisej > 5) {
            TRec_Tajmeri_Razr &lishnij = Tajmer_Razr(6);
            lishnij.tajmer_ch = 1;
            lishnij.faza_ch = 7;
        }
        Tajmer_Razr();
        const int pogashena = 88 + 2 * c.stanz + (c.ch ? 0 : 1);
        for (int lamp = 90; lamp < 100; ++lamp)
            EXPECT_EQ(Sost_Lamp[size_t(lamp)], lamp == pogashena ? 0 : 2) << c.stanz << " " << lamp;
        EXPECT_EQ(c.ch ? t.tajmer_ch : t.tajmer_nch, 0) << c.stanz;
        EXPECT_EQ(c.ch ? t.faza_ch : t.faza_nch, 0) << c.stanz;
        EXPECT_EQ(c.drugaya_ch ? d.tajmer_ch : d.tajmer_nch, 9) << c.stanz;
        if (c.zapisej > 5) {
            EXPECT_EQ(Tajmer_Razr(6).tajmer_ch, 1);
        }
        Desyatie = 4;
        Tajmer_Razr();
        EXPECT_EQ(c.drugaya_ch ? d.tajmer_ch : d.tajmer_nch, 8) << c.stanz;
    }
}

TEST_F(KnopkiTest, RunningOutPermissionWithoutLampLeavesLampZeroAlone)
{
    // A restored timer of station 1's odd permission, whose lamp the layout
    // no longer has.
    Maket m = Maket_Knopok();
    m.fragm[0][10] = 0;
    m.Zagruzit();
    Ris_Lamp(0, 2);
    Desyatie = 5;
    Tajmer_Razr(1).tajmer_nch = 1;
    Tajmer_Razr(1).faza_nch = 5;
    Tajmer_Razr();
    EXPECT_EQ(Tajmer_Razr(1).tajmer_nch, 0);
    EXPECT_EQ(Sost_Lamp[0], 2);
}

} // namespace
