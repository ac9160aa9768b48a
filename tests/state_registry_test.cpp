// The registry of the engine's state: a reset puts every registered global
// back to its value at a new start of the program, the section bodies cover
// the 13 sections of the state image once each and travel through a stream
// unchanged, and the header takes its fields at their bytes.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "charts/geometriya.h"
#include "charts/grafiki.h"
#include "charts/plan_pgd.h"
#include "console/chasi.h"
#include "console/diagram.h"
#include "console/mnem.h"
#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/plan.h"
#include "core/stops.h"
#include "core/routes.h"
#include "core/direction.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/topology.h"
#include "core/state_registry.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/scripted.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"

namespace {

std::vector<uint8_t> Bajti(const TGlobal_Modeli &g)
{
    std::vector<uint8_t> b;
    g.bajti(b);
    return b;
}

// Every registered global's bytes as the program started, taken before the
// first test runs.
std::map<std::string, std::vector<uint8_t>> &Novij_Start()
{
    static std::map<std::string, std::vector<uint8_t>> s;
    return s;
}

class Snimok_Starta : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
            Novij_Start()[g.imya] = Bajti(g);
    }
};
::testing::Environment *const snimok = ::testing::AddGlobalTestEnvironment(new Snimok_Starta);

std::string Liniya() { return Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat"); }

// The first train route of the line requested from the keypad.
void Marshrut_s_Pulta()
{
    const int kodi[] = {11, 12, 13, 21, 22, 23, 25, 31, 32, 33, 35, 41, 42, 43};
    for (int s = 1; s <= 12; ++s)
        for (int b1 : kodi)
            for (int b2 : kodi)
                if (Poisk_Marshruta(s, b1, b2, TABL_POEZD)) {
                    Vibr_Stanz = s;
                    Tajmer_Vibora = 20;
                    Najatie_Knopki(b1);
                    Najatie_Knopki(b2);
                    return;
                }
    ADD_FAILURE() << "the line has no train route";
}


using Reestr = Engine_Test;

TEST_F(Reestr, NamesAreUniqueAndEveryEntryCanBeResetAndRead)
{
    std::set<std::string> imena;
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya()) {
        EXPECT_TRUE(imena.insert(g.imya).second) << g.imya << " is registered twice";
        EXPECT_NE(g.sbros, nullptr) << g.imya;
        EXPECT_NE(g.bajti, nullptr) << g.imya;
        EXPECT_EQ(Global_Modeli(g.imya), &g);
    }
    EXPECT_EQ(Global_Modeli("Ne_Global"), nullptr);
}

