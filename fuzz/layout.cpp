// The layout file through the whole start of the engine: Data.dat read and
// checked, the model built, the diagram built on the sample line's Pult.bmp
// (when the program would take that picture for the layout's view), then
// three simulated minutes with the plan and the random trains on.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QImage>

#include "console/diagram.h"
#include "console/mnem.h"
#include "console/nastr.h"
#include "console/sprites.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/state_image.h"
#include "fuzz/obschee.h"

namespace {

// Tenths simulated after a load without fault.
constexpr int Desyatih_Raboti = 3 * 60 * 10;
// Views above this many pixels load but are not drawn: the drawing of a
// large view is the same code as a small one's, only slower.
constexpr long long Maks_Pikselej = 1LL << 22;

QByteArray pult_bajti;
QImage sprajti;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::Nachalo("fuzz_layout");
    const std::vector<uint8_t> p = fuzz::Fajl_Ishodnikov("data/line/Pult.bmp");
    pult_bajti = QByteArray(reinterpret_cast<const char *>(p.data()), qsizetype(p.size()));
    sprajti = console::Kartinka_Sprajtov();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Sbros_Modeli();
    Sbros_Obraza();
    fuzz::Ochistit_Papku();
    fuzz::Zapisat("Data.dat", data, size);
    Zagruzka_Modeli();
    if (Oshibka_Zagruzki == 0) {
        Nastr_Sozdanie(false);
        const QSize r = Razmer_Vida();
        const QImage pult = Kartinka_Pulta(pult_bajti, r);
        if (!pult.isNull() && static_cast<long long>(r.width()) * r.height() <= Maks_Pikselej)
            Postroit_Mnemoshemu(pult, sprajti);
        Nastr_Upr[Nastr_Bajt::Avtom] = 1;
        Nastr_Upr[Nastr_Bajt::Avt_Gen_Kamo] = 20;
        Nastr_Upr[Nastr_Bajt::Avt_Gen_Sever] = 20;
        Pusk_Modeli();
        // A step that pauses before an error stops the run, as the console
        // timer would.
        for (int i = 0; i < Desyatih_Raboti && Timer1_Vkl; ++i)
            Shag_Modeli();
        Timer1_Vkl = false;
    }
    Bitmap_Mnem = QImage();
    Sbros_Modeli();
    Sbros_Obraza();
    return 0;
}
