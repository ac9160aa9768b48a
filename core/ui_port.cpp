#include "core/ui_port.h"

#include "platform/port.h"

namespace {

platform::Port<UiPort> &port()
{
    static UiPort headless;
    static platform::Port<UiPort> p(headless);
    return p;
}

} // namespace

void install_ui_port(UiPort *impl) { port().install(impl); }
UiPort &ui_port() { return port().get(); }
UiPort &default_ui_port() { return port().fallback(); }

Vlojennij_Takt::Vlojennij_Takt() { ui_port().nested_pacing_begin(); }

Vlojennij_Takt::~Vlojennij_Takt() { ui_port().nested_pacing_end(); }
