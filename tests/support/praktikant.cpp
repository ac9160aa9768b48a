#include "tests/support/praktikant.h"

#include <algorithm>

#include "console/bloki.h"
#include "console/knopki.h"
#include "core/buf_dvij.h"
#include "core/layout_blocks.h"
#include "core/line_numbers.h"
#include "core/model.h"
#include "core/routes.h"
#include "core/stops.h"
#include "core/topology.h"
#include "core/zadaniya.h"

using namespace Liniya;

namespace {

constexpr int KODI[] = {11, 12, 13, 21, 22, 23, 25, 31, 32, 33, 35, 41, 42, 43};
constexpr int KOL_PER = 12; // line sections 0..10 of the main line and 11, the branch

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

const TRec_Buf_Zadan_Uch_St &Z(int i) { return *Buf_Zadan_Uch_St.Items(i); }

// The block sections of a line section, first and last by number, read
// from the layout.
int Perv_Blok_Maketa(int per) { return bloki::Peregon(per, Data_Graph_Peregon::sekz_bu_perv); }
int Posl_Blok_Maketa(int per)
{
    return Perv_Blok_Maketa(per) + bloki::Peregon(per, Data_Graph_Peregon::lamp_bu_posl) -
           bloki::Peregon(per, Data_Graph_Peregon::lamp_bu_perv);
}

// The same, of the line sections the trainee works, read once.
std::vector<std::pair<int, int>> Bloki_Per; // by line section: first, last

int Perv_Blok(int per)
{
    return per >= 0 && per < static_cast<int>(Bloki_Per.size()) ? Bloki_Per[per].first : Perv_Blok_Maketa(per);
}
int Posl_Blok(int per)
{
    return per >= 0 && per < static_cast<int>(Bloki_Per.size()) ? Bloki_Per[per].second : Posl_Blok_Maketa(per);
}

// The station a train of direction napr reaches at the end of a line
// section: on the main line the higher code for odd trains; the branch runs
// from Ельдагир (direction 0 end) to the junction.
int Konez_Per(int per, int napr)
{
    if (per == PER_VETKA)
        return napr == 1 ? ST_SAJ_KEMER : ST_ELDAGIR;
    return napr == 1 ? per + 2 : per + 1;
}

// The line section a train leaves a station by, -1 at the end of its way.
int Sled_Per(int stanz, int napr, int nazn)
{
    if (napr == 1) {
        if (stanz == ST_ELDAGIR)
            return PER_VETKA;
        return stanz >= 1 && stanz < ST_BORCHAN ? stanz - 1 : -1;
    }
    if (stanz == ST_SAJ_KEMER && nazn > ST_SAJ_KEMER)
        return PER_VETKA;
    return stanz > 1 && stanz <= ST_BORCHAN ? stanz - 2 : -1;
}

// The train's way ends at this station: it leaves the line here, or it is
// its destination (where it turns round or stays).
bool Konez_Puti(int stanz, int napr, int nazn)
{
    if (napr == 1 && stanz == ST_BORCHAN)
        return true;
    if (napr == 0 && (stanz == ST_KAMENNOOZERSK || stanz == ST_ELDAGIR))
        return true;
    return stanz == nazn;
}

// An end of the line: a train whose way ends there leaves the line.
bool Uhodit_s_Linii(int stanz, int napr)
{
    return (napr == 1 && stanz == ST_BORCHAN) || (napr == 0 && (stanz == ST_KAMENNOOZERSK || stanz == ST_ELDAGIR));
}

std::vector<int> Per_Sekz;    // section -> its line section, -1 none
std::vector<int> Emkost(14);  // tracks of a station a train can be taken onto

void Karta_Linii(const std::vector<std::pair<int, int>> &puti_keypad)
{
    Bloki_Per.clear();
    for (int per = 0; per < KOL_PER && per < Buf_Pereg.Count(); ++per)
        Bloki_Per.push_back({Perv_Blok_Maketa(per), Posl_Blok_Maketa(per)});
    Per_Sekz.assign(Sost_Sekz.size(), -1);
    for (int per = 0; per < KOL_PER && per < Buf_Pereg.Count(); ++per)
        for (int s = Perv_Blok(per); s <= Posl_Blok(per); ++s)
            if (s > 0 && s < static_cast<int>(Per_Sekz.size()))
                Per_Sekz[s] = per;
    std::fill(Emkost.begin(), Emkost.end(), 0);
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put)) {
        const int st = z[Data_Put::stanz];
        if (z[Data_Put::tip] != Data_Put::TIP_NE_PUT && Stanziya_DSP(st))
            ++Emkost[st];
    }
    --Emkost[ST_KAMENNOOZERSK]; // track I only leads to the tracks above 100
    for (const auto &[st, n] : puti_keypad)
        Emkost[st] = n;
    Emkost[ST_ELDAGIR] = 1; // track 2; track 1 is the way out
}

