// A whole day of traffic on the sample line: from 00:00, with the plan and
// the random trains on, every plan train that runs that day is queued with
// its lead, keeps the headway, and is put on its entry section when the
// section is free; every return working is queued when its inbound train
// leaves the line, or turns round where its inbound train stands.
//
// Nobody routes the trains yet, so the test does what the duty officers and
// the line would: a train put on its entry section is taken off after a few
// minutes, and a passenger train is brought, at its timetable time, to where
// its run ends: a track of its destination, or the exit where it leaves.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "console/lamps.h"
#include "console/nastr.h"
#include "core/buf_dvij.h"
#include "core/formation.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/plan.h"
#include "core/stops.h"
#include "core/topology.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"

namespace {

int Sejchas() { return Chas * 60 + Minuti; }

struct TPlan {
    int vremya = 0, ochered = 0, pribiv = 0, otpr = 0, nazn = 0;
    long nach = 0;
};

// Where a passenger train is brought at a minute of the day.
struct TPeremeschenie {
    int minuta;
    int nomer;
    int dlina;
};

class Sutki : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
        Chasi_s_Polunochi();
        Den = 15;
        Mesyaz = 6;
        Nastr_Po_Umolch();
        Nastr_Upr[Nastr_Bajt::Avtom] = 1;
        Nastr_Upr[Nastr_Bajt::Avt_Gen_Kamo] = 4;
        Nastr_Upr[Nastr_Bajt::Avt_Gen_Sever] = 4;
        // No random delays: a plan train reaches its entry at its time
        // unless the headway or an occupied entry holds it.
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Pass] = 0;
        Nastr_Upr[Nastr_Bajt::Sr_Opozd_Gruz] = 0;
        Vkl_Ostanovki(true);
        platform::RandSeed(2027);
        for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form))
            plan[z[Data_Plan_Form::nom_poezd]] = {z[Data_Plan_Form::vremya], z[Data_Plan_Form::nom_ocheredi],
                                                 z[Data_Plan_Form::nom_pribiv], z[Data_Plan_Form::stanz_otpr],
                                                 z[Data_Plan_Form::stanz_nazn], z.nach};
        for (const auto &[n, p] : plan)
            if (p.pribiv != 0)
                oborot[p.pribiv] = n;
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    void TearDown() override
    {
        Ostanovit_Model();
        Engine_Test::TearDown();
    }

    // A free track of the station long enough for the train; 0 when none.
    static int Svobodnij_Put(int stanz, int dlina)
    {
        for (TZapis z : TZapisi_Bloka(Blok_Data::Put)) {
            const int s = z[Data_Put::sekz];
            if (z[Data_Put::stanz] == stanz && z[Data_Put::tip] != Data_Put::TIP_NE_PUT &&
                Sost_Sekz[static_cast<size_t>(s)] == 0 && Dlina_Sekz(s) >= dlina + 4000)
                return s;
        }
        return 0;
    }

    // A passenger train standing wholly on the section, its head 200 m
    // before the section's end in its direction.
    static TRec_Buf_Dvij &Postavit(int nomer, int sekz, int napr, int dlina, const TPlan &p)
    {
        TRec_Buf_Dvij &t = *Buf_Dvij.Add();
        t.vid_dvij = 2;
        t.napr = static_cast<uint8_t>(napr);
        t.nom_poezd = static_cast<uint16_t>(nomer);
        t.dlina_sost = static_cast<uint16_t>(dlina);
        t.ves = 10;
        t.tip_sostav = 2;
        t.sekz_gol = t.sekz_hv = static_cast<uint16_t>(sekz);
        t.rasst_gol = 2000;
        t.rasst_hv = static_cast<uint16_t>(2000 + dlina);
        t.konstr_skorost = 222;
        t.rejim = 2;
        t.faza = 5;
        t.zapas_skor_1 = t.zapas_skor_2 = 10;
        t.km = 900;
        t.stanz_otpr = static_cast<uint8_t>(p.otpr);
        t.stanz_nazn = static_cast<uint8_t>(p.nazn);
        t.min_na_linii = 255;
        Ustan_Sekz(sekz, napr == 1 ? 1 : 2);
        return t;
    }

    // Takes the train off the line (as if it had been sent on), freeing its
    // section.
    static void Snyat(TRec_Buf_Dvij *t)
    {
        for (int s : Sekzii_Poezda(*t))
            Ustan_Sekz(s, 0);
        Buf_Dvij.Remove(t);
    }

    // The minute at which a passenger train's run ends: its arrival at its
    // destination, or its time at the last station of its timetable.
    int Konez_Probega(int nomer) const
    {
        const TPlan &p = plan.at(nomer);
        Blok_Data b;
        TZapis z;
        if (!Blok_Grafika(2, nomer, b) || !Najti_Grafik(b, nomer, z))
            return -1;
        const int st = p.nazn <= 12 ? p.nazn : z[Data_Graf::stanz_kon];
        return Vremya_Stoyanki(st, 2, nomer, 1);
    }

    // Brings the train to where its run ends; false while that place is taken.
    bool Privesti(const TPeremeschenie &m)
    {
        const TPlan &p = plan.at(m.nomer);
        const int napr = m.nomer % 2;
        if (p.nazn <= 12) {
            const int s = Svobodnij_Put(p.nazn, m.dlina);
            if (s == 0)
                return false;
            Postavit(m.nomer, s, napr, m.dlina, p);
            privezen[m.nomer] = p.nazn;
            return true;
        }
        // Leaves the line at Ельдагир's track 1 (even) or beyond Борчан (odd).
        const int vihod = napr == 0 ? 322 : 313;
        if (Sost_Sekz[vihod] != 0)
            return false;
        Postavit(m.nomer, vihod, napr, m.dlina, p);
        privezen[m.nomer] = 0;
        return true;
    }

    std::map<int, TPlan> plan;
    std::map<int, int> oborot;   // inbound number -> its return working
    std::map<int, int> privezen; // trains brought to the end of their run -> station (0 the exit)
};

