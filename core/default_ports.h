// Every seam of the engine at once: the platform's services (message
// boxes, sound, tick count, random numbers), the windows and the charts.
#pragma once

// Puts every seam back to its default, as before anything was installed.
void install_default_ports();
