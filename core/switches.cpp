#include "core/switches.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "console/lamps.h"
#include "core/direction.h"
#include "core/errors.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/topology.h"

namespace {

int Sost(int s) { return s > 0 && s < static_cast<int>(Sost_Sekz.size()) ? Sost_Sekz[s] : 0; }

int Lampa(int lamp) { return lamp > 0 && lamp < static_cast<int>(Sost_Lamp.size()) ? Sost_Lamp[lamp] : 0; }

void Signal(int lamp, int zvet)
{
    if (lamp != 0)
        Ris_Lamp(lamp, zvet);
}

// Hides the switch-position display before a change that it shows and
// shows it again afterwards, while it is on.
class Skrit_KS {
public:
    explicit Skrit_KS(bool nado = true) : vkl_(nado && Rejim_KS == 1)
    {
        if (vkl_)
            Kontrol_Strelok(0, 0);
    }
    ~Skrit_KS()
    {
        if (vkl_)
            Kontrol_Strelok(2, 0);
    }
    Skrit_KS(const Skrit_KS &) = delete;
    Skrit_KS &operator=(const Skrit_KS &) = delete;

private:
    bool vkl_;
};

// The first two switch sections of group g are free.
bool Strelki_Svobodni(int g)
{
    int najdeno = 0;
    for (const TRec_Data_Str &str : Strelki) {
        if (str.gruppa != g)
            continue;
        if (Sost(str.sekz) != 0)
            return false;
        if (++najdeno == 2)
            break;
    }
    return true;
}

void Konez_Migan(const TMarshrut &m)
{
    Migan_Lamp(m.migan1(), 0);
    Migan_Lamp(m.migan2(), 0);
}

// Calls f(group, position) for the route's switch words, up to the first 0.
template <class F>
void Gruppi_Marshruta(const TMarshrut &m, F f)
{
    for (int i = 0; i < m.kol_strelok; ++i) {
        const int w = m.gruppa(i);
        if (w == 0)
            break;
        const int g = w % 100;
        if (g != 0 && g < Buf_Str.Count())
            f(Buf_Str.Items(g), w / 100);
    }
}

bool Strelki_na_Meste(const TMarshrut &m)
{
    bool da = true;
    Gruppi_Marshruta(m, [&](TRec_Buf_Str *str, int p) { da = da && str->polojenie == p; });
    return da;
}

// The route that a pending operation of a kind was set from.
TMarshrut Marshrut_Komandi(TRec_Buf_Komand &k)
{
    const int stanz = k.stanz;
    const int nach = k.knopka_nach;
    const int kon = k.knopka_kon;
    int vid = k.vid;
    if (vid == 4)
        vid = 2;
    else if (vid == 5)
        vid = Vid_do_Otmeni(k) == 1 ? 1 : 3;
    TMarshrut m = Poisk_Marshruta(stanz, nach, kon, vid == 3 ? TABL_MANEVR : TABL_POEZD);
    // A route without signal comes from the train table, or else the
    // shunting table; a cancel kept in an older image does not say which.
    if (!m && (vid == 1 || (k.vid == 5 && Vid_do_Otmeni(k) == 0)))
        m = Poisk_Marshruta(stanz, nach, kon, vid == 3 ? TABL_POEZD : TABL_MANEVR);
    return m;
}

TMarshrut Marshrut_Ustanovlennij(const TRec_Buf_Marshrutov &mr)
{
    return Poisk_Marshruta(mr.stanz, mr.knopka_nach, mr.knopka_kon,
                           mr.vid == 2 ? TABL_POEZD : TABL_MANEVR);
}

int Najti_Ustanovlennij(const TRec_Buf_Komand &k, int ot)
{
    for (int j = ot; j < Kol_Marshrutov; ++j) {
        const TRec_Buf_Marshrutov &mr = Marshrut(j);
        if (mr.stanz == k.stanz && mr.knopka_nach == k.knopka_nach &&
            mr.knopka_kon == k.knopka_kon)
            return j;
    }
    return -1;
}

// What an operation did in this tenth.
enum class Itog { Dalee, Udalena, Konez_Prohoda };

Itog Otmena_Ustanovki(int i)
{
    const TMarshrut m = Marshrut_Komandi(Komanda(i));
    if (m) {
        Gruppi_Marshruta(m, [](TRec_Buf_Str *str, int) {
            str->polojenie_zad = 2;
            str->tajmer = 0;
            str->faza = 0;
        });
        Skrit_KS ks;
        Konez_Migan(m);
    }
    Udal_Komandu(i);
    return Itog::Udalena;
}

Itog Zakritie_Signala(int i)
{
    TRec_Buf_Komand &k = Komanda(i);
    bool est = false;
    for (int j = Najti_Ustanovlennij(k, 0); j >= 0; j = Najti_Ustanovlennij(k, j + 1)) {
        est = true;
        const TMarshrut m = Marshrut_Ustanovlennij(Marshrut(j));
        if (m)
            Signal(Svetofor_Marshruta(m), 0);
    }
    if (!est) {
        Udal_Komandu(i);
        return Itog::Udalena;
    }
    k.vid = 7;
    k.tajmer = 3;
    return Itog::Dalee;
}

Itog Razmikanie(int i)
{
    const int j = Najti_Ustanovlennij(Komanda(i), 0);
    if (j >= 0) {
        const TRec_Buf_Marshrutov &mr = Marshrut(j);
        const TMarshrut m = Marshrut_Ustanovlennij(mr);
        if (m) {
            int sekz[MAKS_SEKZ_MARSHRUTA];
            int n = 0;
            Sekzii_Marshruta(m, sekz, n);
            Skrit_KS ks(mr.stanz == Vibr_Stanz);
            for (int q = 0; q < n; ++q)
                if (Sost(sekz[q]) == 4)
                    Ustan_Sekz(sekz[q], 0);
        }
        Udal_Marshrut(j);
    }
    Udal_Komandu(i);
    return Itog::Udalena;
}

// The line section that a train route leads into has the direction it
// needs (routes into no line section never get it).
bool Napravlenie_Gotovo(const TRec_Buf_Komand &k)
{
    int p = 0;
    int d = 0;
    switch (Peregon_Vihoda(k.stanz, k.knopka_kon, p, d)) {
    case Vihod::Net:
        return true;
    case Vihod::Bez_Peregona:
        return false;
    case Vihod::Est:
        break;
    }
    return Buf_Pereg.Items(p)->napr == d;
}

// A route that is about to lock and open a signal supersedes every set
// route of the station behind the same signal. Such a route is spent: the
// new route could lock only because the first section beyond the signal,
// which every route from it begins with, was free again, so the old
// route's train has passed it (a released route is no longer listed).
// Left listed, the old route would be walked through the switches the new
// route has thrown: its sections there, locked by the new route or by
// another, would keep it listed for good, and its supervision would close
// the new route's signal, which is its own lamp, at once. Its sections
// still locked lie ahead of its train, which frees them as it passes.
void Zabit_Otrabotannie(int stanz, int lamp)
{
    if (lamp == 0)
        return;
    for (int j = Kol_Marshrutov - 1; j >= 0; --j) {
        const TRec_Buf_Marshrutov &mr = Marshrut(j);
        if (mr.stanz != stanz)
            continue;
        const TMarshrut m = Marshrut_Ustanovlennij(mr);
        if (m && Svetofor_Marshruta(m) == lamp)
            Udal_Marshrut(j);
    }
}

Itog Ustanovka(int i)
{
    TRec_Buf_Komand &k = Komanda(i);
    const int vid = k.vid;
    const TMarshrut m = Marshrut_Komandi(k);
    if (!m) {
        Udal_Komandu(i);
        return Itog::Udalena;
    }
    if (!Strelki_na_Meste(m))
        return Itog::Dalee;
    if (vid == 1) {
        {
            Skrit_KS ks;
            Konez_Migan(m);
        }
        Udal_Komandu(i);
        return Itog::Udalena;
    }
    if (k.faza != Desyatie)
        return Itog::Dalee;
    if (vid == 2 && !Napravlenie_Gotovo(k))
        return Itog::Dalee;
    int sekz[MAKS_SEKZ_MARSHRUTA];
    int n = 0;
    if (!Sekzii_Marshruta(m, sekz, n)) {
        Box_Oshibki("Невозможно вычислить конец маршрута", "Ошибка данных");
        return Itog::Konez_Prohoda;
    }
    for (int q = 0; q < n; ++q) {
        const int st = Sost(sekz[q]);
        if (vid == 2 ? st != 0 : st == 4)
            return Itog::Dalee;
    }
    if (k.tajmer > 0) {
        --k.tajmer;
        return Itog::Dalee;
    }
    Zabit_Otrabotannie(k.stanz, Svetofor_Marshruta(m));
    if (Kol_Marshrutov >= MAKS_MARSHRUTOV)
        return Itog::Dalee;
    for (int q = 0; q < n; ++q)
        if (vid == 2 || Sost(sekz[q]) == 0)
            Ustan_Sekz(sekz[q], 4);
    Signal(Svetofor_Marshruta(m), vid == 2 ? 3 : 2);
    Dobav_Marshrut(k.stanz, k.knopka_nach, k.knopka_kon, vid);
    Konez_Migan(m);
    Udal_Komandu(i);
    return Itog::Udalena;
}

Itog Obrabotka(int i)
{
    TRec_Buf_Komand &k = Komanda(i);
    const int vid = k.vid;
    if (vid < 4)
        return Ustanovka(i);
    if (k.faza != Desyatie)
        return Itog::Dalee;
    if (k.tajmer > 0) {
        --k.tajmer;
        return Itog::Dalee;
    }
    switch (vid) {
    case 4:
    case 5:
        return Otmena_Ustanovki(i);
    case 6:
        return Zakritie_Signala(i);
    case 7:
        return Razmikanie(i);
    default:
        Udal_Komandu(i);
        return Itog::Udalena;
    }
}

// The signals of Data_Zakr_Sv close when their section is occupied. Walked
// every tenth and almost never acting, and only a pair whose lamp is green
// can act: each walk keeps the states of the table's lamps and the pairs
// whose lamp was green as it ended. While the table is the one of the same
// layout (keyed as the layout index it comes from) and those lamp states
// are byte for byte what they were, the pairs of that list are the only
// ones to look at; once one of them acts, the walk goes on over the whole
// table from there, as it would have.
struct TZakr_Pamyat {
    bool est = false;
    const uint16_t *data = nullptr; // Mas_Data then
    size_t razmer = 0;
    uint16_t nach = 0;              // Nach_Data_Zakr_Sv then
    size_t kol = 0;                 // the table's records
    size_t kol_lamp = 0;            // Sost_Lamp's size then
    size_t perv = 0;                // the first lamp of the compared range
    std::vector<uint8_t> lampi;     // Sost_Lamp from perv over the table's lamps, after the walk
    std::vector<uint32_t> zelenie;  // the pairs whose lamp was green then, in table order
};

TZakr_Pamyat Zakr_Pamyat;

bool Zakr_Pamyat_Verna(const std::vector<TZakr_Sv> &zakr)
{
    const TZakr_Pamyat &p = Zakr_Pamyat;
    return p.est && p.data == Mas_Data.data() && p.razmer == Mas_Data.size() && p.nach == Nach_Data_Zakr_Sv &&
           p.kol == zakr.size() && p.kol_lamp == Sost_Lamp.size() &&
           (p.lampi.empty() ||
            std::memcmp(p.lampi.data(), std::as_const(Sost_Lamp).data() + p.perv, p.lampi.size()) == 0);
}

void Zapomnit_Zakritie(const std::vector<TZakr_Sv> &zakr)
{
    TZakr_Pamyat &p = Zakr_Pamyat;
    p.est = true;
    p.data = Mas_Data.data();
    p.razmer = Mas_Data.size();
    p.nach = Nach_Data_Zakr_Sv;
    p.kol = zakr.size();
    p.kol_lamp = Sost_Lamp.size();
    size_t perv = p.kol_lamp;
    size_t kon = 0;
    for (const TZakr_Sv &z : zakr) {
        if (z.lamp <= 0 || size_t(z.lamp) >= p.kol_lamp)
            continue;
        perv = std::min(perv, size_t(z.lamp));
        kon = std::max(kon, size_t(z.lamp) + 1);
    }
    if (perv >= kon)
        perv = kon = 0;
    p.perv = perv;
    const uint8_t *lampi = std::as_const(Sost_Lamp).data();
    p.lampi.assign(lampi + perv, lampi + kon);
    p.zelenie.clear();
    for (size_t i = 0; i < zakr.size(); ++i) {
        const int l = zakr[i].lamp;
        if (l > 0 && size_t(l) < p.kol_lamp && Sost_Lamp[size_t(l)] == 3)
            p.zelenie.push_back(static_cast<uint32_t>(i));
    }
}

// The pairs from ot on: a green lamp whose section holds a movement closes.
void Zakritie_s(const std::vector<TZakr_Sv> &zakr, size_t ot)
{
    for (size_t i = ot; i < zakr.size(); ++i) {
        const TZakr_Sv &z = zakr[i];
        if (Lampa(z.lamp) != 3)
            continue;
        const int st = Sost(z.sekz);
        if (st >= 1 && st <= 3)
            Ris_Lamp(z.lamp, 0);
    }
}

void Zakritie_po_Sekziyam()
{
    const std::vector<TZakr_Sv> &zakr = Zakritie_Svetoforov();
    if (Zakr_Pamyat_Verna(zakr)) {
        const uint8_t *sekzii = std::as_const(Sost_Sekz).data();
        const size_t kol_sekz = Sost_Sekz.size();
        size_t i = 0;
        for (; i < Zakr_Pamyat.zelenie.size(); ++i) {
            const TZakr_Sv &z = zakr[Zakr_Pamyat.zelenie[i]];
            const int st = z.sekz > 0 && size_t(z.sekz) < kol_sekz ? sekzii[z.sekz] : 0;
            if (st >= 1 && st <= 3)
                break;
        }
        if (i == Zakr_Pamyat.zelenie.size())
            return;
        Zakritie_s(zakr, Zakr_Pamyat.zelenie[i]);
    } else {
        Zakritie_s(zakr, 0);
    }
    Zapomnit_Zakritie(zakr);
}

} // namespace

