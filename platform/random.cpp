#include "platform/random.h"

namespace platform {

// The loops run over whole blocks of four words, so that the compiler can
// do four words at once.
void Mt19937::twist()
{
    constexpr uint32_t Upper = 0x80000000u; // the top bit of a word
    constexpr uint32_t Lower = 0x7fffffffu; // the other bits
    constexpr uint32_t A = 0x9908b0dfu;     // the twist matrix's last row
    auto word = [](uint32_t x, uint32_t next, uint32_t middle) {
        const uint32_t y = (x & Upper) | (next & Lower);
        return middle ^ (y >> 1) ^ ((0u - (y & 1u)) & A);
    };
    constexpr int Fours = (N - M) / 4 * 4;
    for (int k = 0; k < Fours; ++k)
        x_[k] = word(x_[k], x_[k + 1], x_[k + M]);
    for (int k = Fours; k < N - M; ++k)
        x_[k] = word(x_[k], x_[k + 1], x_[k + M]);
    for (int k = N - M; k < N - 1; ++k)
        x_[k] = word(x_[k], x_[k + 1], x_[k + M - N]);
    x_[N - 1] = word(x_[N - 1], x_[0], x_[M - 1]);
    for (int k = 0; k < N; ++k) {
        uint32_t z = x_[k];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        out_[k] = z;
    }
    p_ = 0;
}

} // namespace platform
