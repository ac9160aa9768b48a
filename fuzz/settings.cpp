// The settings block on any bytes, as a saved state brings it: the settings
// window takes every byte within its control's range (the view within the
// layout's views), the block that the writer refreshes from the controls
// holds only values the controls allow, and the state image that carries it
// is read back; then one simulated minute runs with those settings.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/nastr.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/state_image.h"
#include "fuzz/obschee.h"

namespace {

constexpr int Desyatih_Raboti = 600;

bool V_Predelah(int bajt, int v)
{
    if (bajt == Nastr_Bajt::Vid)
        return v >= 1 && v <= Nastr_Max_Vid;
    return v >= Opis_Nastr[bajt].min && v <= Opis_Nastr[bajt].max;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::Nachalo("fuzz_settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Zagruzit_Primer();
    Buf_Nastr.assign(Nastr_Bajt::Kol, 0);
    for (size_t i = 0; i < size && i < Buf_Nastr.size(); ++i)
        Buf_Nastr[i] = data[i];
    Nastr_Sozdanie(true);
    for (int b = 0; b < Nastr_Bajt::Kol; ++b)
        if (!V_Predelah(b, Nastr_Upr[b]))
            fuzz::Nahodka("a control took a value outside its range");
    Nastr_v_Bufer();
    for (int b = 0; b < Nastr_Bajt::Kol; ++b)
        if (b != Nastr_Bajt::Yarkost && (b < Nastr_Bajt::Fon_Blue || b > Nastr_Bajt::Fon_Red) &&
            !V_Predelah(b, Buf_Nastr[static_cast<size_t>(b)]))
            fuzz::Nahodka("the block holds a value its control does not allow");
    (void)Tekst_Vida(Nastr_Upr[Nastr_Bajt::Vid]);
    (void)Tekst_Yarkosti();

    TMemoryStream potok;
    if (!Postroit_Obraz(potok))
        fuzz::Nahodka("no image of the sample line's state at start");
    const std::vector<uint8_t> obraz = potok.Bytes();
    if (Chtenie_Obraza(obraz) != TChtenie_Obraza::Prochitan)
        fuzz::Nahodka("the image with these settings is refused");

    Pusk_Modeli();
    for (int i = 0; i < Desyatih_Raboti && Timer1_Vkl; ++i)
        Shag_Modeli();
    Timer1_Vkl = false;
    return 0;
}
