// The duty officers on the sample line with a scripted clock: tasks given
// through the task dialog's operations are carried out, the end stations
// set out and take in trains with their messages, and the reports and
// readiness questions come with their texts; boxes answered after nested
// steps leave the tasks and trains sound.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/bloki.h"
#include "console/knopki.h"
#include "console/lamps.h"
#include "console/nastr.h"
#include "core/dsp.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/stops.h"
#include "core/topology.h"
#include "core/zadaniya.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"

namespace {

using Op = TOperaziya;
using V = std::vector<std::string>;

class Dsp : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        platform::RandSeed(11);
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 10;
        ports.boxes.requests.clear();
    }
    void TearDown() override
    {
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
    static TRec_Buf_Zadan_Uch_St &Z(int i) { return *Buf_Zadan_Uch_St.Items(i); }
    // Simulated tenths until the condition holds (at most n); false when it never did.
    static bool Do(const std::function<bool()> &usl, long n)
    {
        for (long i = 0; i < n; ++i) {
            if (usl())
                return true;
            Shag_Modeli();
        }
        return usl();
    }
    // The sample line loaded afresh for a case, without plan trains, the
    // random numbers fixed again (reading the layout starts them from the
    // clock), and the simulation started when asked.
    bool Zanovo(bool pusk)
    {
        Reset_Model();
        if (!Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")))
            return false;
        Bez_Plana();
        platform::RandSeed(11);
        if (pusk)
            Pusk_s_Pauzoj(ports.ticks, 1000);
        return true;
    }
    std::vector<std::string> Otveti()
    {
        std::vector<std::string> t;
        for (const auto &r : ports.boxes.requests)
            t.push_back(r.text);
        ports.boxes.requests.clear();
        return t;
    }
};

// The trainee selects the station and presses its permission button.
void Razreshit(int stanz, int knopka)
{
    Najatie_Knopki_Stanzii(stanz, false);
    Otpusk_Knopki();
    Najatie_Razr(knopka);
    Otpusk_Knopki();
}

TEST_F(Dsp, AtOlhinATrainIsTakenInAndSentOutByTasks)
{
    Buf_Pereg.Items(1)->napr = 1;
    TRec_Buf_Dvij &t = Poezd(1001, 70, 3500, 70, 500, 3000, 0, 1, 1);
    t.stanz_nazn = 12;
    Zadanie_OK(3, Op::PriemNCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    EXPECT_EQ(Z(8).put, 3);
    const int put3 = Vspom2(3, 3);
    ASSERT_TRUE(Do([] { return Sost_Lamp[288] == Lamp_Zel; }, 1000));
    EXPECT_EQ(Z(8).put, 0);
    EXPECT_EQ(Virt_Gruppi[11], 3);
    EXPECT_EQ(Sost_Sekz[71], 4);
    EXPECT_EQ(Sost_Sekz[50], 4);
    EXPECT_EQ(Sost_Sekz[put3], 4);
    TRec_Buf_Dvij *p = Buf_Dvij.Items(0);
    ASSERT_TRUE(Do([&] { return p->sekz_gol == put3 && p->skorost == 0; }, 6000));
    Otveti();

    // Sending it on toward line section 2: the duty officer calls for
    // permission until the dispatcher gives it.
    Zadanie_OK(3, Op::OtprNCh, 3, false);
    EXPECT_EQ(Otveti(), V{"Задание принято"});
    const int razr = bloki::Fragm(3, Data_Graph_Fragm::lamp_razr_nch);
    ASSERT_TRUE(Do([&] { return !ports.boxes.requests.empty(); }, 1000));
    const std::string vizov = Otveti().at(0);
    EXPECT_TRUE(vizov == "Диспетчер, дежурная Ольхин, жду разрешение на отправление нечетного." ||
                vizov == "Диспетчер, дежурная Ольхин, дайте разрешение на отправление нечетного." ||
                vizov == "Диспетчер, жду разрешение на отправление нечетного по Ольхину" ||
                vizov == "Диспетчер, дайте разрешение на отправление нечетного по Ольхину")
        << vizov;
    EXPECT_EQ(ports.sound.played.back(), "Msg.wav");
    EXPECT_EQ(Sost_Lamp[Svetofor_Sekz(put3, 1)], 0);
    Razreshit(3, Knopka_Razr_Nch);
    EXPECT_EQ(Sost_Lamp[razr], Lamp_Bel);
    // The signal opens 5..20 s after the permission, plus the direction change.
    ASSERT_TRUE(Do([] { return Z(9).put == 0; }, 300));
    EXPECT_EQ(Sost_Lamp[razr], Lamp_Temn);
    EXPECT_EQ(Sost_Lamp[Svetofor_Sekz(put3, 1)], Lamp_Zel);
    EXPECT_EQ(Buf_Pereg.Items(2)->napr, 1);
    ASSERT_TRUE(Do([&] { return p->sekz_gol == bloki::Peregon(2, Data_Graph_Peregon::sekz_bu_perv); }, 1500));
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    EXPECT_TRUE(Otveti().empty());
}

TEST_F(Dsp, TheJunctionsSouthernSideMovesTheBranchSideBelowIt)
{
    const struct {
        int vg_sever, put, stalo;
        bool zanyata_195;
    } cases[] = {
        {3, 5, 7, false}, // the branch side below track 5
        {3, 7, 0, false}, // nothing below track 7: the branch side unset
        {7, 5, 7, false}, // already below: unchanged
        {3, 5, 3, true},  // the branch throat occupied: wait
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.put);
        Virt_Gruppi[2] = static_cast<uint8_t>(c.vg_sever);
        Sost_Sekz[195] = c.zanyata_195 ? 2 : 0;
        Z(1).put = static_cast<uint8_t>(c.put);
        Z(1).napr_zad = 1;
        Z(1).faza = 9; // not this tenth: only the crossing rule acts
        Desyatie = 0;
        Avto_Marshruti_DSP();
        EXPECT_EQ(Virt_Gruppi[2], c.stalo);
    }
    // The branch side's reception moves the southern side above it.
    Z(1).put = 0;
    Sost_Sekz[195] = 0;
    Virt_Gruppi[1] = 3;
    Z(2).put = 2;
    Z(2).napr_zad = 1;
    Z(2).faza = 9;
    Avto_Marshruti_DSP();
    EXPECT_EQ(Virt_Gruppi[1], 4);
}

TEST_F(Dsp, TheJunctionRefusesAnEvenTrainForTheNorthOnAnEvenTrack)
{
    const struct {
        int put, nazn;
        int yug, sever; // tracks of the even-side tasks with napr_zad 0 (0 none)
        const char *otkaz;
    } cases[] = {
        {4, 14, 0, 0, "Диспетчер, 2002-й с 4-го пути на север не отправить."},
        {2, 13, 0, 0, "Диспетчер, 2002-й со 2-го пути на север не отправить."},
        {3, 14, 3, 0, "Диспетчер, 2002-й должен следовать на север."},
        {3, 1, 0, 3, "Диспетчер, 2002-й должен следовать в сторону Каменноозерска."},
        {4, 7, 0, 0, nullptr},
        {3, 14, 0, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.put);
        ASSERT_TRUE(Zanovo(false));
        Buf_Pereg.Items(6)->napr = 0;
        // An even train on the block section before the junction's odd entry.
        TRec_Buf_Dvij &t = Poezd(2002, 205, 9000, 205, 2000, 3000, 0, 1, 0);
        t.stanz_nazn = static_cast<uint8_t>(c.nazn);
        Z(3).put = static_cast<uint8_t>(c.put);
        Z(3).napr_zad = 0;
        Z(1).put = static_cast<uint8_t>(c.yug);
        Z(2).put = static_cast<uint8_t>(c.sever);
        Z(3).faza = static_cast<uint8_t>(Desyatie);
        Z(3).tajmer = 0;
        ports.sound.played.clear();
        Avto_Marshruti_DSP();
        if (c.otkaz) {
            EXPECT_EQ(Otveti(), V{c.otkaz});
            EXPECT_EQ(ports.sound.played, std::vector<std::string>{"Err.wav"});
            EXPECT_EQ(Z(3).tajmer, 255);
            EXPECT_EQ(Z(3).put, c.put);
            EXPECT_EQ(Sost_Lamp[309], 0);
            // A refused task does nothing more until the station's tasks are cancelled.
            Avto_Marshruti_DSP();
            EXPECT_TRUE(Otveti().empty());
            Zadanie_OK(7, Op::PriemCh, 5, false);
            EXPECT_EQ(Otveti(), V{"Задание уже выполняется"});
            // Cancelled, the item takes a new task.
            Otmena_Zadanii(7);
            EXPECT_EQ(Otveti(), V{"Все задания отменены"});
            Zadanie_OK(7, Op::PriemCh, 5, false);
            EXPECT_EQ(Otveti(), V{"Задание принято"});
        } else {
            EXPECT_TRUE(Otveti().empty());
            EXPECT_EQ(Sost_Lamp[309], Lamp_Zel);
            EXPECT_EQ(Z(3).put, 0);
        }
    }
}

TEST_F(Dsp, ATrainIsSeenThreeSectionsBeyondTheEntry)
{
    // Ольхин's even throat: entry section 71, then 70, 69, 68 outward.
    Buf_Pereg.Items(1)->napr = 1;
    for (int dalshe : {3, 4}) {
        SCOPED_TRACE(dalshe);
        int s = 71;
        for (int k = 0; k < dalshe; ++k)
            s = Sled_Sekz(s, 0);
        Sost_Sekz.assign(Sost_Sekz.size(), 0);
        Sost_Sekz[s] = 1;
        Sost_Lamp[288] = 0;
        Z(8).put = 3;
        Z(8).napr_zad = 1;
        Z(8).tajmer = 0;
        Z(8).faza = static_cast<uint8_t>(Desyatie);
        Avto_Marshruti_DSP();
        EXPECT_EQ(Sost_Lamp[288], dalshe == 3 ? Lamp_Zel : 0);
        EXPECT_EQ(Virt_Gruppi[11], 3); // the throat shows the track at once
    }
}

TEST_F(Dsp, DepartureWithoutALineSectionIsADataError)
{
    Z(5).put = 3;
    Z(5).napr_zad = 1;
    EXPECT_FALSE(Otpravlenie_DSP(5));
    ASSERT_EQ(Otveti(), V{"Data_Gorl_Stanz нет указан номер перегона "});
    EXPECT_FALSE(Timer1_Vkl); // paused before the box
    EXPECT_EQ(Z(5).put, 3);
}

// A departure from a locked track looks for the train coming onto it; none
// within ten sections is the specified search error, after the pause.
TEST_F(Dsp, TheSearchForTheTrainComingOntoALockedTrackIsBounded)
{
    const int s = Vspom2(3, 3);
    Sost_Sekz[s] = 4;
    Z(9).put = 3;
    Z(9).napr_zad = 1;
    Z(9).faza = static_cast<uint8_t>(Desyatie);
    EXPECT_FALSE(Otpravlenie_DSP(9));
    EXPECT_EQ(ports.boxes.error_texts, V{"Ошибка поиска секции поезда на подходе к ст.(р-зд.) Ольхин"});
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Z(9).put, 3);
    // With the train's head on a section behind the track it is found.
    ports.boxes.error_texts.clear();
    Pusk_s_Pauzoj(ports.ticks, 2000);
    Z(9).faza = static_cast<uint8_t>(Desyatie);
    const int pered = Sled_Sekz(s, 0);
    Poezd(1003, pered, 3000, pered, 500, 2500, 100, 1, 1);
    Otpravlenie_DSP(9);
    EXPECT_TRUE(ports.boxes.error_texts.empty());
    EXPECT_TRUE(Timer1_Vkl);
}

