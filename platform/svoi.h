// The program's own globals. The engine and the windows are linked into the
// program itself, never taken from a shared library, so a global declared
// with ZOVAV_SVOJ is read in place. Without it, code built position
// independent (as Qt asks for) first takes each global's address from a
// table of addresses (which the linker mostly turns into computing it in
// place): an extra instruction on every read, and the kept answers of the
// movement step read the clock, the change count and the layout on every
// check.
#pragma once

#define ZOVAV_SVOJ __attribute__((visibility("hidden")))
