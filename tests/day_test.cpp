// A whole day of the sample line: the trainee of the test support plays the
// dispatcher for 24 simulated hours from 00:00 with the plan and random
// trains on, and every simulated minute is checked; by the end of the day
// every plan train due to have left the line before 22:00 is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/lamps.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/topology.h"
#include "tests/support/den.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/otpechatok.h"

namespace {

class Den : public Engine_Test {};

std::string Spisok(const std::vector<std::string> &v)
{
    std::string s;
    for (size_t i = 0; i < v.size() && i < 20; ++i)
        s += v[i] + "\n";
    return s;
}

TEST_F(Den, AWholeDayShowsNoErrorBoxLosesNoTrainLeavesNoStaleSectionAndClearsThePlanTrains)
{
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    Nastr_Sozdanie(false);
    const TItogi_Dnya it = Den_Na_Linii(864000, true);
    EXPECT_TRUE(it.oshibki.empty()) << Spisok(it.oshibki);
    EXPECT_TRUE(it.narusheniya.empty()) << Spisok(it.narusheniya);
    EXPECT_TRUE(it.ne_ushli.empty()) << Spisok(it.ne_ushli);
    EXPECT_GT(it.voshlo, 0);
    // The state at the end of the day, recorded from the engine before its
    // per-tenth scans kept their answers from one tenth to the next and its
    // image and saves were made cheaper. A change meant to alter the
    // engine's results records it anew from the engine before that change.
    EXPECT_EQ(Otpechatok_Sostoyaniya(), 0x8c8442dfa4dc876full) << std::hex << Otpechatok_Sostoyaniya();
}

// The checks themselves: a section locked ahead of a running train, with
// more than three free sections between, belongs to no route of it.
TEST_F(Den, ALockFarAheadOfARunningTrainIsReported)
{
    ASSERT_TRUE(Load_Layout_Text(Read_File(std::string(ZOVAV_SOURCE_DIR) + "/data/line/Data.dat")));
    Nastr_Sozdanie(false);
    int zamknuta = 0;
    const TItogi_Dnya it = Den_Na_Linii(864000, true, [&](TItogi_Dnya &) {
        for (int i = 0; i < Buf_Dvij.Count() && zamknuta == 0; ++i) {
            const TRec_Buf_Dvij &t = *Buf_Dvij.Items(i);
            if (t.vid_dvij == 0 || t.skorost == 0)
                continue;
            // The seventh section ahead, every one up to it free.
            int k = t.sekz_gol, shag = 0;
            while (shag < 7 && (k = Sled_Sekz_Tiho(k, t.napr)) != 0 && Sost_Sekz[static_cast<size_t>(k)] == 0)
                ++shag;
            // ... and the one beyond it free too (not behind another train).
            const int dalshe = shag == 7 ? Sled_Sekz_Tiho(k, t.napr) : 0;
            if (dalshe != 0 && Sost_Sekz[static_cast<size_t>(dalshe)] == 0) {
                zamknuta = k;
                Ustan_Sekz(k, 4);
            }
        }
    });
    ASSERT_NE(zamknuta, 0);
    const std::string tekst = " section " + std::to_string(zamknuta) + " locked without a train or route";
    EXPECT_TRUE(std::any_of(it.narusheniya.begin(), it.narusheniya.end(),
                            [&](const std::string &n) { return n.find(tekst) != std::string::npos; }))
        << Spisok(it.narusheniya);
}

} // namespace
