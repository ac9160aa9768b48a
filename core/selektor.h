// The voice channel: every exchange with the duty officers and every
// answer of the task dialog to the trainee.
#pragma once

#include <string>

#include "platform/ports.h"

// Returns the simulation to real speed, plays the sound when the computer
// can play sounds, and shows a system-modal box captioned "Селектор" with
// no owner window, while the simulation goes on.
// mode: 0 message only, 1 OK or Cancel, 2 Yes or No (another mode shows
// no box); sound: 0 none, 1 "Msg.wav", 2 "Err.wav".
// Returns true for OK (mode 1) or Yes (mode 2), false otherwise.
bool Selektor(const std::string &text, int mode, int sound);

// The same call by buttons: Ok is mode 0, OkCancel mode 1, YesNo mode 2;
// the sound is "Err.wav" when error_sound, "Msg.wav" otherwise. Returns the
// button pressed (IDOK, IDCANCEL, IDYES or IDNO).
int Selektor(const std::string &text, platform::MbButtons buttons, bool error_sound);
