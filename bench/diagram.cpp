// The diagram of the sample line: builds it from data/line/Pult.bmp and the
// built-in sprite picture (folded and full line-section displays), then
// repaints every placed lamp once in each colour. Prints the time of a
// build, the time per lamp repaint, and the ratio of one repaint of all
// lamps to one build.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/diagram.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "console/nastr.h"
#include "console/sprites.h"
#include "core/model.h"
#include "core/startup.h"
#include "platform/bmp.h"
#include "platform/scripted.h"

namespace {

using Chasi = std::chrono::steady_clock;

double Ms(Chasi::time_point a, Chasi::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

int main()
{
    platform::ScriptedPorts porti;
    const std::filesystem::path papka = std::filesystem::path(ZOVAV_SOURCE_DIR) / "data" / "line";
    std::filesystem::current_path(papka);
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki) {
        std::printf("the sample line did not load\n");
        return 1;
    }
    Nastr_Sozdanie(false);
    const QImage pult = platform::read_bmp_file((papka / "Pult.bmp").string());
    const QImage sprajti = console::Kartinka_Sprajtov();

    for (int vse : {0, 1}) {
        Buf_Nastr[23] = uint8_t(vse);
        constexpr int postroek = 20;
        const auto t0 = Chasi::now();
        for (int i = 0; i < postroek; ++i)
            Postroit_Mnemoshemu(pult, sprajti);
        const auto t1 = Chasi::now();
        Ustan_Zvet_Fona();
        const double postroika = Ms(t0, t1) / postroek;

        int lamp_s_mestom = 0;
        for (int l = 0; l < Kol_Lamp; ++l)
            lamp_s_mestom += Koord(l).forma != 0 && Koord(l).x != 0 && Koord(l).y != 0;
        constexpr int krugov = 50;
        const auto t2 = Chasi::now();
        for (int k = 0; k < krugov; ++k)
            for (int c = 0; c < 4; ++c)
                for (int l = 0; l < Kol_Lamp; ++l)
                    Ris_Lamp(l, c);
        const auto t3 = Chasi::now();
        const double vse_lampi = Ms(t2, t3) / (krugov * 4);
        const double na_lampu_us = vse_lampi * 1000.0 / Kol_Lamp;
        std::printf("%s display: build %.3f ms (%dx%d, %d of %d lamps placed); repaint of every lamp %.3f ms, "
                    "%.3f us per lamp; one repaint of all lamps / one build = %.3f\n",
                    vse ? "full" : "folded", postroika, Bitmap_Mnem.width(), Bitmap_Mnem.height(), lamp_s_mestom,
                    Kol_Lamp, vse_lampi, na_lampu_us, vse_lampi / postroika);
    }
    return 0;
}
