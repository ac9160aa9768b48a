// The main loop's step with twenty trains on the sample line: simulated
// tenths per real second, that as a multiple of the top speed factor x 500
// (5,000 tenths per real second), and the step's cost against the idle
// step of the same line run for the same time without trains.
//
//   bench_trains [Data.dat] [simulated minutes]
//
// The trains are put on free block sections of the line sections, in each
// line section's direction, and run under the signals as they stand; the
// formation plan is emptied for both runs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/dvadzat_poezdov.h"
#include "bench/papka_zamera.h"
#include "console/lamps.h"
#include "core/direction.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/signals.h"
#include "core/startup.h"
#include "core/topology.h"
#include "platform/scripted.h"

namespace fs = std::filesystem;

namespace {

using namespace dvadzat_poezdov;

constexpr int Povtorov = 5;

struct Progon {
    int postavleno = 0;
    int v_konce = 0;
    long probeg = 0; // dm run by all trains, sampled once a second
    double sekund = 0;
};

// Loads the layout with its formation plan emptied (so that no plan train
// comes onto the line), starts the clock at 08:00, puts the trains on the
// line when asked and runs the tenths.
Progon Progon_Modeli(long desyatih, bool s_poezdami)
{
    Progon r;
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki)
        return r;
    if (Nach_Data_Plan_Form != 0 && Nach_Data_Plan_Form < Mas_Data.size())
        Mas_Data[Nach_Data_Plan_Form] = KONEZ_SPISKA;
    platform::RandSeed(1);
    Pusk_Modeli();
    Chas = 8;
    if (s_poezdami)
        r.postavleno = Rasstanovka();
    const auto nachalo = std::chrono::steady_clock::now();
    for (long t = 0; t < desyatih; ++t) {
        Shag_Modeli();
        if (Desyatie == 0)
            for (int i = 0; i < Buf_Dvij.Count(); ++i)
                r.probeg += Buf_Dvij.Items(i)->skorost;
    }
    r.sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - nachalo).count();
    r.v_konce = Buf_Dvij.Count();
    Sbros_Modeli();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    const fs::path dannie = argc > 1 ? fs::path(argv[1]) : fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat";
    const int minut = argc > 2 ? std::atoi(argv[2]) : 60;
    if (!fs::exists(dannie)) {
        std::fprintf(stderr, "no layout file %s\n", dannie.string().c_str());
        return 1;
    }
    const Papka_Zamera papka(dannie, "zovav_bench_trains");

    platform::ScriptedPorts porti;
    porti.sound.output = false;
    const long desyatih = 600L * minut;
    // Idle and loaded runs taken in turn; the fastest of each counts, as the
    // figure least disturbed by whatever else the machine runs.
    Progon pusto = Progon_Modeli(desyatih, false);
    Progon r = Progon_Modeli(desyatih, true);
    for (int i = 1; i < Povtorov; ++i) {
        const Progon p = Progon_Modeli(desyatih, false);
        const Progon q = Progon_Modeli(desyatih, true);
        if (p.sekund < pusto.sekund)
            pusto = p;
        if (q.sekund < r.sekund)
            r = q;
    }
    if (Oshibka_Zagruzki) {
        std::fprintf(stderr, "the layout did not load\n");
        return 1;
    }
    const double v_sekundu = desyatih / r.sekund;
    const double pusto_v_sekundu = desyatih / pusto.sekund;

    std::printf("layout: %s\n", dannie.string().c_str());
    std::printf("trains placed: %d, on the line at the end: %d (no plan trains)\n", r.postavleno, r.v_konce);
    std::printf("simulated: %d min (%ld tenths), run by all trains: %.1f km\n", minut, desyatih, r.probeg / 10000.0);
    std::printf("boxes shown: %zu, error dialogs: %zu\n", porti.boxes.requests.size(), porti.boxes.error_texts.size());
    if (!porti.boxes.error_texts.empty())
        std::printf("first error dialog: %s\n", porti.boxes.error_texts.front().c_str());
    std::printf("real time (fastest of %d runs each): %.3f s with the trains, %.3f s idle\n", Povtorov, r.sekund,
                pusto.sekund);
    std::printf("idle tenths per real second: %.0f\n", pusto_v_sekundu);
    std::printf("simulated tenths per real second: %.0f\n", v_sekundu);
    std::printf("loaded step / idle step: %.2f\n", pusto.sekund > 0 ? r.sekund / pusto.sekund : 0.0);
    std::printf("multiple of x500 (5000 tenths per real second): %.1f\n", v_sekundu / 5000.0);
    return 0;
}
