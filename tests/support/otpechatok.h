// A fingerprint of the whole simulated state, for the tests that prove the
// engine's results unchanged by changes made for speed.
#pragma once

#include <cstdint>

// FNV-1a (64 bits) over every field of every section of the state image,
// the header filled from the state first.
uint64_t Otpechatok_Sostoyaniya();
