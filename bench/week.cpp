// A simulated week of the sample line played by the test support's trainee
// from 00:00 with the plan and random trains on, headless. Every simulated
// minute is checked (no error box; every train on the line, in a queue or
// gone at an end of the line; no section occupied without a train or
// locked without a train or route), and every simulated hour the program
// is closed with its state image and started again from it, which must
// build the same image again; the run goes on from the restored state.
// Before each hour's restart a copy of the process works the shift on,
// saving as fast as it can, and is killed at a random moment: the
// Save.sav it leaves must load whole and give its own bytes again. Prints
// its figures and fails on any fault.
//
//   bench_week [days]     (default 7)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/papka_zamera.h"
#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/save_files.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "platform/scripted.h"
#include "tests/support/den.h"
#include "tests/support/ubijstvo.h"

namespace fs = std::filesystem;

namespace {

// Resident memory of the process, kB (0 when it cannot be read).
long Rezident_Kb()
{
    std::ifstream in("/proc/self/status");
    std::string slovo;
    while (in >> slovo)
        if (slovo == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
    return 0;
}

void Spisok(const char *zagolovok, const std::vector<std::string> &v)
{
    if (v.empty())
        return;
    std::printf("%s: %zu\n", zagolovok, v.size());
    for (size_t i = 0; i < v.size() && i < 20; ++i)
        std::printf("  %s\n", v[i].c_str());
}

} // namespace

int main(int argc, char **argv)
{
    const int dnej = argc > 1 ? std::atoi(argv[1]) : 7;
    if (dnej < 1) {
        std::fprintf(stderr, "usage: bench_week [days >= 1]\n");
        return 2;
    }
    const fs::path layout = fs::absolute(fs::path(ZOVAV_SOURCE_DIR) / "data/line/Data.dat");
    const Papka_Zamera work(layout, "zovav_bench_week");
    platform::ScriptedPorts ports;
    ports.sound.output = false;
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki != 0) {
        std::fprintf(stderr, "layout %s did not load\n", layout.string().c_str());
        return 1;
    }
    Nastr_Sozdanie(false);
    // The chart pictures stand beside the image, as the console's chart
    // windows write them at every close: a start keeps the trains' chart
    // state and the speed chart's place only then.
    for (const char *kartinka : {"GID.bmp", "Speed.bmp"})
        std::ofstream(kartinka) << "chart";
    const long rss_nachalo = Rezident_Kb();

    int krugov = 0, ubijstv = 0, v_zapisi = 0;
    std::vector<std::string> ne_te_bajti, posle_ubijstva;
    std::mt19937 kogda(20261226);
    std::uniform_int_distribution<int> mks(0, 30000);
    const TItogi_Dnya it = Den_Na_Linii(864000L * dnej, true, [&](TItogi_Dnya &) {
        const std::string chas = "day " + std::to_string(Den) + "." + std::to_string(Mesyaz) + " " +
                                 std::to_string(Chas) + ":00 ";
        TMemoryStream pervij, vtoroj;
        const bool postroen = Postroit_Obraz(pervij);
        // A kill at any moment leaves a Save.sav that the next start takes whole.
        ++ubijstv;
        const TUbijstvo u = Ubit_Pri_Zapisi(mks(kogda));
        std::string oshibka = u.oshibka;
        v_zapisi += u.v_zapisi;
        std::ifstream sav("Save.sav", std::ios::binary);
        const std::vector<uint8_t> ostalos((std::istreambuf_iterator<char>(sav)), std::istreambuf_iterator<char>());
        if (oshibka.empty() && ostalos.empty())
            oshibka = "no Save.sav";
        if (oshibka.empty()) {
            Sbros_Modeli();
            Zagruzka_Modeli();
            Nastr_Sozdanie(true);
            TMemoryStream snova;
            if (Oshibka_Zagruzki != 0)
                oshibka = "Save.sav refused";
            else if (!Postroit_Obraz(snova) || snova.Bytes() != ostalos)
                oshibka = "Save.sav restored other bytes";
        }
        if (!oshibka.empty())
            posle_ubijstva.push_back(chas + oshibka);
        // The program closed with this hour's image and started again from it.
        const bool zapisan = postroen && Zapisat_Fajl("Save.sav", pervij.Bytes());
        bool prochitan = false;
        if (zapisan) {
            Sbros_Modeli();
            Zagruzka_Modeli();
            prochitan = Oshibka_Zagruzki == 0;
            Nastr_Sozdanie(true);
            Pusk_Modeli();
        }
        if (prochitan && Postroit_Obraz(vtoroj) && vtoroj.Bytes() == pervij.Bytes()) {
            ++krugov;
            return;
        }
        ne_te_bajti.push_back(chas + (!zapisan ? "no image" : !prochitan ? "image refused" : "image differs"));
    });
    const long rss_konez = Rezident_Kb();

    std::printf("simulated days: %d (%ld tenths in %.1f s, %.0f tenths per real second)\n", dnej, it.desyatih,
                it.sekund, it.sekund > 0 ? it.desyatih / it.sekund : 0.0);
    std::printf("trains entered: %d, left: %d, on the line at the end: %d, queued: %d\n", it.voshlo, it.vishlo,
                it.na_linii, it.v_ocheredyah);
    std::printf("boxes shown: %d, error boxes: %zu\n", it.boxes, it.oshibki.size());
    std::printf("minutes checked: %d, faults found: %zu\n", it.proverok, it.narusheniya.size());
    std::printf("image round trips passed: %d of %d\n", krugov, krugov + int(ne_te_bajti.size()));
    std::printf("kills while saving survived: %d of %d (%d inside a write)\n",
                ubijstv - int(posle_ubijstva.size()), ubijstv, v_zapisi);
    std::printf("resident memory: %ld kB at the start, %ld kB at the end\n", rss_nachalo, rss_konez);
    Spisok("error boxes", it.oshibki);
    Spisok("faults", it.narusheniya);
    Spisok("round trips failed", ne_te_bajti);
    Spisok("kills not survived", posle_ubijstva);
    const bool schet = it.voshlo - it.vishlo == it.na_linii;
    if (!schet)
        std::printf("the counts do not add up: %d entered - %d left != %d on the line\n", it.voshlo, it.vishlo,
                    it.na_linii);
    const bool ok = it.oshibki.empty() && it.narusheniya.empty() && ne_te_bajti.empty() && posle_ubijstva.empty() && schet;
    Sbros_Modeli();
    return ok ? 0 : 1;
}
