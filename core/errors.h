// Error reporting of the running model: every error box is preceded by the
// pause before an error, which stops a running simulation and never resumes
// a paused one.
#pragma once

#include "platform/svoi.h"

#include <string>

#include "platform/ports.h"

// The pause before an error (not the P toggle): the P key's pause when the
// simulation runs, nothing when it is paused or not started.
void Pauza_Pered_Oshibkoj();

// A system-modal box with no owner (the console stays usable), no pause.
int Sistemnij_Box(const std::string &text, const std::string &caption, platform::MbIcon icon,
                  platform::MbButtons buttons = platform::MbButtons::Ok);

// Pause, then a system-modal box with no owner and the error icon.
[[gnu::cold]] int Box_Oshibki(const std::string &text, const std::string &caption,
                              platform::MbButtons buttons = platform::MbButtons::Ok);

// Pause, then the modal error dialog with one OK button. Marked cold: the
// steps call it from their every-tenth paths, and its callers' code for it
// (the texts built for it) is kept out of the way of theirs.
[[gnu::cold]] void Dialog_Oshibki(const std::string &text);

// Boxes and dialogs shown through the calls above since the program
// started; only its changes mean anything. A box may run steps of its own,
// so an answer found before one need not hold after it. No result of the
// engine depends on its value.
extern ZOVAV_SVOJ unsigned Pokazano_Soobshenij;
