#include "core/speed.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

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

bool Blok(int s) { return Dlina_Sekz(s) >= Dlina_Blok_Uchastka; }

// The sections the signals step walks ahead, each with its distance and
// whether it is a block section, for the limits step that walks them again.
// Kept only while no error box has been shown since the walk began (a box
// may run steps of its own); past what was kept, or after a box, each step
// is taken anew.
class Projdennoe {
public:
    // Section s at step shag of the walk, rasst dm ahead.
    void Zapisat(int shag, int s, int rasst, bool blok)
    {
        if (shag != kol_ || kol_ == Kol_Mest)
            return;
        sekz_[kol_] = s;
        rasst_[kol_] = rasst;
        blok_[kol_] = blok;
        ++kol_;
    }
    // The step after step shag met a dead end.
    void Tupik(int shag) { tupik_ = shag + 1 == kol_; }
    // The walk is over: nothing kept when it showed a box.
    void Zavershit()
    {
        if (Pokazano_Soobshenij != soobsheniya_)
            kol_ = 0;
    }

    bool Blok(int shag, int s) const { return Est(shag) ? blok_[shag] : ::Blok(s); }
    // The section after s, the one at step shag.
    int Sled(int shag, int s, int napr) const
    {
        if (Est(shag + 1))
            return sekz_[shag + 1];
        if (tupik_ && shag + 1 == kol_ && Est(shag))
            return 0;
        return Sled_Sekz(s, napr);
    }
    // Distance after section s, at step shag, rasst before it.
    int Rasst(int shag, int s, int rasst) const { return Est(shag) ? rasst_[shag] : rasst + Dlina_Sekz(s); }

private:
    static constexpr int Kol_Mest = 32;
    bool Est(int shag) const { return shag < kol_ && Pokazano_Soobshenij == soobsheniya_; }

    const unsigned soobsheniya_ = Pokazano_Soobshenij;
    int kol_ = 0;
    bool tupik_ = false;
    int sekz_[Kol_Mest];
    int rasst_[Kol_Mest];
    bool blok_[Kol_Mest];
};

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

int Ogr_pod_Poezdom(const TRec_Buf_Dvij &poezd)
{
    int max_skorost = 255;
    int s = poezd.sekz_gol;
    for (int shag = 0;; ++shag) {
        max_skorost = std::min(max_skorost, Ogr_Skorosti(s, poezd.vid_dvij));
        if (s == poezd.sekz_hv)
            break;
        s = Sled_Sekz(s, 1 - poezd.napr);
        if (s == 0 || shag + 1 > Maks_Shagov_po_Poezdu) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(poezd.sekz_gol) & 0xFFFF);
            Dialog_Oshibki("Ошибка при вычислении следующей секции (поезд №"
                           + std::to_string(poezd.nom_poezd) + ", секция - " + hex + "h)");
            break;
        }
    }
    return std::min<int>(max_skorost, poezd.konstr_skorost);
}

int Ogr_pered_Krasnim(const TRec_Buf_Dvij &poezd, int max_skorost)
{
    int e = poezd.rasst_gol;
    int s = poezd.sekz_gol;
    for (int shag = 0; !Blok(s) && shag <= Kol_Sekz; ++shag) {
        int sled = Sled_Sekz(s, poezd.napr);
        if (sled == 0)
            break;
        s = sled;
        e += Dlina_Sekz(s);
    }
    if (e > 4000)
        return std::min(max_skorost, 167);
    if (e > 1000)
        return std::min(max_skorost, 56);
    return std::min(max_skorost, 14);
}

TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &p, int svetofor)
{
    TAspekti_Vperedi aspekti(p);
    return Upravlenie_Skorostyu(p, svetofor, aspekti);
}

TUpr_Skorosti Upravlenie_Skorostyu(TRec_Buf_Dvij &p, int svetofor, TAspekti_Vperedi &aspekt)
{
    TUpr_Skorosti r;
    Prosmotr pr{p, r};
    const int napr = p.napr;

    // Step "limit now": the limit under the train, and before a red signal.
    r.max_skorost = Ogr_pod_Poezdom(p);
    if (svetofor == 0)
        r.max_skorost = Ogr_pered_Krasnim(p, r.max_skorost);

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
    bool tupik = false;

    // Step "run-out": where the present acceleration runs out. Without a jerk the
    // acceleration never runs out by itself: one second is counted.
    if (p.tek_usk > 0 && p.tek_usk < 128) {
        r.probeg = r.v;
        // The limit of the section the run-out is in, looked up again when
        // it runs on into another or after a box (which may have run steps
        // of its own); in between the same lookup gives the same answer.
        int ogr_sekz = -1; // none yet: no section has this number
        int ogr_v_sekz = 0;
        unsigned ogr_soobsheniya = Pokazano_Soobshenij;
        for (int j = p.tek_usk; j > 0; j -= p.d_usk) {
            rasst -= r.v;
            r.probeg += r.v;
            if (rasst < 0) {
                s = Sled_Sekz(s, napr);
                if (s == 0) {
                    pr.tochka(0, 10);
                    tupik = true;
                    break;
                }
                rasst += Dlina_Sekz(s);
                if (aspekt(s) == 0) {
                    if (Blok(s)) {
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
                ogr_v_sekz = Ogr_Skorosti(s, p.vid_dvij);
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
        const int rasst0 = rasst;
        int ogr = r.max_skorost;
        int tochka = rasst;
        Projdennoe projdeno;
        for (int shag = 0; shag <= Kol_Sekz; ++shag) {
            bool krasnij = false;
            const bool blok = Blok(s);
            projdeno.Zapisat(shag, s, rasst, blok);
            if (blok) {
                int a = aspekt(s);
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
            s = Sled_Sekz(s, napr);
            if (s == 0) {
                projdeno.Tupik(shag);
                pr.tochka(0, rasst);
                break;
            }
            rasst += Dlina_Sekz(s);
        }
        projdeno.Zavershit();

        // Step "limits ahead": the section limits in the window, over the
        // sections the signals step has walked.
        s = s0;
        rasst = rasst0;
        for (int shag = 0; shag <= Kol_Sekz && (!projdeno.Blok(shag, s) || aspekt(s) != 0)
                           && rasst < Dalnost_Prosmotra;
             ++shag) {
            s = projdeno.Sled(shag, s, napr);
            if (s == 0)
                break;
            pr.tochka(Ogr_Skorosti(s, p.vid_dvij), rasst);
            rasst = projdeno.Rasst(shag + 1, s, rasst);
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
