// Trains of the sample line run end to end when the dispatcher does the
// right thing. Each case puts a train on the line the way the traffic does
// (an approach queue, the end stations setting it out) and works it through
// the console's own operations only: keypad routes at the keypad stations,
// tasks through the task dialog's OK at the duty officers' stations, the
// permission buttons, and Yes or OK to every box; then it checks where the
// train ended and what the duty officers said.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/bloki.h"
#include "console/knopki.h"
#include "console/lamps.h"
#include "console/nastr.h"
#include "core/direction.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/queues.h"
#include "core/routes.h"
#include "core/topology.h"
#include "core/zadaniya.h"
#include "platform/ports.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"

using namespace Liniya;

namespace {

// The boxes of the run: every text kept, Yes to a Yes/No question and OK to
// everything else, but No or Cancel to the questions that contain a text of
// `net`.
class TOtvety : public platform::MessageBoxes {
public:
    int message_box(const platform::MessageBoxRequest &r) override
    {
        teksty.push_back(r.text);
        vremya.push_back(std::to_string(Chas) + ":" + std::to_string(Minuti));
        if (r.caption != "Селектор")
            oshibki.push_back(r.caption + ": " + r.text);
        if (r.buttons == platform::MbButtons::OkCancel)
            for (const std::string &n : net)
                if (r.text.find(n) != std::string::npos)
                    return platform::IDCANCEL;
        if (r.buttons != platform::MbButtons::YesNo)
            return platform::IDOK;
        for (const std::string &n : net)
            if (r.text.find(n) != std::string::npos)
                return platform::IDNO;
        return platform::IDYES;
    }
    void error_dialog(const std::string &text) override
    {
        teksty.push_back(text);
        vremya.push_back(std::to_string(Chas) + ":" + std::to_string(Minuti));
        oshibki.push_back(text);
    }
    bool Bilo(const std::string &chast) const
    {
        for (const std::string &t : teksty)
            if (t.find(chast) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> teksty;
    std::vector<std::string> oshibki;
    std::vector<std::string> vremya; // the simulated time of each text
    std::vector<std::string> net;    // questions answered No
};

[[maybe_unused]] int Sost_(int s) { return s > 0 && s < static_cast<int>(Sost_Sekz.size()) ? Sost_Sekz[s] : 0; }
int Lamp_(int l) { return l > 0 && l < static_cast<int>(Sost_Lamp.size()) ? Sost_Lamp[l] : 0; }

TRec_Buf_Dvij *Poezd_Nomer(int nom)
{
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        if (Buf_Dvij.Items(i)->vid_dvij != 0 && Buf_Dvij.Items(i)->nom_poezd == nom)
            return Buf_Dvij.Items(i);
    return nullptr;
}

bool V_Ocheredi(int nom)
{
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        if (Buf_Dvij.Items(i)->vid_dvij == 0 && Buf_Dvij.Items(i)->nom_poezd == nom)
            return true;
    return false;
}

// The line section by which a train of direction napr comes to station s.
int Peregon_k(int s, int napr, bool s_vetki)
{
    if (s == ST_SAJ_KEMER && napr == 1 && s_vetki)
        return PER_VETKA;
    return napr == 1 ? s - 2 : s - 1;
}

bool Na_Peregone(const TRec_Buf_Dvij &t, int per)
{
    int perv = 0, posl = 0;
    if (!Bloki_Peregona(per, perv, posl))
        return false;
    return t.sekz_gol >= perv && t.sekz_gol <= posl;
}

int Knopka_Koda(int kod)
{
    for (int n = 1; n <= 16; ++n)
        if (Kod_Marsh_Knopki(n) == kod)
            return n;
    return 0;
}

void Marshrut_s_Pulta(int stanz, int b1, int b2)
{
    Najatie_Knopki_Stanzii(stanz, false);
    Otpusk_Knopki();
    Najatie_Marsh_Knopki(Knopka_Koda(b1));
    Otpusk_Knopki();
    Najatie_Marsh_Knopki(Knopka_Koda(b2));
    Otpusk_Knopki();
}

// What the dispatcher does for a train at a station on its way.
enum class TChto {
    Pult,       // keypad station: the entry route onto the track and the exit route
    Pult_Vhod,  // keypad station: the entry route only (the train is to wait there)
    Pult_Vihod, // keypad station: the exit route only
    Naprohod,   // duty officer: a pass-through on the track
    Priem,      // duty officer: a reception onto the track (a stop, or the end of the run)
    Otpravit,   // duty officer: a departure from the track
};

// One part of a train's script: done once, as soon as the train has come
// onto the line section before the station (or is at the station) and the
// condition, when there is one, holds.
struct TShag {
    int stanz;
    TChto chto;
    int put;
    bool sever = false;               // junction: the branch side
    std::function<bool()> kogda = {}; // besides the train's approach
    bool gde_ugodno = false;          // on the condition alone, wherever the train is
};

struct TPoezd_Skript {
    int nom;
    std::vector<TShag> shagi;
    bool s_vetki = false; // an odd train that comes to the junction from the branch
};

const TRec_Buf_Zadan_Uch_St &Z(int i) { return *Buf_Zadan_Uch_St.Items(i); }

// The plan of the layout with only the entries of the given numbers.
void Tolko_Plan(const std::set<int> &nomera)
{
    std::vector<uint16_t> slova;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form))
        if (nomera.count(z[Data_Plan_Form::nom_poezd])) {
            const int n = Dlina_Zapisi(Blok_Data::Plan_Form, z.nach);
            for (int w = 0; w < n; ++w)
                slova.push_back(static_cast<uint16_t>(z[w]));
        }
    slova.push_back(KONEZ_SPISKA);
    std::copy(slova.begin(), slova.end(), Mas_Data.begin() + static_cast<long>(Nach_Data_Plan_Form));
}

// The train's head is at the station, or on the line section by which it
// comes there.
bool U_Stanzii(const TRec_Buf_Dvij &t, int stanz, bool s_vetki)
{
    return Put_Sekz(t.sekz_gol, 1) == stanz || Na_Peregone(t, Peregon_k(stanz, t.napr, s_vetki));
}

} // namespace

