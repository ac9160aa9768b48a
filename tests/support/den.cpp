#include "tests/support/den.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "core/main_loop.h"
#include "core/model.h"
#include "core/line_numbers.h"
#include "core/buf_dvij.h"
#include "core/formation.h"
#include "core/plan.h"
#include "core/routes.h"
#include "core/layout_blocks.h"
#include "core/topology.h"
#include "platform/ports.h"
#include "platform/random.h"
#include "tests/support/praktikant.h"

namespace {

// Sections where a train leaves the line (its tail there when it goes).
bool Vihod_s_Linii(int sekz)
{
    return sekz == Liniya::SEKZ_ELD_PUT_1 || sekz == Liniya::SEKZ_KAM_19 || sekz == Liniya::SEKZ_KAM_15 ||
           sekz == Liniya::SEKZ_BOR_313 || sekz == Liniya::SEKZ_BOR_314;
}

// The day's random numbers from a fixed start that no new start of the
// program reseeds, so a day is the same day every time it is played.
class Postoyannij_Sluchaj : public platform::RandomSource {
public:
    int draw(int n) override { return static_cast<int>(platform::Uniform_Below(rng_, static_cast<uint32_t>(n))); }
    void randomize() override {}

private:
    platform::Mt19937 rng_{20261226u};
};

// A train on the line as the minute's check follows it: its identity (the
// order of its entry), its number and where it is.
struct TSled {
    int id, nom, sekz_gol, sekz_hv;
    const TRec_Buf_Dvij *zapis;
};

std::set<int> Sekzii_Poezda(const TRec_Buf_Dvij &t)
{
    std::set<int> s;
    for (int k = t.sekz_hv, shag = 0; k != 0 && shag < 15; k = Sled_Sekz_Tiho(k, t.napr), ++shag) {
        s.insert(k);
        if (k == t.sekz_gol)
            break;
    }
    return s;
}

// The sections a train's routes hold as the engine keeps them: ahead of its
// head, the locked sections on its way, where one route may begin up to
// three free sections beyond the last (a duty officer sets an entry route
// for a train, or a route, seen that near), up to the next train; behind its
// tail, the locked sections that follow on from it (a route ahead of a train
// that has turned round).
void Marshrut_Poezda(const TRec_Buf_Dvij &t, std::set<int> &zanyatie)
{
    int svobodnih = 0;
    for (int k = Sled_Sekz_Tiho(t.sekz_gol, t.napr), shag = 0; k != 0 && shag < 30;
         k = Sled_Sekz_Tiho(k, t.napr), ++shag) {
        const int st = Sost_Sekz[static_cast<size_t>(k)];
        if (st == 4) {
            svobodnih = 0;
            zanyatie.insert(k);
        } else if (st != 0 || ++svobodnih > 3) {
            break;
        }
    }
    for (int k = Sled_Sekz_Tiho(t.sekz_hv, 1 - t.napr), shag = 0;
         k != 0 && shag < 20 && Sost_Sekz[static_cast<size_t>(k)] == 4; k = Sled_Sekz_Tiho(k, 1 - t.napr), ++shag)
        zanyatie.insert(k);
}

// The entry sections of the duty officers' receptions from the line
// sections, their entry signals and the direction that leads out of the
// station from them.
struct TVhod_DSP {
    int sekz, lamp, napr;
};
constexpr TVhod_DSP VHODI_DSP[] = {
    {Liniya::SEKZ_KAM_VHOD, Liniya::LAMP_KAM_VHOD, 1},
    {Liniya::SEKZ_OLH_VHOD_CH, Liniya::LAMP_OLH_VHOD_CH, 0},
    {Liniya::SEKZ_OLH_VHOD_NCH, Liniya::LAMP_OLH_VHOD_NCH, 1},
    {Liniya::SEKZ_GRAN_VHOD_CH, Liniya::LAMP_GRAN_VHOD_CH, 0},
    {Liniya::SEKZ_GRAN_VHOD_NCH, Liniya::LAMP_GRAN_VHOD_NCH, 1},
    {Liniya::SEKZ_SK_VHOD_YUG, Liniya::LAMP_SK_VHOD_YUG, 0},
    {Liniya::SEKZ_SK_VHOD_SEVER, Liniya::LAMP_SK_VHOD_SEVER, 0},
    {Liniya::SEKZ_SK_VHOD_NCH, Liniya::LAMP_SK_VHOD_NCH, 1},
    {Liniya::SEKZ_BOR_VHOD_CH, Liniya::LAMP_BOR_VHOD_CH, 0},
};

void Proverka_Sekzij(std::vector<std::string> &nar)
{
    std::set<int> zanyatie, v_marshrute;
    for (int i = 0; i < Buf_Dvij.Count(); ++i) {
        const TRec_Buf_Dvij &t = *Buf_Dvij.Items(i);
        if (t.vid_dvij == 0)
            continue;
        for (int s : Sekzii_Poezda(t))
            zanyatie.insert(s);
        Marshrut_Poezda(t, v_marshrute);
    }
    // A duty officer's entry route while its signal is open: the locked
    // sections from the entry section inward.
    for (const auto &[e, lamp, napr] : VHODI_DSP) {
        if (Sost_Lamp[static_cast<size_t>(lamp)] != 3)
            continue;
        for (int k = e, shag = 0; k != 0 && shag < 12 && Sost_Sekz[static_cast<size_t>(k)] == 4;
             k = Sled_Sekz_Tiho(k, 1 - napr), ++shag)
            v_marshrute.insert(k);
    }
    // The sections of the set routes.
    for (int i = 0; i < Kol_Marshrutov; ++i) {
        const TRec_Buf_Marshrutov &m = Marshrut(i);
        const TMarshrut r = Poisk_Marshruta(m.stanz, m.knopka_nach, m.knopka_kon, m.vid == 3 ? TABL_MANEVR : TABL_POEZD);
        int sekz[MAKS_SEKZ_MARSHRUTA];
        int n = 0;
        if (r)
            Sekzii_Marshruta(r, sekz, n);
        for (int q = 0; q < n; ++q)
            v_marshrute.insert(sekz[q]);
    }
    const std::string vremya = std::to_string(Chas) + ":" + std::to_string(Minuti);
    for (int s = 1; s < static_cast<int>(Sost_Sekz.size()); ++s) {
        const int st = Sost_Sekz[s];
        if (st >= 1 && st <= 3 && !zanyatie.count(s))
            nar.push_back(vremya + " section " + std::to_string(s) + " occupied without a train");
        if (st == 4 && !v_marshrute.count(s))
            nar.push_back(vremya + " section " + std::to_string(s) + " locked without a train or route");
    }
}

// Every queued record (vid_dvij 0) of the train list stands in exactly one
// approach queue, and every record of a queue is a queued record of the list.
void Proverka_Ocheredej(std::vector<std::string> &nar)
{
    std::map<const TRec_Buf_Dvij *, int> v_spiske;
    for (int i = 0; i < Buf_Dvij.Count(); ++i)
        v_spiske[Buf_Dvij.Items(i)] = 0;
    const std::string vremya = std::to_string(Chas) + ":" + std::to_string(Minuti);
    for (const auto &o : Ocheredi)
        for (int k = 0; k < o->Count(); ++k) {
            const TRec_Buf_Dvij *t = o->Items(k);
            auto z = v_spiske.find(t);
            if (z == v_spiske.end() || t->vid_dvij != 0)
                nar.push_back(vremya + " queue of section " + std::to_string(o->sekz_vhoda) +
                              " holds a record that is not a queued train of the list");
            else
                ++z->second;
        }
    for (const auto &[t, raz] : v_spiske)
        if (t->vid_dvij == 0 && raz != 1)
            nar.push_back(vremya + " queued train " + std::to_string(t->nom_poezd) + " stands in " +
                          std::to_string(raz) + " queues");
}

// The minutes of the day at which the timetable has a train at the first
// and at the last station of its way on the line; false without a record.
bool Grafik_Poezda(int nom, int &nach, int &kon)
{
    Blok_Data b;
    TZapis g, perv, posl;
    if (!Blok_Grafika(Vid_po_Nomeru(nom), nom, b) || !Najti_Grafik(b, nom, g) ||
        !Ostanovka_Stanzii(b, g, g[Data_Graf::stanz_kon], posl))
        return false;
    perv.nach = Data_Graf::Ostanovka(g.nach, 0);
    nach = Minuti_Dnya(perv[Data_Graf::otpr] != 0 ? perv[Data_Graf::otpr] : perv[Data_Graf::prib]);
    kon = Minuti_Dnya(posl[Data_Graf::prib] != 0 ? posl[Data_Graf::prib] : posl[Data_Graf::otpr]);
    return true;
}

// When a plan train is due at the end of its way on the line, in minutes
// from 00:00 of the date, or -1 when it has no way on the line within that
// day: it must run that date, the plan bring it to its approach that day
// and its timetable take it from its first to its last station within the
// day. It is due later by the minutes its approach queue held it beyond its
// plan time (opozd: the queue's own lateness and order, not a held entry),
// and a return working no sooner than its inbound train is due at its end
// with the least layover. A plan train without a timetable is given the
// longest timetabled way.
int Srok(TZapis z, int data, const std::map<int, int> &opozd, int glubina = 0)
{
    int nach = 0, kon = 0;
    const int nom = z[Data_Plan_Form::nom_poezd];
    const int vremya = Minuti_Dnya(z[Data_Plan_Form::vremya]);
    if (!Kursiruet(z.nach, data))
        return -1;
    if (!Grafik_Poezda(nom, nach, kon)) {
        int dolshe = 0;
        for (TZapis d : TZapisi_Bloka(Blok_Data::Plan_Form)) {
            int n = 0, k = 0;
            if (Grafik_Poezda(d[Data_Plan_Form::nom_poezd], n, k) && n <= k)
                dolshe = std::max(dolshe, k - n);
        }
        nach = vremya;
        kon = vremya + dolshe;
    }
    if (vremya > nach || nach > kon)
        return -1;
    const auto o = opozd.find(nom);
    int sdvig = o == opozd.end() ? 0 : o->second;
    if (const int pribiv = z[Data_Plan_Form::nom_pribiv]; pribiv != 0) {
        TZapis vhod;
        if (glubina >= 8 || !Najti_v_Plane(Data_Plan_Form::nom_poezd, pribiv, vhod))
            return -1;
        const int kon_vhoda = Srok(vhod, data, opozd, glubina + 1);
        if (kon_vhoda < 0)
            return -1;
        sdvig = std::max(sdvig, kon_vhoda + Min_Oborot(z[Data_Plan_Form::stanz_otpr]) - nach);
    }
    return kon + std::max(0, sdvig);
}

// The lateness of every queued plan train as its queue reckons it: the
// minute it is to reach its approach beyond its plan time.
void Opozdaniya(std::map<int, int> &opozd)
{
    for (const auto &o : Ocheredi)
        for (int k = 0; k < o->Count(); ++k) {
            const TRec_Buf_Dvij &r = *o->Items(k);
            const int ostalos = r.min_do_podhoda + (r.sost_ocheredi == 2 ? r.zaderjka_min : 0);
            TZapis z;
            if (r.nom_poezd == 0 || r.min_do_podhoda == 0xFFFF || ostalos == 0 ||
                !Najti_v_Plane(Data_Plan_Form::nom_poezd, r.nom_poezd, z))
                continue;
            int l = Chas * 60 + Minuti + ostalos - Minuti_Dnya(z[Data_Plan_Form::vremya]);
            if (l > 720)
                l -= 1440;
            int &o_n = opozd[r.nom_poezd];
            o_n = std::max(o_n, l);
        }
}

} // namespace

