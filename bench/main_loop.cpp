// Runs the whole engine headless as fast as it can: loads a layout file
// (the sample line's Data.dat, a path given as argument, or the small test
// layout when the sample line is missing), then runs simulated tenths and
// prints the load time and the tenths per second, against the 5000 tenths
// per second that the highest speed (x 500) asks for.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/papka_zamera.h"
#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "platform/scripted.h"

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    fs::path layout = argc > 1 ? fs::path(argv[1]) : fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat";
    if (argc <= 1 && !fs::exists(layout))
        layout = fs::path(ZOVAV_SOURCE_DIR) / "tests/fixtures/minimal.dat";
    const long tenths = argc > 2 ? std::atol(argv[2]) : 864000; // one simulated day
    layout = fs::absolute(layout);
    if (!fs::exists(layout)) {
        std::fprintf(stderr, "no layout file %s\n", layout.string().c_str());
        return 1;
    }

    const Papka_Zamera work(layout, "zovav_bench");

    platform::ScriptedPorts ports;
    ports.sound.output = false;

    using clock = std::chrono::steady_clock;
    const auto t0 = clock::now();
    Zagruzka_Modeli();
    const auto t1 = clock::now();
    if (Oshibka_Zagruzki == 1) {
        std::fprintf(stderr, "layout %s did not load\n", layout.string().c_str());
        return 1;
    }
    Nastr_Sozdanie(false);

    const auto t2 = clock::now();
    for (long i = 0; i < tenths; ++i)
        Shag_Modeli();
    const auto t3 = clock::now();

    const double load_ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double run_s = std::chrono::duration<double>(t3 - t2).count();
    const double per_s = run_s > 0 ? tenths / run_s : 0;
    std::printf("layout: %s\n", layout.string().c_str());
    std::printf("load: %.2f ms\n", load_ms);
    std::printf("tenths: %ld in %.3f s, %.0f tenths/s\n", tenths, run_s, per_s);
    std::printf("ratio to x500 (5000 tenths/s): %.1f\n", per_s / 5000.0);
    std::printf("boxes shown: %zu\n", ports.boxes.requests.size());
    return 0;
}
