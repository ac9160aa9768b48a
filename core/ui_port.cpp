#include "core/ui_port.h"

namespace {

constinit UiPort headless;

} // namespace

constinit platform::Port<UiPort> Port_Okon(headless);

void install_ui_port(UiPort *impl) { Port_Okon.install(impl); }
UiPort &default_ui_port() { return Port_Okon.fallback(); }

Vlojennij_Takt::Vlojennij_Takt() { ui_port().nested_pacing_begin(); }

Vlojennij_Takt::~Vlojennij_Takt() { ui_port().nested_pacing_end(); }