TEST_F(Reestr, ResetPutsEveryGlobalBackToItsNewStartValue)
{
    // A working state: the sample line loaded with its charts and running at
    // a raised speed, a station selected with a route being set, a train on
    // the line.
    ASSERT_TRUE(Load_Layout_Text(Liniya()));
    Sozdat_GID();
    Sozdat_GDP();
    Sozdat_Speed();
    Ustanovit_Grafiki();
    Pusk_s_Pauzoj(ports.ticks, 1000);
    Sobitiya_Tajmera(ports.ticks, 2000);
    ActionPlusExecute();
    Marshrut_s_Pulta();
    ASSERT_GT(Kol_Komand, 0);
    TRec_Buf_Dvij &p = *Buf_Dvij.Add();
    p.vid_dvij = 1;
    p.nom_poezd = 2001;
    Ocheredi[0]->Add(&p);
    Sobitiya_Tajmera(ports.ticks, 3000);
    ASSERT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();

    // What that run leaves as it was at the start, set by hand.
    const std::map<std::string, std::function<void()>> inache = {
        {"Chas", [] { Chas = 10; }},
        {"Minuti", [] { Minuti = 30; }},
        {"Desyatie", [] { Desyatie = 5; }},
        {"Faza_Vibora", [] { Faza_Vibora = 5; }},
        {"Sek_do_Sohr", [] { Sek_do_Sohr = 5; }},
        {"Kol_Komand", [] { Kol_Komand = 1; }},
        {"Buf_Komand", [] { Buf_Komand.assign(8, 1); }},
        {"Knopka1", [] { Knopka1 = 41; }},
        {"Knopka2", [] { Knopka2 = 21; }},
        {"Rejim_KS", [] { Rejim_KS = 1; }},
        {"Rejim_Otmena", [] { Rejim_Otmena = 1; }},
        {"Rejim_Manevr", [] { Rejim_Manevr = 1; }},
        {"Rejim_Bez_Sign", [] { Rejim_Bez_Sign = 1; }},
        {"Knopka_Najata", [] { Knopka_Najata = 1; }},
        {"Pravij_Klik", [] { Pravij_Klik = 1; }},
        {"Oshibka_Zagruzki", [] { Oshibka_Zagruzki = 1; }},
        {"Otladka", [] { Otladka = 1; }},
        {"Stroka_Otladki", [] { Stroka_Otladki = 7; }},
        {"Canvas_Mnem", [] {
             static platform::Canvas c(nullptr);
             Canvas_Mnem = &c;
         }},
        {"Potok_Sohr", [] { Potok_Sohr.Write("image", 5); }},
        {"Zvet_Fona", [] { Zvet_Fona = 0x508050; }},
        {"Sred_Bel_Chern", [] { Sred_Bel_Chern = 1; }},
        {"Sred_Bel_Fon", [] { Sred_Bel_Fon = 1; }},
        {"Sred_Fon_Chern", [] { Sred_Fon_Chern = 1; }},
        {"Sred_Krasn_Chern", [] { Sred_Krasn_Chern = 1; }},
        {"Sred_Krasn_Fon", [] { Sred_Krasn_Fon = 1; }},
        {"Sred_Temn_Chern", [] { Sred_Temn_Chern = 1; }},
        {"Sred_Temn_Fon", [] { Sred_Temn_Fon = 1; }},
        {"Sred_Zel_Chern", [] { Sred_Zel_Chern = 1; }},
        {"Sred_Zel_Fon", [] { Sred_Zel_Fon = 1; }},
        {"Y_Knopok_Stanz", [] { Y_Knopok_Stanz = 420; }},
        {"Y_Knopok_Marsh", [] { Y_Knopok_Marsh = 450; }},
        {"Koord_Lamp", [] { Koord_Lamp.assign(30, 5); }},
        {"Zagolovok_Sav", [] { Zagolovok_Sav.assign(DLINA_ZAGOLOVKA, 1); }},
        {"Nastr_Upr", [] { Nastr_Po_Umolch(); }},
        {"Nastr_Max_Vid", [] { Nastr_Max_Vid = 3; }},
        {"Bitmap_Mnem", [] { Bitmap_Mnem = platform::new_picture(8, 4, std::vector<platform::TColor>(16, 0)); }},
        {"Bitmap_Chasov", [] { Bitmap_Chasov = platform::new_picture(74, 25, std::vector<platform::TColor>(16, 0)); }},
        {"Raskladka_Pulta", [] { Raskladka_Pulta.chasi = QPoint(306, 6); }},
        {"Ostanovki_Vklyucheni", [] { Vkl_Ostanovki(false); }},
        {"Chast_GID", [] { chart_port().RisPustGIDiGDP(2); }},
        {"X_Linii_Vremeni", [] { chart_port().Linii_Vremeni(); }},
        {"PGD_Liniya", [] {
             PGD_Nachalo_Linii(500, 300);
             PGD_Dvijenie_Linii(530, 320);
         }},
        {"PGD_Lastik", [] { PGD_Nachalo_Lastika(700, 200); }},
        {"Pamyat_Zvonkov", [] {
             // The bell looks at an occupied approach section.
             int perv = 0, posl = 0;
             ASSERT_TRUE(Bloki_Peregona(0, perv, posl));
             const int b = Buf_Pereg.Items(0)->napr == 0 ? perv : posl;
             const uint8_t bilo = Sost_Sekz[static_cast<size_t>(b)];
             Sost_Sekz[static_cast<size_t>(b)] = 1;
             Zvonok_Podhoda(Buf_Pereg);
             Sost_Sekz[static_cast<size_t>(b)] = bilo;
         }},
        {"Pamyat_Puti", [] {
             // A moving train's speed control walks ahead of its head.
             int perv = 0, posl = 0;
             ASSERT_TRUE(Bloki_Peregona(0, perv, posl));
             TRec_Buf_Dvij p;
             p.vid_dvij = 1;
             p.napr = Buf_Pereg.Items(0)->napr;
             p.sekz_gol = p.sekz_hv = perv;
             p.rasst_gol = p.rasst_hv = 100;
             p.skorost = 100;
             p.rejim = 2;
             p.konstr_skorost = 222;
             TAspekti_Vperedi aspekti(p);
             int svetofor = 0;
             Upravlenie_Skorostyu(p, aspekti, 0, svetofor);
         }},
        {"Pokazannie_Oshibki_Kalendarya", [] {
             // An entry with a period that does not exist.
             const long z = static_cast<long>(Mas_Data.size());
             for (int w : {1200, 101, 0, 0, 1, 12, 8, 0, 0, 9})
                 Mas_Data.push_back(static_cast<uint16_t>(w));
             // Its box pauses the run, which the other entries need running.
             const bool shel = Timer1_Vkl;
             const int32_t temp = Temp_Modeli;
             Kursiruet(z, 101);
             Timer1_Vkl = shel;
             Temp_Modeli = temp;
         }},
    };
    for (const auto &[imya, ustan] : inache) {
        ASSERT_NE(Global_Modeli(imya.c_str()), nullptr) << imya;
        ustan();
    }
    // Every entry now differs from the new start, so the reset of each is
    // seen to act.
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        EXPECT_NE(Bajti(g), Novij_Start().at(g.imya))
            << g.imya << " is at its new-start value before the reset: let the run or the table above change it";

    Ostanovit_Model();
    Sbros_Modeli();
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        EXPECT_EQ(Bajti(g), Novij_Start().at(g.imya)) << g.imya << " is not back at its new-start value";
}

