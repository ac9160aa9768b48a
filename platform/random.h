// The platform generator's arithmetic: the 32-bit Mersenne twister MT19937
// and the draw of a number uniform on 0..n-1 from it, written out so that a
// draw compiles inline at its caller. Both give exactly the numbers of
// std::mt19937 and of std::uniform_int_distribution<int>(0, n - 1) on it
// (libstdc++), seed for seed and draw for draw.
#pragma once

#include <cstdint>

namespace platform {

class Mt19937 {
public:
    static constexpr int N = 624; // words of state
    static constexpr int M = 397; // the middle word of the recurrence

    explicit constexpr Mt19937(uint32_t seed) { this->seed(seed); }

    // The state from one word, the next number the first of a new block.
    constexpr void seed(uint32_t s)
    {
        x_[0] = s;
        for (int i = 1; i < N; ++i)
            x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + static_cast<uint32_t>(i);
        p_ = N;
    }

    // The next number, uniform on 0..2^32-1.
    uint32_t operator()()
    {
        if (p_ >= N) [[unlikely]]
            twist();
        return out_[p_++];
    }

private:
    // The next block of N words of state and the N numbers they give
    // (once in N numbers).
    void twist();

    uint32_t x_[N] = {};   // the state
    uint32_t out_[N] = {}; // the numbers of the block, x_ tempered
    int p_ = N;
};

// A number uniform on 0..n-1 for n >= 1: the top word of a 32-bit draw times
// n, a draw whose low word falls below (2^32 - n) % n rejected and drawn
// again, so that every value has the same number of draws behind it.
inline uint32_t Uniform_Below(Mt19937 &rng, uint32_t n)
{
    uint64_t product = uint64_t{rng()} * n;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < n) [[unlikely]] {
        const uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            product = uint64_t{rng()} * n;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

} // namespace platform
