/*
 * Turns a menu item's name into a train: Zakaz_po_Punktu finds the item's row in a fixed table,
 * and Vipolnit_Zakaz hands that row's numbers to Formirovanie_Poezda. Separately it composes the
 * About text, with the version word decoded by Tekst_Versii, and shows it in a message box.
 */
#include "console/menu.h"

#include "core/formation.h"
#include "core/model.h"
#include "platform/ports.h"

const std::vector<TZakaz_Poezda> &Zakazi_Poezdov()
{
    // The table is built on the first call and lives until the program ends, so the pointers that
    // Zakaz_po_Punktu returns into it stay valid. It must stay const for that reason: adding rows
    // could move the elements.
    static const std::vector<TZakaz_Poezda> zakazi = {
        {"N11", "локомотив резервом", 1, 4, 1, 3, 1, 12},
        {"N12", "груженый состав", 1, 1, 1, 0, 1, 19},
        {"N13", "порожний состав", 1, 1, 1, 1, 1, 19},
        {"N14", "груженый налив", 1, 1, 1, 4, 1, 19},
        {"N15", "порожний налив", 1, 1, 1, 7, 1, 19},
        {"N16", "порожнюю вертушку из платформ", 1, 1, 1, 8, 1, 19},
        {"N17", "порожнюю вертушку из полувагонов", 1, 1, 1, 9, 1, 19},
        {"N21", "локомотив резервом", 13, 4, 1, 3, 14, 12},
        {"N22", "груженый состав", 13, 1, 1, 0, 14, 19},
        {"N23", "порожний состав", 13, 1, 1, 1, 14, 19},
        {"N24", "груженый налив", 13, 1, 1, 4, 14, 19},
        {"N25", "порожний налив", 13, 1, 1, 7, 14, 19},
        {"N26", "порожнюю вертушку из платформ", 13, 1, 1, 8, 14, 19},
        {"N27", "порожнюю вертушку из полувагонов", 13, 1, 1, 9, 14, 19},
        {"N31", "локомотив резервом", 12, 4, 0, 3, 12, 0},
        {"N32", "груженый состав", 12, 1, 0, 0, 12, 0},
        {"N33", "порожний состав", 12, 1, 0, 1, 19, 0},
        {"N34", "груженый налив", 12, 1, 0, 4, 19, 0},
        {"N35", "порожний налив", 12, 1, 0, 7, 19, 0},
        {"N36", "груженую вертушку из платформ с щебнем", 12, 1, 0, 5, 19, 0},
        {"N37", "груженую вертушку из полувагонов с трубами", 12, 1, 0, 6, 19, 0},
    };
    return zakazi;
}

const TZakaz_Poezda *Zakaz_po_Punktu(const std::string &punkt)
{
    for (const TZakaz_Poezda &z : Zakazi_Poezdov())
        if (punkt == z.punkt)
            return &z;
    return nullptr;
}

void Vipolnit_Zakaz(const TZakaz_Poezda &zakaz)
{
    Formirovanie_Poezda(zakaz.stanz, zakaz.vid, zakaz.napr, zakaz.tip_sostav, zakaz.stanz_otpr,
                        zakaz.stanz_nazn, 0, true, nullptr);
}

std::string Tekst_Versii(uint16_t versiya)
{
    const int h = versiya >> 8;
    const int l = versiya & 0xFF;
    std::string t = "v " + std::to_string(h / 16) + "." + std::to_string(h % 16);
    if (l != 0) {
        t += "." + std::to_string(l / 16);
        if (l % 16 != 0)
            t += "." + std::to_string(l % 16);
    }
    return t;
}

std::string Tekst_O_Programme(uint16_t versiya)
{
    return "Симулятор пульта диспетчерской централизации \"Ирга\" участка\r"
           "Борчан - Каменноозерск-I Борчанского отделения Таёжной ЖД     \r\r" +
           Tekst_Versii(versiya) + "\r\r" + "Zovav ARU: тренажёр поездного диспетчера";
}

void Pokaz_O_Programme()
{
    platform::MessageBoxRequest r;
    r.text = Tekst_O_Programme(static_cast<uint16_t>(Versiya));
    r.caption = "   О программе";
    r.buttons = platform::MbButtons::Ok;
    r.icon = platform::MbIcon::Information;
    r.system_modal = false;
    r.has_owner = false;
    platform::message_box(r);
}
