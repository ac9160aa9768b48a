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
#include "core/stops.h"
#include "core/topology.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/poezd.h"

class Trains_Test : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        ASSERT_TRUE(Load_Layout_Fixture("trains_line/Data.dat"));
        ASSERT_TRUE(ports.boxes.requests.empty());
        ASSERT_TRUE(ports.boxes.error_texts.empty());
        platform::RandSeed(2024);
        // The bare movement: no stops at stations.
        Vkl_Ostanovki(false);
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }
    void TearDown() override
    {
        Ostanovit_Model();
        Engine_Test::TearDown();
    }
};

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
