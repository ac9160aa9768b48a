// TForm1.AppError, the handler of errors that escape a step of the
// simulation or an event handler. The platform has no hook of its own for
// them, so every entry point that runs the engine (the console's timer and
// actions, each window's creation) runs it under Pod_Zashitoj.
#pragma once

#include <exception>
#include <string>

// While the simulation runs: writes Potok_Sohr (the image of the last whole
// simulated second) to save-err.sav, pauses and shows the message with a
// line that says where the data went, captioned "Программная ошибка".
// Otherwise (loading, the date dialog, paused): the message alone,
// captioned "Ошибка в data.dat". The program goes on.
void AppError(const std::string &soobshchenie);

// Runs f; an error that escapes it goes to AppError.
template <class F>
void Pod_Zashitoj(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        AppError(e.what());
    } catch (...) {
        AppError("Неизвестная ошибка");
    }
}
