#include "core/model_build.h"

#include <cstdint>
#include <algorithm>

#include "core/errors.h"
#include "core/model.h"
#include "platform/files.h"

namespace {

constexpr uint16_t KONEC = 0xFFFF;

// Reads the words of one block; the first fault shows the block's box.
class Blok {
public:
    Blok(const char *imya, int nach) : imya_(imya), nach_(nach) {}

    // Word at the block start + ofs; past the end of the file's words it is a fault.
    uint16_t operator[](int ofs)
    {
        size_t i = size_t(nach_) + size_t(ofs);
        if (i >= Mas_Data.size()) {
            Oshibka();
            return KONEC;
        }
        return Mas_Data[i];
    }
    // A record of n words from ofs, none of them FFFFh.
    bool Zapis_Celaya(int ofs, int n)
    {
        for (int k = 0; k < n; ++k)
            if ((*this)[ofs + k] == KONEC) {
                Oshibka();
                return false;
            }
        return !oshibka_;
    }
    // Checks that a number lies below the size of its table.
    void V_Predelah(int chislo, int razmer)
    {
        if (chislo < 0 || chislo >= razmer)
            Oshibka();
    }
    void Oshibka()
    {
        if (!oshibka_)
            Oshibka_Formata_Bloka(imya_);
        oshibka_ = true;
    }
    bool Oshibka_Est() const { return oshibka_; }

private:
    const char *imya_;
    int nach_;
    bool oshibka_ = false;
};

int Zag(int slovo)
{
    return Mas_Data[size_t(slovo)];
}

bool Postroit_Zanyat_DSP()
{
    Blok b("Data_Put", Nach_Data_Put);
    int max_stanz = 0;
    for (int ofs = 0; b[ofs] != KONEC && !b.Oshibka_Est(); ofs += 7) {
        max_stanz = std::max(max_stanz, int(b[ofs + 3]));
    }
    if (b.Oshibka_Est())
        return false;
    Zanyat_DSP.assign(size_t(2 * (max_stanz + 1)), 0);
    return true;
}

bool Postroit_Strelki(int kol_lamp, int kol_sekz, int kol_grupp)
{
    Blok b("Data_Str", Nach_Data_Str);
    int kol_obsch = b[0], kol_plus = b[1], kol_minus = b[2];
    if (b.Oshibka_Est())
        return false;
    int dlina = 3 + kol_obsch + kol_plus + kol_minus;
    for (int ofs = 3; b[ofs] != KONEC && !b.Oshibka_Est(); ofs += dlina) {
        if (!b.Zapis_Celaya(ofs, dlina))
            return false;
        TRec_Data_Str s;
        s.sekz = b[ofs];
        s.gruppa = uint8_t(b[ofs + 1]);
        s.stanz = uint8_t(b[ofs + 2]);
        b.V_Predelah(s.sekz, kol_sekz);
        b.V_Predelah(b[ofs + 1], kol_grupp);
        int k = ofs + 3;
        for (auto [spisok, n] : {std::pair{&s.lamp_obsch, kol_obsch}, std::pair{&s.lamp_plus, kol_plus},
                                 std::pair{&s.lamp_minus, kol_minus}}) {
            for (int j = 0; j < n; ++j, ++k) {
                uint16_t lamp = b[k];
                if (lamp != 0) {
                    b.V_Predelah(lamp, kol_lamp);
                    spisok->push_back(lamp);
                }
            }
        }
        if (b.Oshibka_Est())
            return false;
        Strelki.push_back(std::move(s));
    }
    return !b.Oshibka_Est();
}

bool Postroit_Buf_Pereg(int kol_lamp, int kol_sekz)
{
    Blok b("Data_Graph_Peregon", Nach_Data_Graph_Peregon);
    bool bez_blokov = false; // a record without block sections has been met
    for (int ofs = 0; b[ofs] != KONEC && !b.Oshibka_Est(); ofs += PEREG_DLINA_ZAPISI) {
        int sekz = b[ofs + PEREG_SEKZ_BU_PERV];
        if (b.Oshibka_Est())
            return false;
        if (sekz == 0) {
            bez_blokov = true;
            continue;
        }
        // Items and records share their index: a record with block sections
        // after one without would shift every later line section.
        if (bez_blokov) {
            b.Oshibka();
            return false;
        }
        int perv = b[ofs + PEREG_LAMP_BU_PERV], posl = b[ofs + PEREG_LAMP_BU_POSL];
        b.V_Predelah(perv, kol_lamp);
        b.V_Predelah(posl, kol_lamp);
        b.V_Predelah(sekz, kol_sekz);
        if (posl >= perv)
            b.V_Predelah(sekz + posl - perv, kol_sekz);
        for (int w : {PEREG_LAMP_NAPR_CH, PEREG_LAMP_NAPR_NCH}) {
            int lamp = b[ofs + w];
            if (lamp != 0)
                b.V_Predelah(lamp + 1, kol_lamp);
        }
        if (b.Oshibka_Est())
            return false;
        Buf_Pereg.Add();
    }
    return !b.Oshibka_Est();
}

bool Postroit_Buf_Zadan_Uch_St()
{
    Blok b("Data_Gorl_Stanz", Nach_Data_Gorl_Stanz);
    for (int ofs = 0; b[ofs] != KONEC && !b.Oshibka_Est(); ofs += GORL_DLINA_ZAPISI) {
        if (!b.Zapis_Celaya(ofs, GORL_DLINA_ZAPISI))
            return false;
        int peregon = b[ofs + GORL_PEREGON];
        if (peregon != 255)
            b.V_Predelah(peregon, Buf_Pereg.Count());
        if (b.Oshibka_Est())
            return false;
        TRec_Buf_Zadan_Uch_St *z = Buf_Zadan_Uch_St.Add();
        z->stanz = uint8_t(b[ofs + GORL_STANZ]);
        z->napr = uint8_t(b[ofs + GORL_NAPR]);
        z->peregon = uint8_t(peregon);
    }
    return !b.Oshibka_Est();
}

bool Postroit_Ocheredi(int kol_sekz)
{
    Blok b("Data_Podhod_Form", Nach_Data_Podhod_Form);
    for (int ofs = 0; b[ofs] != KONEC && !b.Oshibka_Est(); ofs += PODHOD_DLINA_ZAPISI) {
        if (!b.Zapis_Celaya(ofs, PODHOD_DLINA_ZAPISI))
            return false;
        b.V_Predelah(b[ofs + PODHOD_SEKZ_VHODA], kol_sekz);
        if (b.Oshibka_Est())
            return false;
        auto q = std::make_unique<TOchered_Form>();
        q->stanz_podhoda = uint8_t(b[ofs + PODHOD_STANZ]);
        q->napr_podhoda = uint8_t(b[ofs + PODHOD_NAPR]);
        q->kod_podhoda = uint8_t(b[ofs + PODHOD_KOD]);
        q->sekz_vhoda = b[ofs + PODHOD_SEKZ_VHODA];
        Ocheredi.push_back(std::move(q));
    }
    return !b.Oshibka_Est();
}

// Number of Data_Mig_Lamp entries, each a lamp of the diagram; -1 on a fault.
int Schet_Mig_Lamp(int kol_lamp)
{
    Blok b("Data_Mig_Lamp", Nach_Data_Mig_Lamp);
    int n = 0;
    for (; b[n] != KONEC && !b.Oshibka_Est(); ++n)
        b.V_Predelah(b[n], kol_lamp);
    return b.Oshibka_Est() ? -1 : n;
}

} // namespace

