/*
 * Runs the loading steps in a fixed order and returns at the first that fails, leaving the rest
 * undone.
 */
#include "core/startup.h"

#include "console/chasi.h"
#include "console/diagram.h"
#include "core/data_reader.h"
#include "core/model.h"
#include "core/model_build.h"
#include "core/save_files.h"
#include "core/state_image.h"
#include "core/topology.h"
#include "platform/ports.h"

void Zagruzka_Modeli()
{
    Sohranyat = 1;
    Versiya = VERSIYA_SOSTOYANIYA;
    platform::Randomize();
    Potok_Sohr.Clear();
    Udalit_Vremennie_Fajli();

    if (!Chtenie_Data())
        return;
    if (!Postroenie_Modeli() || !Proverka_Vidov())
        return;
    if (!Proverka_Sl_Sekz())
        return;
    // Needs the built model: the saved image's section lengths are checked against its structures.
    if (!Vosstanovlenie_Sostoyaniya())
        return;
    Ustanovka_Sostoyaniya();
    Ris_Chasi();
    // Set last: while false, Zapis_Sostoyaniya writes nothing.
    Model_Zagrujena = true;
}
