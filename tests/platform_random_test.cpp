#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "platform/ports.h"
#include "platform/random.h"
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

// The platform generator is compared with the standard library's: the
// engine's results were recorded with std::uniform_int_distribution<int>
// on std::mt19937, and every draw must stay the same number.
namespace {

constexpr int Int_Max = 2147483647;

// n over the whole range of int: small ranges, the ranges the engine draws
// from, a power of two, and ranges whose draws are rejected often, for a
// draw whose low word falls below (2^32 - n) % n is drawn again: a quarter
// of the draws for 2^30 + 1 and 3 * 2^29, a third for 2^32 / 3 + 1.
const std::vector<int> Ranges = {1,          2,           3,          7,          10,
                                 55,         60,          996,        65536,      86400,
                                 1 << 30,    (1 << 30) + 1, 1431655766, 1610612736, Int_Max - 1,
                                 Int_Max};
const std::vector<int> Often_Rejected = {(1 << 30) + 1, 1431655766, 1610612736};
const std::vector<uint32_t> Seeds = {0u, 1u, 2u, 5u, 7u, 11u, 5489u, 2027u, 0x7fffffffu, 0x80000000u,
                                     0xdeadbeefu, 0xffffffffu};
// More than three blocks of state, so that draws cross the twist.
constexpr int Draws = 2000;

int Standard(std::mt19937 &rng, int n)
{
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(rng);
}

} // namespace

TEST(Random, TheTwisterGivesTheStandardNumbers)
{
    for (uint32_t seed : Seeds) {
        Mt19937 ours(seed);
        std::mt19937 standard(seed);
        for (int k = 0; k < 3 * Draws; ++k)
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << k;
        // Seeding again starts the sequence afresh.
        ours.seed(seed ^ 0x5a5a5a5au);
        standard.seed(seed ^ 0x5a5a5a5au);
        for (int k = 0; k < Draws; ++k)
            ASSERT_EQ(ours(), standard()) << "reseeded " << seed << ", draw " << k;
    }
}

TEST(Random, ADrawBelowNIsTheStandardDistributions)
{
    for (int n : Ranges)
        for (uint32_t seed : Seeds) {
            Mt19937 ours(seed);
            std::mt19937 standard(seed);
            for (int k = 0; k < Draws; ++k)
                ASSERT_EQ(static_cast<int>(Uniform_Below(ours, static_cast<uint32_t>(n))), Standard(standard, n))
                    << "n " << n << ", seed " << seed << ", draw " << k;
            // Rejected draws took as many numbers on both sides.
            EXPECT_EQ(ours(), standard()) << "n " << n << ", seed " << seed;
        }
}

TEST(Random, TheRejectingRangesAreRejectedOften)
{
    // Without this the table above would not show that a rejected draw is
    // drawn again as the standard distribution does.
    for (int n : Often_Rejected) {
        std::mt19937 standard(1u);
        for (int k = 0; k < Draws; ++k)
            Standard(standard, n);
        // Count on from one number a draw: the standard engine is met at
        // least a tenth of the draws further on.
        std::mt19937 one_each(1u);
        one_each.discard(Draws + Draws / 10);
        bool met = false;
        for (int k = 0; k < Draws && !met; ++k) {
            met = one_each == standard;
            one_each();
        }
        EXPECT_TRUE(met) << n << ": fewer than a tenth of the draws rejected";
    }
}

TEST(Random, RandomAfterRandSeedGivesTheStandardSequence)
{
    // The ranges in turn, as the engine mixes them; n <= 0 gives 0 and
    // takes no number.
    std::vector<int> mixed = Ranges;
    mixed.insert(mixed.begin() + 3, 0);
    mixed.insert(mixed.begin() + 8, -86400);
    for (uint32_t seed : Seeds) {
        RandSeed(seed);
        std::mt19937 standard(seed);
        for (int k = 0; k < Draws; ++k) {
            const int n = mixed[static_cast<size_t>(k) % mixed.size()];
            const int expected = n <= 0 ? 0 : Standard(standard, n);
            ASSERT_EQ(Random(n), expected) << "n " << n << ", seed " << seed << ", draw " << k;
        }
    }
}

TEST(Random, RandomAfterRandomizeGivesTheStandardSequenceOfTheClocksSeed)
{
    // Randomize seeds the generator from the steady clock: the seed lies
    // between the clock's readings before and after, and the one whose first
    // number is the generator's next gives the whole sequence.
    std::optional<std::mt19937> standard;
    for (int attempt = 0; attempt < 50 && !standard; ++attempt) {
        const auto before = std::chrono::steady_clock::now().time_since_epoch().count();
        Randomize();
        const auto after = std::chrono::steady_clock::now().time_since_epoch().count();
        if (after - before > 200'000)
            continue; // too wide a window to search: a slow moment, try again
        Mt19937 next = detail::Platform_Generator.rng;
        const uint32_t first = next();
        for (auto t = before; t <= after && !standard; ++t) {
            std::mt19937 candidate(static_cast<uint32_t>(t));
            if (candidate() == first)
                standard.emplace(static_cast<uint32_t>(t));
        }
    }
    ASSERT_TRUE(standard.has_value()) << "no seed of the clock's window gives the generator's numbers";
    for (int k = 0; k < Draws; ++k) {
        const int n = Ranges[static_cast<size_t>(k) % Ranges.size()];
        ASSERT_EQ(Random(n), Standard(*standard, n)) << "n " << n << ", draw " << k;
    }
}

TEST(Random, AnInstalledSourceIsAskedAndTheGeneratorKeepsItsPlace)
{
    RandSeed(9);
    std::mt19937 standard(9u);
    for (int k = 0; k < 700; ++k)
        ASSERT_EQ(Random(996), Standard(standard, 996)) << k;

    ScriptedRandom fixed({5});
    install_random_source(&fixed);
    std::vector<int> got;
    for (int n : {10, 996, 65536})
        got.push_back(Random(n));
    Randomize(); // the installed source's
    got.push_back(Random(7));
    EXPECT_EQ(got, (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(fixed.asked, (std::vector<int>{10, 996, 65536, 7}));

    // The platform generator installed by name is the default one, and it
    // goes on where it was: no number was taken from it meanwhile.
    install_random_source(&default_random_source());
    for (int k = 0; k < Draws; ++k)
        ASSERT_EQ(Random(55), Standard(standard, 55)) << k;
    // Through the port the same numbers come.
    for (int k = 0; k < Draws; ++k)
        ASSERT_EQ(random_source().draw(1610612736), Standard(standard, 1610612736)) << k;
    install_random_source(nullptr);
    EXPECT_EQ(fixed.asked.size(), 4u);
}

TEST(Random, RandSeedUnderAnInstalledSourceSeedsThePlatformGenerator)
{
    ScriptedRandom fixed({3});
    install_random_source(&fixed);
    RandSeed(2027);
    EXPECT_EQ(Random(10), 3);
    install_random_source(nullptr);
    std::mt19937 standard(2027u);
    for (int k = 0; k < Draws; ++k)
        ASSERT_EQ(Random(86400), Standard(standard, 86400)) << k;
}