// The task item a station sends a train of direction napr out through
// into line section per, and the one it takes a train from per in by.
int Zad_Otpr(int stanz, int napr, int per)
{
    switch (stanz) {
    case ST_KAMENNOOZERSK: return ZAD_KAM_NCH;
    case ST_OLHIN: return napr == 1 ? ZAD_OLH_NCH : ZAD_OLH_CH;
    case ST_GRANITOV: return napr == 1 ? ZAD_GRAN_NCH : ZAD_GRAN_CH;
    case ST_SAJ_KEMER: return napr == 1 ? ZAD_SK_NCH : per == PER_VETKA ? ZAD_SK_SEVER : ZAD_SK_YUG;
    case ST_BORCHAN: return ZAD_BOR_CH;
    default: return -1;
    }
}
int Zad_Priem(int stanz, int napr, int per)
{
    switch (stanz) {
    case ST_KAMENNOOZERSK: return ZAD_KAM_NCH;
    case ST_OLHIN: return napr == 1 ? ZAD_OLH_CH : ZAD_OLH_NCH;
    case ST_GRANITOV: return napr == 1 ? ZAD_GRAN_CH : ZAD_GRAN_NCH;
    case ST_SAJ_KEMER: return napr == 0 ? ZAD_SK_NCH : per == PER_VETKA ? ZAD_SK_SEVER : ZAD_SK_YUG;
    case ST_BORCHAN: return ZAD_BOR_CH;
    default: return -1;
    }
}

// A track code named by a task of the station.
bool V_Zadanii(int stanz, int put)
{
    for (int i = 0; i < Buf_Zadan_Uch_St.Count(); ++i)
        if (Z(i).stanz == stanz && Z(i).put == put)
            return true;
    return false;
}

// A standing train whose required stop is over; in its first second of
// standing the stop is not yet reckoned.
bool Gotov(const TRec_Buf_Dvij &t) { return t.stoyanka >= 2 && (t.tr_stoyanka == 0 || t.stoyanka >= t.tr_stoyanka); }


// Passes the numbers of the source installed on and counts them, and the
// boxes shown, while it is installed in its place.
class TSchet : public platform::RandomSource, public platform::MessageBoxes {
public:
    TSchet() : sluchai_(platform::random_source()), okna_(platform::message_boxes())
    {
        platform::install_random_source(this);
        platform::install_message_boxes(this);
    }
    ~TSchet() override
    {
        platform::install_random_source(&sluchai_ == &platform::default_random_source() ? nullptr : &sluchai_);
        platform::install_message_boxes(&okna_ == &platform::default_message_boxes() ? nullptr : &okna_);
    }
    TSchet(const TSchet &) = delete;
    TSchet &operator=(const TSchet &) = delete;

