#include "tests/support/praktikant.h"

#include "console/bloki.h"
#include "console/knopki.h"
#include "core/buf_dvij.h"
#include "core/layout_blocks.h"
#include "core/model.h"
#include "core/line_numbers.h"
#include "core/routes.h"
#include "core/topology.h"
#include "core/zadaniya.h"

using namespace Liniya;

namespace {

constexpr int KODI[] = {11, 12, 13, 21, 22, 23, 25, 31, 32, 33, 35, 41, 42, 43};

bool Vihod(int kod) { return kod % 10 <= 3 && (kod / 10 == 1 || kod / 10 == 4); }

int Sost_(int s) { return s > 0 && s < static_cast<int>(Sost_Sekz.size()) ? Sost_Sekz[s] : 0; }
int Lamp_(int l) { return l > 0 && l < static_cast<int>(Sost_Lamp.size()) ? Sost_Lamp[l] : 0; }

int Knopka_Koda(int kod)
{
    for (int n = 1; n <= 16; ++n)
        if (Kod_Marsh_Knopki(n) == kod)
            return n;
    return 0;
}

void Stanziya(int stanz)
{
    Najatie_Knopki_Stanzii(stanz, false);
    Otpusk_Knopki();
}

void Knopka(int n)
{
    Najatie_Marsh_Knopki(n);
    Otpusk_Knopki();
}

// The train on the approach to a station in a direction: a train of that
// direction with its head on one of the two block sections next to it.
bool Podhod(int a, int b, int napr)
{
    const int sost = napr == 1 ? 1 : 2;
    return Sost_(a) == sost || Sost_(b) == sost;
}

int Blok(int per, int napr, int k)
{
    const int perv = bloki::Peregon(per, Data_Graph_Peregon::sekz_bu_perv);
    const int posl = perv + bloki::Peregon(per, Data_Graph_Peregon::lamp_bu_posl) -
                     bloki::Peregon(per, Data_Graph_Peregon::lamp_bu_perv);
    // k-th block section before the station the train of direction napr reaches.
    return napr == 1 ? posl - k : perv + k;
}

int Svobodnij(int stanz, std::initializer_list<int> puti)
{
    for (int p : puti) {
        const int s = Vspom2(stanz, p);
        if (s != 0 && Sost_(s) == 0)
            return p;
    }
    return 0;
}

const TRec_Buf_Zadan_Uch_St &Z(int i) { return *Buf_Zadan_Uch_St.Items(i); }

} // namespace

TPraktikant::TPraktikant()
{
    platform::install_message_boxes(this);
    const int kol = Mas_Data.empty() ? 0 : Mas_Data[ZAG_KOL_STANZ];
    for (int s = 1; s <= kol; ++s) {
        if (bloki::Fragm(s, Data_Graph_Fragm::vid) == 1)
            continue; // a duty officer's station
        for (int b1 : KODI)
            for (int b2 : KODI) {
                const TMarshrut m = Poisk_Marshruta(s, b1, b2, TABL_POEZD);
                if (!m || Knopka_Koda(b1) == 0 || Knopka_Koda(b2) == 0)
                    continue;
                const int napr = Napr_Marshruta(b1);
                if (Vihod(b1) && !Vihod(b2))
                    vhodi_.push_back({s, napr, b1, b2, m.sekz_posl(), Svetofor_Marshruta(m)});
                else if (!Vihod(b1) && Vihod(b2))
                    vihodi_.push_back({s, napr, b1, b2, m.sekz_pered(), Svetofor_Marshruta(m)});
            }
    }
    pauza_.assign(static_cast<size_t>(kol + 1) * 2, 0);
}

TPraktikant::~TPraktikant() { platform::install_message_boxes(nullptr); }

int TPraktikant::message_box(const platform::MessageBoxRequest &r)
{
    ++boxes;
    if (r.caption != "Селектор")
        oshibki.push_back(r.caption + ": " + r.text);
    switch (r.buttons) {
    case platform::MbButtons::YesNo: return platform::IDYES;
    default: return platform::IDOK;
    }
}

void TPraktikant::error_dialog(const std::string &text)
{
    ++boxes;
    oshibki.push_back(text);
}

void TPraktikant::Shag()
{
    if (Desyatie != 0)
        return;
    Keypad();
    Zadaniya();
    Razresheniya();
}

void TPraktikant::Keypad()
{
    for (int &p : pauza_)
        if (p > 0)
            --p;
    const int kol = static_cast<int>(pauza_.size() / 2) - 1;
    for (int s = 1; s <= kol; ++s)
        for (int napr : {0, 1}) {
            int &pauza = pauza_[static_cast<size_t>(s) * 2 + napr];
            if (pauza > 0)
                continue;
            // Odd trains come from line section s - 2, even ones from s - 1.
            const int per = napr == 1 ? s - 2 : s - 1;
            if (per < 0 || per >= Buf_Pereg.Count())
                continue;
            if (!Podhod(Blok(per, napr, 0), Blok(per, napr, 1), napr))
                continue;
            bool otkrit = false;
            for (const TMarsh &v : vhodi_)
                if (v.stanz == s && v.napr == napr && Lamp_(v.svetofor) == 3)
                    otkrit = true;
            if (otkrit)
                continue;
            // A free track with both its entry and its exit route.
            for (const TMarsh &v : vhodi_) {
                if (v.stanz != s || v.napr != napr || Sost_(v.sekz_puti) != 0)
                    continue;
                const TMarsh *vih = nullptr;
                for (const TMarsh &w : vihodi_)
                    if (w.stanz == s && w.napr == napr && w.sekz_puti == v.sekz_puti)
                        vih = &w;
                if (!vih)
                    continue;
                Stanziya(s);
                Knopka(Knopka_Koda(v.b1));
                Knopka(Knopka_Koda(v.b2));
                Stanziya(s);
                Knopka(Knopka_Koda(vih->b1));
                Knopka(Knopka_Koda(vih->b2));
                pauza = 30;
                break;
            }
        }
}

