#include "core/startup.h"

#include "console/chasi.h"
#include "core/data_reader.h"
#include "core/model.h"
#include "core/model_build.h"
#include "core/topology.h"
#include "platform/ports.h"

void Zagruzka_Modeli()
{
    Sohranyat = 1;
    Versiya = VERSIYA_SOSTOYANIYA;
    platform::Randomize();
    Potok_Sohr.Clear();

    if (!Chtenie_Data())
        return;
    if (!Postroenie_Modeli())
        return;
    if (!Proverka_Sl_Sekz())
        return;
    Ustanovka_Sostoyaniya();
    Ris_Chasi();
}