void Oshibka_Formata_Bloka(const std::string &imya_bloka)
{
    Box_Oshibki("Неверный формат блока данных " + imya_bloka + " в data.dat", "Ошибка!");
    Oshibka_Zagruzki = 1;
}

bool Postroenie_Modeli()
{
    const int kol_stanz = Zag(ZAG_KOL_STANZ);
    const int kol_grupp = Zag(ZAG_KOL_GRUPP);
    const int kol_sekz = Zag(ZAG_KOL_SEKZ);
    Blok lampi("Data_Graph_Lamp", Nach_Data_Graph_Lamp);
    const int kol_lamp = lampi[0] + lampi[1];
    if (lampi.Oshibka_Est())
        return false;

    if (!Postroit_Zanyat_DSP())
        return false;
    Buf_Str.Clear();
    for (int g = 0; g < kol_grupp; ++g)
        Buf_Str.Add();
    Strelki.clear();
    if (!Postroit_Strelki(kol_lamp, kol_sekz, kol_grupp))
        return false;
    Buf_Pereg.Clear();
    if (!Postroit_Buf_Pereg(kol_lamp, kol_sekz))
        return false;
    Buf_Zadan_Uch_St.Clear();
    if (!Postroit_Buf_Zadan_Uch_St())
        return false;
    Ocheredi.clear();
    if (!Postroit_Ocheredi(kol_sekz))
        return false;

    int kol_mig = Schet_Mig_Lamp(kol_lamp);
    if (kol_mig < 0)
        return false;
    Kol_Lamp = kol_lamp;
    Kol_Sekz = kol_sekz;
    Kol_Mig_Lamp = kol_mig;
    Kol_Komand = 0;
    Kol_Marshrutov = 0;

    Zagolovok_Sav.assign(18, 0);
    Buf_Nastr.assign(24, 0);
    Sost_Lamp.assign(size_t(Kol_Lamp), 0);
    Sost_Sekz.assign(size_t(kol_sekz), 0);
    Sost_Migan.assign(size_t(Kol_Mig_Lamp), 0);
    Buf_Komand.clear();
    Buf_Marshrutov.clear();
    Tajmeri_Razr.assign(size_t(4 * kol_stanz), 0);
    Virt_Gruppi.assign(16, 0);
    Koord_Lamp.assign(size_t(3 * Kol_Lamp), 0);

    Buf_Dvij.Clear();
    return true;
}

