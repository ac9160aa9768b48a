#include "core/zadaniya.h"

#include "console/bloki.h"
#include "console/lamps.h"
#include "core/model.h"
#include "core/line_numbers.h"
#include "core/buf_dvij.h"
#include "core/selektor.h"
#include "core/topology.h"
#include "core/ui_port.h"
#include "core/zadaniya_obsh.h"
#include "platform/ports.h"

using namespace Liniya;

// ---------------------------------------------------------------------------
// Shared lookups of the task logic (core/zadaniya_obsh.h)

TRec_Buf_Pereg *Peregon_Zad(const TRec_Buf_Zadan_Uch_St &z)
{
    if (z.peregon == NET_PEREGONA || z.peregon >= Buf_Pereg.Count())
        return nullptr;
    return Buf_Pereg.Items(z.peregon);
}

int Blok_Dalnij(int peregon, int napr)
{
    const int perv = bloki::Peregon(peregon, Data_Graph_Peregon::sekz_bu_perv);
    const int posl = perv + bloki::Peregon(peregon, Data_Graph_Peregon::lamp_bu_posl) -
                     bloki::Peregon(peregon, Data_Graph_Peregon::lamp_bu_perv);
    return napr == 1 ? posl : perv;
}

int Blok_Blijnij(int peregon, int napr) { return Blok_Dalnij(peregon, 1 - napr); }

void Otvet(const std::string &tekst) { Selektor(tekst, 0, 2); }

bool Vopros(const std::string &tekst) { return Selektor(tekst, 1, 2); }

void Obnovit_Spisok_Zadanii() { ui_port().task_list_changed(); }

// ---------------------------------------------------------------------------
// The track phrase

std::string Put_Str(int put, const std::string &shablon)
{
    if (shablon != "с *-го" && shablon != "на *-й" && shablon != "*-й" && shablon != "по *-му" &&
        !shablon.empty()) {
        platform::MessageBoxRequest r;
        r.text = "Неверный параметр \"" + shablon + "\"";
        r.caption = "Ошибка";
        r.icon = platform::MbIcon::Error;
        r.system_modal = true;
        r.has_owner = false;
        platform::message_box(r);
        return "";
    }
    const size_t zv = shablon.find('*');
    std::string rez = zv == std::string::npos ? "" : shablon.substr(0, zv);
    const std::string posle = zv == std::string::npos ? "" : shablon.substr(zv + 1);
    if (rez.rfind("с", 0) == 0 && (put == 2 || put == 102))
        rez.insert(std::string("с").size(), "о");
    if (put <= 100) {
        rez += put == 1 ? "I" : std::to_string(put);
        rez += posle;
    } else if (put == 101) {
        rez += "IА";
    } else {
        rez += std::to_string(put - 100) + "А";
    }
    if (!shablon.empty())
        rez += posle == "-й" ? " путь" : " пути";
    return rez;
}

int Poziziya_Puti(int put)
{
    switch (put) {
    case 8: return 1;
    case 6: return 2;
    case 4: return 3;
    case 2: return 4;
    case 1: return 5;
    case 3: return 6;
    case 5: return 7;
    case 7: return 8;
    default: return 0;
    }
}

int Nomer_Puti(int poz)
{
    static const int puti[] = {0, 8, 6, 4, 2, 1, 3, 5, 7};
    return poz >= 0 && poz <= 8 ? puti[poz] : 0;
}

// ---------------------------------------------------------------------------
// Departure

namespace {

int Najti_Zadanie(int stanz, int napr, int kl_per)
{
    for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
        const auto *z = Buf_Zadan_Uch_St.Items(i);
        if (z->stanz == stanz && z->napr == napr && (kl_per == 255 || z->peregon == kl_per))
            return i;
    }
    return -1;
}

std::string Chetnim(bool ne) { return std::string(ne ? "не" : "") + "четным"; }

// The train to be sent from track section s: against the departure over
// free and locked sections to the first occupied one; -1 when none is
// found within the station's reach.
int Otpravl_Poezd(int s, int q)
{
    int sekz = s;
    for (int shag = 0; shag < 20 && sekz != 0; ++shag) {
        const int st = Sost(sekz);
        if (st >= 1 && st <= 3)
            return Find_index_sekz_gol(Buf_Dvij, sekz);
        if (st != 0 && st != 4)
            return -1;
        sekz = Sled_Sekz_Tiho(sekz, q);
    }
    return -1;
}