TEST_F(Reestr, EachSectionHasOneBodyAndTheHeaderEveryByteOnce)
{
    for (int r = Razdel::Zagolovok; r <= Razdel::Kol; ++r) {
        int tel = 0;
        for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
            tel += g.razdel == r && g.telo_v_potok != nullptr;
        EXPECT_EQ(tel, 1) << "section " << r;
        ASSERT_NE(Telo_Razdela(r), nullptr) << r;
        EXPECT_EQ(Telo_Razdela(r)->razdel, r);
    }
    EXPECT_EQ(Telo_Razdela(Razdel::Net), nullptr);
    EXPECT_EQ(Telo_Razdela(Razdel::Kol + 1), nullptr);
    EXPECT_STREQ(Telo_Razdela(Razdel::Zagolovok)->imya, "Zagolovok_Sav");
    EXPECT_STREQ(Telo_Razdela(Razdel::Poezda)->imya, "Buf_Dvij");

    std::vector<int> pokritie(DLINA_ZAGOLOVKA, 0);
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        for (int b = 0; b < g.bajtov_zagolovka; ++b)
            ++pokritie.at(static_cast<size_t>(g.bajt_zagolovka + b));
    EXPECT_EQ(pokritie, std::vector<int>(DLINA_ZAGOLOVKA, 1));
}

TEST_F(Reestr, HeaderOfTheLastTenthOfTheYear)
{
    Versiya = VERSIYA_SOSTOYANIYA;
    Chas = 23;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Den = 31;
    Mesyaz = 12;
    Vibr_Stanz = 7;
    Tajmer_Vibora = 19;
    Faza_Vibora = 3;
    Migan_Vkl = 1;
    Schet_Migan = 10;
    Sek_Graf_Skor = 0x1234;
    Kol_Marshrutov = 2;
    Kol_Komand = 1;
    for (int i = 0; i < 3; ++i)
        Buf_Dvij.Add();
    Zapolnit_Zagolovok();
    EXPECT_EQ(Zagolovok_Sav, (std::vector<uint8_t>{0x08, 0x22, 0x17, 0x3B, 0x3B, 0x09, 0x1F, 0x0C, 7, 19, 3, 1, 10,
                                                    0x12, 0x34, 2, 3, 1}));
    // Only the low bytes of the wider numbers.
    Sek_Graf_Skor = 0x12345;
    Chas = 0x105;
    Zapolnit_Zagolovok();
    EXPECT_EQ(Zagolovok_Sav[2], 0x05);
    EXPECT_EQ(Zagolovok_Sav[13], 0x23);
    EXPECT_EQ(Zagolovok_Sav[14], 0x45);
}