class Probeg : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Bez_Plana();
        Nastr_Sozdanie(false);
        Nastr_Upr[Nastr_Bajt::Avtom] = 0;
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Pass] = 0;
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Gruz] = 0;
        Nastr_Upr[Nastr_Bajt::Dokl] = 1;
        platform::RandSeed(11);
        platform::install_message_boxes(&otvety);
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    // The sample line loaded afresh for a case: the state images that an
    // earlier case saved are removed first, so that nothing is restored.
    // The plan keeps only the entries of the numbers given.
    void Zanovo(const std::set<int> &plan = {})
    {
        Reset_Model();
        log.clear();
        otvety = TOtvety();
        for (const std::string &f : work->files())
            std::filesystem::remove(work->path() / f);
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        // Reading the layout starts the random numbers from the clock.
        platform::RandSeed(11);
        Tolko_Plan(plan);
        Nastr_Sozdanie(false);
        Nastr_Upr[Nastr_Bajt::Avtom] = 0;
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Pass] = 0;
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Gruz] = 0;
        Nastr_Upr[Nastr_Bajt::Dokl] = 1;
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    void TearDown() override
    {
        Ostanovit_Model();
        platform::install_message_boxes(&ports.boxes);
        Engine_Test::TearDown();
    }

    static void Sdelat(const TShag &s, int napr)
    {
        const int zifra = s.put; // keypad buttons of tracks I, 2, 3, 5: 2n and 3n
        switch (s.chto) {
        case TChto::Pult:
        case TChto::Pult_Vhod:
        case TChto::Pult_Vihod:
            if (s.chto != TChto::Pult_Vihod)
                napr == 1 ? Marshrut_s_Pulta(s.stanz, 11, 20 + zifra) : Marshrut_s_Pulta(s.stanz, 41, 30 + zifra);
            if (s.chto != TChto::Pult_Vhod)
                napr == 1 ? Marshrut_s_Pulta(s.stanz, 30 + zifra, 41) : Marshrut_s_Pulta(s.stanz, 20 + zifra, 11);
            break;
        case TChto::Naprohod:
            Zadanie_OK(s.stanz, napr == 1 ? TOperaziya::ProhNCh : TOperaziya::ProhCh, s.put, s.sever);
            break;
        case TChto::Priem:
            Zadanie_OK(s.stanz, napr == 1 ? TOperaziya::PriemNCh : TOperaziya::PriemCh, s.put, s.sever);
            break;
        case TChto::Otpravit:
            Zadanie_OK(s.stanz, napr == 1 ? TOperaziya::OtprNCh : TOperaziya::OtprCh, s.put, s.sever);
            break;
        }
    }

    // The permission buttons of the stations whose duty officers have a
    // departure to send.
    static void Razresheniya()
    {
        for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
            const TRec_Buf_Zadan_Uch_St &z = Z(i);
            if (z.put == 0 || z.napr_zad != z.napr || z.peregon == NET_PEREGONA)
                continue;
            const int lamp = bloki::Fragm(z.stanz, z.napr == 0 ? Data_Graph_Fragm::lamp_razr_ch
                                                              : Data_Graph_Fragm::lamp_razr_nch);
            if (lamp == 0 || Lamp_(lamp) == Lamp_Bel)
                continue;
            Najatie_Knopki_Stanzii(z.stanz, false);
            Otpusk_Knopki();
            Najatie_Razr(z.napr == 0 ? Knopka_Razr_Ch : Knopka_Razr_Nch);
            Otpusk_Knopki();
        }
    }

    // Runs up to `sekund` simulated seconds, doing each train's script as it
    // comes to the stations, until every train has left the line (true) or
    // the time is up (false). A train that turns round under a new number
    // at its end counts as gone; `razvorot` keeps the new numbers. The log
    // keeps each train's head section and speed every five minutes. `Dalee`,
    // when given, looks at the model after each second and ends the run
    // (false) when it gives false.
    bool Provesti(const std::vector<TPoezd_Skript> &poezda, long sekund,
                  const std::function<bool(long)> &dalee = {})
    {
        std::vector<std::set<size_t>> sdelano(poezda.size());
        std::vector<bool> bil(poezda.size(), false), ushel(poezda.size(), false);
        std::vector<const TRec_Buf_Dvij *> zapis(poezda.size(), nullptr);
        for (long sek = 0; sek < sekund; ++sek) {
            for (int d = 0; d < 10; ++d)
                Shag_Modeli();
            bool vse = true;
            for (size_t i = 0; i < poezda.size(); ++i) {
                const TPoezd_Skript &p = poezda[i];
                if (ushel[i])
                    continue;
                TRec_Buf_Dvij *t = Poezd_Nomer(p.nom);
                if (!t && bil[i] && Buf_Dvij.IndexOf(zapis[i]) >= 0 && zapis[i]->vid_dvij != 0) {
                    razvorot[p.nom] = zapis[i]->nom_poezd; // turned round into its return working
                    ushel[i] = true;
                    continue;
                }
                if (!t) {
                    if (bil[i] && !V_Ocheredi(p.nom))
                        ushel[i] = true;
                    else
                        vse = false;
                    continue;
                }
                vse = false;
                bil[i] = true;
                zapis[i] = t;
                if (t->skorost == 0 && Put_Sekz(t->sekz_gol, 1) != 0)
                    stoyal[p.nom].insert(Put_Sekz(t->sekz_gol, 1));
                for (size_t k = 0; k < p.shagi.size(); ++k) {
                    const TShag &s = p.shagi[k];
                    if (sdelano[i].count(k) || (!s.gde_ugodno && !U_Stanzii(*t, s.stanz, p.s_vetki)) || (s.kogda && !s.kogda()))
                        continue;
                    Sdelat(s, t->napr);
                    sdelano[i].insert(k);
                }
                if (Sekundi == 0 && Minuti % 5 == 0)
                    log += std::to_string(p.nom) + "@" + std::to_string(Chas) + ":" + std::to_string(Minuti) + " " +
                           std::to_string(t->sekz_gol) + "/" + std::to_string(t->skorost) + "  ";
            }
            Razresheniya();
            if (vse)
                return true;
            if (dalee && !dalee(sek))
                return false;
        }
        return false;
    }

    std::string Teksty() const
    {
        std::string s;
        for (size_t i = 0; i < otvety.teksty.size(); ++i)
            s += "  " + otvety.vremya[i] + " [" + otvety.teksty[i] + "]\n";
        return s;
    }

    TOtvety otvety;
    std::string log;
    std::map<int, int> razvorot;
    std::map<int, std::set<int>> stoyal; // the stations where each train stood
};

