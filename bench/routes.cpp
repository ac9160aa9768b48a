// Route processing on the sample line with every train route requested at
// once: each route of every station's train table is queued as a pending
// operation (the throat checks of the keypad left out, so that the
// operations wait for each other), then the interlocking's five procedures
// run step after step. Prints the time per step with that load, the time
// per step of an idle interlocking, and their ratio.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/papka_zamera.h"
#include "core/direction.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/startup.h"
#include "core/switches.h"
#include "platform/scripted.h"
#include "tests/support/maket.h"

namespace {

constexpr int KODI[] = {11, 12, 13, 21, 22, 23, 25, 31, 32, 33, 35, 41, 42, 43};

// Microseconds per step over n steps.
double Vremya_Shaga(int n)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        maket::Shag_Blokirovki();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / n;
}

int Vse_Marshruti()
{
    int n = 0;
    for (int s = 1; s <= Mas_Data[ZAG_KOL_STANZ]; ++s) {
        for (int b1 : KODI) {
            for (int b2 : KODI) {
                const TMarshrut m = Poisk_Marshruta(s, b1, b2, TABL_POEZD);
                if (!m)
                    continue;
                Vibr_Stanz = s;
                Knopka1 = b1;
                Knopka2 = b2;
                Perevod_Strelok(m);
                Smena_Napr(s, b2);
                if (Dobav_Komandu(2))
                    ++n;
            }
        }
    }
    Vibr_Stanz = Knopka1 = Knopka2 = 0;
    return n;
}

} // namespace

int main()
{
    platform::ScriptedPorts ports;
    {
        const Papka_Zamera papka(std::filesystem::path(ZOVAV_SOURCE_DIR) / "data" / "line" / "Data.dat",
                                 "zovav_bench_routes");
        Zagruzka_Modeli();
    }
    if (Oshibka_Zagruzki) {
        std::fprintf(stderr, "the sample line did not load\n");
        return 1;
    }

    constexpr int SHAGOV = 20000;
    // The first second turns every switch group normal and every line
    // section to direction 0.
    for (int i = 0; i < 20; ++i)
        maket::Shag_Blokirovki();
    const double pusto = Vremya_Shaga(SHAGOV);

    const int zaprosov = Vse_Marshruti();
    const double zagruzka = Vremya_Shaga(SHAGOV);
    std::printf("train routes requested at once: %d (pending after %d steps: %d, set: %d)\n", zaprosov,
                SHAGOV, static_cast<int>(Kol_Komand), static_cast<int>(Kol_Marshrutov));
    std::printf("interlocking step, idle:            %8.3f us\n", pusto);
    std::printf("interlocking step, every route:     %8.3f us\n", zagruzka);
    std::printf("ratio loaded / idle:                %8.2f\n", pusto > 0 ? zagruzka / pusto : 0.0);
    std::printf("500 steps (one timer event at x500): %8.1f us\n", zagruzka * 500);
    std::printf("messages shown: %zu\n", ports.boxes.requests.size());
    return 0;
}
