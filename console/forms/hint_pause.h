// The application's hint pause: how long the pointer rests on a control
// before its hint shows (500 ms at start). The console's and the settings
// window's controls shorten it to 500 ms when the pointer moves over them;
// the chart windows lengthen it.
#pragma once

#include "platform/svoi.h"

extern ZOVAV_SVOJ int Hint_Pause;

// Makes the hints of the application wait Hint_Pause before they show.
void Ustan_Hint_Pause();

// When the hint pause is above 500 ms it becomes 500 ms and the hint now
// pending is cancelled.
void Sokrat_Hint_Pause();