// The bodies of a working state written one after another and read back
// into the structures as the layout built them give the same state.
TEST_F(Reestr, SectionBodiesTravelThroughAStreamUnchanged)
{
    ASSERT_TRUE(Load_Layout_Text(Liniya()));
    Bez_Plana(); // the train list holds only the two records below
    Pusk_s_Pauzoj(ports.ticks, 1000);
    Sobitiya_Tajmera(ports.ticks, 2000);
    Marshrut_s_Pulta();
    Sobitiya_Tajmera(ports.ticks, 2000);
    for (int i = 0; i < 2; ++i) {
        TRec_Buf_Dvij &p = *Buf_Dvij.Add();
        p.nom_poezd = static_cast<uint16_t>(2001 + i);
        p.vid_dvij = 1;
        p.sekz_gol = 300;
        p.min_do_podhoda = 0xFFFF;
    }
    Buf_Zadan_Uch_St.Items(2)->put = 101;
    Buf_Zadan_Uch_St.Items(2)->tajmer = 255;
    Virt_Gruppi[3] = 2;
    Tajmeri_Razr[5] = 120;
    Zapolnit_Zagolovok();
    ASSERT_GT(Kol_Komand + Kol_Marshrutov, 0);

    std::vector<std::vector<uint8_t>> bilo;
    TMemoryStream potok;
    std::vector<size_t> dlini;
    for (int r = Razdel::Zagolovok; r <= Razdel::Kol; ++r) {
        const TGlobal_Modeli &g = *Telo_Razdela(r);
        bilo.push_back(Bajti(g));
        const size_t do_ = potok.Size();
        g.telo_v_potok(potok);
        dlini.push_back(g.dlina_tela());
        EXPECT_EQ(potok.Size() - do_, dlini.back()) << g.imya;
    }
    EXPECT_EQ(dlini[Razdel::Gruppi_Strelok - 1], 8u * static_cast<size_t>(Buf_Str.Count()));
    EXPECT_EQ(dlini[Razdel::Poezda - 1], 160u);

    // Wipe the saved fields, keeping what the layout built.
    for (int i = 0; i < Buf_Str.Count(); ++i)
        *Buf_Str.Items(i) = TRec_Buf_Str{9, 9, 9, 9};
    for (int i = 0; i < Buf_Pereg.Count(); ++i)
        *Buf_Pereg.Items(i) = TRec_Buf_Pereg{9, 9, 9, 9, 9, 9};
    for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
        TRec_Buf_Zadan_Uch_St &z = *Buf_Zadan_Uch_St.Items(i);
        z.put = z.napr_zad = z.tajmer = z.faza = z.tajmer_vizova = z.priznak = 9;
    }
    Buf_Dvij.Clear();
    for (std::vector<uint8_t> *m : {&Zagolovok_Sav, &Buf_Nastr, &Sost_Migan, &Buf_Komand, &Buf_Marshrutov, &Tajmeri_Razr})
        m->clear();
    for (TBajti_Sostoyaniya *m : {&Sost_Lamp, &Sost_Sekz, &Virt_Gruppi})
        m->clear();

    potok.SetPosition(0);
    for (int r = Razdel::Zagolovok; r <= Razdel::Kol; ++r) {
        const TGlobal_Modeli &g = *Telo_Razdela(r);
        ASSERT_TRUE(g.telo_iz_potoka(potok, dlini[static_cast<size_t>(r - 1)])) << g.imya;
        EXPECT_EQ(Bajti(g), bilo[static_cast<size_t>(r - 1)]) << g.imya;
    }
    EXPECT_EQ(potok.Position(), potok.Size());
}

