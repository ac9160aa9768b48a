// Shared by the train tests: the small layout of three stations loaded with
// the scripted ports, the clock running with the pause before an error, and
// trains placed on it by hand.
#pragma once

#include <set>
#include <gtest/gtest.h>

#include "console/lamps.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/topology.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"

class Trains_Test : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Fixture("trains_line/Data.dat"));
        ASSERT_TRUE(ports.boxes.requests.empty());
        ASSERT_TRUE(ports.boxes.error_texts.empty());
        platform::RandSeed(2024);
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    void TearDown() override
    {
        Ostanovit_Model();
        Engine_Test::TearDown();
    }

    // A train of 1000 t in mode 2 (freight unless told), handled at tenth 5,
    // its tail and head placed as given and every section from the tail to
    // the head occupied.
    static TRec_Buf_Dvij &Poezd(int nom, int sekz_hv, int rasst_hv, int sekz_gol, int rasst_gol, int dlina,
                                int skorost = 0, int vid = 1, int napr = 0)
    {
        TRec_Buf_Dvij &p = *Buf_Dvij.Add();
        p.nom_poezd = nom;
        p.vid_dvij = vid;
        p.napr = napr;
        p.ves = 10;
        Vich_Dinamiki(p, 2);
        p.rejim = 2;
        p.konstr_skorost = vid == 3 ? 167 : 222;
        p.zapas_skor_1 = p.zapas_skor_2 = 10;
        p.faza = 5;
        p.sekz_hv = sekz_hv;
        p.rasst_hv = rasst_hv;
        p.sekz_gol = sekz_gol;
        p.rasst_gol = rasst_gol;
        p.dlina_sost = dlina;
        p.skorost = skorost;
        p.km = 900;
        const int sost = vid == 3 ? 3 : napr == 1 ? 1 : 2;
        for (int s = sekz_hv, shag = 0; s != 0 && shag < 12; s = Sled_Sekz(s, napr), ++shag) {
            Ustan_Sekz(s, sost);
            if (s == sekz_gol)
                break;
        }
        return p;
    }
};

// Sections from the tail to the head of a train.
inline std::set<int> Sekzii_Poezda(const TRec_Buf_Dvij &p)
{
    std::set<int> pod;
    for (int s = p.sekz_hv, shag = 0; s != 0 && shag < 12; s = Sled_Sekz(s, p.napr), ++shag) {
        pod.insert(s);
        if (s == p.sekz_gol)
            break;
    }
    return pod;
}

// Checks after a tenth of a run: no box was shown, the first train on the
// list (when there is one) keeps within the limits under it by no more than
// the speeding margin, and every section a train has held and left (bili,
// grown here) is free or locked again. golovi collects the head's sections.
inline void Proverka_Desyatoj(const platform::ScriptedPorts &ports, std::set<int> &bili, std::set<int> &golovi)
{
    ASSERT_TRUE(ports.boxes.error_texts.empty()) << ports.boxes.error_texts.front();
    ASSERT_TRUE(ports.boxes.requests.empty()) << ports.boxes.requests.front().text;
    std::set<int> pod;
    if (Buf_Dvij.Count() > 0) {
        const TRec_Buf_Dvij &p = *Buf_Dvij.Items(0);
        ASSERT_LE(p.skorost, Ogr_pod_Poezdom(p) + 14) << "on section " << p.sekz_gol;
        pod = Sekzii_Poezda(p);
        bili.insert(pod.begin(), pod.end());
        golovi.insert(p.sekz_gol);
    }
    for (int s : bili) {
        const bool ostavlena = !pod.count(s) && Sost_Sekz[s] != 0 && Sost_Sekz[s] != 4;
        ASSERT_FALSE(ostavlena) << "section " << s << " left occupied";
    }
}
