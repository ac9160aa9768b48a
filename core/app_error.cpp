#include "core/app_error.h"

#include "core/main_loop.h"
#include "core/model.h"
#include "core/save_files.h"
#include "platform/ports.h"

void AppError(const std::string &soobshchenie)
{
    platform::MessageBoxRequest r;
    r.icon = platform::MbIcon::Error;
    r.buttons = platform::MbButtons::Ok;
    r.system_modal = false; // task-modal
    r.has_owner = false;
    if (Timer1_Vkl) {
        // Potok_Sohr is replaced only by a whole image, so it holds the last
        // whole second even when the error came from inside the writer.
        const bool zapisano = !Potok_Sohr.Bytes().empty() && Zapisat_Fajl("save-err.sav", Potok_Sohr.Bytes());
        ActionPExecute();
        r.text = soobshchenie + "\r\n\r\n" +
                 (zapisano ? "Данные записаны в save-err.sav" : "Не удалось записать данные в save-err.sav");
        r.caption = "Программная ошибка";
    } else {
        r.text = soobshchenie;
        r.caption = "Ошибка в data.dat";
    }
    platform::message_box(r);
}
