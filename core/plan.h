// The formation plan: the plan trains put into the approach queues, the
// running calendars and the return workings of passenger trains.
#pragma once

// The return working of a train that has just left the line: queued when
// the plan has one.
void Oborot_Poezda(int nom_poezd);