// A train standing on a section with every field the duty officers read.
TRec_Buf_Dvij &Stoit(int nom, int sekz, int napr, int vid = 1)
{
    TRec_Buf_Dvij &t = Poezd(nom, sekz, 3000, sekz, 300, 2800, 0, vid, napr);
    t.faza = static_cast<uint8_t>(Desyatie);
    return t;
}

// A train on its tenth is looked at for each of its reasons alone: a report
// counting down, a departure task confirmed and gone, a required stop over.
TEST_F(Dsp, ATrainIsLookedAtForEachReasonAlone)
{
    struct {
        const char *chto;
        int dokl_tajmer, dokl_vid, tr_stoyanka, stoyanka;
    } sluchai[] = {
        {"report", 5, 0, 0, 0},
        {"confirmed", 0, 4, 0, 0},
        {"stop over", 0, 3, 100, 200},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Buf_Dvij.Clear();
        TRec_Buf_Dvij &t = Stoit(1001, Vspom2(Liniya::ST_OLHIN, 3), 1);
        t.stanz_nazn = 12;
        t.dokl_tajmer = static_cast<uint8_t>(c.dokl_tajmer);
        t.dokl_vid = static_cast<uint8_t>(c.dokl_vid);
        t.tr_stoyanka = static_cast<uint16_t>(c.tr_stoyanka);
        t.stoyanka = static_cast<uint16_t>(c.stoyanka);
        Deistviya_DSP();
        if (c.dokl_tajmer > 0) {
            EXPECT_EQ(t.dokl_tajmer, c.dokl_tajmer - 1);
        } else if (c.dokl_vid == 4) {
            // No task waits at the station: the officer looks again later.
            EXPECT_EQ(t.dokl_vid, 6);
            EXPECT_GE(t.dokl_tajmer, 60);
        } else {
            EXPECT_EQ(t.tr_stoyanka, 0);
        }
    }
}

