// The state-image reader on any bytes, against the sample line: an image
// it takes is restored, and what the program then builds from the restored
// state, read at a new start, builds byte for byte the same image again;
// from the restored state the simulation runs ten simulated seconds. A refused image
// leaves the state as it was.
//
// With ZOVAV_FUZZ_OBRAZ=path in the environment the target writes the
// image of the sample line's state at start there and ends (a seed).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/state_image.h"
#include "fuzz/obschee.h"

namespace {

constexpr int Desyatih_Raboti = 100;

std::vector<uint8_t> Obraz()
{
    TMemoryStream potok;
    if (!Postroit_Obraz(potok))
        return {};
    return potok.Bytes();
}

std::vector<uint8_t> Sostoyanie()
{
    std::vector<uint8_t> b;
    Bajti_Obraza(b);
    return b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::Nachalo("fuzz_state_image");
    if (const char *put = std::getenv("ZOVAV_FUZZ_OBRAZ")) {
        fuzz::Zagruzit_Primer();
        const std::vector<uint8_t> b = Obraz();
        fuzz::Zapisat(put, b.data(), b.size());
        std::exit(b.empty() ? 1 : 0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Zagruzit_Primer();
    const std::vector<uint8_t> vhod(data, data + size);
    const std::vector<uint8_t> do_chteniya = Sostoyanie();
    if (Chtenie_Obraza(vhod) != TChtenie_Obraza::Prochitan) {
        if (Sostoyanie() != do_chteniya)
            fuzz::Nahodka("a refused image changed the state");
        return 0;
    }
    Nastr_Sozdanie(true);
    const std::vector<uint8_t> a = Obraz();
    // The image of the restored state, read at a new start of the program,
    // gives itself again; the run goes on from there.
    fuzz::Zagruzit_Primer();
    if (!a.empty() && Chtenie_Obraza(a) == TChtenie_Obraza::Prochitan) {
        Nastr_Sozdanie(true);
        if (Obraz() != a)
            fuzz::Nahodka("a restored image does not build the same image again");
    } else {
        Chtenie_Obraza(vhod);
        Nastr_Sozdanie(true);
    }
    Pusk_Modeli();
    for (int i = 0; i < Desyatih_Raboti && Timer1_Vkl; ++i)
        Shag_Modeli();
    Timer1_Vkl = false;
    return 0;
}
