#include "core/dsp.h"

#include <cmath>
#include <string>

#include "console/bloki.h"
#include "console/lamps.h"
#include "console/nastr.h"
#include "core/formation.h"
#include "core/signals.h"
#include "core/buf_dvij.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/model.h"
#include "core/movement.h"
#include "core/line_numbers.h"
#include "core/routes.h"
#include "core/selektor.h"
#include "core/stops.h"
#include "core/topology.h"
#include "core/zadaniya.h"
#include "core/zadaniya_obsh.h"
#include "platform/ports.h"

using namespace Liniya;
using platform::Random;

namespace {

void Vg(int g, int put)
{
    if (g >= 0 && g < static_cast<int>(Virt_Gruppi.size()))
        Virt_Gruppi[g] = static_cast<uint8_t>(put);
}

int Vg(int g) { return g >= 0 && g < static_cast<int>(Virt_Gruppi.size()) ? Virt_Gruppi[g] : 0; }

bool Svobodna(int sekz) { return Sost(sekz) == 0; }

std::string Imya_Stanz(int stanz)
{
    if (stanz < 1 || stanz > static_cast<int>(Nazv_Stanz.size()))
        return "";
    return Bez_Ampersand(Nazv_Stanz[stanz - 1]);
}

std::string Imya_Stanz_Po(int stanz)
{
    if (stanz < 1 || stanz > static_cast<int>(Nazv_Stanz_Po.size()))
        return "";
    return Bez_Ampersand(Nazv_Stanz_Po[stanz - 1]);
}

TRec_Buf_Dvij *Poezd_na(int sekz)
{
    const int k = Find_index_sekz_gol(Buf_Dvij, sekz);
    return k < 0 ? nullptr : Buf_Dvij.Items(k);
}

// The destination check of the junction's odd entry: false (the task
// refused, the dispatcher told) when the train may not go where its
// task leads.
bool Proverka_Nazn(TRec_Buf_Zadan_Uch_St &z, int sekz_poezda)
{
    const TRec_Buf_Dvij *t = Poezd_na(sekz_poezda);
    if (!t)
        return true;
    const std::string n = std::to_string(t->nom_poezd);
    const int d = t->stanz_nazn;
    const auto *yug = Zadanie(ZAD_SK_YUG), *sev = Zadanie(ZAD_SK_SEVER);
    std::string otkaz;
    if (yug && yug->put == z.put && yug->napr_zad == 0) {
        if (d > ST_SAJ_KEMER)
            otkaz = "Диспетчер, " + n + "-й должен следовать на север.";
    } else if (sev && sev->put == z.put && sev->napr_zad == 0) {
        if (d < ST_SAJ_KEMER)
            otkaz = "Диспетчер, " + n + "-й должен следовать в сторону Каменноозерска.";
    } else if (d > ST_SAJ_KEMER && (z.put == 2 || z.put == 4 || z.put == 6 || z.put == 8)) {
        otkaz = "Диспетчер, " + n + "-й " + Put_Str(z.put, "с *-го") + " на север не отправить.";
    }
    if (otkaz.empty())
        return true;
    // Refused before the box opens, so that the steps run meanwhile leave it.
    z.tajmer = 255;
    Selektor(otkaz, 0, 2);
    return false;
}

} // namespace

bool Priem_DSP(int zad, int t, int e, int l, int p, int g)
{
    TRec_Buf_Zadan_Uch_St *z = Zadanie(zad);
    if (!z || z->put == 0 || z->tajmer == 255 || z->faza != Desyatie)
        return false;
    if (!Svobodna(t))
        return false;
    Vg(g, z->put);
    if (p != NET_PEREGONA) {
        if (p < 0 || p >= Buf_Pereg.Count() || Buf_Pereg.Items(p)->napr == z->napr)
            return false;
    }
    // From here to the countdown the checks only read, in any order: the
    // walk out along the line, which most tenths finds no train, comes
    // before the track behind the throat.
    if (Lamp(l) != 0 || !Svobodna(e))
        return false;
    int poezd = 0;
    for (int sekz = e, shag = 0; shag < 3; ++shag) {
        sekz = Sled_Sekz_Tiho(sekz, z->napr);
        if (sekz == 0)
            return false;
        if (!Svobodna(sekz)) {
            poezd = sekz;
            break;
        }
    }
    if (poezd == 0)
        return false;
    const int put_sekz = Sled_Sekz_Tiho(t, 1 - z->napr);
    if (put_sekz == 0 || !Svobodna(put_sekz))
        return false;
    if (z->tajmer != 0) {
        --z->tajmer;
        return false;
    }
    if (Kod_Linii == 1 && e == SEKZ_SK_VHOD_NCH && z->napr == 1 && !Proverka_Nazn(*z, poezd))
        return false;
    Ustan_Sekz(e, 4);
    Ustan_Sekz(t, 4);
    Ustan_Sekz(put_sekz, 4);
    Ris_Lamp(l, Lamp_Zel);
    z->put = z->napr_zad = z->tajmer = z->faza = 0;
    Obnovit_Spisok_Zadanii();
    return true;
}

