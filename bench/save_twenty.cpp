// Writes a state image with twenty trains running, for the program to go on
// from at its next start: the layout file of the directory is loaded as the
// program loads it without Save.sav, the settings take their defaults with
// the duty officers' reports and the random trains off (so that no voice
// message returns the clock to real speed), the clock stands at 08:00 and
// the trains of bench_trains are put on the line; then Save.sav is written
// into the directory. bench/gui_x500.sh starts the program on it, with the
// formation plan of its Data.dat emptied.
//
//   bench_save_twenty directory      (holding Data.dat and no Save.sav)
#include <cstdio>
#include <filesystem>

#include "bench/dvadzat_poezdov.h"
#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "platform/files.h"
#include "platform/scripted.h"

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_save_twenty directory\n");
        return 2;
    }
    fs::current_path(argv[1]);
    if (platform::file_exists("Save.sav")) {
        std::fprintf(stderr, "%s already holds a Save.sav\n", argv[1]);
        return 1;
    }
    platform::ScriptedPorts porti;
    porti.sound.output = false;
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki) {
        std::fprintf(stderr, "the layout of %s did not load\n", argv[1]);
        return 1;
    }
    Nastr_Sozdanie(false);
    Nastr_Upr[Nastr_Bajt::Dokl] = 0;
    Nastr_Upr[Nastr_Bajt::Avtom] = 0;
    Chas = 8;
    Pusk_Modeli();
    const int poezdov = dvadzat_poezdov::Rasstanovka();
    Zapis_Sostoyaniya(true);
    if (!platform::file_exists("Save.sav")) {
        std::fprintf(stderr, "Save.sav was not written\n");
        return 1;
    }
    std::printf("trains on the line: %d, image of %zu bytes\n", poezdov, Potok_Sohr.Bytes().size());
    return 0;
}
