// Departures from a keypad station of the sample line onto an occupied line:
// with a train standing on the first block section beyond the station, the
// dispatcher's departure route waits with its exit signal closed and no box,
// and opens once the standing train has cleared that block section; the
// departing train then follows it without ever running onto it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/lamps.h"
#include "core/direction.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/signals.h"
#include "core/topology.h"
#include "platform/scripted.h"
#include "tests/support/trains_fixture.h"

namespace {

constexpr int kStanz = 11;   // Мохтинский: routes set from the keypad

class Otpravlenie : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        ASSERT_TRUE(ports.boxes.requests.empty());
        platform::RandSeed(7);
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 10;
    }
    void TearDown() override
    {
        Ostanovit_Model();
        Engine_Test::TearDown();
    }

    // A freight train of 1000 t, 500 m long, standing with its head `rasst`
    // dm before the far end of section s; it waits `zaderjka` seconds
    // before it starts.
    static void Poezd(int nom, int napr, int s, int rasst, int zaderjka)
    {
        TRec_Buf_Dvij &p = *Buf_Dvij.Add();
        p.nom_poezd = static_cast<uint16_t>(nom);
        p.vid_dvij = 1;
        p.napr = static_cast<uint8_t>(napr);
        p.ves = 10;
        Vich_Dinamiki(p, 2);
        p.rejim = 2;
        p.konstr_skorost = 222;
        p.zapas_skor_1 = p.zapas_skor_2 = 10;
        p.zaderjka = static_cast<uint8_t>(zaderjka);
        p.faza = 4;
        p.dlina_sost = 5000;
        p.sekz_gol = p.sekz_hv = static_cast<uint16_t>(s);
        p.rasst_gol = static_cast<uint16_t>(rasst);
        p.rasst_hv = static_cast<uint16_t>(rasst + 5000);
        p.km = 740;
        p.stanz_otpr = napr ? 1 : 12;
        p.stanz_nazn = napr ? 12 : 1;
        Ustan_Sekz(s, napr ? 1 : 2);
    }

    static const TRec_Buf_Dvij *Nomer(int nom)
    {
        for (int i = 0; i < Buf_Dvij.Count(); ++i)
            if (Buf_Dvij.Items(i)->nom_poezd == nom)
                return Buf_Dvij.Items(i);
        return nullptr;
    }

    void Net_Okon(const std::string &kogda)
    {
        for (const auto &t : ports.boxes.error_texts)
            ADD_FAILURE() << kogda << ": error " << t;
        for (const auto &r : ports.boxes.requests)
            ADD_FAILURE() << kogda << ": box " << r.caption << ": " << r.text;
    }
};

// Exit 11 leads onto line section s - 2 (its last block section lies next to
// the station), exit 41 onto line section s - 1 (its first block section).
TEST_F(Otpravlenie, DepartureWaitsForTheFirstBlockSectionAndFollowsTheTrainAhead)
{
    struct Sluchai {
        const char *chto;
        int napr, b1, b2, peregon, vperedi, ushel;
    } sluchai[] = {
        {"exit 11 onto line section 9", 0, 21, 11, kStanz - 2, 3804, 3802},
        {"exit 41 onto line section 10", 1, 31, 41, kStanz - 1, 3803, 3801},
    };
    for (const Sluchai &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Reset_Model();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 10;
        for (int d = 0; d < 20; ++d)
            Shag_Modeli();
        int perv = 0, posl = 0;
        ASSERT_TRUE(Bloki_Peregona(c.peregon, perv, posl));
        const int blok = c.napr ? perv : posl;
        Buf_Pereg.Items(c.peregon)->napr = static_cast<uint8_t>(c.napr);

        // The standing train on the first block section beyond the station,
        // the departing one on track I before its exit signal.
        const int put = Vspom2(kStanz, 1);
        ASSERT_NE(put, 0);
        const int signal = Svetofor_Sekz(put, c.napr);
        ASSERT_NE(signal, 0);
        Poezd(c.vperedi, c.napr, blok, 3000, 60);
        Poezd(c.ushel, c.napr, put, 500, 10);

        Vibr_Stanz = kStanz;
        Najatie_Knopki(c.b1);
        Najatie_Knopki(c.b2);
        ASSERT_EQ(Kol_Komand, 1) << "the keypad did not take the departure";

        // While the block section is occupied the route waits, its signal
        // closed, and the departing train stands.
        for (int sek = 0; sek < 40; ++sek)
            for (int d = 0; d < 10; ++d)
                Shag_Modeli();
        EXPECT_EQ(Sost_Lamp[signal], 0) << "the exit signal opened onto an occupied block section";
        EXPECT_EQ(Kol_Marshrutov, 0);
        EXPECT_EQ(Kol_Komand, 1) << "the departure is no longer waiting";
        ASSERT_NE(Nomer(c.ushel), nullptr);
        EXPECT_EQ(Nomer(c.ushel)->sekz_gol, put) << "the departing train left its track";
        Net_Okon("while the block section was occupied");

        // The train ahead starts, clears the block section, and the signal
        // opens behind it; the departing train follows and never reaches it.
        int otkrit = -1;
        for (int sek = 40; sek < 900 && !HasFailure(); ++sek) {
            for (int d = 0; d < 10; ++d)
                Shag_Modeli();
            const TRec_Buf_Dvij *a = Nomer(c.vperedi);
            const TRec_Buf_Dvij *b = Nomer(c.ushel);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            if (otkrit < 0 && Sost_Lamp[signal] == 3) {
                otkrit = sek;
                EXPECT_FALSE(Sekzii_Poezda(*a).count(blok)) << "opened before the block section was clear";
            }
            for (int s : Sekzii_Poezda(*b))
                ASSERT_FALSE(Sekzii_Poezda(*a).count(s)) << "the trains meet on section " << s << " after " << sek << " s";
            ASSERT_TRUE(ports.boxes.requests.empty()) << sek << " s: " << ports.boxes.requests.front().text;
            ASSERT_TRUE(ports.boxes.error_texts.empty()) << sek << " s: " << ports.boxes.error_texts.front();
        }
        EXPECT_GE(otkrit, 0) << "the exit signal never opened";
        // Block sections are numbered along the line, rising in direction 1.
        const TRec_Buf_Dvij *a = Nomer(c.vperedi);
        const TRec_Buf_Dvij *b = Nomer(c.ushel);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->sekz_gol >= perv && b->sekz_gol <= posl)
            << "the departing train did not follow onto the line: head on " << b->sekz_gol;
        EXPECT_TRUE(c.napr ? b->sekz_gol < a->sekz_hv : b->sekz_gol > a->sekz_hv)
            << "the departing train is not behind the train ahead: heads on " << b->sekz_gol << " and "
            << a->sekz_gol;
        Net_Okon("after the departure");
    }
}

}  // namespace