namespace {

// The train that a departure task sends from its track section s: the one
// standing or running on it, or the one coming onto it through a route.
// nullptr when none can be sent now.
TRec_Buf_Dvij *Gotovij_Poezd(const TRec_Buf_Zadan_Uch_St &z, int s)
{
    const int st = Sost(s);
    TRec_Buf_Dvij *t = nullptr;
    if (st == 4) {
        int sekz = s;
        for (int shag = 0;; ++shag) {
            if (shag > 10 || sekz == 0) {
                Dialog_Oshibki("Ошибка поиска секции поезда на подходе к ст.(р-зд.) " + Imya_Stanz(z.stanz));
                return nullptr;
            }
            if ((t = Poezd_na(sekz)) != nullptr)
                break;
            sekz = Sled_Sekz_Tiho(sekz, 1 - z.napr);
        }
    } else if (st == 1 || st == 2) {
        t = Poezd_na(s);
    }
    if (!t)
        return nullptr;
    if (t->skorost > 0)
        return Vremya_Stoyanki(z.stanz, t->vid_dvij, t->nom_poezd, 0) <= 8 ? t : nullptr;
    return t->tr_stoyanka == 0 || t->dokl_vid == 4 ? t : nullptr;
}

// The call for permission over the voice channel.
void Vizov(int zad)
{
    const TRec_Buf_Zadan_Uch_St &z = *Zadanie(zad);
    const std::string glagol = Random(2) == 0 ? " жду" : " дайте";
    std::string chet;
    if (z.stanz != ST_KAMENNOOZERSK && z.stanz != bloki::Kol_Stanz())
        chet = z.napr == 0 ? " четного" : " нечетного";
    std::string t;
    if (Random(2) == 0)
        t = "Диспетчер," + glagol + " разрешение на отправление" + chet + " по " + Imya_Stanz_Po(z.stanz);
    else
        t = "Диспетчер, дежурная " + Imya_Stanz(z.stanz) + "," + glagol + " разрешение на отправление" + chet + ".";
    Selektor(t, 0, 1);
}

} // namespace

bool Otpravlenie_DSP(int zad)
{
    TRec_Buf_Zadan_Uch_St *z = Zadanie(zad);
    if (!z || z->put == 0 || z->tajmer == 255)
        return false;
    if (z->peregon == NET_PEREGONA || z->peregon >= Buf_Pereg.Count()) {
        Box_Oshibki("Data_Gorl_Stanz нет указан номер перегона ", "Ошибка данных");
        return false;
    }
    if (z->faza != Desyatie)
        return false;
    const int s = Vspom2(z->stanz, z->put);
    if (!Gotovij_Poezd(*z, s))
        return false;
    z = Zadanie(zad); // the error dialog may have let steps run
    if (!z || z->put == 0)
        return false;

    const int napr = z->napr, per = z->peregon;
    int svetofor, vihod;
    if (Kod_Linii == 1 && z->stanz == ST_SAJ_KEMER && napr == 0) {
        svetofor = per == PER_SK_YUG ? LAMP_SK_VIHOD_YUG : LAMP_SK_VIHOD_SEVER;
        vihod = per == PER_SK_YUG ? SEKZ_SK_GORL_YUG : SEKZ_SK_GORL_SEVER;
    } else {
        svetofor = Svetofor_Sekz(s, napr);
        vihod = Sled_Sekz_Tiho(s, napr);
    }
    const int b1 = Blok_Blijnij(per, napr);
    const int b2 = napr == 1 ? b1 + 1 : b1 - 1;
    const int dalnij = Blok_Dalnij(per, napr);
    const int pered_b1 = Sled_Sekz_Tiho(b1, 1 - napr);
    const int gruppa = Slovo_Sl_Sekz(vihod, napr == 1 ? Data_Sl_Sekz::gruppa_ch : Data_Sl_Sekz::gruppa_nch) - 100;
    const int strelka = bloki::Peregon(per, Data_Graph_Peregon::lamp_napr_ch + (1 - napr));
    const int razr = bloki::Fragm(z->stanz, Data_Graph_Fragm::lamp_razr_ch + napr);
    TRec_Buf_Pereg &bp = *Buf_Pereg.Items(per);

    const bool est_razr = Lamp(razr) == Lamp_Bel;
    const int st = Sost(s);
    if (!((st == 1 || st == 2) || est_razr))
        return false;
    if (Lamp(strelka) == Lamp_Krasn || !Svobodna(b1) || !Svobodna(b2))
        return false;
    if (bp.napr != napr && !Svobodna(dalnij))
        return false;
    if (pered_b1 == 0 || !Svobodna(pered_b1) || vihod == 0 || !Svobodna(vihod))
        return false;

    if (!est_razr) {
        if (bp.napr_zad == napr) {
            bp.napr_zad = 2;
            bp.tajmer = 0;
            bp.faza = 0;
        }
        if (z->tajmer_vizova == 0) {
            z->tajmer_vizova = static_cast<uint8_t>(30 + Random(61));
        } else if (z->tajmer_vizova > 1) {
            if (--z->tajmer_vizova == 1) {
                Vizov(zad);
                z = Zadanie(zad);
                z->tajmer_vizova = 0;
            }
        }
        if (z->put != 0 && z->tajmer < 6)
            z->tajmer = static_cast<uint8_t>(5 + Random(16));
        return false;
    }
    if (z->tajmer_vizova != 0) {
        z->tajmer = static_cast<uint8_t>(5 + Random(16));
        z->tajmer_vizova = 0;
    }
    if (z->tajmer >= 6) {
        --z->tajmer;
        return false;
    }
    if (z->tajmer == 5) {
        int kon = napr == 1 ? VIHOD_NCH : VIHOD_CH;
        if (Kod_Linii == 1 && z->stanz == ST_SAJ_KEMER && napr == 0 && per == PER_VETKA)
            kon = VIHOD_SK_SEVER;
        if (!Smena_Napr(z->stanz, kon))
            z->tajmer = static_cast<uint8_t>(5 + Random(16));
        --z->tajmer;
    }
    if (bp.napr != napr)
        return false;
    if (z->tajmer != 0) {
        --z->tajmer;
        return false;
    }
    if (Svobodna(s))
        return false;
    Vg(gruppa, z->put);
    Ustan_Sekz(vihod, 4);
    Ustan_Sekz(pered_b1, 4);
    Ustan_Sekz(b1, 4);
    Ris_Lamp(svetofor, Lamp_Zel);
    z->put = z->napr_zad = z->tajmer = z->faza = 0;
    Ris_Lamp(razr, Lamp_Temn);
    Obnovit_Spisok_Zadanii();
    return true;
}

