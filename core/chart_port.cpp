#include "core/chart_port.h"

namespace {
TChart_Port Bez_Grafikov;
TChart_Port *Ustanovlen = nullptr;
} // namespace

TChart_Port &Chart_Port() { return Ustanovlen ? *Ustanovlen : Bez_Grafikov; }

void Ustanovit_Chart_Port(TChart_Port *port) { Ustanovlen = port; }
