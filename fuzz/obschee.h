// What every fuzz target shares: a private working directory (the engine
// reads and writes its files in the working directory), the scripted ports
// (every box is answered at once with its default), and the layout of the
// sample line loaded into the model.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scripted.h"

namespace fuzz {

// Enters a fresh private working directory under the temporary directory
// and installs the scripted ports; the windowless platform for Qt Gui.
void Nachalo(const char *imya);

// The scripted ports of the run.
platform::ScriptedPorts &Porti();

// Removes every file of the working directory.
void Ochistit_Papku();

// Writes bytes as a file of the working directory.
void Zapisat(const std::string &imya, const uint8_t *data, size_t size);

// A file of the source tree (fuzz/ knows where it is built from).
std::vector<uint8_t> Fajl_Ishodnikov(const std::string &put);

// The model back to its empty state, then the sample line's Data.dat loaded
// as the program starts with it (no Save.sav); aborts when it does not load.
void Zagruzit_Primer();

// A finding of the target's own checks: the message and an abort, which
// libFuzzer reports as a crash with the input that caused it.
[[noreturn]] void Nahodka(const char *chto);

} // namespace fuzz
