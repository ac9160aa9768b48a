#include "core/ui_port.h"

namespace {
UiPort *g_ui = nullptr;
}

void set_ui_port(UiPort *impl) { g_ui = impl; }
UiPort *ui_port() { return g_ui; }

Vlojennij_Takt::Vlojennij_Takt()
{
    if (g_ui)
        g_ui->nested_pacing_begin();
}

Vlojennij_Takt::~Vlojennij_Takt()
{
    if (g_ui)
        g_ui->nested_pacing_end();
}