bool Est_Zadanie(int stanz, int napr, int put)
{
    for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
        const auto *z = Buf_Zadan_Uch_St.Items(i);
        if (z->stanz == stanz && z->napr == napr && z->put == put && z->napr_zad == napr)
            return true;
    }
    return false;
}

namespace {

bool Aktivno(int zad, int napr_zad)
{
    const auto *z = Zadanie(zad);
    return z && z->put != 0 && z->napr_zad == napr_zad;
}

int Put(int zad)
{
    const auto *z = Zadanie(zad);
    return z ? z->put : 0;
}

// The crossing rule of the junction's even throat: the southern side uses
// a track above the branch side's. True when the item may go on this tenth.
bool Bez_Peresecheniya(int zad, bool otpravlenie)
{
    const int put = Put(zad);
    if (zad == ZAD_SK_YUG) {
        if (otpravlenie && Vg(VG_SK_SEVER) == 0)
            return true;
        if (Poziziya_Puti(Vg(VG_SK_SEVER)) > Poziziya_Puti(put))
            return true;
        if (!Svobodna(SEKZ_SK_GORL_SEVER))
            return false;
        Vg(VG_SK_SEVER, Nomer_Puti(Poziziya_Puti(put) + 1));
        return true;
    }
    if (otpravlenie && Vg(VG_SK_YUG) == 0)
        return true;
    if (Poziziya_Puti(Vg(VG_SK_YUG)) < Poziziya_Puti(put))
        return true;
    if (!Svobodna(SEKZ_SK_GORL_YUG))
        return false;
    Vg(VG_SK_YUG, Nomer_Puti(Poziziya_Puti(put) - 1));
    return true;
}

struct TGorlo {
    int zad;
    int napr_priema; // napr_zad of a reception
    int t, e, l, p, g;
};

// The throats worked by Obichnoe_Gorlo.
constexpr TGorlo GORLO_OLH_CH{ZAD_OLH_CH, 1, SEKZ_OLH_GORL_CH, SEKZ_OLH_VHOD_CH, LAMP_OLH_VHOD_CH, 1, VG_OLH_CH};
constexpr TGorlo GORLO_OLH_NCH{ZAD_OLH_NCH, 0, SEKZ_OLH_GORL_NCH, SEKZ_OLH_VHOD_NCH, LAMP_OLH_VHOD_NCH, 2, VG_OLH_NCH};
constexpr TGorlo GORLO_GRAN_CH{ZAD_GRAN_CH, 1, SEKZ_GRAN_GORL_CH, SEKZ_GRAN_VHOD_CH, LAMP_GRAN_VHOD_CH, 3, VG_GRAN_CH};
constexpr TGorlo GORLO_GRAN_NCH{ZAD_GRAN_NCH, 0, SEKZ_GRAN_GORL_NCH, SEKZ_GRAN_VHOD_NCH, LAMP_GRAN_VHOD_NCH, 4, VG_GRAN_NCH};
constexpr TGorlo GORLO_SK_NCH{ZAD_SK_NCH, 0, SEKZ_SK_GORL_NCH, SEKZ_SK_VHOD_NCH, LAMP_SK_VHOD_NCH, PER_SK_NCH, VG_SK_NCH};
constexpr TGorlo GORLO_BOR_CH{ZAD_BOR_CH, 1, SEKZ_BOR_GORL_CH, SEKZ_BOR_VHOD_CH, LAMP_BOR_VHOD_CH, 10, VG_BOR_CH};

// A reception when the item z is active for it, else a departure when
// active for that.
void Gorlo_s_Zadaniem(const TGorlo &g, const TRec_Buf_Zadan_Uch_St &z)
{
    if (z.napr_zad == g.napr_priema) {
        // Priem_DSP does nothing for a refused item or off its tenth.
        if (z.tajmer != 255 && z.faza == Desyatie)
            Priem_DSP(g.zad, g.t, g.e, g.l, g.p, g.g);
    } else if (z.napr_zad == 1 - g.napr_priema) {
        Otpravlenie_DSP(g.zad);
    }
}

// A throat whose item has a task; checked here, in line, every tenth.
inline void Obichnoe_Gorlo(const TGorlo &g)
{
    const auto *z = Zadanie(g.zad);
    if (z && z->put != 0)
        Gorlo_s_Zadaniem(g, *z);
}

void Kamennoozersk_Nch()
{
    const auto *z = Zadanie(ZAD_KAM_NCH);
    if (!z || z->put == 0)
        return;
    if (z->napr_zad == 0) {
        if (z->put <= 100) {
            Priem_DSP(ZAD_KAM_NCH, SEKZ_KAM_GORL, SEKZ_KAM_VHOD, LAMP_KAM_VHOD, PER_KAM, VG_KAM_NCH);
        } else if (Svobodna(SEKZ_KAM_GORL)) {
            Vg(VG_KAM_NCH, 1);
            if (Svobodna(SEKZ_KAM_PUT_I) &&
                Priem_DSP(ZAD_KAM_NCH, SEKZ_KAM_16, SEKZ_KAM_VHOD, LAMP_KAM_VHOD, PER_KAM, VG_KAM_9)) {
                Ustan_Sekz(SEKZ_KAM_PUT_I, 4);
                Ustan_Sekz(SEKZ_KAM_GORL, 4);
                Vg(VG_KAM_8, 1);
                Ris_Lamp(LAMP_KAM_TUP_15_VIHOD, Lamp_Zel);
            }
        }
    }
    z = Zadanie(ZAD_KAM_NCH);
    if (z->put == 0 || z->napr_zad != 1)
        return;
    if (z->put <= 100) {
        Otpravlenie_DSP(ZAD_KAM_NCH);
    } else if (Svobodna(SEKZ_KAM_PUT_I) && Svobodna(SEKZ_KAM_GORL)) {
        Vg(VG_KAM_NCH, 1);
        if (Otpravlenie_DSP(ZAD_KAM_NCH)) {
            Ustan_Sekz(SEKZ_KAM_PUT_I, 4);
            Ustan_Sekz(SEKZ_KAM_GORL, 4);
            Vg(VG_KAM_8, 1);
            Ris_Lamp(LAMP_KAM_VIHOD_A, Lamp_Zel);
        }
    }
}

void Eldagir()
{
    const TRec_Buf_Pereg *vetka = PER_VETKA < Buf_Pereg.Count() ? Buf_Pereg.Items(PER_VETKA) : nullptr;
    if (!vetka || GRUPPA_ELD >= Buf_Str.Count())
        return;
    TRec_Buf_Str &gr = *Buf_Str.Items(GRUPPA_ELD);
    // The throat and the junction's task are read where they decide: in the
    // first check nothing is written before.
    const auto gorlo_svobodno = [] {
        return Svobodna(SEKZ_ELD_323) && Svobodna(SEKZ_ELD_324) && Svobodna(SEKZ_ELD_325);
    };
    const auto zadanie_sever = [] {
        const auto *sev = Zadanie(ZAD_SK_SEVER);
        return sev && sev->put != 0 && sev->napr_zad == 0;
    };
    if (Sost(SEKZ_ELD_PUT_2) == 1 && Lamp(LAMP_ELD) != Lamp_Zel && Sost(SEKZ_ELD_PUT_1) != 1 && !zadanie_sever()) {
        if (vetka->napr != 1) {
            Smena_Napr(ST_BORCHAN, VIHOD_NCH);
        } else if (gorlo_svobodno()) {
            gr.polojenie = 1;
            Ustan_Sekz(SEKZ_ELD_323, 4);
            Ustan_Sekz(SEKZ_ELD_324, 4);
            Ustan_Sekz(SEKZ_ELD_325, 4);
            Ris_Lamp(LAMP_ELD, Lamp_Zel);
        }
    }
    if (Sost(SEKZ_ELD_PUT_1) == 1) {
        if (vetka->napr != 1) {
            Smena_Napr(ST_BORCHAN, VIHOD_NCH);
        } else if (gorlo_svobodno()) {
            gr.polojenie = 0;
            Ustan_Sekz(SEKZ_ELD_325, 4);
        }
    } else if (Svobodna(SEKZ_ELD_323)) {
        gr.polojenie = 0;
    }
    const int s323 = Sost(SEKZ_ELD_323);
    if (Lamp(LAMP_ELD) == Lamp_Zel && s323 >= 1 && s323 <= 3)
        Ris_Lamp(LAMP_ELD, Lamp_Temn);
}

} // namespace

