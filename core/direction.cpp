#include "core/direction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/lamps.h"
#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/topology.h"
#include "platform/ports.h"

namespace {

// Built-in line: the branch runs from the junction's exit 13 to Ельдагир's
// exit 41.
using namespace Liniya;

inline int Sost(int s) { return s > 0 && s < static_cast<int>(Sost_Sekz.size()) ? Sost_Sekz[s] : 0; }

bool Peregon_Est(int p) { return p >= 0 && p < Buf_Pereg.Count(); }

bool Konez_Peregona(int p, int d, int &stanz, int &knopka)
{
    if (Kod_Linii == KOD_LINII && p == PER_VETKA) {
        stanz = d == 0 ? ST_SAJ_KEMER : ST_ELDAGIR;
        knopka = d == 0 ? VIHOD_SK_SEVER : 41;
    } else {
        stanz = d == 1 ? p + 1 : p + 2;
        knopka = d == 1 ? 41 : 11;
    }
    return Peregon_Est(p);
}

// The exit signal at the end of line section p from which trains leave in
// direction od: walking from the line section into the station against
// their way, the first signal facing them. True when it is open, or when a
// train moving in direction od stands between it and the line section.
bool Vihod_Otkrit(int p, int od)
{
    int perv = 0;
    int posl = 0;
    if (!Bloki_Peregona(p, perv, posl))
        return false;
    const int d = 1 - od;
    const int zanyata_k_peregonu = od == 1 ? 1 : 2;
    int s = Sled_Sekz_Tiho(od == 1 ? perv : posl, d);
    // A loop in the data ends the walk after as many steps as there are sections.
    for (int n = 0; s != 0 && n < Kol_Sekz; ++n) {
        if (Svetofor_Sekz(s, od) != 0)
            return Svetofor_Otkrit_Tiho(s, od);
        if (Sost(s) == zanyata_k_peregonu)
            return true;
        s = Sled_Sekz_Tiho(s, d);
    }
    return false;
}

} // namespace

namespace {

// The block sections of the line sections as Data_Graph_Peregon gives them,
// read once after a load for every line section the block has words for
// (the layout is fixed once loaded; the approach bell asks every tenth).
struct TBloki_Peregonov {
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    uint16_t nach = 0;
    bool postroen = false;
    std::vector<std::pair<int, int>> perv_posl;
    int kol_zapisej = -1; // records of the block up to its end, -1 = not counted yet
};

TBloki_Peregonov Bloki;

bool Bloki_Aktualni()
{
    return Bloki.postroen && Bloki.data == Mas_Data.data() && Bloki.razmer == Mas_Data.size() &&
           Bloki.nach == Nach_Data_Graph_Peregon;
}

const TBloki_Peregonov &Bloki_Peregonov(int p)
{
    const bool aktualni = Bloki_Aktualni();
    if (aktualni && static_cast<size_t>(p) < Bloki.perv_posl.size())
        return Bloki;
    if (!aktualni)
        Bloki = TBloki_Peregonov{Mas_Data.data(), Mas_Data.size(), Nach_Data_Graph_Peregon, true, {}, -1};
    using namespace Data_Graph_Peregon;
    for (size_t q = Bloki.perv_posl.size(); q <= static_cast<size_t>(p); ++q) {
        const TZapis z{Zapis_Peregona(static_cast<int>(q))};
        const int perv = z[sekz_bu_perv];
        Bloki.perv_posl.emplace_back(perv, perv + z[lamp_bu_posl] - z[lamp_bu_perv]);
    }
    return Bloki;
}

} // namespace

int Kol_Zapisej_Peregonov()
{
    if (!Bloki_Aktualni())
        Bloki = TBloki_Peregonov{Mas_Data.data(), Mas_Data.size(), Nach_Data_Graph_Peregon, true, {}, -1};
    if (Bloki.kol_zapisej < 0) {
        int kol = 0;
        for (TZapisi_Bloka z(Blok_Data::Graph_Peregon); z.Est(); z.Dalee())
            ++kol;
        Bloki.kol_zapisej = kol;
    }
    return Bloki.kol_zapisej;
}

bool Bloki_Zapisi_Peregona(int p, std::pair<int, int> &bloki)
{
    // Asked every second for each direction change waiting: one check of
    // the index while it covers p.
    if (!(Bloki_Aktualni() && p >= 0 && p < Bloki.kol_zapisej && static_cast<size_t>(p) < Bloki.perv_posl.size())) {
        if (p < 0 || p >= Kol_Zapisej_Peregonov())
            return false;
        Bloki_Peregonov(p);
    }
    bloki = Bloki.perv_posl[static_cast<size_t>(p)];
    return true;
}

void Sbros_Blokov_Peregonov() { Bloki = TBloki_Peregonov{}; }

