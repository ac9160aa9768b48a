// The executed-movement recorder: each train's line on the executed chart,
// drawn as it runs, passes, stands and departs, with minute digits, number
// labels, leaders at the chart's ends and the lateness mark of late
// passenger trains. Its progress is kept in the train record (gid_sost,
// gid_x, gid_y, gid_min, gid_metka).
#pragma once

#include "core/model.h"
#include "platform/canvas.h"

// Colour of a train's line by its consist type.
platform::TColor Zvet_Sostava(int tip_sostav);

// One piece of line from the pen position to (x, y); the empty tank, flat
// and gondola sets (types 7, 8, 9) get a thin maroon line beside it.
void Liniya_GID(platform::Canvas &c, int x, int y, int tip_sostav);

// The recorder's step for a handled train (every simulated second), on
// Canvas_GID: put and stanz are the head's track and station (0 off a
// station track), svetofor the aspect of this second.
void Ris_Nit_GID(TRec_Buf_Dvij &poezd, int put, int stanz, int svetofor);