// A departure locks the exit section, the section before the first block
// section beyond the station and that block section; the block sections
// farther out stay free for the train running ahead of it.
TEST_F(Dsp, ADepartureLocksTheBlockSectionNextToTheStationOnly)
{
    struct Sluchai {
        int stanz, zad, napr, put;
    };
    for (const Sluchai c : {Sluchai{Liniya::ST_KAMENNOOZERSK, Liniya::ZAD_KAM_NCH, 1, 3}, Sluchai{Liniya::ST_OLHIN, Liniya::ZAD_OLH_NCH, 1, 3},
                            Sluchai{Liniya::ST_OLHIN, Liniya::ZAD_OLH_CH, 0, 3}}) {
        SCOPED_TRACE(c.zad);
        Sost_Sekz.assign(Sost_Sekz.size(), 0);
        Buf_Dvij.Clear();
        const int s = Vspom2(c.stanz, c.put);
        Stoit(100 + c.zad, s, c.napr);
        const int per = Z(c.zad).peregon;
        Buf_Pereg.Items(per)->napr = static_cast<uint8_t>(c.napr);
        const int perv = bloki::Peregon(per, Data_Graph_Peregon::sekz_bu_perv);
        const int posl = perv + bloki::Peregon(per, Data_Graph_Peregon::lamp_bu_posl) -
                         bloki::Peregon(per, Data_Graph_Peregon::lamp_bu_perv);
        const int b1 = c.napr == 1 ? perv : posl;
        const int dalshe = Sled_Sekz(b1, c.napr);
        ASSERT_GE(Dlina_Sekz(dalshe), 10000); // a block section too
        Z(c.zad).put = static_cast<uint8_t>(c.put);
        Z(c.zad).napr_zad = static_cast<uint8_t>(c.napr);
        Z(c.zad).tajmer = 0;
        Z(c.zad).faza = static_cast<uint8_t>(Desyatie);
        Ris_Lamp(bloki::Fragm(c.stanz, Data_Graph_Fragm::lamp_razr_ch + c.napr), Lamp_Bel);
        ASSERT_TRUE(Otpravlenie_DSP(c.zad));
        EXPECT_EQ(Sost_Sekz[Sled_Sekz(s, c.napr)], 4);
        EXPECT_EQ(Sost_Sekz[Sled_Sekz(b1, 1 - c.napr)], 4);
        EXPECT_EQ(Sost_Sekz[b1], 4);
        EXPECT_EQ(Sost_Sekz[dalshe], 0);
        EXPECT_EQ(Sost_Lamp[Svetofor_Sekz(s, c.napr)], Lamp_Zel);
    }
}

TEST_F(Dsp, EndStationsSetOutTheirTrainsAndGiveThemselvesTheReceptionTask)
{
    const struct {
        int zad, sekz, napr, vid, otpr, nom;
        const char *nachalo; // the message up to the track phrase
        bool dlina;          // the length and weight follow
    } cases[] = {
        {5, 311, 0, 2, 12, 2102, "Диспетчер, по Борчану выставляю 2102-й на ", false},
        {5, 311, 0, 4, 12, 4502, "Диспетчер, по Борчану выставляю локомотив на ", false},
        {5, 311, 0, 1, 12, 3002, "Диспетчер, по Борчану выставляю \rпорожний состав на ", true},
        {7, 15, 1, 1, 14, 3001, "Диспетчер, по Каменноозерску-I выставляю \rпорожний состав на ", true},
        {7, 15, 1, 4, 14, 4501, "Диспетчер, по Каменноозерску-I выставляю \rпорожний состав на ", false},
        {6, 19, 1, 2, 14, 2101, "Диспетчер, по Каменноозерску-I выставляю \rпорожний состав №2101 на ", false},
        {6, 19, 1, 4, 14, 4503, "Диспетчер, по Каменноозерску-I выставляю \rпорожний состав на ", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Zanovo(true));
        TRec_Buf_Dvij &t = Stoit(c.nom, c.sekz, c.napr, c.vid);
        t.stanz_otpr = static_cast<uint8_t>(c.otpr);
        t.tip_sostav = 1;
        t.dlina_sost = 7070; // 50.5 cars: 50
        t.ves = 25;
        ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 120));
        const std::string tekst = Otveti().at(0);
        const int put = Z(c.zad).put;
        ASSERT_NE(put, 0) << tekst;
        EXPECT_EQ(Z(c.zad).napr_zad, c.zad == 5 ? 0 : 1);
        EXPECT_EQ(Z(c.zad).priznak, 0);
        std::string ojid = c.nachalo + Put_Str(put, "на *-й").substr(std::string("на ").size());
        if (c.dlina)
            ojid += "\r\rДлина - 50 у.в., вес - 2500 т.";
        EXPECT_EQ(tekst, ojid);
        if (c.zad == 5)
            EXPECT_TRUE(put > 100);
        else
            EXPECT_EQ(put > 100, c.zad == 6);
    }
}

