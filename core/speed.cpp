#include "core/speed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/convert.h"
#include "core/errors.h"
#include "core/model.h"
#include "core/signals.h"
#include "core/topology.h"

namespace {

// Change of speed in one second under an acceleration or braking of j
// hundredths of m/s2: j / 10 + 0.01 rounded. The run-out asks it for every
// second it counts: read from a table for what a record's byte holds.
constexpr std::array<uint8_t, 256> Tabliza_Prirosta = [] {
    std::array<uint8_t, 256> t{};
    for (int j = 0; j < 256; ++j)
        t[size_t(j)] = uint8_t(Okrugl_Drobi(10LL * j + 1, 100));
    return t;
}();
int Prirost(int j) { return j >= 0 && j < 256 ? Tabliza_Prirosta[size_t(j)] : Okrugl_Drobi(10LL * j + 1, 100); }

// The walk from head to tail never spans more than this many steps.
constexpr int Maks_Shagov_po_Poezdu = 10;

// The look-ahead ends 2 km ahead.
constexpr int Dalnost_Prosmotra = 20000;

// A section of a train's way ahead, with what the walks have asked of it.
struct TShag_Puti {
    int sekz = 0;
    int dlina = 0;
    int sled = 0;      // the section after it, 0 at a dead end
    int ogr = 0;       // its limit for the train's kind of movement
    int8_t aspekt = 0; // the aspect the train sees at it
    uint8_t est = 0;   // which of the four are known (EST_*)
};
enum : uint8_t { EST_DLINA = 1, EST_SLED = 2, EST_OGR = 4, EST_ASPEKT = 8 };

// Sections of a way kept; a walk that goes on past them makes each lookup
// there anew.
constexpr int Kol_Shagov_Puti = 16;

// The way ahead of a train's head from the section of its head on, and the
// lowest limit under the train, as the speed control's walks found them:
// they hold for the same head section, direction and kind of movement (which
// decide the aspects and limits) while the layout, the counted state
// (Schet_Izmenenij) and whether the constructor is shown are the same.
struct TPut_Vperedi {
    bool est = false;
    int sekz_gol = 0;
    int napr = 0;
    int vid = 0;
    unsigned long izm = 0;
    TKluch_Maketa maket;
    bool konstruktor = false;
    bool est_ogr_pod = false;
    int sekz_hv = 0; // the tail's section the limit under the train is for
    int ogr_pod = 0; // without the train's own top speed
    int kol = 0;     // sections known
    std::array<TShag_Puti, Kol_Shagov_Puti> shagi;
};

// By the train's index in the list.
struct TPamyat_Puti {
    std::vector<TPut_Vperedi> yacheiki;
};

TPamyat_Puti Pamyat_Puti;

// The way ahead of train p for one second of its speed control. Each lookup
// of the walks goes through it: from the kept way while it holds, else made
// anew and kept for the next second. While a journal is open (the lookups
// must be noted in it), with the keeping switched off and for a train kept
// in no place, nothing kept is used and the way is the second's own, each
// lookup made once for it. After a box (which may have run steps of its
// own, or loaded another layout) each lookup is made anew and the kept way is
// dropped at the end of the second.
class TPut {
public:
    // Kept in the place of train i of the list; none for i < 0.
    TPut(const TRec_Buf_Dvij &p, TAspekti_Vperedi &aspekt, int i)
        : p_(p), aspekt_(aspekt), soobsheniya_(Pokazano_Soobshenij), izm_(Schet_Izmenenij)
    {
        if (i < 0 || !Pamyat_Puti_Vkl || Zhurnal_Chtenij_Otkritij() != nullptr) {
            TPut_Vperedi &y = mestnij_.emplace();
            y.shagi[0].sekz = p.sekz_gol;
            y.kol = 1;
            put_ = &y;
            return;
        }
        std::vector<TPut_Vperedi> &yacheiki = Pamyat_Puti.yacheiki;
        if (size_t(i) >= yacheiki.size())
            yacheiki.resize(size_t(i) + 1);
        TPut_Vperedi &y = yacheiki[size_t(i)];
        const TKluch_Maketa maket = TKluch_Maketa::Tekuschij();
        const bool konstruktor = Konstruktor_Pokazan_Tiho();
        if (y.est && y.sekz_gol == p.sekz_gol && y.napr == p.napr && y.vid == p.vid_dvij && y.izm == izm_
            && y.konstruktor == konstruktor && y.maket == maket) {
            ++Pamyat_Puti_Popadanij;
        } else {
            y.sekz_gol = p.sekz_gol;
            y.napr = p.napr;
            y.vid = p.vid_dvij;
            y.izm = izm_;
            y.maket = maket;
            y.konstruktor = konstruktor;
            y.est_ogr_pod = false;
            y.shagi[0] = TShag_Puti{};
            y.shagi[0].sekz = p.sekz_gol;
            y.kol = 1;
        }
        y.est = false; // until the second ends with nothing that drops it
        put_ = &y;
    }
    ~TPut()
    {
        if (!mestnij_)
            put_->est = Pokazano_Soobshenij == soobsheniya_ && Schet_Izmenenij == izm_;
    }
    TPut(const TPut &) = delete;
    TPut &operator=(const TPut &) = delete;

