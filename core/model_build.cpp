/*
 * Turns the words of the layout file held in Mas_Data into the model's lists and state arrays,
 * then sets the clock and console from the saved header. Each Postroit_ function walks one block
 * with its own checker and gives false at a fault, which ends Postroenie_Modeli. The order
 * matters: the lamp, section and group counts are found first as limits for the later checks, and
 * Buf_Pereg must be filled before the records that refer to it. Ustanovka_Sostoyaniya looks at
 * Buf_Dvij, which the build empties, so it belongs after the trains have been loaded.
 */
#include "core/model_build.h"

#include <cstdint>
#include <algorithm>

#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/model.h"
#include "core/direction.h"
#include "core/movement.h"
#include "core/signals.h"
#include "core/speed.h"
#include "core/routes.h"
#include "core/switches.h"
#include "core/topology.h"
#include "platform/files.h"

namespace {

// Checks the records of one block as they are built; the first fault shows
// the block's box.
class Proverka_Bloka {
public:
    explicit Proverka_Bloka(Blok_Data b) : imya_(Imya_Bloka(b)) {}

    // A record of n words, none of them FFFFh.
    bool Zapis_Celaya(TZapis z, int n)
    {
        for (int k = 0; k < n; ++k)
            if (z[k] == KONEZ_SPISKA) {
                Oshibka();
                return false;
            }
        // A fault noted earlier in the block also gives false here, even when this record is
        // whole.
        return !oshibka_;
    }
    // A walk over the block must end at its end mark.
    bool Konez(const TZapisi_Bloka &zapisi)
    {
        if (!zapisi.Metka_Najdena())
            Oshibka();
        // Gives false for a range fault noted during the walk too, so a loop may leave its faults
        // to be caught here.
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
        // The box is shown once per checker, however many faults follow; the flag is never
        // cleared.
        if (!oshibka_)
            Oshibka_Formata_Bloka(imya_);
        oshibka_ = true;
    }
    bool Oshibka_Est() const { return oshibka_; }

private:
    const char *imya_;
    bool oshibka_ = false;
};

int Zag(int slovo)
{
    return Mas_Data[size_t(slovo)];
}

bool Postroit_Zanyat_DSP()
{
    Proverka_Bloka b(Blok_Data::Put);
    TZapisi_Bloka zapisi(Blok_Data::Put);
    int max_stanz = 0;
    for (TZapis z : zapisi)
        max_stanz = std::max(max_stanz, z[Data_Put::stanz]);
    if (!b.Konez(zapisi))
        return false;
    // Two entries for each station number from 0 to the highest met: a highest number of 5 gives 2
    // * 6 = 12. A block with no records still gives 2.
    Zanyat_DSP.assign(size_t(2 * (max_stanz + 1)), 0);
    return true;
}

bool Postroit_Strelki(int kol_lamp, int kol_sekz, int kol_grupp)
{
    using namespace Data_Str;
    Proverka_Bloka b(Blok_Data::Str);
    const TZapis zag{Nach_Bloka(Blok_Data::Str)};
    // The three list lengths are read from the block's header, so the header must lie inside the
    // block before they are used.
    if (zag.nach + ZAGOLOVOK > Granica_Bloka(Blok_Data::Str)) {
        b.Oshibka();
        return false;
    }
    const int n_obsch = zag[kol_obsch], n_plus = zag[kol_plus], n_minus = zag[kol_minus];
    TZapisi_Bloka zapisi(Blok_Data::Str);
    for (TZapis z : zapisi) {
        if (!b.Zapis_Celaya(z, Dlina_Zapisi()))
            return false;
        TRec_Data_Str s;
        s.sekz = uint16_t(z[sekz]);
        s.gruppa = uint8_t(z[gruppa]);
        s.stanz = uint8_t(z[stanz]);
        b.V_Predelah(s.sekz, kol_sekz);
        // The word itself is checked, not s.gruppa: cut to 8 bits, 256 would become 0 and pass.
        b.V_Predelah(z[gruppa], kol_grupp);
        int k = lampi;
        // The three lists lie one after another in the record, and k runs on through them. With
        // lengths 2, 1 and 1, words lampi and lampi + 1 go to lamp_obsch, lampi + 2 to lamp_plus
        // and lampi + 3 to lamp_minus.
        for (auto [spisok, n] : {std::pair{&s.lamp_obsch, n_obsch}, std::pair{&s.lamp_plus, n_plus},
                                 std::pair{&s.lamp_minus, n_minus}}) {
            for (int j = 0; j < n; ++j, ++k) {
                const int lamp = z[k];
                // A zero word is an empty place: it adds no lamp, but k still steps past it.
                if (lamp != 0) {
                    b.V_Predelah(lamp, kol_lamp);
                    spisok->push_back(uint16_t(lamp));
                }
            }
        }
        if (b.Oshibka_Est())
            return false;
        Strelki.push_back(std::move(s));
    }
    return b.Konez(zapisi);
}

bool Postroit_Buf_Pereg(int kol_lamp, int kol_sekz)
{
    using namespace Data_Graph_Peregon;
    Proverka_Bloka b(Blok_Data::Graph_Peregon);
    TZapisi_Bloka zapisi(Blok_Data::Graph_Peregon);
    bool bez_blokov = false; // a record without block sections has been met
    for (TZapis z : zapisi) {
        const int sekz = z[sekz_bu_perv];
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
        const int perv = z[lamp_bu_perv], posl = z[lamp_bu_posl];
        b.V_Predelah(perv, kol_lamp);
        b.V_Predelah(posl, kol_lamp);
        b.V_Predelah(sekz, kol_sekz);
        // Lamps perv to posl stand for consecutive sections from sekz on, so the last one is
        // checked as well: lamps 10 to 14 from section 100 end at section 104.
        if (posl >= perv)
            b.V_Predelah(sekz + posl - perv, kol_sekz);
        for (int w : {lamp_napr_ch, lamp_napr_nch}) {
            const int lamp = z[w];
            // Zero means no lamp here. Otherwise the number after it must also be in the table, so
            // the last lamp of the diagram is refused.
            if (lamp != 0)
                b.V_Predelah(lamp + 1, kol_lamp);
        }
        if (b.Oshibka_Est())
            return false;
        Buf_Pereg.Add();
    }
    return b.Konez(zapisi);
}

bool Postroit_Buf_Zadan_Uch_St()
{
    using namespace Data_Gorl_Stanz;
    Proverka_Bloka b(Blok_Data::Gorl_Stanz);
    TZapisi_Bloka zapisi(Blok_Data::Gorl_Stanz);
    for (TZapis z : zapisi) {
        if (!b.Zapis_Celaya(z, DLINA_ZAPISI))
            return false;
        const int p = z[peregon];
        // 255 is accepted without being an index and is stored as it is; any other value must name
        // an item already in Buf_Pereg.
        if (p != 255)
            b.V_Predelah(p, Buf_Pereg.Count());
        if (b.Oshibka_Est())
            return false;
        TRec_Buf_Zadan_Uch_St *u = Buf_Zadan_Uch_St.Add();
        u->stanz = uint8_t(z[stanz]);
        u->napr = uint8_t(z[napr]);
        u->peregon = uint8_t(p);
    }
    return b.Konez(zapisi);
}

bool Postroit_Ocheredi(int kol_sekz)
{
    using namespace Data_Podhod_Form;
    Proverka_Bloka b(Blok_Data::Podhod_Form);
    TZapisi_Bloka zapisi(Blok_Data::Podhod_Form);
    for (TZapis z : zapisi) {
        if (!b.Zapis_Celaya(z, DLINA_ZAPISI))
            return false;
        b.V_Predelah(z[sekz_vhoda], kol_sekz);
        if (b.Oshibka_Est())
            return false;
        auto q = std::make_unique<TOchered_Form>();
        q->stanz_podhoda = uint8_t(z[stanz_podhoda]);
        q->napr_podhoda = uint8_t(z[napr_podhoda]);
        q->kod_podhoda = uint8_t(z[kod_podhoda]);
        q->sekz_vhoda = uint16_t(z[sekz_vhoda]);
        Ocheredi.push_back(std::move(q));
    }
    return b.Konez(zapisi);
}

// Number of Data_Mig_Lamp entries, each a lamp of the diagram; -1 on a fault.
int Schet_Mig_Lamp(int kol_lamp)
{
    Proverka_Bloka b(Blok_Data::Mig_Lamp);
    TZapisi_Bloka zapisi(Blok_Data::Mig_Lamp);
    int n = 0;
    for (TZapis z : zapisi) {
        // The walk goes on after a bad lamp; Konez then turns the noted fault into -1.
        b.V_Predelah(z[Data_Mig_Lamp::lamp], kol_lamp);
        ++n;
    }
    return b.Konez(zapisi) ? n : -1;
}

} // namespace