TEST_F(Reestr, ABodyCutShortIsRefused)
{
    ASSERT_TRUE(Load_Layout_Text(Liniya()));
    Buf_Dvij.Add()->nom_poezd = 2001;
    for (int r = Razdel::Zagolovok; r <= Razdel::Kol; ++r) {
        const TGlobal_Modeli &g = *Telo_Razdela(r);
        const size_t dlina = g.dlina_tela();
        if (dlina == 0)
            continue;
        TMemoryStream potok;
        g.telo_v_potok(potok);
        potok.SetSize(dlina - 1);
        potok.SetPosition(0);
        if (r == Razdel::Poezda)
            Buf_Dvij.Clear();
        EXPECT_FALSE(g.telo_iz_potoka(potok, dlina)) << g.imya;
    }
    // A train body that is not whole records.
    TMemoryStream potok;
    potok.Write(std::string(100, '\0').data(), 100);
    potok.SetPosition(0);
    EXPECT_FALSE(Telo_Razdela(Razdel::Poezda)->telo_iz_potoka(potok, 100));
}

// The sample line with twenty trains, run for ten simulated minutes from a
// reset with a fixed random sequence; gives every registered global's bytes.
class Progon : public Engine_Test {
protected:
    std::map<std::string, std::vector<uint8_t>> Progon_Linii(uint32_t zerno)
    {
        Reset_Model();
        // A sequence of 101 numbers made from the seed.
        std::vector<int> chisla;
        for (uint32_t x = zerno, i = 0; i < 101; ++i) {
            x = x * 1103515245u + 12345u;
            chisla.push_back(static_cast<int>(x >> 8));
        }
        platform::ScriptedRandom sluchajnie(chisla);
        platform::install_random_source(&sluchajnie);
        EXPECT_TRUE(Load_Layout_Text(Liniya()));
        Pusk_s_Pauzoj(ports.ticks, 1000);
        Chas = 8;
        for (int i = 0; i < 20; ++i) // switch groups normal, line sections to direction 0
            Shag_Modeli();

        // Two even trains on each line section from 1 to 10: one two block
        // sections before the station, one further back.
        int nomer = 2002;
        for (int peregon = 1; peregon <= 10; ++peregon) {
            int perv = 0, posl = 0;
            EXPECT_TRUE(Bloki_Peregona(peregon, perv, posl)) << peregon;
            EXPECT_GE(posl - perv, 5) << peregon;
            for (int sekz : {perv + 2, posl}) {
                const int rasst = Dlina_Sekz(sekz) - 5500;
                TRec_Buf_Dvij &p = Poezd(nomer, sekz, rasst + 5000, sekz, rasst, 5000, 120);
                p.km = static_cast<uint16_t>(900 - 40 * peregon);
                p.zaderjka = static_cast<uint8_t>(peregon);
                nomer += 2;
            }
        }
        // The plan has queued its trains beside them.
        EXPECT_EQ(Kol_Poezdov(Buf_Dvij), 20);
        for (int i = 0; i < 6000; ++i)
            Shag_Modeli();
        EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
        EXPECT_EQ(Kol_Poezdov(Buf_Dvij), 20);
        platform::install_random_source(nullptr);

        std::map<std::string, std::vector<uint8_t>> sostoyanie;
        for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
            sostoyanie[g.imya] = Bajti(g);
        return sostoyanie;
    }
};

TEST_F(Progon, TwoRunsFromAResetWithTheSameRandomNumbersEndInTheSameState)
{
    const auto pervij = Progon_Linii(77);
    ASSERT_FALSE(HasFailure());
    const auto vtoroj = Progon_Linii(77);
    for (const TGlobal_Modeli &g : Reestr_Sostoyaniya())
        EXPECT_EQ(pervij.at(g.imya), vtoroj.at(g.imya)) << g.imya << " differs between the two runs";

    // The trains moved, and other random numbers give another state: the
    // comparison sees what the run does.
    EXPECT_NE(pervij.at("Sost_Sekz"), Novij_Start().at("Sost_Sekz"));
    const auto drugoj = Progon_Linii(78);
    EXPECT_NE(pervij.at("Buf_Dvij"), drugoj.at("Buf_Dvij"));
}

} // namespace
