/*
 * Shows a message in a modal box and reduces the answer to true or false; the button overload maps
 * its buttons to a mode and the result back to a button code, so both take one path.
 */
#include "core/selektor.h"

#include "core/main_loop.h"
#include "core/ui_port.h"

bool Selektor(const std::string &text, int mode, int sound)
{
    ActionMinusExecute();

    if ((sound == 1 || sound == 2) && platform::sound().has_output())
        platform::sound().play(sound == 1 ? "Msg.wav" : "Err.wav");

    platform::MessageBoxRequest r;
    r.text = text;
    r.caption = "Селектор";
    r.system_modal = true;
    r.has_owner = false;
    switch (mode) {
    case 0:
        r.buttons = platform::MbButtons::Ok;
        r.icon = sound == 2 ? platform::MbIcon::Error : platform::MbIcon::Information;
        break;
    case 1:
        r.buttons = platform::MbButtons::OkCancel;
        r.icon = platform::MbIcon::Information;
        break;
    case 2:
        r.buttons = platform::MbButtons::YesNo;
        r.icon = platform::MbIcon::Question;
        break;
    default:
        // By this point the speed change and any sound have already happened.
        return false;
    }

    int answer;
    {
        // The guard lives just for this block, so it ends before the answer is judged.
        Vlojennij_Takt nested;
        answer = platform::message_box(r);
    }
    return (mode == 1 && answer == platform::IDOK) || (mode == 2 && answer == platform::IDYES);
}

int Selektor(const std::string &text, platform::MbButtons buttons, bool error_sound)
{
    const int sound = error_sound ? 2 : 1;
    switch (buttons) {
    case platform::MbButtons::OkCancel:
        // Any answer but OK comes back as IDCANCEL.
        return Selektor(text, 1, sound) ? platform::IDOK : platform::IDCANCEL;
    case platform::MbButtons::YesNo:
        return Selektor(text, 2, sound) ? platform::IDYES : platform::IDNO;
    case platform::MbButtons::Ok:
        break;
    }
    // Mode 0 gives false even after OK, so its result is dropped.
    Selektor(text, 0, sound);
    return platform::IDOK;
}