    int draw(int n) override
    {
        ++sobitij;
        return sluchai_.draw(n);
    }
    void randomize() override
    {
        ++sobitij;
        sluchai_.randomize();
    }
    int message_box(const platform::MessageBoxRequest &r) override
    {
        ++sobitij;
        return okna_.message_box(r);
    }
    void error_dialog(const std::string &text) override
    {
        ++sobitij;
        okna_.error_dialog(text);
    }
    int sobitij = 0;

private:
    platform::RandomSource &sluchai_;
    platform::MessageBoxes &okna_;
};

} // namespace

int TStoyanki::Vremya(int stanz, int vid, int nomer)
{
    if (data_ != Mas_Data.data() || razmer_ != Mas_Data.size()) {
        otveti_.clear();
        data_ = Mas_Data.data();
        razmer_ = Mas_Data.size();
    }
    const int minuta = Chas * 60 + Minuti;
    const uint64_t kl = static_cast<uint64_t>(static_cast<uint32_t>(nomer)) << 32 |
                        static_cast<uint64_t>(static_cast<uint16_t>(stanz)) << 16 | static_cast<uint16_t>(vid);
    if (const auto o = otveti_.find(kl); o != otveti_.end() && o->second.minuta == minuta)
        return o->second.vremya;
    int v = 0, sobitij = 0;
    {
        TSchet schet;
        v = Vremya_Stoyanki(stanz, vid, nomer, 0);
        sobitij = schet.sobitij;
    }
    ++zaprosov;
    if (sobitij == 0)
        otveti_[kl] = {minuta, v};
    else
        otveti_.erase(kl);
    return v;
}

TPraktikant::TPraktikant()
{
    platform::install_message_boxes(this);
    const int kol = Mas_Data.empty() ? 0 : Mas_Data[ZAG_KOL_STANZ];
    std::vector<std::pair<int, int>> puti;
    for (int s = 1; s <= kol; ++s) {
        if (bloki::Fragm(s, Data_Graph_Fragm::vid) == 1)
            continue; // a duty officer's station
        std::vector<int> sekzii;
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
                else
                    continue;
                const int sekz = Vihod(b1) ? m.sekz_posl() : m.sekz_pered();
                if (std::find(sekzii.begin(), sekzii.end(), sekz) == sekzii.end())
                    sekzii.push_back(sekz);
            }
        puti.push_back({s, static_cast<int>(sekzii.size())});
    }
    Karta_Linii(puti);
}

TPraktikant::~TPraktikant() { platform::install_message_boxes(nullptr); }