// Every track of the station taken (but the sections trains stand on).
void Zanyat_Puti(int stanz)
{
    for (int kod = 1; kod < 256; ++kod)
        if (const int s = Vspom2(stanz, kod); s != 0 && Sost_Sekz[s] == 0)
            Sost_Sekz[s] = 3;
}

void Osvobodit_Puti(int stanz)
{
    for (int kod = 1; kod < 256; ++kod)
        if (const int s = Vspom2(stanz, kod); s != 0 && Sost_Sekz[s] == 3)
            Sost_Sekz[s] = 0;
}

TEST_F(Dsp, BorchanAsksBeforeTakingATrainFromBeyond)
{
    Stoit(2102, 311, 0, 2).stanz_otpr = 14;
    ports.boxes.answer(platform::IDCANCEL);
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 120));
    const auto &r = ports.boxes.requests.at(0);
    EXPECT_EQ(r.text.rfind("Диспетчер, 2102-й на I-м пути по Борчану, принимаю на ", 0), 0u) << r.text;
    EXPECT_EQ(r.buttons, platform::MbButtons::OkCancel);
    Otveti();
    EXPECT_EQ(Z(5).priznak, 253);
    EXPECT_EQ(Z(5).put, 0);
    // Not asked again while the station has a free track.
    ASSERT_FALSE(Do([this] { return !ports.boxes.requests.empty(); }, 600));
    // Once the station has been full and frees a track, it asks again.
    Zanyat_Puti(12);
    ASSERT_TRUE(Do([] { return Z(5).priznak == 254; }, 20));
    EXPECT_TRUE(Otveti().empty());
    Osvobodit_Puti(12);
    ports.boxes.answer(platform::IDOK);
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 200));
    EXPECT_EQ(Otveti().at(0).rfind("Диспетчер, 2102-й на I-м пути по Борчану, принимаю на ", 0), 0u);
    EXPECT_NE(Z(5).put, 0);
    EXPECT_EQ(Z(5).napr_zad, 0);
}

TEST_F(Dsp, AnEndStationsTaskGivenWhileItsBoxIsOpenStands)
{
    Stoit(2102, 311, 0, 2).stanz_otpr = 12;
    ports.boxes.answer(platform::IDOK, [] {
        Shag_Modeli();
        Zadanie_OK(12, Op::PriemCh, 107, false);
    });
    ASSERT_TRUE(Do([] { return Z(5).put != 0; }, 120));
    EXPECT_EQ(Z(5).put, 107);
    EXPECT_EQ(Z(5).priznak, 0); // the station acts again
}

TEST_F(Dsp, ReportsAreSpokenOnlyWithTheSetting)
{
    const char *const teksti[] = {"1001-й прибыл в 15 мин.", "1001-й отправился в 15 мин.",
                                  "1001-й проследовал в 15 мин."};
    TRec_Buf_Dvij &t = Stoit(1001, Vspom2(3, 3), 1);
    for (int dokl : {1, 0})
        for (int vid = 0; vid < 3; ++vid) {
            Nastr_Upr[Nastr_Bajt::Dokl] = dokl;
            t.dokl_vid = static_cast<uint8_t>(vid);
            t.dokl_tajmer = 1;
            t.dokl_min = 15;
            Deistviya_DSP();
            EXPECT_EQ(Otveti(), dokl ? V{teksti[vid]} : V{});
            EXPECT_EQ(t.dokl_vid, 0);
            EXPECT_EQ(t.dokl_min, 0);
        }
}

TEST_F(Dsp, AnEndStationWithoutAFreeTrackSaysSoAndStartsOverOnceOneIsFree)
{
    const struct {
        int zad, stanz, sekz, napr, vid;
        const char *nekuda;
    } cases[] = {
        {5, 12, 311, 0, 2, "Диспетчер, 2102-й на I-м пути по Борчану, принимать некуда"},
        {7, 1, 15, 1, 1, "Диспетчер, грузовой по Каменноозерску-I выставлять некуда"},
        {6, 1, 19, 1, 2, "Диспетчер, пассажирский по Каменноозерску-I выставлять некуда"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nekuda);
        ASSERT_TRUE(Zanovo(true));
        Stoit(2102, c.sekz, c.napr, c.vid).stanz_otpr = static_cast<uint8_t>(c.stanz);
        Zanyat_Puti(c.stanz);
        ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 120));
        EXPECT_EQ(Otveti(), V{c.nekuda});
        EXPECT_EQ(ports.sound.played.back(), "Msg.wav");
        EXPECT_EQ(Z(c.zad).priznak, 254);
        EXPECT_EQ(Z(c.zad).put, 0);
        // Looked at again each second, silently, while every track is taken.
        EXPECT_FALSE(Do([this] { return !ports.boxes.requests.empty(); }, 300));
        EXPECT_EQ(Z(c.zad).priznak, 254);
        // A track frees: the action starts over and the train is set out.
        Osvobodit_Puti(c.stanz);
        ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 200));
        EXPECT_NE(Otveti().at(0).find("выставляю"), std::string::npos);
        EXPECT_NE(Z(c.zad).put, 0);
        EXPECT_EQ(Z(c.zad).priznak, 0);
    }
}