void Avto_Marshruti_DSP()
{
    if (Aktivno(ZAD_KAM_TUP_19, 1))
        Priem_DSP(ZAD_KAM_TUP_19, SEKZ_KAM_14, SEKZ_KAM_14, LAMP_KAM_TUP_19_VHOD, NET_PEREGONA, VG_KAM_10);
    if (Aktivno(ZAD_KAM_TUP_15, 1) && Svobodna(SEKZ_KAM_16)) {
        Vg(VG_KAM_9, 104);
        Priem_DSP(ZAD_KAM_TUP_15, SEKZ_KAM_16, SEKZ_KAM_16, LAMP_KAM_TUP_15_VHOD, NET_PEREGONA, VG_KAM_8);
    }
    Kamennoozersk_Nch();
    Obichnoe_Gorlo(GORLO_OLH_CH);
    Obichnoe_Gorlo(GORLO_OLH_NCH);
    Obichnoe_Gorlo(GORLO_GRAN_CH);
    Obichnoe_Gorlo(GORLO_GRAN_NCH);
    if (Aktivno(ZAD_SK_YUG, 1)) {
        if (Bez_Peresecheniya(ZAD_SK_YUG, false))
            Priem_DSP(ZAD_SK_YUG, SEKZ_SK_GORL_YUG, SEKZ_SK_VHOD_YUG, LAMP_SK_VHOD_YUG, PER_SK_YUG, VG_SK_YUG);
    } else if (Aktivno(ZAD_SK_YUG, 0) && Bez_Peresecheniya(ZAD_SK_YUG, true)) {
        Otpravlenie_DSP(ZAD_SK_YUG);
    }
    if (Aktivno(ZAD_SK_SEVER, 1)) {
        if (Bez_Peresecheniya(ZAD_SK_SEVER, false))
            Priem_DSP(ZAD_SK_SEVER, SEKZ_SK_GORL_SEVER, SEKZ_SK_VHOD_SEVER, LAMP_SK_VHOD_SEVER, PER_VETKA,
                      VG_SK_SEVER);
    } else if (Aktivno(ZAD_SK_SEVER, 0) && Bez_Peresecheniya(ZAD_SK_SEVER, true)) {
        Otpravlenie_DSP(ZAD_SK_SEVER);
    }
    Obichnoe_Gorlo(GORLO_SK_NCH);
    Obichnoe_Gorlo(GORLO_BOR_CH);
    if (Aktivno(ZAD_BOR_NCH, 0) && Svobodna(SEKZ_BOR_GORL_NCH)) {
        Vg(VG_BOR_7, 1);
        const int put = Put(ZAD_BOR_NCH);
        const bool dalnij = put == 102 || (put >= 107 && put <= 117);
        if (!dalnij || Svobodna(SEKZ_BOR_313)) {
            if (dalnij)
                Vg(VG_BOR_6, 0);
            Priem_DSP(ZAD_BOR_NCH, SEKZ_BOR_GORL_NCH, SEKZ_BOR_GORL_NCH, LAMP_BOR_VHOD_NCH, NET_PEREGONA,
                      VG_BOR_NCH);
        }
    }
    if (Kod_Linii == 1)
        Eldagir();
}

