// The state image of the sample line with many trains: the time to build it
// in memory (done every simulated second) and to build and write it to
// Save.sav with its rotation (the periodic save), each as a fraction of one
// simulated second at x 500 (200 microseconds of real time).
//
//   bench_state_image [Data.dat] [records]
//
// The records (trains and queued trains together, at most 255) fill the
// train list; the image's size grows with them by 80 bytes each.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/papka_zamera.h"
#include "console/nastr.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "platform/scripted.h"

namespace fs = std::filesystem;

namespace {

using Chasi = std::chrono::steady_clock;

constexpr double Sekunda_Pri_x500_Mks = 200.0;

// Mean microseconds of one call of f over n calls.
template <class F>
double Zamer(int n, F f)
{
    const auto t0 = Chasi::now();
    for (int i = 0; i < n; ++i)
        f(i);
    return std::chrono::duration<double, std::micro>(Chasi::now() - t0).count() / n;
}

} // namespace

int main(int argc, char **argv)
{
    const fs::path dannie = argc > 1 ? fs::path(argv[1]) : fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat";
    const int zapisej = argc > 2 ? std::atoi(argv[2]) : 120;
    if (!fs::exists(dannie) || zapisej < 0 || zapisej > MAKS_ZAPISEJ_OBRAZA) {
        std::fprintf(stderr, "usage: bench_state_image [Data.dat] [records 0..255]\n");
        return 2;
    }
    Papka_Zamera papka(dannie, "bench_state_image");
    platform::ScriptedPorts ports;
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki != 0) {
        std::fprintf(stderr, "the layout did not load\n");
        return 1;
    }
    Nastr_Sozdanie(false);
    for (int i = 0; i < zapisej; ++i) {
        TRec_Buf_Dvij &t = *Buf_Dvij.Add();
        t.vid_dvij = uint8_t(1 + i % 4);
        t.nom_poezd = uint16_t(2001 + i);
        t.sekz_gol = t.sekz_hv = uint16_t(1 + i);
        t.km = uint16_t(700 + i);
    }

    const double v_pamyati = Zamer(20000, [](int i) {
        Sekundi = i % 60;
        Zapis_Sostoyaniya(false);
    });
    const double na_disk = Zamer(200, [](int i) {
        Sekundi = i % 60;
        Zapis_Sostoyaniya(true);
    });

    std::printf("image of %zu bytes (%d train records)\n", Potok_Sohr.Size(), zapisej);
    std::printf("built in memory:          %8.2f us = %.4f of a simulated second at x500\n", v_pamyati,
                v_pamyati / Sekunda_Pri_x500_Mks);
    std::printf("built and written (sync): %8.2f us = %.4f of a simulated second at x500\n", na_disk,
                na_disk / Sekunda_Pri_x500_Mks);
    Sbros_Modeli();
    return 0;
}