void Ustanovka_Sostoyaniya()
{
    const TRec_Zagolovok_Sav &z = Zagolovok();
    Chas = z.chas;
    Minuti = z.minuti;
    Sekundi = z.sekundi;
    Desyatie = z.desyatie;
    Den = z.den == 0 ? 1 : z.den;
    Mesyaz = z.mesyaz == 0 ? 1 : z.mesyaz;

    Vibr_Stanz = z.vibr_stanz;
    Tajmer_Vibora = z.tajmer_vibora;
    Faza_Vibora = z.faza_vibora;
    Migan_Vkl = z.migan_vkl;
    Schet_Migan = z.schet_migan;
    Sek_Graf_Skor = z.sek_graf_skor_hi * 256 + z.sek_graf_skor_lo;
    Knopka1 = Knopka2 = 0;
    Rejim_KS = Rejim_Otmena = Rejim_Manevr = Rejim_Bez_Sign = 0;

    Temp_Modeli = 0;
    if (!platform::file_exists("Speed.bmp") || Buf_Dvij.Count() == 0)
        Sek_Graf_Skor = Sekundi + 29;
    Stroka_Otladki = 0;
    if (!platform::file_exists("GID.bmp")) {
        for (int i = 0; i < Buf_Dvij.Count(); ++i) {
            TRec_Buf_Dvij *r = Buf_Dvij.Items(i);
            r->gid_sost = 0;
            r->gid_x = 0;
            r->gid_y = 0;
        }
    }
    Sek_do_Sohr = 0;

    Shrift_Nadpisi = TLogFont();
    Shrift_Nadpisi.height = 17;
    Shrift_Nadpisi.weight = 400;
    Shrift_Nadpisi.char_set = 1; // the console window's font: the default character set
    Shrift_Nadpisi.face_name = "Microsoft Sans Serif";
}
