// A kill at a chosen moment while the shift is being saved, for the tests
// and benchmarks that prove a kill never loses the shift.
#pragma once

#include <string>

struct TUbijstvo {
    bool v_zapisi = false; // the kill fell inside a write (a temporary file was left)
    std::string oshibka;   // what went wrong with the copy; empty when it was killed as planned
};

// A copy of the process works the shift on from here and saves as fast as
// it can until it is killed after `mks` microseconds; the working
// directory then holds what the kill left.
TUbijstvo Ubit_Pri_Zapisi(int mks);