namespace {

// The first group from g on with a commanded position at this tenth; kol
// when none. Walked every tenth over every group and almost never finding
// one, so it reads only, and passes four groups at a time while none of
// them has a command.
int Sled_Komanda(int g, int kol, int desyatie)
{
    const std::unique_ptr<TRec_Buf_Str> *const nach = Buf_Str.Dannie();
    const std::unique_ptr<TRec_Buf_Str> *const kon = nach + kol;
    const std::unique_ptr<TRec_Buf_Str> *p = nach + g;
    while (p != kon) {
        while (kon - p >= 4 && p[0]->polojenie_zad == 2 && p[1]->polojenie_zad == 2 && p[2]->polojenie_zad == 2 &&
               p[3]->polojenie_zad == 2)
            p += 4;
        for (const auto *do_ = kon - p >= 4 ? p + 4 : kon; p != do_; ++p)
            if ((*p)->polojenie_zad != 2 && (*p)->faza == desyatie)
                return static_cast<int>(p - nach);
    }
    return kol;
}

} // namespace

void Dvij_Strelok()
{
    // Nothing below adds switch groups or moves the clock.
    const int kol = Buf_Str.Count();
    const int desyatie = Desyatie;
    for (int g = Sled_Komanda(0, kol, desyatie); g < kol; g = Sled_Komanda(g + 1, kol, desyatie)) {
        TRec_Buf_Str *str = Buf_Str.Items(g);
        if (!Strelki_Svobodni(g))
            continue;
        if (str->tajmer > 0) {
            --str->tajmer;
            continue;
        }
        {
            Skrit_KS ks;
            str->polojenie = str->polojenie_zad;
        }
        str->polojenie_zad = 2;
        str->tajmer = 0;
        str->faza = 0;
    }
}