// Stations 2, 4, 6, 8..11 are worked from the keypad, 3, 5 and 7 by their
// duty officers; the odd trains run over track I, the even ones over track
// 2 of the duty officers' stations.
const std::vector<TShag> NECHETNIJ_PUT = {
    {2, TChto::Pult, 1},  {3, TChto::Naprohod, 1}, {4, TChto::Pult, 1},  {5, TChto::Naprohod, 1},
    {6, TChto::Pult, 1},  {7, TChto::Naprohod, 1}, {8, TChto::Pult, 1},  {9, TChto::Pult, 1},
    {10, TChto::Pult, 1}, {11, TChto::Pult, 1},
};
const std::vector<TShag> CHETNIJ_PUT = {
    {11, TChto::Pult, 1}, {10, TChto::Pult, 1},    {9, TChto::Pult, 1}, {8, TChto::Pult, 1},
    {7, TChto::Naprohod, 2}, {6, TChto::Pult, 1}, {5, TChto::Naprohod, 2}, {4, TChto::Pult, 1},
    {3, TChto::Naprohod, 2}, {2, TChto::Pult, 1},
};

std::vector<TShag> S(std::vector<TShag> a, const std::vector<TShag> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<TShag> Krome(std::vector<TShag> a, std::set<int> stanzii)
{
    std::vector<TShag> r;
    for (const TShag &s : a)
        if (!stanzii.count(s.stanz))
            r.push_back(s);
    return r;
}

TEST_F(Probeg, EveryKindOfTrainRunsFromItsEntryToItsEnd)
{
    struct TSluchai {
        const char *chto;
        int nom, ochered, otpr, nazn, sostav;
        int chas;
        std::vector<TShag> shagi;
        bool s_vetki;
        std::vector<std::string> teksty; // what the dispatcher must have heard
        std::set<int> stoyal = {};       // stations where it must have stood
    };
    const std::vector<TSluchai> sluchai = {
        {"odd freight Каменноозерск-I -> Борчан and beyond", 2001, 1, 1, 19, 0, 8,
         S(NECHETNIJ_PUT, {{12, TChto::Priem, 101}}), false,
         {"Диспетчер, по Каменноозерску-I выставляю", "2001-й к отправлению готов.", "2001-й прибыл"}},
        {"even freight from beyond Борчан -> Каменноозерск-I", 2002, 3, 19, 1, 0, 8,
         S(CHETNIJ_PUT, {{1, TChto::Priem, 2}}), false,
         {"Диспетчер, 2002-й на I-м пути по Борчану, принимаю",
          "2002-й к отправлению готов.", "2002-й прибыл"}},
        {"even freight formed at Борчан -> Каменноозерск-I", 2012, 2, 12, 1, 0, 8,
         S(CHETNIJ_PUT, {{1, TChto::Priem, 3}}), false,
         {"Диспетчер, по Борчану выставляю", "2012-й к отправлению готов."}},
        {"even freight from beyond Борчан onto the branch", 2202, 3, 19, 14, 1, 8,
         S(Krome(CHETNIJ_PUT, {7, 6, 5, 4, 3, 2}), {{7, TChto::Naprohod, 3, true}}), false,
         {"2202-й на I-м пути по Борчану, принимаю"}},
        {"odd freight from the branch -> Борчан and beyond", 2201, 5, 14, 19, 5, 8,
         S(Krome(NECHETNIJ_PUT, {2, 3, 4, 5, 6, 7}), {{7, TChto::Naprohod, 3, true}, {12, TChto::Priem, 103}}),
         true, {"пути по Ельдагиру грузовой состав №2201", "2201-й прибыл"}},
        {"odd passenger with stops at the duty officers' stations", 101, 0, 1, 12, 12, 5,
         S(Krome(NECHETNIJ_PUT, {3, 5, 7}),
           {{3, TChto::Priem, 1}, {5, TChto::Priem, 1}, {7, TChto::Priem, 1}, {12, TChto::Priem, 101}}),
         false, {"101-й к отправлению готов.", "101-й прибыл"}, {1, 3, 5, 7, 12}},
        {"odd passenger with stops at keypad and duty officers' stations", 103, 0, 1, 12, 10, 13,
         S(Krome(NECHETNIJ_PUT, {3, 5, 7}),
           {{3, TChto::Priem, 1}, {5, TChto::Priem, 1}, {7, TChto::Priem, 1}, {12, TChto::Priem, 101}}),
         false, {"103-й к отправлению готов.", "103-й прибыл"}, {1, 2, 3, 5, 6, 7, 9, 11, 12}},
    };
    for (const TSluchai &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zanovo();
        stoyal.clear();
        Chas = c.chas;
        ASSERT_NE(Dobav_v_Ochered(*Ocheredi[static_cast<size_t>(c.ochered)], c.nom, 0, 1, c.otpr, c.nazn, c.sostav),
                  nullptr);
        EXPECT_TRUE(Provesti({{c.nom, c.shagi, c.s_vetki}}, 10 * 3600)) << log << "\n" << Teksty();
        for (const std::string &t : c.teksty)
            EXPECT_TRUE(otvety.Bilo(t)) << "never said: " << t << "\n" << Teksty();
        for (int st : c.stoyal)
            EXPECT_TRUE(stoyal[c.nom].count(st)) << "it did not stop at station " << st;
        EXPECT_TRUE(otvety.oshibki.empty()) << otvety.oshibki.front();
    }
}

// Two trains worked together.
class Vstrecha : public Probeg {
protected:
    void Postavit(int ochered, int nom, int otpr, int nazn, int sostav, int minuti = 1)
    {
        ASSERT_NE(Dobav_v_Ochered(*Ocheredi[static_cast<size_t>(ochered)], nom, 0, minuti, otpr, nazn, sostav),
                  nullptr);
    }
    static bool Stoit_Na(int nom, int stanz)
    {
        const TRec_Buf_Dvij *t = Poezd_Nomer(nom);
        return t && t->skorost == 0 && Put_Sekz(t->sekz_gol, 1) == stanz && Put_Sekz(t->sekz_hv, 1) == stanz;
    }
};

// Сай-Кемер: an odd train from the branch is taken in onto track I and
// stands there; an even train from Кыр-Ирта is taken in onto track 2 while
// it stands, and only then is the odd one sent on.
TEST_F(Vstrecha, SajKemerTakesAnEvenTrainInWhileAnOddOneStandsOnTrackI)
{
    Chas = 8;
    otvety.net = {"2201-й к отправлению готов"}; // it is to wait for the even train
    Postavit(5, 2201, ST_VETLYANSK, ST_ZA_BORCHANOM, 5);
    Postavit(3, 2004, ST_ZA_BORCHANOM, ST_KAMENNOOZERSK, 7);
    const std::vector<TPoezd_Skript> poezda = {
        {2201,
         {{7, TChto::Priem, 1, true},
          {7, TChto::Otpravit, 1, false, [] { return Stoit_Na(2004, ST_SAJ_KEMER); }},
          {8, TChto::Pult, 1}, {9, TChto::Pult, 1}, {10, TChto::Pult, 1}, {11, TChto::Pult, 1},
          {12, TChto::Priem, 103}},
         true},
        {2004,
         {{11, TChto::Pult, 1}, {10, TChto::Pult, 1}, {9, TChto::Pult, 1},
          {8, TChto::Pult, 1, false, [] { return Stoit_Na(2201, ST_SAJ_KEMER); }},
          {7, TChto::Priem, 2, false, [] { return Stoit_Na(2201, ST_SAJ_KEMER); }},
          {7, TChto::Otpravit, 2, false, [] { return Stoit_Na(2004, ST_SAJ_KEMER); }},
          {6, TChto::Pult, 1}, {5, TChto::Naprohod, 2}, {4, TChto::Pult, 1}, {3, TChto::Naprohod, 2},
          {2, TChto::Pult, 1}, {1, TChto::Priem, 2}}},
    };
    EXPECT_TRUE(Provesti(poezda, 12 * 3600)) << log << "\n" << Teksty();
    EXPECT_TRUE(otvety.oshibki.empty()) << otvety.oshibki.front();
}

// The train's head is beyond the station in its direction (or it is gone).
bool Minoval(int nom, int stanz)
{
    const TRec_Buf_Dvij *t = Poezd_Nomer(nom);
    if (!t)
        return true;
    const int st = Put_Sekz(t->sekz_gol, 1);
    if (st != 0 && st <= ST_BORCHAN)
        return t->napr == 1 ? st > stanz : st < stanz;
    for (int per = 0; per <= PER_BOR; ++per)
        if (Na_Peregone(*t, per))
            return t->napr == 1 ? per >= stanz - 1 : per <= stanz - 2;
    return false;
}

// Meetings of two opposing freight trains: the even one waits on a side
// track while the odd one runs through on track I, at a keypad station
// (Копанский, 4) and at a duty officer's station (Гранитов, 5). The odd
// train is held at the station before until the even one stands.
TEST_F(Vstrecha, OpposingTrainsMeetAtAKeypadAndAtADutyOfficersStation)
{
    struct TSluchai {
        const char *chto;
        int stanz;
        std::vector<TShag> nechetnij, chetnij;
    };
    auto chetnij_stoit = [](int stanz) { return [stanz] { return Stoit_Na(2002, stanz); }; };
    auto nechetnij_minoval = [](int stanz) { return [stanz] { return Minoval(2001, stanz); }; };
    const std::vector<TSluchai> sluchai = {
        {"at Копанский, from the keypad", 4,
         {{2, TChto::Pult, 1}, {3, TChto::Naprohod, 1}, {4, TChto::Pult, 1, false, chetnij_stoit(4)},
          {5, TChto::Naprohod, 1}, {6, TChto::Pult, 1}, {7, TChto::Naprohod, 1}, {8, TChto::Pult, 1},
          {9, TChto::Pult, 1}, {10, TChto::Pult, 1}, {11, TChto::Pult, 1}, {12, TChto::Priem, 101}},
         {{11, TChto::Pult, 1}, {10, TChto::Pult, 1}, {9, TChto::Pult, 1}, {8, TChto::Pult, 1},
          {7, TChto::Naprohod, 2}, {6, TChto::Pult, 1}, {5, TChto::Naprohod, 2}, {4, TChto::Pult_Vhod, 2},
          {4, TChto::Pult_Vihod, 2, false, nechetnij_minoval(4)}, {3, TChto::Naprohod, 2}, {2, TChto::Pult, 1},
          {1, TChto::Priem, 2}}},
        {"at Гранитов, by its duty officer", 5,
         {{2, TChto::Pult, 1}, {3, TChto::Naprohod, 1}, {4, TChto::Pult_Vhod, 1},
          {4, TChto::Pult_Vihod, 1, false, chetnij_stoit(5)}, {5, TChto::Naprohod, 1}, {6, TChto::Pult, 1},
          {7, TChto::Naprohod, 1}, {8, TChto::Pult, 1}, {9, TChto::Pult, 1}, {10, TChto::Pult, 1},
          {11, TChto::Pult, 1}, {12, TChto::Priem, 101}},
         {{11, TChto::Pult, 1}, {10, TChto::Pult, 1}, {9, TChto::Pult, 1}, {8, TChto::Pult, 1},
          {7, TChto::Naprohod, 2}, {6, TChto::Pult, 1}, {5, TChto::Priem, 2},
          {5, TChto::Otpravit, 2, false, nechetnij_minoval(5)}, {4, TChto::Pult, 1}, {3, TChto::Naprohod, 2},
          {2, TChto::Pult, 1}, {1, TChto::Priem, 2}}},
    };
    for (const TSluchai &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zanovo();
        Chas = 8;
        Postavit(1, 2001, ST_KAMENNOOZERSK, ST_ZA_BORCHANOM, 0);
        Postavit(3, 2002, ST_ZA_BORCHANOM, ST_KAMENNOOZERSK, 0, 90);
        // Where the two trains stood when they met.
        bool vstretilis = false;
        std::vector<TShag> chetnij = c.chetnij;
        for (TShag &s : chetnij)
            if (s.stanz == c.stanz && (s.chto == TChto::Pult_Vihod || s.chto == TChto::Otpravit)) {
                auto kogda = s.kogda;
                s.kogda = [kogda, &vstretilis, st = c.stanz] {
                    if (Stoit_Na(2002, st) && Put_Sekz(Poezd_Nomer(2002)->sekz_gol, 0) == 2 &&
                        Minoval(2001, st))
                        vstretilis = true;
                    return kogda();
                };
            }
        EXPECT_TRUE(Provesti({{2001, c.nechetnij}, {2002, chetnij}}, 14 * 3600)) << log << "\n" << Teksty();
        EXPECT_TRUE(vstretilis) << "the odd train did not pass the even one standing on track 2";
        EXPECT_TRUE(otvety.oshibki.empty()) << otvety.oshibki.front();
    }
}

// The end stations: a passenger train that ends its run at one end turns
// round there into its return working of the plan, and the return working
// ends its run at Каменноозерск-I, where it leaves the line over the dead end
// of the tracks it came in on: 101 turns at Борчан into 102, which comes in
// over track I onto the lettered track 2А; the suburban 6001 turns at
// Сай-Кемер into 6002, which comes in onto the main track 3 ahead of its
// timetable and leaves over the outer line 15 before its timetable time.
TEST_F(Vstrecha, APassengerTrainTurnsRoundAtItsEndIntoItsReturnWorking)
{
    struct TSluchai {
        const char *chto;
        int tuda, obratno, chas;
        std::vector<TShag> tuda_shagi, obratno_shagi;
    };
    const std::vector<TSluchai> sluchai = {
        {"101 -> 102 at Борчан", 101, 102, 5,
         S(Krome(NECHETNIJ_PUT, {3, 5, 7}),
           {{3, TChto::Priem, 1}, {5, TChto::Priem, 1}, {7, TChto::Priem, 1}, {12, TChto::Priem, 101}}),
         S(Krome(CHETNIJ_PUT, {7, 5, 3}),
           {{7, TChto::Priem, 2}, {5, TChto::Priem, 2}, {3, TChto::Priem, 2}, {1, TChto::Priem, 102}})},
        {"6001 -> 6002 at Сай-Кемер", 6001, 6002, 6,
         {{2, TChto::Pult, 1}, {3, TChto::Priem, 1}, {4, TChto::Pult, 1}, {5, TChto::Priem, 1}, {6, TChto::Pult, 1},
          {7, TChto::Priem, 1}},
         {{6, TChto::Pult, 1}, {5, TChto::Priem, 2}, {4, TChto::Pult, 1}, {3, TChto::Priem, 2}, {2, TChto::Pult, 1},
          {1, TChto::Priem, 3}}},
    };
    for (const TSluchai &c : sluchai) {
        SCOPED_TRACE(c.chto);
        Zanovo({c.tuda, c.obratno});
        Chas = c.chas;
        EXPECT_TRUE(Provesti({{c.tuda, c.tuda_shagi}, {c.obratno, c.obratno_shagi}}, 16 * 3600)) << log << "\n"
                                                                                                 << Teksty();
        EXPECT_EQ(razvorot[c.tuda], c.obratno) << "it did not turn round into its return working";
        const std::string n = std::to_string(c.obratno);
        EXPECT_TRUE(otvety.Bilo(n + "-й к отправлению готов.")) << Teksty();
        EXPECT_TRUE(otvety.Bilo(n + "-й прибыл")) << Teksty();
        EXPECT_TRUE(otvety.oshibki.empty()) << otvety.oshibki.front();
    }
}

// "Затор на подходе к ст.(р-зд.) Борчан": the plan step says it when more
// than ten trains of a queue are held behind its occupied entry section,
// and only then. The dispatcher declines the first train from beyond
// Борчан, which stays at the entry signal on 311; the next one stands on
// the entry section 312 behind it and the queue piles up at the 8-minute
// headway. Once the dispatcher takes the trains in, the entry frees and the
// reports stop.
TEST_F(Vstrecha, AJamAtTheApproachIsReportedOnlyWhileItsEntryIsHeld)
{
    Zanovo();
    Chas = 8;
    otvety.net = {"по Борчану, принимаю"};
    TOchered_Form &o = *Ocheredi[3];
    for (int k = 0; k < 13; ++k)
        Postavit(3, 2802 + 2 * k, ST_ZA_BORCHANOM, ST_KAMENNOOZERSK, 0, 2);
    EXPECT_EQ(Kol_Zatora(o), 0) << "trains queued at the headway are no jam";
    int zatorov = 0, prinyato = 0;
    bool prinimaet = false;
    long svobodna_s = -1; // the second from which the entry stayed free
    for (long sek = 0; sek < 6 * 3600; ++sek) {
        for (int d = 0; d < 10; ++d) {
            const int bilo = Kol_Zatora(o);
            const bool zanyat = Sost_Sekz[SEKZ_BOR_312] != 0;
            const size_t n = otvety.oshibki.size();
            Shag_Modeli();
            if (otvety.oshibki.size() > n) {
                EXPECT_EQ(otvety.oshibki.back(), "Затор на подходе к ст.(р-зд.) Борчан");
                EXPECT_GT(bilo, 10) << Chas << ":" << Minuti << " reported with " << bilo << " trains held";
                EXPECT_TRUE(zanyat) << Chas << ":" << Minuti << " reported with the entry free";
                EXPECT_TRUE(svobodna_s < 0 || sek - svobodna_s < 600) << "reported long after the entry freed";
                ++zatorov;
            } else if (Sekundi == 0 && Desyatie == 1 && Minuti % 10 == 0) {
                EXPECT_LE(bilo, 10) << Chas << ":" << Minuti << " not reported with " << bilo << " trains held";
            }
        }
        // After the first reports the dispatcher takes in every train that
        // stands at the entry signal, onto a free track of Борчан.
        if (zatorov >= 3)
            prinimaet = true;
        if (prinimaet && Sost_Sekz[SEKZ_BOR_311] != 0 && Z(ZAD_BOR_NCH).put == 0)
            for (int put : {101, 102, 103, 104, 107, 109, 111, 113, 115, 117})
                if (Sost_Sekz[static_cast<size_t>(Vspom2(ST_BORCHAN, put))] == 0) {
                    Zadanie_OK(ST_BORCHAN, TOperaziya::PriemCh, put, false);
                    ++prinyato;
                    break;
                }
        if (Sost_Sekz[SEKZ_BOR_312] == 0) {
            if (svobodna_s < 0)
                svobodna_s = sek;
        } else {
            svobodna_s = -1;
        }
    }
    EXPECT_GE(zatorov, 3) << Teksty();
    EXPECT_GE(prinyato, 2);
    EXPECT_LE(Kol_Zatora(o), 10) << "the jam did not clear";
}
// К-Озерск II: a short train has come in over the route onto track I and

// К-Озерск II: a short train has come in over the route onto track I and
// stands with its tail past the throat's first switch, short of the track,
// which its route still holds locked, while an entry route from the other
// side is set onto track 3. The dispatcher sets the entry route onto track
// 2 for the train behind the first one: it throws that switch, locks and
// opens the entry signal, and the signal stays open; the first train's
// route, spent, is forgotten.
TEST_F(Vstrecha, ASecondEntryRouteFromTheSameSignalStaysOpenBehindAShortTrain)
{
    Zanovo();
    Chas = 8;
    const TMarshrut pervij = Poisk_Marshruta(2, 11, 21, TABL_POEZD);
    const TMarshrut vtoroj = Poisk_Marshruta(2, 11, 22, TABL_POEZD);
    ASSERT_TRUE(pervij);
    ASSERT_TRUE(vtoroj);
    const int signal = Svetofor_Marshruta(vtoroj);
    ASSERT_EQ(signal, Svetofor_Marshruta(pervij));
    const int strelka = Sled_Sekz(pervij.sekz_pered(), 1); // the throat's first switch section
    const int vtoraya = Sled_Sekz(strelka, 1);             // the next one on the way to track I
    const int put_I = pervij.sekz_posl();
    auto Sekundi_ = [](int n) {
        for (int k = 0; k < n * 10; ++k)
            Shag_Modeli();
    };

    Marshrut_s_Pulta(2, 11, 21);
    Sekundi_(10);
    ASSERT_EQ(Sost_Lamp[static_cast<size_t>(signal)], Lamp_Zel) << "the route onto track I did not open";
    // The locomotive has passed the first switch: it stands on the second,
    // in no hurry to go on.
    Ustan_Sekz(strelka, 0);
    TRec_Buf_Dvij &lok = Poezd(4301, vtoraya, 1200, vtoraya, 860, 340, 0, 4, 1);
    lok.zaderjka = 200;
    Sekundi_(2);
    ASSERT_EQ(Sost_Lamp[static_cast<size_t>(signal)], Lamp_Temn) << "the entered route's signal did not close";
    ASSERT_EQ(Sost_Sekz[static_cast<size_t>(put_I)], 4);

    // An even train is expected from the other side onto track 3.
    Marshrut_s_Pulta(2, 41, 33);
    Sekundi_(10);
    Marshrut_s_Pulta(2, 11, 22);
    int otkrit = -1;
    for (int sek = 0; sek < 60; ++sek) {
        Sekundi_(1);
        if (otkrit < 0 && Sost_Lamp[static_cast<size_t>(signal)] == Lamp_Zel)
            otkrit = sek;
        if (otkrit >= 0) {
            ASSERT_EQ(Sost_Lamp[static_cast<size_t>(signal)], Lamp_Zel)
                << "the route onto track 2 lost its signal " << sek - otkrit << " s after it opened";
        }
    }
    EXPECT_GE(otkrit, 0) << "the route onto track 2 never opened";
    int ot_signala = 0;
    for (int i = 0; i < Kol_Marshrutov; ++i)
        if (Marshrut(i).stanz == 2 && Marshrut(i).knopka_nach == 11)
            ++ot_signala;
    EXPECT_EQ(ot_signala, 1) << "the spent route onto track I is still listed";
    EXPECT_EQ(lok.sekz_gol, vtoraya);
    EXPECT_TRUE(otvety.oshibki.empty()) << otvety.oshibki.front();
}