TItogi_Dnya Den_Na_Linii(long desyatih, bool proverki, const std::function<void(TItogi_Dnya &)> &kazhdij_chas)
{
    TItogi_Dnya it;
    Postoyannij_Sluchaj sluchaj;
    platform::install_random_source(&sluchaj);
    TPraktikant praktikant;
    // The console's buttons act only while the simulation runs.
    Pusk_Modeli();
    std::vector<TSled> na_linii;
    int sled_id = 0;
    std::set<int> ushli;
    std::map<int, int> opozd;
    const int data = Den * 100 + Mesyaz;
    const auto t0 = std::chrono::steady_clock::now();
    std::set<std::string> uje; // each violation reported once
    for (long i = 0; i < desyatih; ++i) {
        Shag_Modeli();
        praktikant.Shag();
        if (Desyatie != 0 || Sekundi != 0)
            continue;
        // Every simulated minute: every train accounted for. A train is the
        // same train while it keeps its number; one whose record takes a new
        // number where it stands has turned round; any other train is new.
        std::vector<TSled> seichas;
        for (int k = 0; k < Buf_Dvij.Count(); ++k) {
            const TRec_Buf_Dvij *t = Buf_Dvij.Items(k);
            if (t->vid_dvij != 0)
                seichas.push_back({-1, t->nom_poezd, t->sekz_gol, t->sekz_hv, t});
        }
        std::vector<bool> najden(na_linii.size(), false);
        for (TSled &c : seichas)
            for (size_t j = 0; j < na_linii.size(); ++j)
                if (!najden[j] && na_linii[j].nom == c.nom) {
                    c.id = na_linii[j].id;
                    najden[j] = true;
                    break;
                }
        for (TSled &c : seichas)
            for (size_t j = 0; j < na_linii.size() && c.id < 0; ++j) {
                const TSled &b = na_linii[j];
                const bool na_meste = (b.sekz_gol == c.sekz_gol && b.sekz_hv == c.sekz_hv) ||
                                      (b.sekz_gol == c.sekz_hv && b.sekz_hv == c.sekz_gol);
                if (!najden[j] && b.zapis == c.zapis && na_meste) {
                    c.id = b.id;
                    najden[j] = true;
                    ushli.insert(b.nom); // turned round under a new number
                }
            }
        for (size_t j = 0; j < na_linii.size(); ++j) {
            if (najden[j])
                continue;
            const TSled &b = na_linii[j];
            ++it.vishlo;
            ushli.insert(b.nom);
            if (proverki && !Vihod_s_Linii(b.sekz_hv) && !Vihod_s_Linii(b.sekz_gol))
                it.narusheniya.push_back("train " + std::to_string(b.nom) + " vanished at section " +
                                         std::to_string(b.sekz_gol));
        }
        for (TSled &c : seichas)
            if (c.id < 0) {
                c.id = sled_id++;
                ++it.voshlo;
            }
        na_linii = std::move(seichas);
        Opozdaniya(opozd);
        if (proverki) {
            ++it.proverok;
            std::vector<std::string> n;
            Proverka_Sekzij(n);
            Proverka_Ocheredej(n);
            for (const std::string &s : n) {
                const std::string kluch = s.substr(s.find(' ') + 1);
                if (uje.insert(kluch).second)
                    it.narusheniya.push_back(s);
            }
        }
        if (kazhdij_chas && Minuti == 0) {
            kazhdij_chas(it);
            // The records may be new: the same trains, by number, in them.
            for (TSled &c : na_linii) {
                const int k = Find_index_nom_poezd(Buf_Dvij, c.nom);
                c.zapis = k < 0 ? nullptr : Buf_Dvij.Items(k);
            }
        }
    }
    for (int k = 0; k < Buf_Dvij.Count(); ++k)
        ++(Buf_Dvij.Items(k)->vid_dvij == 0 ? it.v_ocheredyah : it.na_linii);
    it.sekund = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    it.desyatih = desyatih;
    it.boxes = praktikant.boxes;
    it.oshibki = praktikant.oshibki;
    platform::install_random_source(nullptr);
    for (TZapis z : TZapisi_Bloka(Blok_Data::Plan_Form)) {
        const int nom = z[Data_Plan_Form::nom_poezd];
        const int kon = Srok(z, data, opozd);
        if (kon >= 0 && kon < 22 * 60 && !ushli.count(nom))
            it.ne_ushli.push_back(std::to_string(nom) + " due at its end at " + std::to_string(kon / 60) + ":" +
                                  std::to_string(kon % 60 / 10) + std::to_string(kon % 10));
    }
    return it;
}