void Obrab_Marshrutov()
{
    int i = 0;
    while (i < Kol_Komand) {
        switch (Obrabotka(i)) {
        case Itog::Dalee:
            ++i;
            break;
        case Itog::Udalena:
            break;
        case Itog::Konez_Prohoda:
            return;
        }
    }
}

void Kontrol_Marshrutov()
{
    TProhod_Marshrutov marshrut;
    int j = 0;
    while (j < Kol_Marshrutov) {
        const TRec_Buf_Marshrutov &mr = Marshrut(j);
        const TUstanovlennij &u = marshrut(mr);
        if (!u.m) {
            Udal_Marshrut(j);
            continue;
        }
        const int *sekz = u.sekz;
        const int n = u.n;
        const int lamp = u.lamp;
        if (Lampa(lamp) != 0) {
            bool zakrit = false;
            if (mr.vid == 2) {
                for (int q = 0; q < n; ++q)
                    if (Sost(sekz[q]) != 4) {
                        zakrit = true;
                        break;
                    }
            } else {
                const int perv = n > 0 ? Sost(sekz[0]) : 0;
                zakrit = perv >= 1 && perv <= 3 && Sost(u.sekz_pered) == 0;
            }
            if (zakrit)
                Ris_Lamp(lamp, 0);
            ++j;
            continue;
        }
        bool zamknuta = false;
        for (int q = 0; q < n && !zamknuta; ++q)
            zamknuta = Sost(sekz[q]) == 4;
        if (zamknuta)
            ++j;
        else
            Udal_Marshrut(j);
    }
    Zakritie_po_Sekziyam();
}

void Sbros_Zakritiya_Svetoforov() { Zakr_Pamyat = TZakr_Pamyat{}; }

void Bajti_Zakritiya_Svetoforov(std::vector<uint8_t> &out)
{
    const auto slovo = [&out](uint32_t v) {
        for (int k = 3; k >= 0; --k)
            out.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    slovo(Zakr_Pamyat.est ? 1 : 0);
    slovo(Zakr_Pamyat.nach);
    slovo(static_cast<uint32_t>(Zakr_Pamyat.kol));
    slovo(static_cast<uint32_t>(Zakr_Pamyat.kol_lamp));
    slovo(static_cast<uint32_t>(Zakr_Pamyat.perv));
    slovo(static_cast<uint32_t>(Zakr_Pamyat.lampi.size()));
    out.insert(out.end(), Zakr_Pamyat.lampi.begin(), Zakr_Pamyat.lampi.end());
    slovo(static_cast<uint32_t>(Zakr_Pamyat.zelenie.size()));
    for (uint32_t i : Zakr_Pamyat.zelenie)
        slovo(i);
}
