#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/ports.h"
#include "platform/scripted.h"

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

TEST(Random, AFixedSequenceInstalledThroughThePortIsWhatRandomGives)
{
    ScriptedRandom fixed({4, 0, 27, 2});
    install_random_source(&fixed);
    Randomize(); // the fixed sequence keeps its course
    std::vector<int> got;
    for (int n : {10, 10, 20, 0, -3, 3, 6})
        got.push_back(Random(n));
    install_random_source(nullptr);
    // n <= 0 gives 0 and takes no number; a value not below n is taken
    // modulo n; the sequence starts again after its end.
    EXPECT_EQ(got, (std::vector<int>{4, 0, 7, 0, 0, 2, 4}));
    EXPECT_EQ(fixed.asked, (std::vector<int>{10, 10, 20, 3, 6}));
    // The platform generator is back, and a seed repeats its sequence.
    RandSeed(3);
    const int a = Random(1000000);
    RandSeed(3);
    EXPECT_EQ(Random(1000000), a);
}