TEST_F(Sutki, ThePlanAndTheReturnWorkingsRunThroughADay)
{
    struct TVId {
        int minuta, min_do_podhoda, sost, ojid;
        int pered = -1; // minutes of the record before it, -1 none
    };
    std::map<int, TVId> v_ocheredi;              // first seen in a queue
    std::map<int, int> vipuschen;                // put on the line: minute
    std::map<TRec_Buf_Dvij *, int> na_vhode;     // on its entry section since: minute
    std::map<int, int> razvernut;                // turned round: minute
    std::vector<TPeremeschenie> ojidayut;        // trains to be brought on
    std::map<int, int> oborot_v_ocheredi;        // return workings queued: minute
    std::set<int> sluchajnih;                    // random trains put on the line
    std::set<TRec_Buf_Dvij *> izvestnie;
    std::map<int, int> sost_vhoda;               // entry section -> state one second ago

    const std::set<int> vhodi = {15, 19, 311, 312, 321, 322};
    for (long sek = 0; sek < 24L * 3600 - 1; ++sek) {
        Sobitiya_Tajmera(ports.ticks, 10, 100);
        ASSERT_TRUE(Timer1_Vkl) << "paused at " << Chas << ":" << Minuti << ": "
                                << (ports.boxes.error_texts.empty() ? std::string("a box")
                                                                    : ports.boxes.error_texts.back());
        const int now = Sejchas();

        // Queued records.
        for (size_t q = 0; q < Ocheredi.size(); ++q) {
            const TOchered_Form &o = *Ocheredi[q];
            for (int i = 0; i < o.Count(); ++i) {
                const TRec_Buf_Dvij &r = *o.Items(i);
                const auto p = plan.find(r.nom_poezd);
                if (p == plan.end())
                    continue;
                if (p->second.pribiv != 0) {
                    oborot_v_ocheredi.emplace(r.nom_poezd, now);
                    continue;
                }
                if (!v_ocheredi.count(r.nom_poezd)) {
                    EXPECT_EQ(static_cast<int>(q), p->second.ochered) << r.nom_poezd;
                    v_ocheredi[r.nom_poezd] = {now, r.min_do_podhoda, r.sost_ocheredi, r.ojid_min,
                                               i > 0 ? o.Items(i - 1)->min_do_podhoda : -1};
                }
            }
        }

        // Trains on the line (records the engine has freed are forgotten).
        for (auto it = izvestnie.begin(); it != izvestnie.end();)
            it = Buf_Dvij.IndexOf(*it) < 0 ? izvestnie.erase(it) : std::next(it);
        for (int i = 0; i < Buf_Dvij.Count(); ++i) {
            TRec_Buf_Dvij *t = Buf_Dvij.Items(i);
            if (t->vid_dvij == 0 || izvestnie.count(t))
                continue;
            izvestnie.insert(t);
            if (privezen.count(t->nom_poezd))
                continue; // brought on by the test
            ASSERT_TRUE(vhodi.count(t->sekz_gol)) << "train " << t->nom_poezd << " appeared on " << t->sekz_gol;
            EXPECT_EQ(sost_vhoda[t->sekz_gol], 0) << "train " << t->nom_poezd << " put on an occupied entry";
            na_vhode[t] = now;
            if (plan.count(t->nom_poezd))
                vipuschen.emplace(t->nom_poezd, now);
            else
                sluchajnih.insert(t->nom_poezd);
        }
        // Trains brought to their destinations that have turned round.
        for (int i = 0; i < Buf_Dvij.Count(); ++i) {
            TRec_Buf_Dvij *t = Buf_Dvij.Items(i);
            const auto p = plan.find(t->nom_poezd);
            if (t->vid_dvij == 0 || p == plan.end() || p->second.pribiv == 0 || razvernut.count(t->nom_poezd) ||
                !privezen.count(p->second.pribiv) || privezen[p->second.pribiv] == 0)
                continue;
            razvernut[t->nom_poezd] = now;
            EXPECT_EQ(t->napr, t->nom_poezd % 2) << t->nom_poezd << " turned into its own direction";
            EXPECT_EQ(t->stanz_otpr, p->second.otpr);
            EXPECT_EQ(t->stanz_nazn, p->second.nazn);
            EXPECT_EQ(Put_Sekz(t->sekz_gol, 1), privezen[p->second.pribiv]) << "turned where it stood";
            // A return working that is itself an inbound train runs on at its
            // departure and is brought to the end of its run.
            if (oborot.count(t->nom_poezd))
                ojidayut.push_back({Konez_Probega(t->nom_poezd), t->nom_poezd, t->dlina_sost});
        }
        // The duty officers send the trains on after five minutes.
        for (auto it = na_vhode.begin(); it != na_vhode.end();) {
            if (now - it->second < 5) {
                ++it;
                continue;
            }
            TRec_Buf_Dvij *t = it->first;
            if (oborot.count(t->nom_poezd))
                ojidayut.push_back({Konez_Probega(t->nom_poezd), t->nom_poezd, t->dlina_sost});
            izvestnie.erase(t);
            Snyat(t);
            it = na_vhode.erase(it);
        }
        for (auto it = ojidayut.begin(); it != ojidayut.end();) {
            if (it->minuta >= 0 && now >= it->minuta) {
                // A turned train still standing at its origin leaves it first.
                for (int i = 0; i < Buf_Dvij.Count(); ++i)
                    if (Buf_Dvij.Items(i)->nom_poezd == it->nomer && Buf_Dvij.Items(i)->vid_dvij != 0) {
                        izvestnie.erase(Buf_Dvij.Items(i));
                        Snyat(Buf_Dvij.Items(i));
                        break;
                    }
                if (Privesti(*it)) {
                    it = ojidayut.erase(it);
                    continue;
                }
            }
            ++it;
        }
        for (int s : vhodi)
            sost_vhoda[s] = Sost_Sekz[static_cast<size_t>(s)];
    }

    // Every plan train due at its approach this day ran with its lead.
    int proverennih = 0;
    for (const auto &[n, p] : plan) {
        if (p.pribiv != 0)
            continue;
        SCOPED_TRACE("train " + std::to_string(n));
        const int plan_min = Minuti_Dnya(p.vremya);
        const bool kursiruet = Vid_po_Nomeru(n) != 2 || Kursiruet(p.nach, 1506);
        if (!kursiruet) {
            EXPECT_FALSE(v_ocheredi.count(n) && v_ocheredi[n].minuta + v_ocheredi[n].min_do_podhoda < 1440)
                << "queued on a day it does not run";
            continue;
        }
        if (plan_min < 15 || plan_min > 23 * 60)
            continue; // queued the day before, or put on the line the next day
        ASSERT_TRUE(v_ocheredi.count(n)) << "never queued";
        const TVId &v = v_ocheredi[n];
        EXPECT_EQ(v.minuta % 10, 0) << "queued by the plan step";
        EXPECT_EQ(v.ojid, 0);
        const int pribitie = v.minuta + v.min_do_podhoda;
        if (v.sost == 3) {
            EXPECT_EQ(v.min_do_podhoda, v.pered + 8) << "held 8 minutes behind the record before it";
        } else {
            EXPECT_TRUE(plan_min - pribitie == 2 || plan_min - pribitie == 3)
                << "due " << plan_min - pribitie << " minutes before its plan time";
            if (v.minuta > 0) {
                EXPECT_GE(plan_min - v.minuta, 710) << "queued 12 hours ahead";
            }
        }
        ASSERT_TRUE(vipuschen.count(n)) << "never put on the line";
        EXPECT_GE(vipuschen[n], pribitie) << "put on the line before it was due";
        EXPECT_LE(vipuschen[n], pribitie + 60) << "held for an hour";
        ++proverennih;
    }
    EXPECT_GE(proverennih, 15);

    // Every return working of a train that ran: turned where its inbound
    // train stood, or queued when it left the line.
    int oborotov = 0;
    for (const auto &[in, r] : oborot) {
        if (!privezen.count(in))
            continue;
        SCOPED_TRACE("return working " + std::to_string(r) + " of " + std::to_string(in));
        if (privezen[in] == 0) {
            EXPECT_TRUE(oborot_v_ocheredi.count(r)) << "not queued after its inbound train left";
        } else if (Minuti_Dnya(plan.at(r).vremya) < 24 * 60 - 5) {
            ASSERT_TRUE(razvernut.count(r)) << "did not turn round";
            EXPECT_LE(razvernut[r], Minuti_Dnya(plan.at(r).vremya)) << "turned after its plan time";
        }
        ++oborotov;
    }
    EXPECT_GE(oborotov, 6);
    EXPECT_FALSE(sluchajnih.empty()) << "random trains came";
    EXPECT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
}

} // namespace