void Bajti_Blokov_Peregonov(std::vector<uint8_t> &out)
{
    const auto slovo = [&out](uint32_t v) {
        for (int k = 3; k >= 0; --k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    slovo(Bloki.postroen ? 1 : 0);
    slovo(static_cast<uint32_t>(Bloki.perv_posl.size()));
    for (const auto &[perv, posl] : Bloki.perv_posl) {
        slovo(static_cast<uint32_t>(perv));
        slovo(static_cast<uint32_t>(posl));
    }
    slovo(static_cast<uint32_t>(Bloki.kol_zapisej));
}

bool Bloki_Peregona(int p, int &perv, int &posl)
{
    if (!Peregon_Est(p))
        return false;
    const std::pair<int, int> &b = Bloki_Peregonov(p).perv_posl[static_cast<size_t>(p)];
    perv = b.first;
    posl = b.second;
    return perv != 0 && posl >= perv;
}

Vihod Peregon_Vihoda(int stanz, int knopka, int &peregon, int &napr)
{
    if (Kod_Linii == KOD_LINII && ((stanz == ST_SAJ_KEMER && knopka == VIHOD_SK_SEVER) ||
                           (stanz == ST_ELDAGIR && knopka == 41))) {
        peregon = PER_VETKA;
        napr = stanz == ST_SAJ_KEMER ? 0 : 1;
        return Peregon_Est(peregon) ? Vihod::Est : Vihod::Bez_Peregona;
    }
    if (knopka == 11) {
        peregon = stanz - 2;
        napr = 0;
    } else if (knopka == 41) {
        peregon = stanz - 1;
        napr = 1;
    } else {
        return Vihod::Net;
    }
    if (!Peregon_Est(peregon))
        return Vihod::Bez_Peregona;
    return Vihod::Est;
}

bool Vstrechnoe_Dvijenie(int p, int d)
{
    const int od = 1 - d;
    int stanz = 0;
    int knopka = 0;
    if (!Konez_Peregona(p, od, stanz, knopka))
        return false;
    for (int i = 0; i < Kol_Komand; ++i) {
        const TRec_Buf_Komand &k = Komanda(i);
        if (k.stanz == stanz && k.knopka_kon == knopka)
            return true;
    }
    for (int i = 0; i < Kol_Marshrutov; ++i) {
        const TRec_Buf_Marshrutov &m = Marshrut(i);
        if (m.stanz == stanz && m.knopka_kon == knopka)
            return true;
    }
    return Vihod_Otkrit(p, od);
}

void Shag_Smeni_Napr(TBuf_Pereg &pereg)
{
    for (int p = 0; p < pereg.Count(); ++p) {
        TRec_Buf_Pereg *pr = pereg.Items(p);
        if (pr->napr_zad == 2 || pr->faza != Desyatie)
            continue;
        if (!Peregon_Svoboden(p, 1) || Vstrechnoe_Dvijenie(p, pr->napr_zad))
            continue;
        if (pr->tajmer > 0) {
            --pr->tajmer;
            continue;
        }
        const bool ks = Rejim_KS == 1;
        if (ks)
            Kontrol_Strelok(0, 0);
        pr->napr = pr->napr_zad;
        if (ks)
            Kontrol_Strelok(2, 0);
        pr->napr_zad = 2;
        pr->tajmer = 0;
        pr->faza = 0;
    }
}

namespace {

// The bell's condition at an occupied approach section (the section after it
// free or locked, a signal at its end and that signal not open), kept for
// each line section with what it read: it holds while the layout, the
// approach section, the direction and every answer read are the same.
struct TUslovie_Zvonka {
    bool est = false;
    int b = 0;
    int d = 0;
    bool uslovie = false;
    TZhurnal_Chtenij zhurnal;
};

struct TPamyat_Zvonkov {
    TKluch_Maketa maket;
    std::vector<TUslovie_Zvonka> po_peregonam;
};

TPamyat_Zvonkov Pamyat_Zvonkov;

// The kept conditions, emptied when the layout is another.
void Proverit_Pamyat_Zvonkov()
{
    const TKluch_Maketa maket = TKluch_Maketa::Tekuschij();
    if (!(Pamyat_Zvonkov.maket == maket)) {
        Pamyat_Zvonkov = TPamyat_Zvonkov{};
        Pamyat_Zvonkov.maket = maket;
    }
}

// The condition for approach section b in direction d of line section p,
// found anew and kept.
[[gnu::noinline]] bool Novoe_Uslovie_Zvonka(int p, int b, int d)
{
    TUslovie_Zvonka z;
    z.est = true;
    z.b = b;
    z.d = d;
    if (Vichislit_s_Zhurnalom(z.zhurnal, [&] {
            const int dalee = Sost_Sekz_v_Zhurnal(Sled_Sekz(b, d));
            z.uslovie = (dalee == 0 || dalee == 4) && Svetofor_Sekz(b, d) != 0 && !Svetofor_Otkrit(b, d);
        })) {
        std::vector<TUslovie_Zvonka> &po_peregonam = Pamyat_Zvonkov.po_peregonam;
        if (static_cast<size_t>(p) >= po_peregonam.size())
            po_peregonam.resize(static_cast<size_t>(p) + 1);
        po_peregonam[static_cast<size_t>(p)] = z;
    }
    return z.uslovie;
}

// The kept conditions, checked against the layout once for a walk over the
// line sections and found in place then, until a condition is found anew
// (which may keep it in another place, or show a box that loads another
// layout).
class TUsloviya_Zvonkov {
public:
    // The kept condition for approach section b in direction d of line
    // section p while its journal holds; nullptr when it must be found
    // anew (Novoe_Uslovie_Zvonka), which alone may show a box. The section
    // states and lamps t are the walk's.
    const TUslovie_Zvonka *Prejnee(int p, int b, int d, const TZhurnal_Chtenij::TSostoyaniya &t)
    {
        if (usloviya_ == nullptr) {
            Proverit_Pamyat_Zvonkov();
            usloviya_ = Pamyat_Zvonkov.po_peregonam.data();
            kol_ = Pamyat_Zvonkov.po_peregonam.size();
        }
        if (static_cast<size_t>(p) < kol_) {
            const TUslovie_Zvonka &z = usloviya_[static_cast<size_t>(p)];
            if (z.est && z.b == b && z.d == d && z.zhurnal.Prezhnee(t))
                return &z;
        }
        return nullptr;
    }
    void Zabit() { usloviya_ = nullptr; }

private:
    const TUslovie_Zvonka *usloviya_ = nullptr; // none while not checked
    size_t kol_ = 0;
};

} // namespace

void Sbros_Pamyati_Zvonkov() { Pamyat_Zvonkov = TPamyat_Zvonkov{}; }

void Bajti_Pamyati_Zvonkov(std::vector<uint8_t> &out)
{
    out.push_back(Pamyat_Zvonkov.maket.data != nullptr ? 1 : 0);
    for (const TUslovie_Zvonka &z : Pamyat_Zvonkov.po_peregonam)
        Dob_Chisla(out, {int(z.est), z.b, z.d, int(z.uslovie), z.zhurnal.Kol()});
}

void Zvonok_Podhoda(TBuf_Pereg &pereg)
{
    // Every line section of both lists is looked at: their records and the
    // section and lamp states are read in place here, found anew only after
    // a box (which may run steps of its own).
    const int kol = std::min(pereg.Count(), Buf_Pereg.Count());
    if (kol <= 0)
        return;
    const std::pair<int, int> *bloki = Bloki_Peregonov(kol - 1).perv_posl.data();
    TZhurnal_Chtenij::TSostoyaniya sostoyaniya = TZhurnal_Chtenij::TSostoyaniya::Tekushie();
    TUsloviya_Zvonkov usloviya;
    for (int p = 0; p < kol; ++p) {
        const int perv = bloki[p].first;
        const int posl = bloki[p].second;
        if (perv == 0 || posl < perv)
            continue;
        TRec_Buf_Pereg *pr = pereg.Items(p);
        const int d = pr->napr;
        const int b = d == 0 ? perv : posl;
        const int st = static_cast<size_t>(b) < sostoyaniya.kol_sekz ? sostoyaniya.sekz[b] : 0;
        bool uslovie = st >= 1 && st <= 3;
        // Neither occupied nor timing: nothing to ring and nothing to clear.
        if (!uslovie && pr->tajmer_zvonka == 0 && pr->faza_zvonka == 0)
            continue;
        if (uslovie) {
            if (const TUslovie_Zvonka *z = usloviya.Prejnee(p, b, d, sostoyaniya)) {
                uslovie = z->uslovie;
            } else {
                const unsigned soobsheniya = Pokazano_Soobshenij;
                uslovie = Novoe_Uslovie_Zvonka(p, b, d);
                usloviya.Zabit();
                if (Pokazano_Soobshenij != soobsheniya) {
                    bloki = Bloki_Peregonov(kol - 1).perv_posl.data();
                    sostoyaniya = TZhurnal_Chtenij::TSostoyaniya::Tekushie();
                }
            }
        }
        if (!uslovie) {
            pr->tajmer_zvonka = 0;
            pr->faza_zvonka = 0;
        } else if (pr->tajmer_zvonka == 0 && pr->faza_zvonka == 0) {
            if (platform::sound().has_output())
                platform::sound().play("Ring.wav");
            pr->tajmer_zvonka = 60;
            pr->faza_zvonka = static_cast<uint8_t>(Desyatie);
        } else if (pr->faza_zvonka == Desyatie) {
            if (pr->tajmer_zvonka > 0)
                --pr->tajmer_zvonka;
            if (pr->tajmer_zvonka == 0)
                pr->faza_zvonka = 0;
        }
    }
}