int TPraktikant::message_box(const platform::MessageBoxRequest &r)
{
    ++boxes;
    if (r.caption != "Селектор")
        oshibki.push_back(r.caption + ": " + r.text);
    switch (r.buttons) {
    // The readiness questions: the trainee sends a train himself once it is
    // ready and the line allows.
    case platform::MbButtons::YesNo: return platform::IDNO;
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
    ++sekunda_;
    Vzglyad();
    Otpravleniya();
    Priemi();
    Razresheniya();
}

// Where every train is; the trains sent are followed until they are at the
// station they were sent to, and the tracks kept for trains that are there
// or gone are given free.
void TPraktikant::Vzglyad()
{
    poezda_.clear();
    pervie_.clear();
    for (int i = 0; i < Buf_Dvij.Count(); ++i) {
        const TRec_Buf_Dvij &t = *Buf_Dvij.Items(i);
        if (t.vid_dvij == 0)
            continue;
        auto perv = std::find_if(pervie_.begin(), pervie_.end(), [&](const auto &e) { return e.first == t.nom_poezd; });
        if (perv == pervie_.end())
            perv = pervie_.insert(perv, {t.nom_poezd, i});
        if (t.vid_dvij == 3)
            continue;
        TPoezd p;
        p.zapis = perv->second;
        p.nom = t.nom_poezd;
        p.napr = t.napr;
        p.nazn = t.stanz_nazn;
        p.vid = t.vid_dvij;
        p.stoit = t.skorost == 0;
        const int g = t.sekz_gol;
        auto na_peregone = [&](int per, int sekz) {
            p.gde = TGde::Peregon;
            p.per = per;
            p.stanz = Konez_Per(per, p.napr);
            p.ostalos = sekz == 0 ? Posl_Blok(per) - Perv_Blok(per) + 1
                                  : (p.napr == 1 ? Posl_Blok(per) - sekz : sekz - Perv_Blok(per));
        };
        if (const int st = Put_Sekz(g, 1); st != 0) {
            p.gde = TGde::Stanziya;
            p.stanz = st;
            p.sekz_puti = g;
        } else if (g == SEKZ_ELD_PUT_1 || g == SEKZ_ELD_PUT_2) {
            p.gde = p.napr == 1 ? TGde::Stanziya : TGde::Uhodit;
            p.stanz = ST_ELDAGIR;
            p.sekz_puti = g;
        } else if (g == SEKZ_ELD_323 || g == SEKZ_ELD_324) {
            if (p.napr == 1)
                na_peregone(PER_VETKA, 0);
        } else if (g >= 0 && g < static_cast<int>(Per_Sekz.size()) && Per_Sekz[g] >= 0) {
            na_peregone(Per_Sekz[g], g);
        } else if (g == SEKZ_KAM_14 || g == SEKZ_KAM_15 || g == SEKZ_KAM_16 || g == SEKZ_KAM_19) {
            // The dead ends: trains put there are taken in by the duty officer.
            if (p.napr == 1) {
                p.gde = TGde::Stanziya;
                p.stanz = ST_KAMENNOOZERSK;
            }
        } else if (g >= SEKZ_BOR_GORL_NCH && g <= SEKZ_BOR_314) {
            if (p.napr == 0) {
                p.gde = TGde::Stanziya;
                p.stanz = ST_BORCHAN;
            }
        } else {
            // A throat: the first station track or block section ahead.
            for (int k = Sled_Sekz_Tiho(g, p.napr), shag = 0; k != 0 && shag < 20;
                 k = Sled_Sekz_Tiho(k, p.napr), ++shag) {
                if (const int st = Put_Sekz(k, 1); st != 0) {
                    p.gde = TGde::Stanziya;
                    p.stanz = st;
                    break;
                }
                if (k < static_cast<int>(Per_Sekz.size()) && Per_Sekz[k] >= 0) {
                    na_peregone(Per_Sekz[k], 0);
                    break;
                }
            }
        }
        poezda_.push_back(p);
    }
    for (auto it = obeshano_.begin(); it != obeshano_.end();) {
        const auto p = std::find_if(poezda_.begin(), poezda_.end(), [&](const TPoezd &q) { return q.nom == it->first; });
        const bool tam = p != poezda_.end() && p->gde == TGde::Stanziya && p->stanz == it->second.kuda;
        const bool v_puti = p != poezda_.end() && ((p->gde == TGde::Stanziya && p->stanz == it->second.otkuda) ||
                                                   (p->gde == TGde::Peregon && p->stanz == it->second.otkuda) ||
                                                   (p->gde == TGde::Peregon && p->per == it->second.per));
        if (tam || !v_puti)
            it = obeshano_.erase(it);
        else
            ++it;
    }
    // A train come onto a track kept for another gives that one the track
    // kept for itself there.
    for (const TPoezd &p : poezda_) {
        const auto r = rezerv_.find(p.sekz_puti);
        if (p.gde != TGde::Stanziya || p.sekz_puti == 0 || r == rezerv_.end() || r->second == p.nom)
            continue;
        const int drugoj = r->second;
        for (auto &[s, n] : rezerv_)
            if (n == p.nom && Put_Sekz(s, 1) == p.stanz) {
                n = drugoj;
                if (const auto o = obeshano_.find(drugoj); o != obeshano_.end() && o->second.otkuda == p.stanz)
                    o->second.sekz_puti_otkuda = s;
                break;
            }
        rezerv_.erase(r);
    }
    for (auto it = rezerv_.begin(); it != rezerv_.end();) {
        const auto p = std::find_if(poezda_.begin(), poezda_.end(), [&](const TPoezd &q) { return q.nom == it->second; });
        const bool nujen = p != poezda_.end() && !(p->gde == TGde::Stanziya && p->sekz_puti != 0 &&
                                                   p->stanz == Put_Sekz(it->first, 1));
        if (nujen)
            ++it;
        else
            it = rezerv_.erase(it);
    }
}

// Whether every train can still reach the end of its way, one move at a
// time, once the train kand (if any) is on its way to station kuda: a
// train on a line section comes to its station, a train at the end of its
// way leaves or stays, and a train at a station moves on to the next one
// when that station has a track for it.
bool TPraktikant::Bezopasno(const TPoezd *kand, int kuda) const
{
    struct TA {
        int napr, nazn, stanz;
        bool na_per, gotov, ushel;
    };
    std::vector<TA> a;
    for (const TPoezd &p : poezda_) {
        if (p.gde == TGde::Uhodit)
            continue;
        TA x{p.napr, p.nazn, p.stanz, p.gde == TGde::Peregon, false, false};
        if (const auto o = obeshano_.find(p.nom); o != obeshano_.end()) {
            x.stanz = o->second.kuda;
            x.na_per = true;
        }
        if (kand && p.nom == kand->nom) {
            x.stanz = kuda;
            x.na_per = true;
        }
        a.push_back(x);
    }
    auto zanyato = [&](int st) {
        int n = 0;
        for (const TA &x : a)
            if (!x.ushel && x.stanz == st && !(st == ST_ELDAGIR && x.napr == 0))
                ++n;
        return n;
    };
    for (int krug = 0; krug < 400; ++krug) {
        for (TA &x : a) {
            if (x.ushel)
                continue;
            x.na_per = false;
            if (Konez_Puti(x.stanz, x.napr, x.nazn)) {
                x.gotov = true;
                if (Uhodit_s_Linii(x.stanz, x.napr))
                    x.ushel = true;
            }
        }
        bool hod = false;
        for (TA &x : a) {
            if (x.ushel || x.gotov)
                continue;
            const int p = Sled_Per(x.stanz, x.napr, x.nazn);
            if (p < 0)
                continue;
            const int y = Konez_Per(p, x.napr);
            const int em = y >= 0 && y < static_cast<int>(Emkost.size()) ? Emkost[y] : 0;
            if ((y == ST_ELDAGIR && x.napr == 0) || zanyato(y) < em) {
                x.stanz = y;
                hod = true;
                break;
            }
        }
        if (!hod)
            break;
    }
    for (const TA &x : a)
        if (!x.ushel && !x.gotov)
            return false;
    return true;
}

int TPraktikant::Vibor_Puti(const TPoezd &p, int stanz, int per, int &put) const
{
    std::vector<int> kodi;
    switch (stanz) {
    case ST_KAMENNOOZERSK:
        // Even trains end here: passenger trains on the tracks above 100,
        // at whose far end they stop (a passenger train leaving over the
        // main tracks' dead end would stop in it short of the line's end),
        // the others on the main tracks.
        kodi = p.vid == 2 ? std::vector<int>{101, 102, 103, 105} : std::vector<int>{2, 3, 4, 5, 6, 7};
        break;
    case ST_OLHIN: kodi = {1, 2, 3, 4, 6, 8}; break;
    case ST_GRANITOV: kodi = {1, 2, 3, 4, 5, 6, 7}; break;
    case ST_SAJ_KEMER: {
        const bool sever = p.napr == 0 ? p.nazn > ST_SAJ_KEMER : per == PER_VETKA;
        if (p.napr == 0)
            kodi = sever ? std::vector<int>{7, 5, 3, 1} : std::vector<int>{8, 6, 4, 2, 1, 3, 5, 7};
        else
            kodi = sever ? std::vector<int>{7, 5, 3, 1, 2, 4, 6, 8} : std::vector<int>{8, 6, 4, 2, 1, 3, 5, 7};
        break;
    }
    case ST_BORCHAN: kodi = {102, 107, 109, 111, 113, 115, 117, 101, 103, 104}; break;
    default: {
        // A keypad station: the tracks with both an entry and an exit route
        // in the train's direction, track I first.
        std::vector<int> s;
        for (const TMarsh &v : vhodi_)
            if (v.stanz == stanz && v.napr == p.napr)
                for (const TMarsh &w : vihodi_)
                    if (w.stanz == stanz && w.napr == p.napr && w.sekz_puti == v.sekz_puti)
                        s.push_back(v.sekz_puti);
        std::stable_sort(s.begin(), s.end(), [](int a, int b) { return (Put_Sekz(a, 0) == 1) > (Put_Sekz(b, 0) == 1); });
        for (int sekz : s)
            if (Sost_(sekz) == 0 && !rezerv_.count(sekz)) {
                put = Put_Sekz(sekz, 0);
                return sekz;
            }
        return 0;
    }
    }
    for (int kod : kodi) {
        const int sekz = Vspom2(stanz, kod);
        if (sekz == 0 || Sost_(sekz) != 0 || rezerv_.count(sekz) || V_Zadanii(stanz, kod))
            continue;
        if (stanz == ST_KAMENNOOZERSK && kod > 100 && Sost_(SEKZ_KAM_PUT_I) != 0)
            continue;
        if (stanz == ST_SAJ_KEMER) {
            // The two even-side routes must not cross in the throat.
            const bool sever = p.napr == 0 ? p.nazn > ST_SAJ_KEMER : per == PER_VETKA;
            const TRec_Buf_Zadan_Uch_St &drug = Z(sever ? ZAD_SK_YUG : ZAD_SK_SEVER);
            if (drug.put != 0 && (sever ? Poziziya_Puti(drug.put) >= Poziziya_Puti(kod)
                                        : Poziziya_Puti(kod) >= Poziziya_Puti(drug.put)))
                continue;
        }
        put = kod;
        return sekz;
    }
    return 0;
}

bool TPraktikant::Mozhno_Otpravit(const TPoezd &p, int per, int kuda, int &sekz, int &put)
{
    for (const TPoezd &q : poezda_) {
        if (q.nom == p.nom || q.napr == p.napr)
            continue;
        const auto o = obeshano_.find(q.nom);
        if ((o != obeshano_.end() && o->second.per == per) || (q.gde == TGde::Peregon && q.per == per))
            return false;
    }
    if (per >= Buf_Pereg.Count())
        return false;
    const TRec_Buf_Pereg &pr = *Buf_Pereg.Items(per);
    if (pr.napr_zad == 1 - p.napr)
        return false;
    // The block sections themselves: a train not followed (a shunting
    // movement) also holds them.
    for (int s = Perv_Blok(per); s <= Posl_Blok(per); ++s)
        if (Sost_(s) == (p.napr == 1 ? 2 : 1) || Sost_(s) == 3)
            return false;
    sekz = 0;
    put = 0;
    if (kuda == ST_ELDAGIR && p.napr == 0) {
        if (Sost_(SEKZ_ELD_PUT_1) != 0 || Sost_(SEKZ_ELD_323) != 0 || Sost_(SEKZ_ELD_324) != 0)
            return false;
    } else if ((sekz = Vibor_Puti(p, kuda, per, put)) == 0) {
        return false;
    }
    return Bezopasno(&p, kuda);
}

// Sending the trains that are ready into the line sections that allow it.
void TPraktikant::Otpravleniya()
{
    for (const TPoezd &p : poezda_) {
        if (obeshano_.count(p.nom))
            continue;
        // The train list is as it was seen.
        const TRec_Buf_Dvij *t = Buf_Dvij.Items(p.zapis);
        int x = 0, sekz_x = 0;
        if (p.gde == TGde::Stanziya && p.sekz_puti != 0) {
            x = p.stanz;
            sekz_x = p.sekz_puti;
        } else if (p.gde == TGde::Stanziya || (p.gde == TGde::Peregon && p.ostalos <= 3)) {
            x = p.stanz;
            for (const auto &[s, n] : rezerv_)
                if (n == p.nom && Put_Sekz(s, 1) == x)
                    sekz_x = s;
        }
        if (x == 0 || sekz_x == 0 || x == ST_ELDAGIR || Konez_Puti(x, p.napr, p.nazn))
            continue;
        // From the tracks above 100 the way out lies over track I and the
        // throat next to it: a train there first (the duty officer may put
        // one from the dead end onto track I) goes first.
        if (x == ST_KAMENNOOZERSK && Put_Sekz(sekz_x, 0) > 100 &&
            (Sost_(SEKZ_KAM_PUT_I) != 0 || Sost_(SEKZ_KAM_GORL) != 0))
            continue;
        const bool dvijetsya = !(p.gde == TGde::Stanziya && p.sekz_puti != 0 && p.stoit);
        if (dvijetsya ? stoyanki_.Vremya(x, p.vid, p.nom) > 8 : !Gotov(*t))
            continue;
        if (dvijetsya && p.gde == TGde::Stanziya && p.sekz_puti != 0 && t->tr_stoyanka > 0)
            continue; // it is stopping here
        const int per = Sled_Per(x, p.napr, p.nazn);
        if (per < 0)
            continue;
        const int kuda = Konez_Per(per, p.napr);
        int sekz = 0, put = 0;
        if (!Mozhno_Otpravit(p, per, kuda, sekz, put))
            continue;
        obeshano_[p.nom] = {per, p.napr, x, kuda, sekz_x, sekunda_};
        if (sekz != 0)
            rezerv_[sekz] = p.nom;
    }
    for (const TPoezd &p : poezda_)
        if (const auto o = obeshano_.find(p.nom); o != obeshano_.end())
            Otpravit(p, o->second);
}

bool TPraktikant::Nazhat(int stanz, const TMarsh &m, int pauza)
{
    long &posl = najato_[{stanz, m.svetofor * 1000 + m.sekz_puti}];
    if (posl != 0 && sekunda_ - posl < pauza)
        return false;
    // A route still set in the same throat (its train not yet clear of it)
    // would keep closing the signal that a new route shares with it.
    const int gorl = std::min(m.b1, m.b2) / 10;
    for (int i = 0; i < Kol_Marshrutov; ++i)
        if (Marshrut(i).stanz == stanz && std::min(Marshrut(i).knopka_nach, Marshrut(i).knopka_kon) / 10 == gorl)
            return false;
    posl = sekunda_;
    Stanziya(stanz);
    Knopka(Knopka_Koda(m.b1));
    Knopka(Knopka_Koda(m.b2));
    return true;
}

// The exit of a train sent: its exit route at a keypad station, its
// departure task at a duty officer's.
void TPraktikant::Otpravit(const TPoezd &p, const TObeshano &o)
{
    const bool u_stanzii = (p.gde == TGde::Stanziya && p.stanz == o.otkuda) ||
                           (p.gde == TGde::Peregon && p.stanz == o.otkuda);
    if (!u_stanzii || o.otkuda == ST_ELDAGIR)
        return;
    // The track it stands on, or the one kept for it while it comes.
    const int sekz = p.gde == TGde::Stanziya && p.sekz_puti != 0 ? p.sekz_puti : o.sekz_puti_otkuda;
    if (!Stanziya_DSP(o.otkuda)) {
        // The exit route once the train is on its track, or its entry route
        // is set onto the track kept for it: set before, it could lead from
        // a track the train does not take.
        if (!(p.gde == TGde::Stanziya && p.sekz_puti != 0) && Sost_(sekz) != 4)
            return;
        for (const TMarsh &w : vihodi_)
            if (w.stanz == o.otkuda && w.napr == o.napr && w.sekz_puti == sekz && Lamp_(w.svetofor) != 3)
                Nazhat(o.otkuda, w, 20);
        return;
    }
    const int zad = Zad_Otpr(o.otkuda, o.napr, o.per);
    const int put = Put_Sekz(sekz, 0);
    if (zad < 0 || Z(zad).put != 0 || Sost_(sekz) == 0)
        return;
    long &posl = najato_[{o.otkuda, -sekz}];
    if (posl != 0 && sekunda_ - posl < 20)
        return;
    posl = sekunda_;
    Zadanie_OK(o.otkuda, o.napr == 1 ? TOperaziya::OtprNCh : TOperaziya::OtprCh, put, o.per == PER_VETKA);
}

// The trains coming to a station get a track kept for them and their
// entry route or reception task.
void TPraktikant::Priemi()
{
    // Where each train runs to, and how far it still has: a train still at
    // the station it was sent from is behind every train on the line
    // section.
    struct TKuda {
        int kuda = 0, per = -1, daleko = 0;
    };
    std::vector<TKuda> kuda_(poezda_.size());
    for (size_t i = 0; i < poezda_.size(); ++i) {
        const TPoezd &p = poezda_[i];
        TKuda &k = kuda_[i];
        // A train on a line section runs to its end first, even when it is
        // already sent on from there.
        if (p.gde == TGde::Peregon) {
            k.kuda = p.stanz;
            k.per = p.per;
            k.daleko = p.ostalos;
        } else if (const auto o = obeshano_.find(p.nom); o != obeshano_.end()) {
            k.kuda = o->second.kuda;
            k.per = o->second.per;
            k.daleko = 1000;
        }
    }
    for (size_t i = 0; i < poezda_.size(); ++i) {
        const TPoezd &p = poezda_[i];
        const int kuda = kuda_[i].kuda, per = kuda_[i].per;
        if (kuda == 0 || (kuda == ST_ELDAGIR && p.napr == 0))
            continue;
        // The entry is set for the first of the trains coming that way:
        // a route or task set for a later one would take the first in.
        bool pervij = true;
        for (size_t j = 0; j < poezda_.size() && pervij; ++j)
            if (j != i && kuda_[j].kuda == kuda && kuda_[j].per == per && poezda_[j].napr == p.napr &&
                (kuda_[j].daleko < kuda_[i].daleko || (kuda_[j].daleko == kuda_[i].daleko && j < i)))
                pervij = false;
        int sekz = 0;
        for (const auto &[s, n] : rezerv_)
            if (n == p.nom && Put_Sekz(s, 1) == kuda)
                sekz = s;
        if (sekz == 0) {
            int put = 0;
            if ((sekz = Vibor_Puti(p, kuda, per, put)) == 0)
                continue;
            rezerv_[sekz] = p.nom;
        }
        if (pervij && Sost_(sekz) == 0)
            Prinyat(p, kuda, sekz);
    }
}

void TPraktikant::Prinyat(const TPoezd &p, int kuda, int sekz)
{
    if (!Stanziya_DSP(kuda)) {
        for (const TMarsh &v : vhodi_)
            if (v.stanz == kuda && v.napr == p.napr && v.sekz_puti == sekz && Lamp_(v.svetofor) != 3)
                Nazhat(kuda, v, 30);
        return;
    }
    // The line section the train comes from.
    int iz = -1;
    if (const auto o = obeshano_.find(p.nom); o != obeshano_.end())
        iz = o->second.per;
    else if (p.gde == TGde::Peregon)
        iz = p.per;
    const int zad = Zad_Priem(kuda, p.napr, iz);
    if (zad < 0 || Z(zad).put != 0)
        return;
    long &posl = najato_[{kuda, -sekz}];
    if (posl != 0 && sekunda_ - posl < 20)
        return;
    posl = sekunda_;
    Zadanie_OK(kuda, p.napr == 1 ? TOperaziya::PriemNCh : TOperaziya::PriemCh, Put_Sekz(sekz, 0),
               iz == PER_VETKA);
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
