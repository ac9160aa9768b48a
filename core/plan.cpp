#include "core/plan.h"

void Oborot_Poezda(int nom_poezd)
{
    // No return workings yet.
    (void)nom_poezd;
}