// The train that the end station sets out is gone when its message is
// answered (the steps run while the box was open took it away): no task
// waits for it, and the station acts again.
TEST_F(Dsp, AnEndStationsTrainGoneWhileItsBoxIsOpenGetsNoTask)
{
    Stoit(3001, 15, 1, 1).stanz_otpr = 14;
    ports.boxes.answer(platform::IDOK, [] {
        Ustan_Sekz(15, 0);
        Buf_Dvij.Delete(0);
        Shag_Modeli();
    });
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 120));
    EXPECT_EQ(Otveti().at(0).rfind("Диспетчер, по Каменноозерску-I выставляю \r", 0), 0u);
    EXPECT_EQ(Z(7).put, 0);
    EXPECT_EQ(Z(7).priznak, 0);
}

// At the end of its stop at the end station the train gets the route off
// the line; it waits while a section of that route is taken.
TEST_F(Dsp, EndStationsTakeTheirTrainsOffTheLineAtTheEndOfTheStop)
{
    const struct {
        const char *imya;
        int stanz, put, napr, nom, nazn;
        int zanyata;    // a section taken beforehand (0 none)
        int vg5;        // Virt_Gruppi[5] beforehand
        std::vector<std::pair<int, int>> gruppi;
        std::vector<int> blok;
        int lampa;      // 0: no route this second
    } cases[] = {
        {"Борчан, track 3А", 12, 103, 1, 2101, 12, 0, 0, {{5, 103}, {7, 3}}, {314, 310}, 610},
        {"Борчан, track 3А, 314 taken", 12, 103, 1, 2101, 12, 314, 0, {}, {}, 0},
        {"Борчан, an odd train for elsewhere, track 7А", 12, 107, 1, 2101, 5, 0, 0, {{5, 101}, {6, 107}}, {313},
         612},
        {"Борчан, track 7А, throat already toward 4А", 12, 107, 1, 2101, 12, 310, 104, {{5, 104}, {6, 107}},
         {313}, 612},
        {"Борчан, track 7А, 313 taken", 12, 107, 1, 2101, 12, 313, 0, {}, {}, 0},
        {"Борчан, an even train turned round first", 12, 109, 0, 2102, 12, 0, 0, {{5, 101}, {6, 109}}, {313}, 612},
        {"Каменноозерск-I, track 2А", 1, 102, 0, 2102, 1, 0, 0, {{10, 102}}, {19, 14}, 606},
        {"Каменноозерск-I, track 2А, 14 taken", 1, 102, 0, 2102, 1, 14, 0, {}, {}, 0},
        {"Каменноозерск-I, track 3", 1, 3, 0, 2102, 1, 0, 0, {{8, 3}, {9, 104}}, {16, 15}, 608},
        {"Каменноозерск-I, track 3, 15 taken", 1, 3, 0, 2102, 1, 15, 0, {}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.imya);
        ASSERT_TRUE(Zanovo(false));
        const int s = Vspom2(c.stanz, c.put);
        ASSERT_NE(s, 0);
        TRec_Buf_Dvij &t = Stoit(c.nom, s, c.napr, 2);
        t.stanz_nazn = static_cast<uint8_t>(c.nazn);
        t.tr_stoyanka = 600;
        t.stoyanka = 601;
        if (c.zanyata)
            Sost_Sekz[c.zanyata] = 2;
        Virt_Gruppi[5] = static_cast<uint8_t>(c.vg5);
        const std::vector<uint8_t> vg_bilo = Virt_Gruppi;
        Deistviya_DSP();
        EXPECT_EQ(t.napr, 1 - (c.stanz == 1)) << "a train at Борчан leaves in direction 1";
        if (c.lampa == 0) {
            EXPECT_EQ(t.tr_stoyanka, 600) << "tried again next second";
            EXPECT_EQ(Virt_Gruppi, vg_bilo);
            continue;
        }
        EXPECT_EQ(t.tr_stoyanka, 0);
        EXPECT_EQ(Sost_Lamp[c.lampa], Lamp_Zel);
        for (const auto &[g, v] : c.gruppi)
            EXPECT_EQ(Virt_Gruppi[g], v) << g;
        for (int b : c.blok)
            EXPECT_EQ(Sost_Sekz[b], 4) << b;
    }
}

TEST_F(Dsp, TheStopEndsElsewhereWithoutARouteAndNotAtAnotherDestination)
{
    // At Ольхин a train for Борчан only ends its stop; one for Ольхин keeps it.
    for (int nazn : {12, 3}) {
        Buf_Dvij.Clear();
        TRec_Buf_Dvij &t = Stoit(2001, Vspom2(3, 3), 1, 2);
        t.stanz_nazn = static_cast<uint8_t>(nazn);
        t.tr_stoyanka = 600;
        t.stoyanka = 601;
        Deistviya_DSP();
        EXPECT_EQ(t.tr_stoyanka, nazn == 3 ? 600 : 0) << nazn;
        EXPECT_EQ(Sost_Lamp[Svetofor_Sekz(Vspom2(3, 3), 1)], 0);
    }
}

// The call for permission stays one call while its box is open: the
// steps run meanwhile do not repeat it, and the count starts again after.
TEST_F(Dsp, TheCallForPermissionIsNotRepeatedByTheStepsRunWhileItIsOpen)
{
    Stoit(1001, Vspom2(3, 3), 1);
    Z(9).put = 3;
    Z(9).napr_zad = 1;
    Z(9).faza = 5;
    size_t vnutri = 0;
    int vizov_vnutri = -1;
    ports.boxes.answer(platform::IDOK, [&] {
        vizov_vnutri = Z(9).tajmer_vizova;
        for (int i = 0; i < 1500; ++i)
            Shag_Modeli();
        vnutri = ports.boxes.requests.size();
    });
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 1000));
    EXPECT_EQ(vizov_vnutri, 1);
    EXPECT_EQ(vnutri, 1u) << "no second call while the first is open";
    Otveti();
    EXPECT_EQ(Z(9).put, 3);
    EXPECT_EQ(Z(9).tajmer_vizova, 0);
    // The next call comes 29..89 s after the first was answered.
    const long bilo = Desyatih();
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 1000));
    EXPECT_GE(Desyatih() - bilo, 290);
    EXPECT_LE(Desyatih() - bilo, 900);
    EXPECT_NE(Otveti().at(0).find("разрешение на отправление нечетного"), std::string::npos);
}

