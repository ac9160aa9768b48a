#include "core/chart_port.h"

#include "platform/port.h"

namespace {

platform::Port<TChart_Port> &port()
{
    static TChart_Port bez_grafikov;
    static platform::Port<TChart_Port> p(bez_grafikov);
    return p;
}

} // namespace

void install_chart_port(TChart_Port *impl) { port().install(impl); }
TChart_Port &chart_port() { return port().get(); }
TChart_Port &default_chart_port() { return port().fallback(); }
