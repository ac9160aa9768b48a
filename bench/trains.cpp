// The main loop's step with twenty trains on the sample line: simulated
// tenths per real second, and that as a multiple of the top speed factor
// x 500 (5,000 tenths per real second).
//
//   bench_trains [Data.dat] [simulated minutes]
//
// The trains are put on free block sections of the line sections, in each
// line section's direction, and run under the signals as they stand.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

constexpr int Poezdov = 20;
constexpr int Dlina_Poezda = 4000; // dm

// The kilometres of the built-in line's ends: the direction-0 end of the
// main tracks of station 1 at 914.100 km, the direction-1 end of the tracks
// of station 12 at 697.780 km. A train's position is found by walking ahead
// to that end over the switches as they lie; 0 when the walk does not get
// there.
long Polojenie_Golovi(int sekz, int rasst_gol, int napr)
{
    long d = rasst_gol;
    for (int s = sekz, shag = 0; s != 0 && shag < Kol_Sekz; ++shag) {
        if (napr == 0 && Put_Sekz(s, 1) == 1 && Put_Sekz(s, 0) < 100)
            return 9141000 - d;
        if (napr == 1 && Put_Sekz(s, 1) == 12)
            return 6977800 + d;
        s = Sled_Sekz_Tiho(s, napr);
        d += Dlina_Sekz(s);
    }
    return 0;
}

// Puts up to Poezdov freight trains on every other block section of the
// line sections; gives the number placed.
int Rasstanovka()
{
    int kol = 0;
    for (int p = 0; p < Buf_Pereg.Count() && kol < Poezdov; ++p) {
        int perv = 0, posl = 0;
        if (!Bloki_Peregona(p, perv, posl))
            continue;
        const int napr = Buf_Pereg.Items(p)->napr;
        for (int s = perv; s <= posl && kol < Poezdov; s += 2) {
            if (Sost_Sekz[s] != 0 || Dlina_Sekz(s) < Dlina_Poezda + 2000)
                continue;
            TRec_Buf_Dvij &t = *Buf_Dvij.Add();
            t.nom_poezd = static_cast<uint16_t>(2001 + 2 * kol + (napr == 1 ? 0 : 1));
            t.vid_dvij = 1;
            t.napr = napr;
            t.ves = 30;
            Vich_Dinamiki(t, 2);
            t.rejim = 2;
            t.konstr_skorost = 222;
            t.zapas_skor_1 = t.zapas_skor_2 = 12;
            t.zaderjka = 15;
            t.faza = kol % 10;
            t.sekz_gol = t.sekz_hv = s;
            // Near the start of the block section, the tail 50 m inside it.
            t.rasst_gol = static_cast<uint16_t>(Dlina_Sekz(s) - Dlina_Poezda - 500);
            t.rasst_hv = static_cast<uint16_t>(t.rasst_gol + Dlina_Poezda);
            t.dlina_sost = Dlina_Poezda;
            t.skorost = 100;
            const long poz = Polojenie_Golovi(s, t.rasst_gol, napr);
            t.km = static_cast<uint16_t>(poz / 10000);
            t.dm = static_cast<uint16_t>(poz % 10000);
            Ustan_Sekz(s, napr == 1 ? 1 : 2);
            ++kol;
        }
    }
    return kol;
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
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki) {
        std::fprintf(stderr, "the layout did not load\n");
        return 1;
    }
    platform::RandSeed(1);
    Pusk_Modeli();
    Chas = 8;
    const int postavleno = Rasstanovka();

    const long desyatih = 600L * minut;
    const auto nachalo = std::chrono::steady_clock::now();
    long probeg = 0; // dm run by all trains, sampled once a second
    for (long t = 0; t < desyatih; ++t) {
        Shag_Modeli();
        if (Desyatie == 0)
            for (int i = 0; i < Buf_Dvij.Count(); ++i)
                probeg += Buf_Dvij.Items(i)->skorost;
    }
    const double sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - nachalo).count();
    const double v_sekundu = desyatih / sekund;

    std::printf("layout: %s\n", dannie.string().c_str());
    std::printf("trains placed: %d, on the line at the end: %d\n", postavleno, Buf_Dvij.Count());
    std::printf("simulated: %d min (%ld tenths), run by all trains: %.1f km\n", minut, desyatih, probeg / 10000.0);
    std::printf("boxes shown: %zu, error dialogs: %zu\n", porti.boxes.requests.size(), porti.boxes.error_texts.size());
    if (!porti.boxes.error_texts.empty())
        std::printf("first error dialog: %s\n", porti.boxes.error_texts.front().c_str());
    std::printf("real time: %.3f s\n", sekund);
    std::printf("simulated tenths per real second: %.0f\n", v_sekundu);
    std::printf("multiple of x500 (5000 tenths per real second): %.1f\n", v_sekundu / 5000.0);

    Sbros_Modeli();
    return 0;
}