// The junction's refusal of a destination marks the task refused before
// its box opens: the steps run meanwhile neither repeat it nor set the route.
TEST_F(Dsp, ARefusalOfTheJunctionIsNotRepeatedWhileItsBoxIsOpen)
{
    Buf_Pereg.Items(6)->napr = 0;
    Poezd(2002, 205, 9000, 205, 2000, 3000, 0, 1, 0).stanz_nazn = 14;
    Z(3).put = 4;
    Z(3).napr_zad = 0;
    Z(3).tajmer = 0;
    Z(3).faza = static_cast<uint8_t>(Desyatie);
    size_t vnutri = 0;
    int tajmer_vnutri = -1;
    ports.boxes.answer(platform::IDOK, [&] {
        tajmer_vnutri = Z(3).tajmer;
        for (int i = 0; i < 300; ++i)
            Shag_Modeli();
        vnutri = ports.boxes.requests.size();
    });
    Avto_Marshruti_DSP();
    EXPECT_EQ(Otveti(), V{"Диспетчер, 2002-й с 4-го пути на север не отправить."});
    EXPECT_EQ(tajmer_vnutri, 255);
    EXPECT_EQ(vnutri, 1u);
    EXPECT_EQ(Z(3).tajmer, 255);
    EXPECT_EQ(Z(3).put, 4);
    EXPECT_EQ(Sost_Lamp[309], 0);
}

// A reception waits while the entry signal is lit or the line section is
// turned away; the throat shows the task's track meanwhile.
TEST_F(Dsp, AReceptionWaitsForADarkEntrySignalAndTheLineSectionTurnedIn)
{
    const int s = Sled_Sekz(Sled_Sekz(71, 0), 0);
    Poezd(1001, s, 3500, s, 500, 3000, 0, 1, 1);
    for (int sluchai = 0; sluchai < 3; ++sluchai) {
        SCOPED_TRACE(sluchai);
        Virt_Gruppi[11] = 0;
        Buf_Pereg.Items(1)->napr = sluchai == 1 ? 0 : 1;
        Sost_Lamp[288] = sluchai == 0 ? Lamp_Bel : 0;
        Z(8).put = 3;
        Z(8).napr_zad = 1;
        Z(8).tajmer = 0;
        Z(8).faza = static_cast<uint8_t>(Desyatie);
        Avto_Marshruti_DSP();
        EXPECT_EQ(Virt_Gruppi[11], 3);
        if (sluchai < 2) {
            EXPECT_EQ(Z(8).put, 3) << "waits";
            EXPECT_EQ(Sost_Sekz[71], 0);
        } else {
            EXPECT_EQ(Z(8).put, 0);
            EXPECT_EQ(Sost_Lamp[288], Lamp_Zel);
        }
    }
}

// Whichever item alone has a task, its throat works it on the item's tenth:
// the reception chooses its track in the throat's virtual group.
TEST_F(Dsp, EachItemsTaskAloneIsWorkedByItsThroat)
{
    using namespace Liniya;
    struct {
        int zad;
        int napr_zad;
        int put;
        int gruppa;
        int vibor; // the group's choice afterwards
    } sluchai[] = {
        {ZAD_KAM_NCH, 0, 2, VG_KAM_NCH, 2},  {ZAD_SK_YUG, 1, 3, VG_SK_YUG, 3},    {ZAD_SK_SEVER, 1, 3, VG_SK_SEVER, 3},
        {ZAD_SK_NCH, 0, 2, VG_SK_NCH, 2},    {ZAD_BOR_CH, 1, 3, VG_BOR_CH, 3},    {ZAD_BOR_NCH, 0, 101, VG_BOR_7, 1},
        {ZAD_KAM_TUP_19, 1, 104, VG_KAM_10, 104}, {ZAD_KAM_TUP_15, 1, 103, VG_KAM_9, 104},
        {ZAD_OLH_CH, 1, 3, VG_OLH_CH, 3},    {ZAD_OLH_NCH, 0, 2, VG_OLH_NCH, 2},  {ZAD_GRAN_CH, 1, 3, VG_GRAN_CH, 3},
        {ZAD_GRAN_NCH, 0, 2, VG_GRAN_NCH, 2},
    };
    for (const auto &c : sluchai) {
        SCOPED_TRACE(c.zad);
        ASSERT_TRUE(Zanovo(false));
        Desyatie = 4;
        TRec_Buf_Zadan_Uch_St &z = Z(c.zad);
        z.put = static_cast<uint8_t>(c.put);
        z.napr_zad = static_cast<uint8_t>(c.napr_zad);
        z.tajmer = 0;
        z.faza = 4;
        Avto_Marshruti_DSP();
        EXPECT_EQ(Virt_Gruppi[size_t(c.gruppa)], c.vibor);
    }
}

// A standing train with a required stop still to run leaves only after the
// dispatcher confirmed its departure (dokl_vid 4).
TEST_F(Dsp, AStandingTrainWithItsStopLeftLeavesOnlyWhenConfirmed)
{
    for (int dokl : {0, 4}) {
        SCOPED_TRACE(dokl);
        Sost_Sekz.assign(Sost_Sekz.size(), 0);
        Buf_Dvij.Clear();
        TRec_Buf_Dvij &t = Stoit(1001, Vspom2(3, 3), 1);
        t.tr_stoyanka = 600;
        t.stoyanka = 100;
        t.dokl_vid = static_cast<uint8_t>(dokl);
        Buf_Pereg.Items(2)->napr = 1;
        Z(9).put = 3;
        Z(9).napr_zad = 1;
        Z(9).tajmer = 0;
        Z(9).faza = static_cast<uint8_t>(Desyatie);
        Ris_Lamp(bloki::Fragm(3, Data_Graph_Fragm::lamp_razr_nch), Lamp_Bel);
        EXPECT_EQ(Otpravlenie_DSP(9), dokl == 4);
        EXPECT_EQ(Z(9).put, dokl == 4 ? 0 : 3);
    }
}