    // Section s at step k of the way (k = 0 the head's section): what is
    // kept of it in line, the rest found in the calls below.
    [[gnu::always_inline]] int Dlina(int k, int s)
    {
        const TShag_Puti *sh = Shag(k, s);
        return sh != nullptr && (sh->est & EST_DLINA) ? sh->dlina : Dlina_Zanovo(k, s);
    }
    [[gnu::always_inline]] bool Blok(int k, int s) { return Dlina(k, s) >= Dlina_Blok_Uchastka; }
    // The section after s.
    [[gnu::always_inline]] int Sled(int k, int s)
    {
        const TShag_Puti *sh = Shag(k, s);
        return sh != nullptr && (sh->est & EST_SLED) ? sh->sled : Sled_Zanovo(k, s);
    }
    [[gnu::always_inline]] int Aspekt(int k, int s)
    {
        const TShag_Puti *sh = Shag(k, s);
        return sh != nullptr && (sh->est & EST_ASPEKT) ? sh->aspekt : Aspekt_Zanovo(k, s);
    }
    [[gnu::always_inline]] int Ogr(int k, int s)
    {
        const TShag_Puti *sh = Shag(k, s);
        return sh != nullptr && (sh->est & EST_OGR) ? sh->ogr : Ogr_Zanovo(k, s);
    }
    // The lowest limit over the train's length (head back to tail) and its
    // own top speed. A broken chain between head and tail is reported and
    // ends the walk.
    int Ogr_pod_Poezdom()
    {
        if (Derjitsya() && put_->est_ogr_pod && put_->sekz_hv == p_.sekz_hv)
            return std::min<int>(put_->ogr_pod, p_.konstr_skorost);
        int max_skorost = 255;
        int s = p_.sekz_gol;
        for (int shag = 0;; ++shag) {
            max_skorost = std::min(max_skorost, Ogr_Skorosti(s, p_.vid_dvij));
            if (s == p_.sekz_hv)
                break;
            s = Sled_Sekz(s, 1 - p_.napr);
            if (s == 0 || shag + 1 > Maks_Shagov_po_Poezdu) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(p_.sekz_gol) & 0xFFFF);
                Dialog_Oshibki("Ошибка при вычислении следующей секции (поезд №"
                               + std::to_string(p_.nom_poezd) + ", секция - " + hex + "h)");
                break;
            }
        }
        if (Derjitsya()) {
            put_->sekz_hv = p_.sekz_hv;
            put_->ogr_pod = max_skorost;
            put_->est_ogr_pod = true;
        }
        return std::min<int>(max_skorost, p_.konstr_skorost);
    }

private:
    // Each lookup found anew, kept while nothing has been shown since the
    // second began (the lookup itself may show a box).
    [[gnu::noinline]] int Dlina_Zanovo(int k, int s)
    {
        const int d = Dlina_Sekz(s);
        if (TShag_Puti *sh = Shag(k, s)) {
            sh->dlina = d;
            sh->est |= EST_DLINA;
        }
        return d;
    }
    [[gnu::noinline]] int Sled_Zanovo(int k, int s)
    {
        const int n = Sled_Sekz(s, p_.napr);
        if (TShag_Puti *sh = Shag(k, s)) {
            sh->sled = n;
            sh->est |= EST_SLED;
            if (n != 0 && k + 1 < Kol_Shagov_Puti && put_->kol == k + 1) {
                put_->shagi[size_t(k) + 1] = TShag_Puti{};
                put_->shagi[size_t(k) + 1].sekz = n;
                put_->kol = k + 2;
            }
        }
        return n;
    }
    [[gnu::noinline]] int Aspekt_Zanovo(int k, int s)
    {
        const int a = aspekt_(s);
        if (TShag_Puti *sh = Shag(k, s); sh != nullptr && a == int8_t(a)) {
            sh->aspekt = int8_t(a);
            sh->est |= EST_ASPEKT;
        }
        return a;
    }
    [[gnu::noinline]] int Ogr_Zanovo(int k, int s)
    {
        const int o = Ogr_Skorosti(s, p_.vid_dvij);
        if (TShag_Puti *sh = Shag(k, s)) {
            sh->ogr = o;
            sh->est |= EST_OGR;
        }
        return o;
    }
    // Nothing has been shown since the second began.
    bool Derjitsya() const { return Pokazano_Soobshenij == soobsheniya_; }
    // Step k of the kept way when it is section s and the way can be used.
    [[gnu::always_inline]] TShag_Puti *Shag(int k, int s)
    {
        if (k >= put_->kol || !Derjitsya())
            return nullptr;
        TShag_Puti &sh = put_->shagi[size_t(k)];
        return sh.sekz == s ? &sh : nullptr;
    }

    const TRec_Buf_Dvij &p_;
    TAspekti_Vperedi &aspekt_;
    const unsigned soobsheniya_;
    const unsigned long izm_;
    std::optional<TPut_Vperedi> mestnij_; // the second's own way, when none is kept
    TPut_Vperedi *put_ = nullptr;
};

