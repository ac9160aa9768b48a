/*
 * Holds the engine's single chart port, constant-initialised with a do-nothing implementation as
 * its fallback.
 */
#include "core/chart_port.h"

namespace {

constinit TChart_Port bez_grafikov;

} // namespace

constinit platform::Port<TChart_Port> Port_Grafikov(bez_grafikov);

void install_chart_port(TChart_Port *impl) { Port_Grafikov.install(impl); }
TChart_Port &default_chart_port() { return Port_Grafikov.fallback(); }