// Ельдагир sends a train on track 2 onto the branch only while the branch
// points toward the junction; a train on track 1 gets its first block
// section locked.
TEST_F(Dsp, EldagirSendsItsTrainsOntoTheBranch)
{
    TRec_Buf_Str &gr = *Buf_Str.Items(24);
    Sost_Sekz[321] = 1;
    Buf_Pereg.Items(11)->napr = 0;
    Buf_Pereg.Items(11)->napr_zad = 2; // no command yet
    Avto_Marshruti_DSP();
    EXPECT_NE(Sost_Lamp[609], Lamp_Zel);
    EXPECT_EQ(gr.polojenie, 0);
    EXPECT_EQ(Buf_Pereg.Items(11)->napr_zad, 1) << "the branch is asked for";
    Buf_Pereg.Items(11)->napr = 1;
    Avto_Marshruti_DSP();
    EXPECT_EQ(Sost_Lamp[609], Lamp_Zel);
    EXPECT_EQ(gr.polojenie, 1);
    for (int s : {323, 324, 325})
        EXPECT_EQ(Sost_Sekz[s], 4) << s;
    // The train enters the throat: the signal closes.
    Sost_Sekz[323] = 1;
    Avto_Marshruti_DSP();
    EXPECT_EQ(Sost_Lamp[609], Lamp_Temn);

    for (int s : {321, 323, 324, 325})
        Sost_Sekz[s] = 0;
    Sost_Sekz[322] = 1;
    Avto_Marshruti_DSP();
    EXPECT_EQ(gr.polojenie, 0);
    EXPECT_EQ(Sost_Sekz[325], 4);
    EXPECT_EQ(Sost_Sekz[323], 0);
    EXPECT_NE(Sost_Lamp[609], Lamp_Zel);
}

class Gotovnost : public Dsp {
protected:
    // A freight train on track 3 of Ольхин, 400 s into a stop of 600 s,
    // before its closed exit signal.
    TRec_Buf_Dvij &Poezd_Olhin()
    {
        TRec_Buf_Dvij &t = Stoit(1001, Vspom2(3, 3), 1);
        t.stanz_nazn = 12;
        t.tr_stoyanka = 600;
        t.stoyanka = 400;
        return t;
    }
    static constexpr const char *VOPROS1 =
        "Диспетчер, дежурная Ольхин, 1001-й к отправлению готов.\n\rОтправить с 3-го пути?";
    static constexpr const char *VOPROS2 = "Диспетчер, дежурная Ольхин.\n\rОтправить 1001-й с 3-го пути?";
    static constexpr const char *GOTOV = "Диспетчер, дежурная Ольхин, 1001-й к отправлению готов.";
};

TEST_F(Gotovnost, AYesWritesTheDepartureTask)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    ports.boxes.answer(platform::IDYES);
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_EQ(Otveti(), V{VOPROS1});
    EXPECT_EQ(Z(9).put, 3);
    EXPECT_EQ(Z(9).napr_zad, 1);
    EXPECT_EQ(t.dokl_vid, 4);
    EXPECT_EQ(Zanyat_DSP[3 * 2 + 1], 0);
}

TEST_F(Gotovnost, AfterANoTheQuestionWaitsForTheDepartureToBecomeImpossibleFirst)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    t.tr_stoyanka = 3000; // a long stop: the readiness cycle goes on
    t.stoyanka = 2800;
    ports.boxes.answer(platform::IDNO);
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_EQ(Otveti(), V{VOPROS1});
    EXPECT_EQ(t.dokl_vid, 6);
    EXPECT_EQ(Z(9).put, 0);
    EXPECT_FALSE(Do([this] { return !ports.boxes.requests.empty(); }, 3000));
    EXPECT_EQ(t.dokl_vid, 6);
    // The line section taken by an opposing train: the check fails, no question.
    const int strelka = bloki::Peregon(2, Data_Graph_Peregon::lamp_napr_ch);
    Sost_Lamp[strelka] = Lamp_Krasn;
    ASSERT_TRUE(Do([&] { return t.dokl_vid == 5; }, 1300));
    EXPECT_TRUE(Otveti().empty());
    // Free again: the second question names the train.
    Sost_Lamp[strelka] = 0;
    ports.boxes.answer(platform::IDYES);
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 1300));
    EXPECT_EQ(Otveti(), V{VOPROS2});
    EXPECT_EQ(t.dokl_vid, 4);
    EXPECT_EQ(Z(9).put, 3);
}

TEST_F(Gotovnost, ADepartureThatCannotBeGivenIsAnnouncedOnce)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    t.tr_stoyanka = 3000;
    t.stoyanka = 2800;
    Sost_Lamp[bloki::Peregon(2, Data_Graph_Peregon::lamp_napr_ch)] = Lamp_Krasn;
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_EQ(Otveti(), V{GOTOV});
    EXPECT_EQ(t.dokl_vid, 5);
    EXPECT_FALSE(Do([this] { return !ports.boxes.requests.empty(); }, 2400));
}

TEST_F(Gotovnost, AYesAfterTheTrainLeftWritesNothing)
{
    Poezd_Olhin();
    ports.boxes.answer(platform::IDYES, [] {
        // While the question is open the train is taken off the line.
        Ustan_Sekz(Vspom2(3, 3), 0);
        Buf_Dvij.Delete(0);
        Shag_Modeli();
    });
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_EQ(Otveti(), V{VOPROS1});
    EXPECT_EQ(Z(9).put, 0);
    EXPECT_EQ(Zanyat_DSP[3 * 2 + 1], 0);
}

