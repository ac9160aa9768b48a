/*
 * Serialises the state sections in ascending order and hashes the bytes, so section order affects
 * the result.
 */
#include "tests/support/otpechatok.h"

#include <vector>

#include "core/state_registry.h"

uint64_t Otpechatok_Sostoyaniya()
{
    Zapolnit_Zagolovok();
    std::vector<uint8_t> bajti;
    for (int r = 1; r <= Razdel::Kol; ++r)
        Telo_Razdela(r)->bajti(bajti);
    uint64_t h = 14695981039346656037ull;
    for (uint8_t c : bajti) {
        // The XOR comes before the multiplication, as FNV-1a requires; the unsigned product wraps
        // modulo 2^64.
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
