// Loading of the model, as the console window's creation handler does it:
// read data.dat of the working directory, build the model, then set the
// clock, date and console state. A fault sets Oshibka_Zagruzki after its box.
#pragma once

void Zagruzka_Modeli();
