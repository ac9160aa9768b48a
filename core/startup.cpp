#include "core/startup.h"

#include "console/chasi.h"
#include "core/data_reader.h"
#include "core/model.h"
#include "core/model_build.h"
#include "core/plan.h"
#include "core/topology.h"
#include "platform/ports.h"

void Zagruzka_Modeli()
{
    Sohranyat = 1;
    Versiya = VERSIYA_SOSTOYANIYA;
    platform::Randomize();
    Potok_Sohr.Clear();

    if (!Chtenie_Data())
        return;
    if (!Postroenie_Modeli())
        return;
    if (!Proverka_Sl_Sekz())
        return;
    Ustanovka_Sostoyaniya();
    Ris_Chasi();
}

void Sbros_Modeli()
{
    Mas_Data.clear();
    Nazv_Stanz.clear();
    Nazv_Stanz_Po.clear();
    for (const TBlok_Data &b : Bloki_Data)
        *b.nach = 0;
    Kod_Linii = 0;
    Nomer_Stroki = 0;
    Oshibka_Zagruzki = 0;

    Strelki.clear();
    // Queues first: they refer to records of Buf_Dvij.
    Ocheredi.clear();
    Buf_Dvij.Clear();
    Buf_Str.Clear();
    Buf_Pereg.Clear();
    Buf_Zadan_Uch_St.Clear();
    Sbros_Plana();

    Sost_Sekz.clear();
    Sost_Lamp.clear();
    Sost_Migan.clear();
    Buf_Komand.clear();
    Buf_Marshrutov.clear();
    Tajmeri_Razr.clear();
    Virt_Gruppi.clear();
    Zanyat_DSP.clear();
    Koord_Lamp.clear();
    Zagolovok_Sav.clear();
    Buf_Nastr.clear();

    Kol_Lamp = Kol_Sekz = Kol_Mig_Lamp = Kol_Komand = Kol_Marshrutov = 0;

    Chas = Minuti = Sekundi = Desyatie = 0;
    Den = Mesyaz = 0;
    Takt_Baza = Takt_Posl = 0;
    Temp_Modeli = 0;
    Sek_do_Sohr = 0;

    Vibr_Stanz = Tajmer_Vibora = Faza_Vibora = 0;
    Migan_Vkl = Schet_Migan = 0;
    Knopka1 = Knopka2 = 0;
    Rejim_KS = Rejim_Otmena = Rejim_Manevr = Rejim_Bez_Sign = 0;
    Ind_Marshruta = Kol_Strelok_Marshruta = 0;
    Knopka_Najata = 0;
    Pravij_Klik = 0;

    Canvas_Mnem = nullptr;
    Zvet_Fona = 0;
    Sred_Bel_Chern = Sred_Bel_Fon = Sred_Fon_Chern = Sred_Krasn_Chern = Sred_Krasn_Fon = 0;
    Sred_Temn_Chern = Sred_Temn_Fon = Sred_Zel_Chern = Sred_Zel_Fon = 0;
    Y_Knopok_Stanz = Y_Knopok_Marsh = 0;
    Sek_Graf_Skor = 0;
    Stroka_Otladki = 0;
    Shrift_Nadpisi = TLogFont();
    Potok_Sohr.Clear();
    Sohranyat = 0;
    Otladka = 0;
    Versiya = 0;
}
