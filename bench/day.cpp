// A whole simulated day of the sample line played by the test support's
// trainee from 00:00 with the plan and random trains on: prints the trains
// that entered and left, the boxes shown and the simulated tenths per real
// second.
#include <cstdio>
#include <filesystem>

#include "bench/papka_zamera.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/startup.h"
#include "platform/scripted.h"
#include "tests/support/den.h"

namespace fs = std::filesystem;

int main()
{
    const fs::path layout = fs::absolute(fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat");
    const Papka_Zamera work(layout, "zovav_bench_day");
    platform::ScriptedPorts ports;
    ports.sound.output = false;
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki == 1) {
        std::fprintf(stderr, "layout %s did not load\n", layout.string().c_str());
        return 1;
    }
    Nastr_Sozdanie(false);
    const TItogi_Dnya it = Den_Na_Linii(864000, false);
    std::printf("trains entered: %d, left: %d\n", it.voshlo, it.vishlo);
    std::printf("boxes shown: %d\n", it.boxes);
    std::printf("simulated tenths per real second: %.0f\n", it.sekund > 0 ? it.desyatih / it.sekund : 0.0);
    return 0;
}
