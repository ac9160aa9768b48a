// The start-up of the program block, up to the message loop: the five-file
// check, the application's title, the windows in their order of creation,
// then the start of the simulation (with a saved state) or the modal date
// dialog. Returns false when the program is to end at once (a missing file
// or a load error), true when the message loop is to run.
#pragma once

bool Project1_Zapusk();

// The program block: the start-up, then the message loop until the console
// window closes. The program's exit code: 1 when the start-up ended it (a
// missing or faulty file, a load error).
int Project1();