// ---------------------------------------------------------------------------
// The duty officers' own actions

namespace {

// An end station's own reception of the trains that come onto its outer
// section (Борчан item 5, Каменноозерск-I items 7 and 6).
struct TKonechnaya {
    int zad;
    int stanz;
    int sekz;      // the watched section
    int filtr;     // Vibor_Puti's filter
    int napr_zad;  // parity of the reception task
    // The watch starts when the watched section is in state sost_starta,
    // section svobodnaya is free, lamp is dark and, with peregon, the line
    // section to Каменноозерск-I is free towards it.
    int sost_starta;
    int svobodnaya;
    int lamp;
    bool peregon;
};

// The rest of the start of the watch, once the watched section is in its
// state: the watch starts, its countdown drawn at random.
void Start_Konechnoj(const TKonechnaya &k, TRec_Buf_Zadan_Uch_St &z)
{
    if (Svobodna(k.svobodnaya) && Lamp(k.lamp) == Lamp_Temn && (!k.peregon || Peregon_Svoboden(PER_KAM, 2))) {
        z.priznak = static_cast<uint8_t>(5 + Random(6));
        z.faza = static_cast<uint8_t>(Random(10));
    }
}

std::string Dlina_Ves(const TRec_Buf_Dvij &t)
{
    const int c = static_cast<int>(std::nearbyint(t.dlina_sost / 140.0));
    return "\r\rДлина - " + std::to_string(c) + " у.в., вес - " + std::to_string(t.ves * 100) + " т.";
}

// The end station's message for train t going onto track put (0: none free).
std::string Soobschenie(const TKonechnaya &k, const TRec_Buf_Dvij &t, int put)
{
    const std::string n = std::to_string(t.nom_poezd);
    const std::string p = put ? Put_Str(put, "на *-й") : "";
    if (k.zad == ZAD_BOR_NCH) {
        if (put == 0)
            return "Диспетчер, " + n + "-й на I-м пути по Борчану, принимать некуда";
        if (t.stanz_otpr != ST_BORCHAN)
            return "Диспетчер, " + n + "-й на I-м пути по Борчану, принимаю " + p;
        if (t.vid_dvij == 1)
            return "Диспетчер, по Борчану выставляю \r" + ConvertTipSostav(t.tip_sostav) + " " + p + Dlina_Ves(t);
        if (t.vid_dvij == 2)
            return "Диспетчер, по Борчану выставляю " + n + "-й " + p;
        return "Диспетчер, по Борчану выставляю локомотив " + p;
    }
    if (put == 0)
        return "Диспетчер, " + ConvertVidSostav(t.vid_dvij) + " по Каменноозерску-I выставлять некуда";
    const std::string nach = "Диспетчер, по Каменноозерску-I выставляю \r" + ConvertTipSostav(t.tip_sostav);
    if (t.vid_dvij == 4)
        return nach + " " + p;
    if (k.zad == ZAD_KAM_TUP_15)
        return nach + " " + p + Dlina_Ves(t);
    return nach + " №" + n + " " + p;
}

// The countdown of the end station's item z, running on its tenth.
void Otschet_Konechnoj(const TKonechnaya &k, TRec_Buf_Zadan_Uch_St *z)
{
    const TRec_Buf_Dvij *t = Poezd_na(k.sekz);
    if (!t)
        return;
    if (z->priznak == 253) {
        if (Vibor_Puti(k.stanz, t->vid_dvij, k.filtr) == 0)
            z->priznak = 254;
        return;
    }
    if (z->priznak == 254) {
        if (Vibor_Puti(k.stanz, t->vid_dvij, k.filtr) != 0)
            z->priznak = 0;
        return;
    }
    if (--z->priznak != 0)
        return;
    z->priznak = 255;
    const int put = Vibor_Puti(k.stanz, t->vid_dvij, k.filtr);
    const std::string tekst = Soobschenie(k, *t, put);
    const bool vopros = put != 0 && k.zad == ZAD_BOR_NCH && t->stanz_otpr != ST_BORCHAN;
    const bool soglasen = vopros ? Selektor(tekst, 1, 1) : (Selektor(tekst, 0, 1), true);
    // The steps run while the box was open may have filled the item or the track.
    z = Zadanie(k.zad);
    if (put == 0) {
        z->priznak = 254;
        return;
    }
    if (!soglasen) {
        z->priznak = 253;
        return;
    }
    // The reception is for the train on the watched section: gone meanwhile,
    // no task waits for it.
    if (z->put != 0 || !Svobodna(Vspom2(k.stanz, put)) || !Poezd_na(k.sekz)) {
        z->priznak = 0;
        return;
    }
    z->put = static_cast<uint8_t>(put);
    z->napr_zad = static_cast<uint8_t>(k.napr_zad);
    z->tajmer = static_cast<uint8_t>(5 + Random(16));
    z->faza = static_cast<uint8_t>(Random(10));
    z->priznak = 0;
    Obnovit_Spisok_Zadanii();
}

// Checked here, in line, every tenth; the countdown is called only on its
// tenth.
inline void Konechnaya(const TKonechnaya &k)
{
    TRec_Buf_Zadan_Uch_St *z = Zadanie(k.zad);
    if (!z)
        return;
    if (z->put == 0 && z->priznak == 0 && Sost(k.sekz) == k.sost_starta)
        Start_Konechnoj(k, *z);
    if (z->priznak < 1 || z->priznak > 254 || z->faza != Desyatie)
        return;
    Otschet_Konechnoj(k, z);
}

constexpr TKonechnaya KONECHNAYA_BOR{ZAD_BOR_NCH, ST_BORCHAN, SEKZ_BOR_311, 0, 0,
                                     2, SEKZ_BOR_GORL_NCH, LAMP_BOR_VHOD_NCH, false};
constexpr TKonechnaya KONECHNAYA_KAM_15{ZAD_KAM_TUP_15, ST_KAMENNOOZERSK, SEKZ_KAM_15, 2, 1,
                                        1, SEKZ_KAM_16, LAMP_KAM_TUP_15_VHOD, true};
constexpr TKonechnaya KONECHNAYA_KAM_19{ZAD_KAM_TUP_19, ST_KAMENNOOZERSK, SEKZ_KAM_19, 1, 1,
                                        1, SEKZ_KAM_14, LAMP_KAM_TUP_19_VHOD, false};

uint8_t *Zanyat(int stanz)
{
    const size_t i = static_cast<size_t>(stanz) * 2 + 1;
    return stanz >= 0 && i < Zanyat_DSP.size() ? &Zanyat_DSP[i] : nullptr;
}

void Zanyat_Ustan(int stanz, uint8_t v)
{
    if (uint8_t *b = Zanyat(stanz))
        *b = v;
}

bool Jiv(const TRec_Buf_Dvij *t) { return Buf_Dvij.IndexOf(t) >= 0; }

bool Stanz_DSP(int st)
{
    return st == ST_KAMENNOOZERSK || st == ST_OLHIN || st == ST_GRANITOV || st == ST_SAJ_KEMER || st == ST_BORCHAN;
}

void Blok(int sekz) { Ustan_Sekz(sekz, 4); }

// The route out of the line at the end station where the train's stop is
// over; true when it is set.
bool Vihod_s_Linii(TRec_Buf_Dvij &t, int st)
{
    if (st == ST_BORCHAN) {
        if (t.napr == 0)
            Razvorot_Poezda(t);
        const int tr = Put_Sekz(t.sekz_gol, 0);
        if (tr == 101 || tr == 103 || tr == 104) {
            if (!Svobodna(SEKZ_BOR_314) || !Svobodna(SEKZ_BOR_GORL_NCH))
                return false;
            Vg(VG_BOR_NCH, tr);
            Vg(VG_BOR_7, 3);
            Blok(SEKZ_BOR_314);
            Blok(SEKZ_BOR_GORL_NCH);
            Ris_Lamp(LAMP_BOR_VIHOD_A, Lamp_Zel);
            return true;
        }
        if (!Svobodna(SEKZ_BOR_313))
            return false;
        const int vg5 = Vg(VG_BOR_NCH);
        if (vg5 != 101 && vg5 != 103 && vg5 != 104) {
            if (!Svobodna(SEKZ_BOR_GORL_NCH))
                return false;
            Vg(VG_BOR_NCH, 101);
        }
        Vg(VG_BOR_6, tr);
        Blok(SEKZ_BOR_313);
        Ris_Lamp(LAMP_BOR_VIHOD, Lamp_Zel);
        return true;
    }
    if (st == ST_KAMENNOOZERSK) {
        const int tr = Put_Sekz(t.sekz_gol, 0);
        if (tr > 100) {
            if (!Svobodna(SEKZ_KAM_19) || !Svobodna(SEKZ_KAM_14))
                return false;
            Vg(VG_KAM_10, tr);
            Blok(SEKZ_KAM_19);
            Blok(SEKZ_KAM_14);
            Ris_Lamp(LAMP_KAM_TUP_19_VIHOD, Lamp_Zel);
            return true;
        }
        if (!Svobodna(SEKZ_KAM_15) || !Svobodna(SEKZ_KAM_16) || !Peregon_Svoboden(PER_KAM, 2))
            return false;
        Vg(VG_KAM_8, tr);
        Vg(VG_KAM_9, 104);
        Blok(SEKZ_KAM_16);
        Blok(SEKZ_KAM_15);
        Ris_Lamp(LAMP_KAM_TUP_15_VIHOD, Lamp_Zel);
        return true;
    }
    return false;
}

void Novij_Vzglyad(TRec_Buf_Dvij &t, int vid)
{
    t.dokl_vid = static_cast<uint8_t>(vid);
    t.dokl_tajmer = static_cast<uint8_t>(60 + Random(60));
}

// One train's reports and questions; false when Deistviya_DSP ends for
// this tenth.
bool Poezd_DSP(TRec_Buf_Dvij *t)
{
    // The station and track of the train's head section, looked up when
    // first needed: always before a box, whose steps may move the train.
    int st = 0;
    int tr = 0;
    bool mesto_izvestno = false;
    const auto mesto = [&] {
        if (!mesto_izvestno) {
            Stanz_i_Put_Sekz(t->sekz_gol, st, tr);
            mesto_izvestno = true;
        }
    };
    // The train's number for a message, made only when one is given.
    const auto n = [t] { return std::to_string(t->nom_poezd); };
    // The report's countdown runs while the station's officer is free.
    bool schet = false;
    if (t->dokl_tajmer > 0) {
        mesto();
        const uint8_t *zanyat = Zanyat(st);
        schet = !zanyat || *zanyat == 0;
    }
    if (schet) {
        if (t->dokl_tajmer > 1) {
            --t->dokl_tajmer;
        } else {
            t->dokl_tajmer = 0;
            if (t->dokl_vid <= 2) {
                static const char *const chto[] = {"прибыл", "отправился", "проследовал"};
                const std::string tekst =
                    n() + "-й " + chto[t->dokl_vid] + " в " + std::to_string(t->dokl_min) + " мин.";
                t->dokl_min = 0;
                t->dokl_vid = 0;
                if (Nastr_Vkl(Nastr_Bajt::Dokl)) {
                    Selektor(tekst, 0, 1);
                    return false;
                }
            } else if (t->dokl_vid <= 6) {
                if (Est_Zadanie(st, t->napr, tr)) {
                    t->dokl_vid = 4;
                    return false;
                }
                int kl = 255;
                if (st == ST_SAJ_KEMER && t->napr == 0)
                    kl = t->stanz_nazn < ST_SAJ_KEMER ? PER_SK_YUG : PER_VETKA;
                const std::string kto = "Диспетчер, дежурная " + Imya_Stanz(st);
                if (!Vsp_Zadan_DSP_otpr(st, t->napr, kl, 1, tr)) {
                    if (t->dokl_vid == 3) {
                        Zanyat_Ustan(st, 1);
                        Selektor(kto + ", " + n() + "-й к отправлению готов.", 0, 1);
                        Zanyat_Ustan(st, 0);
                        if (!Jiv(t))
                            return false;
                    }
                    Novij_Vzglyad(*t, 5);
                    return false;
                }
                Zanyat_Ustan(st, 1);
                bool da = false;
                if (t->dokl_vid == 3)
                    da = Selektor(kto + ", " + n() + "-й к отправлению готов.\n\rОтправить " + Put_Str(tr, "с *-го") +
                                      "?",
                                  2, 1);
                else if (t->dokl_vid == 5)
                    da = Selektor(kto + ".\n\rОтправить " + n() + "-й " + Put_Str(tr, "с *-го") + "?", 2, 1);
                Zanyat_Ustan(st, 0);
                if (!Jiv(t))
                    return false;
                if (da) {
                    // The answer came after the steps run meanwhile: the
                    // task is written only while the train still stands
                    // there and the departure can still be given.
                    if (Put_Sekz(t->sekz_gol, 0) == tr && Put_Sekz(t->sekz_gol, 1) == st &&
                        Vsp_Zadan_DSP_otpr(st, t->napr, kl, 1, tr)) {
                        Vsp_Zadan_DSP_otpr(st, t->napr, kl, 2, tr);
                        t->dokl_vid = 4;
                    } else {
                        Novij_Vzglyad(*t, 5);
                    }
                    return false;
                }
                Novij_Vzglyad(*t, 6);
                // The steps run while the question was open may have moved
                // the train: what follows looks at where it stands now.
                Stanz_i_Put_Sekz(t->sekz_gol, st, tr);
            }
        }
    }
    if (!schet && t->dokl_vid == 4 && (mesto(), !Est_Zadanie(st, t->napr, tr)))
        Novij_Vzglyad(*t, 6);
    if (t->dokl_vid < 3 && t->tr_stoyanka > 0 && static_cast<int>(t->stoyanka) > static_cast<int>(t->tr_stoyanka) - 300 &&
        (mesto(), Stanz_DSP(st)) && st != t->stanz_nazn && Vich_Svetofor(*t, t->sekz_gol) == 0 &&
        !(st == ST_BORCHAN && t->nom_poezd % 2 == 1)) {
        t->dokl_tajmer = static_cast<uint8_t>(5 + Random(55));
        t->dokl_vid = 3;
    }
    if (t->tr_stoyanka > 0 && t->tr_stoyanka < t->stoyanka) {
        mesto();
        if (st == t->stanz_nazn || (st == ST_BORCHAN && t->nom_poezd % 2 == 1)) {
            if (Vihod_s_Linii(*t, st))
                t->tr_stoyanka = 0;
        } else {
            t->tr_stoyanka = 0;
        }
    }
    return true;
}

// Poezd_DSP has nothing to do for a train with no report counting down,
// none waiting on its departure task and no required stop. Asked first of
// every train every tenth: it is seldom true, while which trains have the
// tenth is random.
inline bool Est_Delo_DSP(const TRec_Buf_Dvij &t)
{
    return t.dokl_tajmer > 0 || t.dokl_vid == 4 || t.tr_stoyanka > 0;
}

} // namespace