TEST_F(Gotovnost, AYesAfterTheItemWasFilledWritesNothing)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    ports.boxes.answer(platform::IDYES, [] { Zadanie_OK(3, Op::PriemCh, 5, false); });
    ASSERT_TRUE(Do([] { return Z(9).put != 0; }, 700));
    Otveti();
    EXPECT_EQ(Z(9).put, 5);
    EXPECT_EQ(Z(9).napr_zad, 0);
    EXPECT_EQ(t.dokl_vid, 5); // asked again when it can be given
}

// At the junction an even train is sent toward its destination's side:
// south for stations below the junction, onto the branch for the others.
TEST_F(Gotovnost, AnEvenTrainAtTheJunctionIsSentTowardItsDestination)
{
    const struct {
        int nazn, zad;
    } cases[] = {{3, 1}, {14, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nazn);
        ASSERT_TRUE(Zanovo(true));
        TRec_Buf_Dvij &t = Stoit(2002, Vspom2(7, 3), 0);
        t.stanz_nazn = static_cast<uint8_t>(c.nazn);
        t.tr_stoyanka = 600;
        t.stoyanka = 400;
        ports.boxes.answer(platform::IDYES);
        ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
        EXPECT_EQ(Otveti(),
                  V{"Диспетчер, дежурная Сай-Кемер, 2002-й к отправлению готов.\n\rОтправить с 3-го пути?"});
        EXPECT_EQ(Z(c.zad).put, 3);
        EXPECT_EQ(Z(c.zad).napr_zad, 0);
        EXPECT_EQ(Z(3 - c.zad).put, 0);
        EXPECT_EQ(t.dokl_vid, 4);
    }
}

// A stop shorter than five minutes is nearly over from its start: the
// readiness comes (the remaining stop is compared as signed numbers).
TEST_F(Gotovnost, AShortStopIsReadyFromItsStart)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    t.tr_stoyanka = 200;
    t.stoyanka = 10;
    ports.boxes.answer(platform::IDNO);
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_EQ(Otveti(), V{VOPROS1});
}

// The train is taken off the line while its report, its readiness message
// or its question is open: nothing is written for it afterwards and the
// station's duty officer goes on speaking.
TEST_F(Gotovnost, ATrainTakenAwayWhileItsBoxIsOpenLeavesNothingBehind)
{
    enum Kak { Doklad, Gotov, Vopros };
    for (Kak kak : {Doklad, Gotov, Vopros}) {
        SCOPED_TRACE(kak);
        ASSERT_TRUE(Zanovo(true));
        Nastr_Upr[Nastr_Bajt::Dokl] = 1;
        TRec_Buf_Dvij &t = Poezd_Olhin();
        if (kak == Doklad) {
            t.dokl_vid = 1;
            t.dokl_tajmer = 1;
            t.dokl_min = 7;
        }
        if (kak == Gotov)
            Sost_Lamp[bloki::Peregon(2, Data_Graph_Peregon::lamp_napr_ch)] = Lamp_Krasn;
        const int s = Vspom2(3, 3);
        int zanyat_vnutri = -1;
        ports.boxes.answer(platform::IDYES, [&] {
            zanyat_vnutri = Zanyat_DSP[3 * 2 + 1];
            Ustan_Sekz(s, 0);
            Buf_Dvij.Delete(0);
            for (int i = 0; i < 50; ++i)
                Shag_Modeli();
        });
        ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
        const std::string tekst = Otveti().at(0);
        EXPECT_EQ(tekst, kak == Doklad ? "1001-й отправился в 7 мин." : kak == Gotov ? GOTOV : VOPROS1);
        EXPECT_EQ(zanyat_vnutri, kak == Doklad ? 0 : 1);
        EXPECT_EQ(Zanyat_DSP[3 * 2 + 1], 0);
        EXPECT_EQ(Buf_Dvij.Count(), 0);
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
            EXPECT_EQ(Z(i).put, 0) << i;
        // Another train of the station is reported as before.
        TRec_Buf_Dvij &d = Stoit(1005, Vspom2(3, 5), 1);
        d.dokl_vid = 0;
        d.dokl_tajmer = 2;
        d.dokl_min = 9;
        ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 30));
        EXPECT_EQ(Otveti(), V{"1005-й прибыл в 9 мин."});
    }
}

// After a No the train is looked at where it stands now: one that reached
// its destination meanwhile keeps its stop there.
TEST_F(Gotovnost, AfterANoTheTrainIsLookedAtWhereItStandsNow)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    ports.boxes.answer(platform::IDNO, [&t] {
        Ustan_Sekz(Vspom2(3, 3), 0);
        const int s = Vspom2(5, 3);
        t.sekz_gol = t.sekz_hv = static_cast<uint16_t>(s);
        Ustan_Sekz(s, 1);
        t.stanz_nazn = 5;
        t.tr_stoyanka = 600;
        t.stoyanka = 601;
    });
    ASSERT_TRUE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_EQ(Otveti(), V{VOPROS1});
    EXPECT_EQ(t.dokl_vid, 6);
    EXPECT_EQ(t.tr_stoyanka, 600) << "the stop at its destination is not cut short";
}

TEST_F(Gotovnost, NoQuestionAtTheDestinationNorForOddTrainsAtBorchan)
{
    TRec_Buf_Dvij &t = Poezd_Olhin();
    t.stanz_nazn = 3;
    EXPECT_FALSE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_LT(t.dokl_vid, 3);
    // An odd train at Борчан, whatever its destination.
    ASSERT_TRUE(Zanovo(true));
    TRec_Buf_Dvij &b = Stoit(2101, Vspom2(12, 103), 1);
    b.stanz_nazn = 14;
    b.tr_stoyanka = 3000;
    b.stoyanka = 2900;
    EXPECT_FALSE(Do([this] { return !ports.boxes.requests.empty(); }, 700));
    EXPECT_LT(b.dokl_vid, 3);
}

} // namespace