// The red cap over the way from the head: with the signal ahead closed, the
// limit by the distance to the end of the first block section ahead.
int Ogr_pered_Krasnim(const TRec_Buf_Dvij &poezd, int max_skorost, TPut &put)
{
    int e = poezd.rasst_gol;
    int s = poezd.sekz_gol;
    for (int shag = 0; !put.Blok(shag, s) && shag <= Kol_Sekz; ++shag) {
        int sled = put.Sled(shag, s);
        if (sled == 0)
            break;
        s = sled;
        e += put.Dlina(shag + 1, s);
    }
    if (e > 4000)
        return std::min(max_skorost, 167);
    if (e > 1000)
        return std::min(max_skorost, 56);
    return std::min(max_skorost, 14);
}

struct Prosmotr {
    TRec_Buf_Dvij &p;
    TUpr_Skorosti &r;

    // A limit above the speed and its margin by 20 or more meets none of
    // the braking rules (each asks for it at or below them, or less than
    // 20 above), as most points of a train below its limits do: those are
    // passed over here, without the call.
    void tochka(int ogr, int rasst)
    {
        const int M = p.zapas_tek;
        if (ogr > r.v + M && ogr - r.v + M >= 20)
            return;
        tochka_pravila(ogr, rasst);
    }
    [[gnu::noinline]] void tochka_pravila(int ogr, int rasst)
    {
        Proverka_Tormojeniya(p, r.v, ogr, rasst, r.okno, r.u2, r.uskorenie, r.zad);
    }
};

} // namespace

bool Pamyat_Puti_Vkl = true;
long Pamyat_Puti_Popadanij = 0;

void Sbros_Pamyati_Puti() { Pamyat_Puti = TPamyat_Puti{}; }

void Bajti_Pamyati_Puti(std::vector<uint8_t> &out)
{
    // The layout's address and the change count differ from run to run; the
    // ways themselves do not.
    for (const TPut_Vperedi &y : Pamyat_Puti.yacheiki) {
        Dob_Chisla(out, {int(y.est), y.sekz_gol, y.napr, y.vid, int(y.konstruktor), int(y.est_ogr_pod),
                         y.sekz_hv, y.ogr_pod, y.kol});
        for (int k = 0; k < y.kol; ++k) {
            const TShag_Puti &sh = y.shagi[size_t(k)];
            Dob_Chisla(out, {sh.sekz, int(sh.est), sh.dlina, sh.sled, sh.ogr, sh.aspekt});
        }
    }
}

int Ogr_pod_Poezdom(const TRec_Buf_Dvij &poezd)
{
    TAspekti_Vperedi aspekti(poezd);
    TPut put(poezd, aspekti, -1);
    return put.Ogr_pod_Poezdom();
}

int Ogr_pered_Krasnim(const TRec_Buf_Dvij &poezd, int max_skorost)
{
    TAspekti_Vperedi aspekti(poezd);
    TPut put(poezd, aspekti, -1);
    return Ogr_pered_Krasnim(poezd, max_skorost, put);
}

namespace {

TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &p, int svetofor, TPut &put);

} // namespace

TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &p, int svetofor)
{
    TAspekti_Vperedi aspekti(p);
    TPut put(p, aspekti, -1);
    return Upravlenie_Skorostyu(p, svetofor, put);
}

TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &p, TAspekti_Vperedi &aspekti, int i, int &svetofor)
{
    TPut put(p, aspekti, i);
    svetofor = put.Aspekt(0, p.sekz_gol);
    return Upravlenie_Skorostyu(p, svetofor, put);
}

