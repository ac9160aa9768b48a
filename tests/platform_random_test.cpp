#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/ports.h"

using namespace platform;

TEST(Random, EmptyRangesGiveZeroAndOthersStayInside)
{
    RandSeed(11);
    for (int n : {0, -1, -86400, 1})
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(Random(n), 0) << n;
    for (int n : {2, 5, 61}) {
        std::set<int> seen;
        for (int k = 0; k < 4000; ++k) {
            const int r = Random(n);
            ASSERT_GE(r, 0) << n;
            ASSERT_LT(r, n) << n;
            seen.insert(r);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n) << n; // every value comes up
    }
}

TEST(Random, ASeedRepeatsItsSequence)
{
    auto draw = [](uint32_t seed) {
        RandSeed(seed);
        std::vector<int> v;
        for (int k = 0; k < 50; ++k)
            v.push_back(Random(1000));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}