void Deistviya_DSP()
{
    Konechnaya(KONECHNAYA_BOR);
    Konechnaya(KONECHNAYA_KAM_15);
    Konechnaya(KONECHNAYA_KAM_19);
    if (Buf_Dvij.Count() == 0)
        return;
    // The trains of this tenth from the movement step's list of it while
    // the list holds; the scan below goes on from where it stops holding.
    int i = 0;
    const int eta_desyatie = Desyatie;
    const TPoezda_Desyatiya poezda(Buf_Dvij, eta_desyatie);
    if (poezda.Est()) {
        for (size_t k = 0;; ++k) {
            if (k == poezda.Kol())
                return;
            TPoezd_Desyatiya e;
            if (!poezda.Vzyat(k, i, e))
                break;
            TRec_Buf_Dvij *t = Buf_Dvij.Items(e.indeks);
            i = e.indeks + 1;
            if (Est_Delo_DSP(*t) && (t->vid_dvij == 1 || t->vid_dvij == 2 || t->vid_dvij == 4)) {
                if (!Poezd_DSP(t))
                    return;
                if (Desyatie != eta_desyatie || !poezda.Derjatsya())
                    break;
            }
        }
    }
    // The list and the clock change only inside Poezd_DSP (its boxes may
    // let steps run): read again after each.
    for (;; ++i) {
        const int kol = Buf_Dvij.Count();
        const int desyatie = Desyatie;
        const auto *d = Buf_Dvij.Dannie();
        for (; i < kol; ++i) {
            const TRec_Buf_Dvij &t = *d[i];
            if (Est_Delo_DSP(t) && t.faza == desyatie && (t.vid_dvij == 1 || t.vid_dvij == 2 || t.vid_dvij == 4))
                break;
        }
        if (i >= kol || !Poezd_DSP(Buf_Dvij.Items(i)))
            return;
    }
}
