#include "platform/random.h"

namespace platform {

void Mt19937::twist()
{
    constexpr uint32_t Upper = 0x80000000u; // the top bit of a word
    constexpr uint32_t Lower = 0x7fffffffu; // the other bits
    constexpr uint32_t A = 0x9908b0dfu;     // the twist matrix's last row
    auto word = [](uint32_t x, uint32_t next, uint32_t middle) {
        const uint32_t y = (x & Upper) | (next & Lower);
        return middle ^ (y >> 1) ^ ((y & 1u) ? A : 0u);
    };
    int k = 0;
    for (; k < N - M; ++k)
        x_[k] = word(x_[k], x_[k + 1], x_[k + M]);
    for (; k < N - 1; ++k)
        x_[k] = word(x_[k], x_[k + 1], x_[k + M - N]);
    x_[N - 1] = word(x_[N - 1], x_[0], x_[M - 1]);
    p_ = 0;
}

} // namespace platform