namespace {

TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &p, int svetofor, TPut &put)
{
    TUpr_Skorosti r;
    Prosmotr pr{p, r};

    // Step "limit now": the limit under the train, and before a red signal.
    r.max_skorost = put.Ogr_pod_Poezdom();
    if (svetofor == 0)
        r.max_skorost = Ogr_pered_Krasnim(p, r.max_skorost, put);

    // Step "window": the metres run in 54 s (mode 1) or 18 s (mode 2).
    // A dm/s speed runs 5.4 or 1.8 times its value in metres in that time
    // (v * 900 / (500 / 3)); the window is that + 0.001 rounded.
    if (p.rejim == 1)
        r.okno = Okrugl_Drobi(5400LL * p.skorost + 1, 1000);
    else if (p.rejim == 2)
        r.okno = Okrugl_Drobi(1800LL * p.skorost + 1, 1000);

    // Step "start values".
    r.max_skorost2 = r.max_skorost;
    r.v = p.skorost;
    int rasst = p.rasst_gol;
    int s = p.sekz_gol;
    int shag_s = 0; // the step of the way that s is
    bool tupik = false;

    // Step "run-out": where the present acceleration runs out. Without a jerk the
    // acceleration never runs out by itself: one second is counted.
    if (p.tek_usk > 0 && p.tek_usk < 128) {
        r.probeg = r.v;
        // The limit of the section the run-out is in, asked for again when
        // it runs on into another or after a box (which may have run steps
        // of its own); in between the same lookup gives the same answer.
        int ogr_sekz = -1; // none yet: no section has this number
        int ogr_v_sekz = 0;
        unsigned ogr_soobsheniya = Pokazano_Soobshenij;
        for (int j = p.tek_usk; j > 0; j -= p.d_usk) {
            rasst -= r.v;
            r.probeg += r.v;
            if (rasst < 0) {
                s = put.Sled(shag_s, s);
                if (s == 0) {
                    pr.tochka(0, 10);
                    tupik = true;
                    break;
                }
                ++shag_s;
                rasst += put.Dlina(shag_s, s);
                if (put.Aspekt(shag_s, s) == 0) {
                    if (put.Blok(shag_s, s)) {
                        if (rasst > 4000)
                            r.max_skorost2 = std::min(r.max_skorost2, 167);
                        else if (rasst > 1000)
                            r.max_skorost2 = std::min(r.max_skorost2, 56);
                        else if (rasst > 250)
                            r.max_skorost2 = std::min(r.max_skorost2, 14);
                        else
                            r.max_skorost2 = 0;
                    } else {
                        r.max_skorost2 = std::min(r.max_skorost2, 167);
                    }
                    pr.tochka(r.max_skorost2, rasst);
                }
            }
            if (s != ogr_sekz || Pokazano_Soobshenij != ogr_soobsheniya) {
                // A box in the lookup itself makes the next one look again.
                ogr_soobsheniya = Pokazano_Soobshenij;
                ogr_v_sekz = put.Ogr(shag_s, s);
                ogr_sekz = s;
            }
            r.max_skorost2 = std::min(r.max_skorost2, ogr_v_sekz);
            pr.tochka(r.max_skorost2, rasst);
            r.v += Prirost(j);
            if (p.d_usk == 0)
                break;
        }
    }

    if (!tupik) {
        // Step "signals ahead": the block signals in the window.
        const int s0 = s;
        const int shag0 = shag_s;
        const int rasst0 = rasst;
        int ogr = r.max_skorost;
        int tochka = rasst;
        for (int shag = 0; shag <= Kol_Sekz; ++shag) {
            bool krasnij = false;
            if (put.Blok(shag0 + shag, s)) {
                int a = put.Aspekt(shag0 + shag, s);
                if (a == 0) {
                    krasnij = true;
                    if (rasst > 4000) {
                        tochka = rasst - 4000;
                        ogr = 56;
                    } else if (rasst > 1000) {
                        tochka = rasst - 1000;
                        ogr = 14;
                    } else {
                        tochka = rasst;
                        ogr = 0;
                    }
                } else if (a == 1) {
                    tochka = rasst;
                    ogr = 167;
                }
                pr.tochka(ogr, tochka);
            }
            if (krasnij || rasst > Dalnost_Prosmotra)
                break;
            s = put.Sled(shag0 + shag, s);
            if (s == 0) {
                pr.tochka(0, rasst);
                break;
            }
            rasst += put.Dlina(shag0 + shag + 1, s);
        }

        // Step "limits ahead": the section limits in the window, over the
        // sections the signals step has walked.
        s = s0;
        rasst = rasst0;
        for (int shag = 0; shag <= Kol_Sekz
                           && (!put.Blok(shag0 + shag, s) || put.Aspekt(shag0 + shag, s) != 0)
                           && rasst < Dalnost_Prosmotra;
             ++shag) {
            s = put.Sled(shag0 + shag, s);
            if (s == 0)
                break;
            pr.tochka(put.Ogr(shag0 + shag + 1, s), rasst);
            rasst += put.Dlina(shag0 + shag + 1, s);
        }
    }

    // Step "stopping point".
    if (p.do_ost > 0)
        pr.tochka(0, p.do_ost - r.probeg);

    // Step "target": the target speed and its margin.
    int Z = p.skorost_zad;
    int M = p.zapas_tek;
    auto cel = [&](int ogr, int u) {
        r.u = u;
        M = Vich_Zapasa(p, ogr);
        Z = (ogr - M) & 0xFF;
    };
    if (r.uskorenie < 0) {
        cel(r.zad, 1);
    } else if (r.uskorenie > 0) {
        if (p.tek_usk > 128 && p.skorost < 10) {
            r.u = 5;
            M = 0;
            Z = 0;
        } else if (svetofor == 0 && p.skorost == 0) {
            r.u = 6;
            M = 0;
            Z = 0;
        } else {
            cel(r.max_skorost, 2);
        }
    } else {
        r.u = 0;
    }
    if (p.skorost > 15 && r.uskorenie >= 0 && r.max_skorost2 < r.max_skorost)
        cel(r.max_skorost2, 3);
    if (p.rejim < 3 && r.uskorenie == 0 && r.zad > 0 && p.rasst_gol > 5000)
        cel(r.max_skorost, 4);
    p.skorost_zad = Z;
    p.zapas_tek = M;

    Regulyator_Uskoreniya(p, r.v, r.max_skorost2);
    return r;
}

} // namespace

