// What the three chart windows share as windows: stay on top, open
// maximised, system menu and maximise box, the client scrolled with both
// scroll bars.
#pragma once

class QScrollArea;

void Ustan_Okno_Grafika(QScrollArea *w, const char *name, const char *caption);