void Oshibka_Formata_Bloka(const std::string &imya_bloka)
{
    Box_Oshibki("Неверный формат блока данных " + imya_bloka + " в data.dat", "Ошибка!");
    Oshibka_Zagruzki = 1;
}

bool Postroenie_Modeli()
{
    // What was remembered from an earlier model goes first, including the kept train seconds and
    // the lists of tenths, which refer to trains by index.
    Sbros_Indeksov_Maketa();
    Sbros_Perehodov();
    Sbros_Indeksa_Marshrutov();
    Sbros_Zakritiya_Svetoforov();
    Sbros_Pamyati_Marshrutov();
    Sbros_Blokov_Peregonov();
    Sbros_Pamyati_Dvijeniya();
    Sbros_Spiskov_Desyatij();
    Sbros_Pamyati_Zvonkov();
    Sbros_Pamyati_Aspektov();
    Sbros_Pamyati_Puti();
    const int kol_stanz = Zag(ZAG_KOL_STANZ);
    const int kol_grupp = Zag(ZAG_KOL_GRUPP);
    const int kol_sekz = Zag(ZAG_KOL_SEKZ);
    const TZapis lampi{Nach_Bloka(Blok_Data::Graph_Lamp)};
    if (lampi.nach + Data_Graph_Lamp::ZAGOLOVOK > static_cast<long>(Mas_Data.size())) {
        Oshibka_Formata_Bloka(Imya_Bloka(Blok_Data::Graph_Lamp));
        return false;
    }
    // One past the highest lamp number, not the number of lamps: a first lamp of 1 and a count of
    // 300 give 301, so numbers up to 300 pass.
    const int kol_lamp = lampi[Data_Graph_Lamp::perv_lamp] + lampi[Data_Graph_Lamp::kol_lamp];

    if (!Postroit_Zanyat_DSP())
        return false;
    // One item per group, whatever the records hold; Strelki refer to groups by number below this
    // count.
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
    // The counts and state arrays change only once every block has passed. After a false result
    // they keep their former values, while the lists above may be empty or partly filled.
    Kol_Lamp = kol_lamp;
    Kol_Sekz = kol_sekz;
    Kol_Mig_Lamp = kol_mig;
    Kol_Komand = 0;
    Kol_Marshrutov = 0;

    // From here each assign sets both size and content, so nothing of the former state survives.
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
    // A header still zeroed by the build has day and month 0; both become 1, so the date is valid.
    Den = z.den == 0 ? 1 : z.den;
    Mesyaz = z.mesyaz == 0 ? 1 : z.mesyaz;

    Vibr_Stanz = z.vibr_stanz;
    Tajmer_Vibora = z.tajmer_vibora;
    Faza_Vibora = z.faza_vibora;
    Migan_Vkl = z.migan_vkl;
    Schet_Migan = z.schet_migan;
    // The counter is saved as two bytes, high first: 2 and 10 give 2 * 256 + 10 = 522.
    Sek_Graf_Skor = z.sek_graf_skor_hi * 256 + z.sek_graf_skor_lo;
    Knopka1 = Knopka2 = 0;
    Rejim_KS = Rejim_Otmena = Rejim_Manevr = Rejim_Bez_Sign = 0;

    Temp_Modeli = 0;
    // Without the saved speed picture or without trains, the saved counter is dropped and restarts
    // from the clock: at 10 seconds it becomes 39. Dvij_Poezdov then adds one each second.
    if (!platform::file_exists("Speed.bmp") || Buf_Dvij.Count() == 0)
        Sek_Graf_Skor = Sekundi + 29;
    Stroka_Otladki = 0;
    // The gid_ fields continue a line on the saved chart, so without that picture each train's are
    // cleared.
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
