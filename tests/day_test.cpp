// A whole day of the sample line: the trainee of the test support plays the
// dispatcher for 24 simulated hours from 00:00 with the plan and random
// trains on, and every simulated minute is checked; by the end of the day
// every plan train due to have left the line before 22:00 is gone.
#include <gtest/gtest.h>

#include "console/nastr.h"
#include "core/model.h"
#include "tests/support/den.h"
#include "tests/support/engine_fixture.h"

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
}

} // namespace
