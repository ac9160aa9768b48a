// A whole simulated day of the sample line played by the test support's
// trainee from 00:00 with the plan and random trains on: prints the trains
// that entered and left, the boxes shown and the simulated tenths per real
// second.
//
//   bench_day [runs]     (default 3)
//
// The day is played `runs` times, each from a fresh load in an empty
// working directory; the days must come out the same (the random sequence
// is fixed), and the fastest counts, as the figure least disturbed by
// whatever else the machine runs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/papka_zamera.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/startup.h"
#include "platform/scripted.h"
#include "tests/support/den.h"

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    const int raz = argc > 1 ? std::atoi(argv[1]) : 3;
    if (raz < 1) {
        std::fprintf(stderr, "usage: bench_day [runs >= 1]\n");
        return 2;
    }
    const fs::path layout = fs::absolute(fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat");
    const Papka_Zamera work(layout, "zovav_bench_day");
    platform::ScriptedPorts ports;
    ports.sound.output = false;
    TItogi_Dnya luchshij;
    for (int r = 0; r < raz; ++r) {
        // What the day before wrote would be restored by the load.
        for (const auto &f : fs::directory_iterator("."))
            if (f.path().filename() != "Data.dat")
                fs::remove_all(f.path());
        Sbros_Modeli();
        Zagruzka_Modeli();
        if (Oshibka_Zagruzki == 1) {
            std::fprintf(stderr, "layout %s did not load\n", layout.string().c_str());
            return 1;
        }
        Nastr_Sozdanie(false);
        const TItogi_Dnya it = Den_Na_Linii(864000, false);
        if (r > 0 && (it.voshlo != luchshij.voshlo || it.vishlo != luchshij.vishlo || it.boxes != luchshij.boxes)) {
            std::printf("run %d differs: trains entered: %d, left: %d, boxes shown: %d\n", r + 1, it.voshlo,
                        it.vishlo, it.boxes);
            return 1;
        }
        if (r == 0 || it.sekund < luchshij.sekund)
            luchshij = it;
    }
    std::printf("trains entered: %d, left: %d\n", luchshij.voshlo, luchshij.vishlo);
    std::printf("boxes shown: %d\n", luchshij.boxes);
    std::printf("real time of the day (fastest of %d runs): %.3f s\n", raz, luchshij.sekund);
    std::printf("simulated tenths per real second: %.0f\n",
                luchshij.sekund > 0 ? luchshij.desyatih / luchshij.sekund : 0.0);
    return 0;
}