// The checks of the line section beyond the item's throat (modes 0 and 1).
bool Proverka_Peregona(const TRec_Buf_Zadan_Uch_St &z, int p, bool skazat)
{
    const TRec_Buf_Pereg *bp = Peregon_Zad(z);
    if (!bp)
        return false;
    const int q = 1 - p;
    const int per = z.peregon;
    const int sekz_per = p == 1 ? Sled_Sekz_Tiho(Blok_Blijnij(per, 1), 0) : Sled_Sekz_Tiho(Blok_Blijnij(per, 0), 1);
    const int dalnij = Blok_Dalnij(per, p);
    const int strelka = bloki::Peregon(per, Data_Graph_Peregon::lamp_napr_ch + q);
    if (Lamp(strelka) == Lamp_Krasn && Sost(sekz_per) == 0) {
        if (skazat)
            Otvet("Перегон занят " + Chetnim(p == 0));
        return false;
    }
    if (bp->napr != z.napr && Sost(dalnij) != 0) {
        if (skazat)
            Otvet("Перегон занят встречным маршрутом");
        return false;
    }
    return true;
}

void Zapisat_Otpr(TRec_Buf_Zadan_Uch_St &z, int put, int p)
{
    z.put = static_cast<uint8_t>(put);
    z.napr_zad = static_cast<uint8_t>(p);
    z.tajmer = static_cast<uint8_t>(5 + platform::Random(16));
    z.faza = static_cast<uint8_t>(platform::Random(10));
    z.priznak = 0;
    Obnovit_Spisok_Zadanii();
}

} // namespace

