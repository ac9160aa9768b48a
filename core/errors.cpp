/*
 * Shows modal message boxes and counts them; the error variants first pause a running simulation
 * and raise the counter before the box opens, so steps run meanwhile already see the new count.
 */
#include "core/errors.h"

#include "core/main_loop.h"

unsigned Pokazano_Soobshenij = 0;

void Pauza_Pered_Oshibkoj()
{
    // A simulation already paused (by the P key or an earlier error) stays
    // paused.
    if (Timer1_Vkl)
        ActionPExecute();
}

int Box_Oshibki(const std::string &text, const std::string &caption, platform::MbButtons buttons)
{
    // The pause has to come first, because the call below returns after the box is closed.
    Pauza_Pered_Oshibkoj();
    return Sistemnij_Box(text, caption, platform::MbIcon::Error, buttons);
}

int Sistemnij_Box(const std::string &text, const std::string &caption, platform::MbIcon icon,
                  platform::MbButtons buttons)
{
    ++Pokazano_Soobshenij;
    platform::MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.buttons = buttons;
    r.icon = icon;
    r.system_modal = true;
    r.has_owner = false;
    return platform::message_box(r);
}

void Dialog_Oshibki(const std::string &text)
{
    Pauza_Pered_Oshibkoj();
    ++Pokazano_Soobshenij;
    platform::error_dialog(text);
}
