/*
 * Drives the main loop from a test through the global clock, Timer1_Vkl and a scripted tick count.
 */
#include "tests/support/loop_fixture.h"

#include "console/nastr.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/model.h"

void Chasi_s_Polunochi()
{
    Chas = Minuti = Sekundi = Desyatie = 0;
    Den = Mesyaz = 1;
    Temp_Modeli = 0;
    Buf_Nastr.assign(Nastr_Bajt::Kol, 0);
    Buf_Nastr[Nastr_Bajt::Sohr_Kajd_Min] = 10;
    Timer1_Vkl = false;
}

// 01:02:03.4 gives ((60 + 2) * 60 + 3) * 10 + 4 = 37234; Den is left out, so the count restarts at
// midnight.
long Desyatih() { return ((Chas * 60L + Minuti) * 60 + Sekundi) * 10 + Desyatie; }

void Pusk_s_Pauzoj(platform::ScriptedTicks &ticks, uint32_t ms)
{
    ticks.set(ms);
    Pusk_Modeli();
}

void Ostanovit_Model()
{
    Timer1_Vkl = false;
}

void Sobitiya_Tajmera(platform::ScriptedTicks &ticks, long n, uint32_t ms)
{
    for (long i = 0; i < n; ++i) {
        ticks.advance(ms);
        Timer1Timer();
    }
}
