// The main window takes the activation back: when the active window of the
// program is hidden (a chart window closed with Esc or its toggle key, a
// dialog closed), the main window becomes the active window again, so its
// activation handler runs and its keys work without a click.
#pragma once

class QWidget;

namespace platform {

// Installs the rule for the application's lifetime; `glavnoe` is the main
// window. A second call replaces the main window.
void Vozvrat_Aktivnosti(QWidget *glavnoe);

} // namespace platform