void TPraktikant::Zadaniya()
{
    // Pass-throughs at the intermediate stations and the junction.
    struct TProhod {
        int stanz, zad, vihod, a, b, napr;
        bool sever;
    };
    static const TProhod prohodi[] = {
        {ST_OLHIN, ZAD_OLH_CH, ZAD_OLH_NCH, SEKZ_OLH_PODH_CH_1, SEKZ_OLH_PODH_CH_2, 1, false},
        {ST_OLHIN, ZAD_OLH_NCH, ZAD_OLH_CH, SEKZ_OLH_PODH_NCH_1, SEKZ_OLH_PODH_NCH_2, 0, false},
        {ST_GRANITOV, ZAD_GRAN_CH, ZAD_GRAN_NCH, SEKZ_GRAN_PODH_CH_1, SEKZ_GRAN_PODH_CH_2, 1, false},
        {ST_GRANITOV, ZAD_GRAN_NCH, ZAD_GRAN_CH, SEKZ_GRAN_PODH_NCH_1, SEKZ_GRAN_PODH_NCH_2, 0, false},
        {ST_SAJ_KEMER, ZAD_SK_YUG, ZAD_SK_NCH, SEKZ_SK_PODH_YUG_1, SEKZ_SK_PODH_YUG_2, 1, false},
        {ST_SAJ_KEMER, ZAD_SK_SEVER, ZAD_SK_NCH, SEKZ_SK_PODH_SEVER_1, SEKZ_SK_PODH_SEVER_2, 1, true},
        {ST_SAJ_KEMER, ZAD_SK_NCH, -1, SEKZ_SK_PODH_NCH_1, SEKZ_SK_PODH_NCH_2, 0, false},
    };
    for (const TProhod &p : prohodi) {
        if (Z(p.zad).put != 0 || !Podhod(p.a, p.b, p.napr))
            continue;
        bool sever = p.sever;
        int vihod = p.vihod;
        if (p.zad == ZAD_SK_NCH) {
            const int k = Find_index_sekz_gol(Buf_Dvij, Sost_(p.a) ? p.a : p.b);
            if (k < 0)
                continue;
            sever = Buf_Dvij.Items(k)->stanz_nazn > ST_SAJ_KEMER;
            vihod = sever ? ZAD_SK_SEVER : ZAD_SK_YUG;
        }
        if (Z(vihod).put != 0)
            continue;
        int put = 0;
        if (p.stanz == ST_SAJ_KEMER)
            put = sever ? Svobodnij(p.stanz, {1, 3, 5, 7}) : Svobodnij(p.stanz, {2, 4, 6, 8, 1, 3, 5, 7});
        else if (p.stanz == ST_OLHIN)
            put = Svobodnij(p.stanz, {1, 2, 3, 4, 6, 8});
        else
            put = Svobodnij(p.stanz, {1, 2, 3, 4, 5, 6, 7});
        if (put != 0)
            Zadanie_OK(p.stanz, p.napr == 1 ? TOperaziya::ProhNCh : TOperaziya::ProhCh, put, sever);
    }
    // Receptions at the two ends.
    if (Z(ZAD_KAM_NCH).put == 0 && Podhod(SEKZ_KAM_PODH_1, SEKZ_KAM_PODH_2, 0))
        if (const int put = Svobodnij(ST_KAMENNOOZERSK, {2, 3, 4, 5, 6, 7}))
            Zadanie_OK(ST_KAMENNOOZERSK, TOperaziya::PriemCh, put, false);
    if (Z(ZAD_BOR_CH).put == 0 && Podhod(SEKZ_BOR_PODH_CH_1, SEKZ_BOR_PODH_CH_2, 1))
        if (const int put = Svobodnij(ST_BORCHAN, {101, 102, 103, 104, 107, 109, 111, 113, 115, 117}))
            Zadanie_OK(ST_BORCHAN, TOperaziya::PriemNCh, put, false);
    // Departures of the trains standing at the ends in the direction of the line.
    for (int i = 0; i < Buf_Dvij.Count(); ++i) {
        const TRec_Buf_Dvij &t = *Buf_Dvij.Items(i);
        if (t.vid_dvij == 0 || t.vid_dvij == 3 || t.skorost != 0)
            continue;
        const int st = Put_Sekz(t.sekz_gol, 1), put = Put_Sekz(t.sekz_gol, 0);
        if (st == ST_KAMENNOOZERSK && t.napr == 1 && put != 104 && Z(ZAD_KAM_NCH).put == 0)
            Zadanie_OK(st, TOperaziya::OtprNCh, put, false);
        else if (st == ST_BORCHAN && t.napr == 0 && Z(ZAD_BOR_CH).put == 0)
            Zadanie_OK(st, TOperaziya::OtprCh, put, false);
    }
}

void TPraktikant::Razresheniya()
{
    for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i) {
        const TRec_Buf_Zadan_Uch_St &z = Z(i);
        if (z.put == 0 || z.napr_zad != z.napr || z.peregon == NET_PEREGONA)
            continue;
        const int lamp = bloki::Fragm(z.stanz, z.napr == 0 ? Data_Graph_Fragm::lamp_razr_ch
                                                          : Data_Graph_Fragm::lamp_razr_nch);
        if (lamp == 0 || Lamp_(lamp) == 2)
            continue;
        Stanziya(z.stanz);
        Najatie_Razr(z.napr == 0 ? Knopka_Razr_Ch : Knopka_Razr_Nch);
        Otpusk_Knopki();
    }
}