bool Vsp_Zadan_DSP_otpr(int stanz, int napr, int kl_per, int rejim, int put)
{
    const int i = Najti_Zadanie(stanz, napr, kl_per);
    if (i < 0)
        return false;
    TRec_Buf_Zadan_Uch_St &z = *Buf_Zadan_Uch_St.Items(i);
    const int p = napr, q = 1 - napr;
    if (rejim == 2) {
        Zapisat_Otpr(z, put, p);
        return true;
    }
    if (z.put != 0) {
        if (rejim == 0)
            Otvet("Задание уже выполняется");
        return false;
    }
    if (rejim == 0) {
        const int s = Vspom2(stanz, put);
        const int st = Sost(s);
        const bool svoj = (st == 1 && p == 1) || (st == 2 && p == 0) || st == 4;
        if (st == 0) {
            Otvet("Нечего отправлять " + Put_Str(put, "с *-го"));
            return false;
        }
        if (st == 1 && p == 0) {
            Otvet(Put_Str(put, "*-й") + " занят нечетным");
            return false;
        }
        if (st == 2 && p == 1) {
            Otvet(Put_Str(put, "*-й") + " занят четным");
            return false;
        }
        if (st == 3) {
            Otvet(Put_Str(put, "*-й") + " занят маневровым");
            return false;
        }
        if (svoj) {
            if (Svetofor_Otkrit_Tiho(s, p)) {
                Otvet("Маршрут " + Put_Str(put, "с *-го") + " уже открыт");
                return false;
            }
            const int n = Sled_Sekz_Tiho(s, p);
            if (n != 0 && Sost(n) != 0 && Sled_Sekz_Tiho(n, q) == s) {
                Otvet((st == 4 ? "Нечего отправлять " : "Поезд уже отправлен ") + Put_Str(put, "с *-го"));
                return false;
            }
            if (Kod_Linii == KOD_LINII && (kl_per == PER_SK_YUG || kl_per == PER_VETKA)) {
                const int k = Otpravl_Poezd(s, q);
                if (k >= 0) {
                    const auto *t = Buf_Dvij.Items(k);
                    const std::string n_str = std::to_string(t->nom_poezd);
                    if (kl_per == PER_SK_YUG && t->stanz_nazn > ST_SAJ_KEMER) {
                        Otvet(n_str + "-й должен следовать на север.");
                        return false;
                    }
                    if (kl_per == PER_VETKA && t->stanz_nazn >= ST_KAMENNOOZERSK && t->stanz_nazn <= ST_VIRYAL) {
                        Otvet(n_str + "-й должен следовать в сторону Каменноозерска.");
                        return false;
                    }
                }
            }
        }
    }
    if (!Proverka_Peregona(z, p, rejim == 0))
        return false;
    if (rejim == 1)
        return true;
    Zapisat_Otpr(z, put, p);
    Selektor("Задание принято", 0, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Reception

namespace {

int Tajmer_Priema(int a, int b, bool bez_a_korotkij)
{
    const bool blizko = (bez_a_korotkij && a == 0) || Sost(a) != 0 || Sost(b) != 0;
    return 5 + platform::Random(blizko ? 16 : 76);
}

} // namespace

void Vsp_Zadan_DSP_priem(int zad, int a, int b, int napr, int put)
{
    TRec_Buf_Zadan_Uch_St *z = Zadanie(zad);
    if (!z)
        return;
    if (z->put != 0) {
        Otvet("Задание уже выполняется");
        return;
    }
    const int p = napr;
    const int s = Vspom2(z->stanz, put);
    const int st = Sost(s);
    const std::string im = Put_Str(put, "*-й");
    bool sprosili = false;
    if (st == 3 || st == (p == 0 ? 2 : 1)) {
        if (!Vopros(im + " занят\r\nПринять состав после его освобождения?"))
            return;
        sprosili = true;
    } else if (st == (p == 0 ? 1 : 2)) {
        Otvet(im + " занят " + Chetnim(p == 0));
        return;
    } else if (st == 4) {
        if (!Vopros(im + " под маршрутом\r\nПринять состав после его освобождения?"))
            return;
        sprosili = true;
    }
    // While the question was open the simulation went on: the item may
    // have been given a task meanwhile.
    z = Zadanie(zad);
    if (sprosili && (!z || z->put != 0)) {
        Otvet("Задание уже выполняется");
        return;
    }
    z->put = static_cast<uint8_t>(put);
    z->napr_zad = static_cast<uint8_t>(p);
    z->tajmer = static_cast<uint8_t>(Tajmer_Priema(a, b, true));
    z->faza = static_cast<uint8_t>(platform::Random(10));
    z->priznak = 0;
    Selektor("Задание принято", 0, 0);
}

// ---------------------------------------------------------------------------
// Pass-through

void Vsp_Zadan_DSP_proh(int vhod, int vihod, int ga, int gb, int peregon, int sekz_per, int a, int b,
                        int napr, int put)
{
    TRec_Buf_Zadan_Uch_St *zv = Zadanie(vhod), *zi = Zadanie(vihod);
    if (!zv || !zi)
        return;
    if (zv->put != 0 || zi->put != 0) {
        Otvet("Задание уже выполняется");
        return;
    }
    const int p = napr;
    const int s = Vspom2(zv->stanz, put);
    const int st = Sost(s);
    const std::string im = Put_Str(put, "*-й");
    auto vg = [](int g) { return g >= 0 && g < static_cast<int>(Virt_Gruppi.size()) ? Virt_Gruppi[g] : -1; };
    const bool vihod_gotov = put == vg(ga) || (gb != 255 && put == vg(gb));
    bool sprosili = false;
    if (st == (p == 0 ? 2 : 1) || st == 4) {
        const std::string chto = st == 4 ? " под маршрутом" : " занят";
        const int n = Sled_Sekz_Tiho(s, p);
        if (vihod_gotov && n != 0 && Sost(n) != 0) {
            if (!Vopros(im + chto + "\r\nПринять состав напроход после его освобождения?"))
                return;
            sprosili = true;
        } else {
            Otvet(im + chto);
            return;
        }
    } else if (st == 3) {
        Otvet(im + " занят маневровым");
        return;
    } else if (st == (p == 0 ? 1 : 2)) {
        Otvet(im + " занят " + Chetnim(p == 0));
        return;
    }
    if (peregon >= 0 && peregon < Buf_Pereg.Count()) {
        const int strelka = bloki::Peregon(peregon, Data_Graph_Peregon::lamp_napr_ch + (1 - p));
        if (Lamp(strelka) == Lamp_Krasn && Sost(sekz_per) == 0) {
            Otvet("Перегон занят " + Chetnim(p == 0));
            return;
        }
    }
    zv = Zadanie(vhod);
    zi = Zadanie(vihod);
    if (sprosili && (zv->put != 0 || zi->put != 0)) {
        Otvet("Задание уже выполняется");
        return;
    }
    zv->put = static_cast<uint8_t>(put);
    zv->napr_zad = static_cast<uint8_t>(p);
    zv->tajmer = static_cast<uint8_t>(Tajmer_Priema(a, b, false));
    zv->faza = static_cast<uint8_t>(platform::Random(10));
    zi->put = static_cast<uint8_t>(put);
    zi->napr_zad = static_cast<uint8_t>(p);
    zi->tajmer = 5;
    zi->faza = static_cast<uint8_t>(platform::Random(10));
    Selektor("Задание принято", 0, 0);
}

// ---------------------------------------------------------------------------
// The dialog's OK

namespace {

bool Est_Priem(int zad, int put, int napr_zad)
{
    const auto *z = Zadanie(zad);
    return z && z->put != 0 && z->put == put && z->napr_zad == napr_zad;
}

struct TProhod {
    int vhod, vihod, ga, gb, peregon, sekz_per, a, b;
};

// Stations 3 and 5: the items of the even and odd throat, the approach
// sections for odd and even receptions and the two pass-throughs.
struct TPromStanz {
    int e, o;
    int a_nch, b_nch, a_ch, b_ch;
    TProhod proh_ch, proh_nch;
};

const TPromStanz *Prom_Stanz(int stanz)
{
    static const TPromStanz olhin{ZAD_OLH_CH, ZAD_OLH_NCH,
                                  SEKZ_OLH_PODH_CH_1, SEKZ_OLH_PODH_CH_2, SEKZ_OLH_PODH_NCH_1, SEKZ_OLH_PODH_NCH_2,
                                  {ZAD_OLH_NCH, ZAD_OLH_CH, VG_OLH_CH, 255, 1, SEKZ_OLH_VHOD_CH,
                                   SEKZ_OLH_PODH_NCH_1, SEKZ_OLH_PODH_NCH_2},
                                  {ZAD_OLH_CH, ZAD_OLH_NCH, VG_OLH_NCH, 255, 2, SEKZ_OLH_VHOD_NCH,
                                   SEKZ_OLH_PODH_CH_1, SEKZ_OLH_PODH_CH_2}};
    static const TPromStanz granitov{ZAD_GRAN_CH, ZAD_GRAN_NCH,
                                     SEKZ_GRAN_PODH_CH_1, SEKZ_GRAN_PODH_CH_2, SEKZ_GRAN_PODH_NCH_1,
                                     SEKZ_GRAN_PODH_NCH_2,
                                     {ZAD_GRAN_NCH, ZAD_GRAN_CH, VG_GRAN_CH, 255, 3, SEKZ_GRAN_VHOD_CH,
                                      SEKZ_GRAN_PODH_NCH_1, SEKZ_GRAN_PODH_NCH_2},
                                     {ZAD_GRAN_CH, ZAD_GRAN_NCH, VG_GRAN_NCH, 255, 4, SEKZ_GRAN_VHOD_NCH,
                                      SEKZ_GRAN_PODH_CH_1, SEKZ_GRAN_PODH_CH_2}};
    if (stanz == ST_OLHIN)
        return &olhin;
    if (stanz == ST_GRANITOV)
        return &granitov;
    return nullptr;
}

void Prohod(const TProhod &t, int napr, int put)
{
    Vsp_Zadan_DSP_proh(t.vhod, t.vihod, t.ga, t.gb, t.peregon, t.sekz_per, t.a, t.b, napr, put);
}

const char *const NA_PRIEM_CH = "На данный путь уже есть задание на прием четного";
const char *const NA_PRIEM_NCH = "На данный путь уже есть задание на прием нечетного";

void OK_Kamennoozersk(TOperaziya op, int put)
{
    if (op == TOperaziya::OtprNCh) {
        const int st = Sost(SEKZ_KAM_PUT_I);
        if (put > 100 && st >= 1 && st <= 3 &&
            !Vopros("I-й путь занят\r\nОтправить состав после его освобождения?"))
            return;
        if (put > 100 && st == 4 && !Vopros("I-й путь под маршрутом\r\nОтправить состав после его освобождения?"))
            return;
        Vsp_Zadan_DSP_otpr(ST_KAMENNOOZERSK, 1, 255, 0, put);
    } else if (op == TOperaziya::PriemCh) {
        if (put == 1)
            Otvet("На I-й путь принимать нельзя");
        else if (Est_Priem(ZAD_KAM_TUP_19, put, 1) || Est_Priem(ZAD_KAM_TUP_15, put, 1))
            Otvet(NA_PRIEM_NCH);
        else if (put > 100 && Sost(SEKZ_KAM_PUT_I) != 0)
            Otvet("I-й путь занят");
        else
            Vsp_Zadan_DSP_priem(ZAD_KAM_NCH, SEKZ_KAM_PODH_1, SEKZ_KAM_PODH_2, 0, put);
    }
}

void OK_Prom(int stanz, TOperaziya op, int put)
{
    const TPromStanz &d = *Prom_Stanz(stanz);
    switch (op) {
    case TOperaziya::OtprCh: Vsp_Zadan_DSP_otpr(stanz, 0, 255, 0, put); break;
    case TOperaziya::OtprNCh: Vsp_Zadan_DSP_otpr(stanz, 1, 255, 0, put); break;
    case TOperaziya::PriemNCh:
        if (Est_Priem(d.o, put, 0))
            Otvet(NA_PRIEM_CH);
        else
            Vsp_Zadan_DSP_priem(d.e, d.a_nch, d.b_nch, 1, put);
        break;
    case TOperaziya::PriemCh:
        if (Est_Priem(d.e, put, 1))
            Otvet(NA_PRIEM_NCH);
        else
            Vsp_Zadan_DSP_priem(d.o, d.a_ch, d.b_ch, 0, put);
        break;
    case TOperaziya::ProhCh: Prohod(d.proh_ch, 0, put); break;
    case TOperaziya::ProhNCh: Prohod(d.proh_nch, 1, put); break;
    }
}

void OK_Saj_Kemer(TOperaziya op, int put, bool sever)
{
    if (op == TOperaziya::OtprNCh) {
        Vsp_Zadan_DSP_otpr(ST_SAJ_KEMER, 1, 255, 0, put);
        return;
    }
    if (op == TOperaziya::PriemCh) {
        if (Est_Priem(ZAD_SK_YUG, put, 1) || Est_Priem(ZAD_SK_SEVER, put, 1))
            Otvet(NA_PRIEM_NCH);
        else
            Vsp_Zadan_DSP_priem(ZAD_SK_NCH, SEKZ_SK_PODH_NCH_1, SEKZ_SK_PODH_NCH_2, 0, put);
        return;
    }
    // The two sides must not cross in the throat: a southern track lies
    // above every branch-side track.
    const auto *yug = Zadanie(ZAD_SK_YUG), *sev = Zadanie(ZAD_SK_SEVER);
    if (!sever && sev && sev->put != 0 && Poziziya_Puti(put) >= Poziziya_Puti(sev->put)) {
        Otvet("Выполняется задание на(с) Ветлянск(а)");
        return;
    }
    if (sever && yug && yug->put != 0 && Poziziya_Puti(yug->put) >= Poziziya_Puti(put)) {
        Otvet("Выполняется задание на(с) Каменноозерск(а)");
        return;
    }
    const int zad = sever ? ZAD_SK_SEVER : ZAD_SK_YUG;
    const int per = sever ? PER_VETKA : PER_SK_YUG;
    switch (op) {
    case TOperaziya::OtprCh: Vsp_Zadan_DSP_otpr(ST_SAJ_KEMER, 0, per, 0, put); break;
    case TOperaziya::PriemNCh:
        if (sever)
            Vsp_Zadan_DSP_priem(zad, SEKZ_SK_PODH_SEVER_1, SEKZ_SK_PODH_SEVER_2, 1, put);
        else
            Vsp_Zadan_DSP_priem(zad, SEKZ_SK_PODH_YUG_1, SEKZ_SK_PODH_YUG_2, 1, put);
        break;
    case TOperaziya::ProhCh:
        Prohod({ZAD_SK_NCH, zad, VG_SK_YUG, VG_SK_SEVER, per, sever ? SEKZ_SK_VHOD_SEVER : SEKZ_SK_VHOD_YUG,
                SEKZ_SK_PODH_NCH_1, SEKZ_SK_PODH_NCH_2},
               0, put);
        break;
    case TOperaziya::ProhNCh:
        if (sever)
            Prohod({zad, ZAD_SK_NCH, VG_SK_NCH, 255, PER_SK_NCH, SEKZ_SK_VHOD_NCH, SEKZ_SK_PODH_SEVER_1,
                    SEKZ_SK_PODH_SEVER_2},
                   1, put);
        else
            Prohod({zad, ZAD_SK_NCH, VG_SK_NCH, 255, PER_SK_NCH, SEKZ_SK_VHOD_NCH, SEKZ_SK_PODH_YUG_1,
                    SEKZ_SK_PODH_YUG_2},
                   1, put);
        break;
    default: break;
    }
}

void OK_Borchan(TOperaziya op, int put)
{
    if (op == TOperaziya::OtprCh) {
        Vsp_Zadan_DSP_otpr(ST_BORCHAN, 0, 255, 0, put);
    } else if (op == TOperaziya::PriemNCh) {
        if (Est_Priem(ZAD_BOR_NCH, put, 0))
            Otvet(NA_PRIEM_CH);
        else
            Vsp_Zadan_DSP_priem(ZAD_BOR_CH, SEKZ_BOR_PODH_CH_1, SEKZ_BOR_PODH_CH_2, 1, put);
    } else if (op == TOperaziya::PriemCh) {
        if (Est_Priem(ZAD_BOR_CH, put, 1))
            Otvet(NA_PRIEM_NCH);
        else
            Vsp_Zadan_DSP_priem(ZAD_BOR_NCH, 0, 0, 0, put);
    }
}

} // namespace

void Zadanie_OK(int stanz, TOperaziya op, int put, bool sever)
{
    switch (stanz) {
    case ST_KAMENNOOZERSK: OK_Kamennoozersk(op, put); break;
    case ST_OLHIN:
    case ST_GRANITOV: OK_Prom(stanz, op, put); break;
    case ST_SAJ_KEMER: OK_Saj_Kemer(op, put, sever); break;
    case ST_BORCHAN: OK_Borchan(op, put); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The task list and the cancellation

namespace {

const char *const KS = "\n\r";

bool Est(const TRec_Buf_Zadan_Uch_St *z) { return z && z->put != 0; }

std::string Chet(const TRec_Buf_Zadan_Uch_St *z) { return z->napr_zad == 0 ? "четный " : "нечетный "; }

bool Tot_je(const TRec_Buf_Zadan_Uch_St *a, const TRec_Buf_Zadan_Uch_St *b)
{
    return b && a->put == b->put && a->napr_zad == b->napr_zad;
}

} // namespace

std::string Spisok_Zadanii(int stanz)
{
    std::string t;
    auto Z = [](int i) { return Zadanie(i); };
    if (stanz == ST_KAMENNOOZERSK) {
        const auto *z0 = Z(ZAD_KAM_NCH);
        if (Est(z0))
            t += z0->napr_zad == 0 ? "Принять четный " + Put_Str(z0->put, "на *-й") + KS
                                   : "Отправить нечетный " + Put_Str(z0->put, "с *-го") + KS;
        const auto *z6 = Z(ZAD_KAM_TUP_19), *z7 = Z(ZAD_KAM_TUP_15);
        if (Est(z6) && z6->napr_zad == 1)
            t += "Выставить из тупика нечетный " + Put_Str(z6->put, "на *-й") + KS;
        if (Est(z7) && z7->napr_zad == 1)
            t += "Выставить из тупика нечетный " + Put_Str(z7->put, "на *-й");
    } else if (const TPromStanz *d = Prom_Stanz(stanz)) {
        const auto *e = Z(d->e), *o = Z(d->o);
        if (Est(e) && Tot_je(e, o))
            t += "Напроход " + Chet(e) + Put_Str(e->put, "по *-му") + KS;
        if (Est(e) && o && o->put != e->put)
            t += e->napr_zad == 0 ? "Отправить четный " + Put_Str(e->put, "с *-го") + KS
                                  : "Принять нечетный " + Put_Str(e->put, "на *-й") + KS;
        if (Est(o) && e && e->put != o->put)
            t += o->napr_zad == 0 ? "Принять четный " + Put_Str(o->put, "на *-й")
                                  : "Отправить нечетный " + Put_Str(o->put, "с *-го");
    } else if (stanz == ST_SAJ_KEMER) {
        const auto *z1 = Z(ZAD_SK_YUG), *z2 = Z(ZAD_SK_SEVER), *z3 = Z(ZAD_SK_NCH);
        if (Est(z3) && Tot_je(z3, z1))
            t += z1->napr_zad == 0 ? "Напроход четный " + Put_Str(z1->put, "по *-му") + " на Каменноозерск" + KS
                                   : "Напроход нечетный " + Put_Str(z1->put, "по *-му") + " с Каменноозерска" + KS;
        if (Est(z3) && Tot_je(z3, z2))
            t += z2->napr_zad == 0 ? "Напроход четный " + Put_Str(z2->put, "по *-му") + " на Ветлянск" + KS
                                   : "Напроход нечетный " + Put_Str(z2->put, "по *-му") + " с Ветлянска" + KS;
        if (Est(z1) && z3 && z3->put != z1->put)
            t += z1->napr_zad == 0 ? "Отправить четный " + Put_Str(z1->put, "с *-го") + " на Каменноозерск" + KS
                                   : "Принять нечетный " + Put_Str(z1->put, "на *-й") + " с Каменноозерска" + KS;
        if (Est(z2) && z3 && z3->put != z2->put)
            t += z2->napr_zad == 0 ? "Отправить четный " + Put_Str(z2->put, "с *-го") + " на Ветлянск" + KS
                                   : "Принять нечетный " + Put_Str(z2->put, "на *-й") + " с Ветлянска" + KS;
        if (Est(z3) && z1 && z2 && z3->put != z1->put && z3->put != z2->put)
            t += z3->napr_zad == 0 ? "Принять четный " + Put_Str(z3->put, "на *-й")
                                   : "Отправить нечетный " + Put_Str(z3->put, "с *-го");
    } else if (stanz == ST_BORCHAN) {
        const auto *z4 = Z(ZAD_BOR_CH), *z5 = Z(ZAD_BOR_NCH);
        if (Est(z4))
            t += z4->napr_zad == 0 ? "Отправить четный " + Put_Str(z4->put, "с *-го") + KS
                                   : "Принять нечетный " + Put_Str(z4->put, "на *-й") + KS;
        if (Est(z5))
            t += z5->napr_zad == 0 ? "Принять четный " + Put_Str(z5->put, "на *-й")
                                   : "Отправить нечетный " + Put_Str(z5->put, "с *-го");
    }
    return t.empty() ? "нет" : t;
}

void Otmena_Zadanii(int stanz)
{
    std::string otvet = "Текущих заданий нет";
    for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
        TRec_Buf_Zadan_Uch_St &z = *Buf_Zadan_Uch_St.Items(i);
        if (z.stanz != stanz || z.put == 0)
            continue;
        const bool otpravlenie = z.napr_zad == z.napr;
        z.put = z.napr_zad = z.tajmer = z.faza = z.tajmer_vizova = z.priznak = 0;
        // Only a departure task asks for the line section's direction; a
        // pending change for any other task is the dispatcher's own.
        if (TRec_Buf_Pereg *bp = Peregon_Zad(z); bp && otpravlenie && bp->napr_zad == z.napr) {
            bp->napr_zad = 2;
            bp->tajmer = 0;
            bp->faza = 0;
        }
        otvet = "Все задания отменены";
    }
    Selektor(otvet, 0, 0);
}