void Regulyator_Uskoreniya(TRec_Buf_Dvij &p, int v, int max_skorost2)
{
    const int Z = p.skorost_zad;
    const int M = p.zapas_tek;
    int S = p.skorost;
    int a = p.tek_usk;
    const int d_usk = p.d_usk;
    const int d_torm = p.d_torm;
    auto vibeg = [&]() { // speed once the present braking has run out
        int w = S;
        for (int j = a - 128; j > 0; j -= d_torm) {
            w -= Prirost(j);
            if (d_torm == 0)
                break;
        }
        return w;
    };
    // Braking follows the run-out speed: grows while the target lies below
    // it, else eases off; braking eased below zero turns into acceleration.
    auto tormoz = [&](int w) {
        if (Z < w) {
            if (a - 128 < 10 * p.max_torm)
                a += d_torm;
        } else {
            a = (a - d_torm) & 0xFF;
            if (a < 128)
                a = 128 - a;
        }
    };
    if (Z > S) {
        if (a < 128) {
            if (Z > v) {
                if (a < 10 * p.max_usk && p.tr_stoyanka == 0) {
                    if (S == 0 && a == 0 && p.zaderjka > 0)
                        p.zaderjka = p.zaderjka - 1;
                    else
                        a += d_usk;
                }
            } else {
                a = std::max(0, a - d_usk);
                if (M + v > max_skorost2 && v - Z > 2)
                    S -= 1;
            }
        } else {
            tormoz(vibeg());
        }
    } else if (Z < S) {
        if (a >= 128) {
            int w = std::max(0, vibeg());
            if (w - Z == 1) {
                S -= 1;
                w -= 1;
            }
            tormoz(w);
        } else if (a == 0) {
            a = 128 + d_torm;
        } else if (Z > v) {
            if (a < 10 * p.max_usk)
                a += d_usk;
        } else {
            a = (a - d_usk) & 0xFF;
            if (a > 128)
                a = (128 - a) & 0xFF;
        }
    }

    // Step "apply": the acceleration or braking takes effect.
    if (a > 128) {
        const int b = a - 128;
        if (S <= Okrugl_Drobi(b, 10)) {
            S = 0;
            a = 0;
        } else {
            if (b < 5 && S - Z == 1)
                S -= 1;
            else
                S -= Prirost(b);
            if (Z >= S && Z - S < 5 && b < 8) {
                S = Z;
                a = 0;
            }
        }
    } else if (a > 0 && a < 128) {
        if (a < 5 && Z - S == 1)
            S += 1;
        else
            S += Prirost(a);
        if (Z <= S && S - Z < 5 && a < 8) {
            S = Z;
            a = 0;
        }
    }
    p.skorost = S & 0xFF;
    p.tek_usk = a & 0xFF;
}
