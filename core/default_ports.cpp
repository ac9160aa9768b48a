/*
 * Puts the default ports back by passing nullptr to the installer of each service, the windows and
 * the charts.
 */
#include "core/default_ports.h"

#include "core/chart_port.h"
#include "core/ui_port.h"
#include "platform/ports.h"

void install_default_ports()
{
    platform::install_message_boxes(nullptr);
    platform::install_sound(nullptr);
    platform::install_tick_source(nullptr);
    platform::install_random_source(nullptr);
    install_ui_port(nullptr);
    install_chart_port(nullptr);
}
