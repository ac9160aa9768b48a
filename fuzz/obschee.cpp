/*
 * Gives a fuzz target a directory of its own to work in and puts the engine back to a known start.
 * Nachalo has to run first: it changes the current directory, which Ochistit_Papku empties without
 * asking, and creates the ports that Porti dereferences. Zagruzit_Primer then chains the rest:
 * reset, empty directory, sample layout written, load, settings built.
 */
#include "fuzz/obschee.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <unistd.h>

#include "console/nastr.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/state_image.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
std::unique_ptr<platform::ScriptedPorts> porti;
}

void Nachalo(const char *imya)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The process id keeps targets that run side by side out of each other's directory.
    const fs::path papka = fs::temp_directory_path() / (std::string(imya) + "-" + std::to_string(::getpid()));
    fs::create_directories(papka);
    fs::current_path(papka);
    porti = std::make_unique<platform::ScriptedPorts>();
    // The directory goes with the process (libFuzzer ends by exit()).
    static const fs::path udalit = papka;
    // Registered after udalit is constructed, so it runs before that path is destroyed. The
    // error_code overload keeps a failed removal from throwing during exit.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(udalit, ec);
    });
}

platform::ScriptedPorts &Porti() { return *porti; }

void Ochistit_Papku()
{
    for (const auto &e : fs::directory_iterator(fs::current_path()))
        fs::remove_all(e.path());
}

void Zapisat(const std::string &imya, const uint8_t *data, size_t size)
{
    std::ofstream out(imya, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
}

std::vector<uint8_t> Fajl_Ishodnikov(const std::string &put)
{
    std::ifstream in(std::string(ZOVAV_SOURCE_DIR) + "/" + put, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Zagruzit_Primer()
{
    Sbros_Modeli();
    Sbros_Obraza();
    Ochistit_Papku();
    const std::vector<uint8_t> dannie = Fajl_Ishodnikov("data/line/Data.dat");
    Zapisat("Data.dat", dannie.data(), dannie.size());
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki != 0)
        Nahodka("the sample line does not load");
    Nastr_Sozdanie(false);
}

void Nahodka(const char *chto)
{
    std::fprintf(stderr, "fuzz finding: %s\n", chto);
    std::abort();
}

} // namespace fuzz
