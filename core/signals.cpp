#include "core/signals.h"

#include <algorithm>

#include "core/convert.h"
#include "core/errors.h"
#include "core/model.h"
#include "core/topology.h"
#include "platform/ports.h"

namespace {

// From section s, steps over the sections shorter than a block section in
// direction napr and gives the first block section, 0 at a dead end. The walk
// is bounded by the number of sections, so a closed chain of short sections
// counts as a dead end.
int Blok_Uchastok_Vperedi(int s, int napr)
{
    for (int shag = 0; s != 0 && Dlina_Sekz(s) < Dlina_Blok_Uchastka; ++shag) {
        if (shag > Kol_Sekz)
            return 0;
        s = Sled_Sekz(s, napr);
    }
    return s;
}

// A block section is clear when the signal at its end is open, or when it has
// no signal and the section after it exists and is free.
bool Blok_Uchastok_Svoboden(int b, int napr)
{
    if (Svetofor_Sekz(b, napr) != 0)
        return Svetofor_Otkrit(b, napr);
    int sled = Sled_Sekz(b, napr);
    return sled != 0 && Sost_Sekz_v_Zhurnal(sled) == 0;
}

// The aspect at block section sekz in direction napr, found anew.
int Aspekt_Zanovo(int sekz, int napr)
{
    int b1 = Blok_Uchastok_Vperedi(sekz, napr);
    if (b1 == 0 || !Blok_Uchastok_Svoboden(b1, napr))
        return 0;
    int za_b1 = Sled_Sekz(b1, napr);
    if (za_b1 == 0)
        return 1;
    int b2 = Blok_Uchastok_Vperedi(za_b1, napr);
    if (b2 == 0)
        return 1;
    return Blok_Uchastok_Svoboden(b2, napr) ? 2 : 1;
}

// The aspects found, kept by section and direction in a small table with
// what each read; one holds while the layout and every answer read are the
// same.
struct TAspekt_Sekzii {
    bool est = false;
    int sekz = 0;
    int napr = 0;
    int aspekt = 0;
    TZhurnal_Chtenij zhurnal;
};

struct TPamyat_Aspektov {
    TKluch_Maketa maket;
    std::vector<TAspekt_Sekzii> yacheiki;
};

TPamyat_Aspektov Pamyat_Aspektov;

// 256 slots: the aspects that twenty trains' look-aheads ask for do not push
// each other out of them (with 64 a sixth of the asks found another
// section's aspect in their slot and worked theirs out anew).
constexpr int Bit_Yacheek_Aspektov = 8;
constexpr size_t Kol_Yacheek_Aspektov = size_t{1} << Bit_Yacheek_Aspektov;

size_t Yacheika_Aspekta(int sekz, int napr)
{
    return ((uint32_t(sekz) * 2u + uint32_t(napr == 1)) * 0x9E3779B1u) >> (32 - Bit_Yacheek_Aspektov);
}

// The aspect at block section sekz in direction napr found anew, and kept
// in slot y of the table for the layout of maket.
[[gnu::noinline]] int Aspekt_v_Pamyat(int sekz, int napr, size_t y, const TKluch_Maketa &maket)
{
    TAspekt_Sekzii a;
    a.est = true;
    a.sekz = sekz;
    a.napr = napr;
    const bool hranit = Vichislit_s_Zhurnalom(a.zhurnal, [&] { a.aspekt = Aspekt_Zanovo(sekz, napr); });
    a.zhurnal.V_Otkritij();
    // A box's steps may have emptied the table.
    if (hranit && Pamyat_Aspektov.maket == maket && Pamyat_Aspektov.yacheiki.size() == Kol_Yacheek_Aspektov)
        Pamyat_Aspektov.yacheiki[y] = a;
    return a.aspekt;
}

} // namespace

bool Pamyat_Aspektov_Vkl = true;

void Sbros_Pamyati_Aspektov() { Pamyat_Aspektov = TPamyat_Aspektov{}; }

void Bajti_Pamyati_Aspektov(std::vector<uint8_t> &out)
{
    out.push_back(Pamyat_Aspektov.maket.data != nullptr ? 1 : 0);
    for (const TAspekt_Sekzii &a : Pamyat_Aspektov.yacheiki)
        Dob_Chisla(out, {int(a.est), a.sekz, a.napr, a.aspekt, a.zhurnal.Kol()});
}

int Vich_Svetofor(const TRec_Buf_Dvij &poezd, int sekz)
{
    if (poezd.vid_dvij != 1 && poezd.vid_dvij != 2 && poezd.vid_dvij != 4)
        return 0;
    const int napr = poezd.napr;
    if (!Pamyat_Aspektov_Vkl)
        return Aspekt_Zanovo(sekz, napr);
    TPamyat_Aspektov &m = Pamyat_Aspektov;
    const TKluch_Maketa maket = TKluch_Maketa::Tekuschij();
    if (!(m.maket == maket) || m.yacheiki.empty()) {
        m = TPamyat_Aspektov{};
        m.maket = maket;
        m.yacheiki.resize(Kol_Yacheek_Aspektov);
    }
    const size_t y = Yacheika_Aspekta(sekz, napr);
    const TAspekt_Sekzii &a = m.yacheiki[y];
    if (a.est && a.sekz == sekz && a.napr == napr && a.zhurnal.Prezhnee()) {
        a.zhurnal.V_Otkritij();
        return a.aspekt;
    }
    return Aspekt_v_Pamyat(sekz, napr, y, maket);
}

int TAspekti_Vperedi::Najti(int sekz)
{
    // Not among those found since the last box, if any.
    if (kol_ > 0 && soobsheniya_ != Pokazano_Soobshenij)
        kol_ = 0;
    const unsigned do_ = Pokazano_Soobshenij;
    const int a = Vich_Svetofor(poezd_, sekz);
    if (Pokazano_Soobshenij != do_) {
        kol_ = 0;
        return a;
    }
    if (kol_ == 0)
        soobsheniya_ = do_;
    if (kol_ < Kol_Zapisej) {
        sekz_[kol_] = sekz;
        aspekt_[kol_] = a;
        ++kol_;
    }
    return a;
}

int Vich_Dinamiki(TRec_Buf_Dvij &poezd, int rejim)
{
    if (rejim != 2)
        return poezd.vid_dvij;
    const int ves = poezd.ves;
    int max_usk, d_usk;
    switch (poezd.vid_dvij) {
    case 1: // freight
        if (ves < 16) { max_usk = 3 + platform::Random(2); d_usk = 2; }
        else if (ves <= 20) { max_usk = 2 + platform::Random(2); d_usk = 2; }
        else if (ves <= 30) { max_usk = 2 + platform::Random(2); d_usk = 1; }
        else if (ves <= 40) { max_usk = 2; d_usk = 1; }
        else { max_usk = 1; d_usk = 1; }
        break;
    case 2: // passenger
        if (ves < 8) { max_usk = 3 + platform::Random(2); d_usk = 2; }
        else if (ves <= 10) { max_usk = 2 + platform::Random(2); d_usk = 2; }
        else if (ves <= 15) { max_usk = 2 + platform::Random(2); d_usk = 1; }
        else if (ves <= 20) { max_usk = 2; d_usk = 1; }
        else { max_usk = 1; d_usk = 1; }
        break;
    case 4: // locomotive
        max_usk = 3 + platform::Random(2);
        d_usk = 2;
        break;
    default:
        return poezd.vid_dvij;
    }
    poezd.max_usk = max_usk;
    poezd.max_torm = 2;
    poezd.d_usk = d_usk;
    poezd.d_torm = 2;
    return poezd.vid_dvij;
}

int Vich_Tormoj_Puti(const TRec_Buf_Dvij &poezd, int vs, int ve)
{
    if (ve >= vs)
        return 0;
    const int d_torm = poezd.d_torm;
    const int predel = 10 * poezd.max_torm;
    int b = d_torm;
    long long summa = 0;
    // Each second adds the distance run at its speed and lowers the speed by
    // the braking's effect b / 10 + 0.01 rounded; the braking grows by
    // d_torm a second up to its cap. Once it has stopped growing the speed
    // falls by the same step every second, so the seconds left add up as an
    // arithmetic series; if that step is nothing, the train cannot brake.
    if (ve == 0) {
        for (int s = vs; s > 0;) {
            summa += s;
            const int k = Okrugl_Drobi(10LL * b + 1, 100);
            if (b < predel && d_torm > 0) {
                b += d_torm;
                s -= k;
                continue;
            }
            if (k <= 0)
                return Tormoj_Put_Beskonechen;
            // The speeds s - k, s - 2k, ... while above 0.
            const long long n = (s - 1) / k;
            summa += n * s - k * n * (n + 1) / 2;
            break;
        }
    } else {
        // Down to half way between the speeds (vs - (vs - ve) / 2 + 0.01
        // rounded), each second counting its own speed and the mirrored one
        // rising from ve; a second at exactly half way counts it once.
        const int m = Okrugl_Drobi(50LL * (vs + ve) + 1, 100);
        for (int s = vs, g = ve; s >= m;) {
            summa += s == m ? m : s + g;
            const int k = Okrugl_Drobi(10LL * b + 1, 100);
            if (b < predel && d_torm > 0) {
                b += d_torm;
                s -= k;
                g += k;
                continue;
            }
            if (k <= 0)
                return Tormoj_Put_Beskonechen;
            // The seconds at s - jk (j = 1 .. n) not below m each count s + g,
            // except one exactly at m.
            const long long n = (s - m) / k;
            summa += n * (s + g);
            if (n > 0 && (s - m) % k == 0)
                summa -= s + g - m;
            break;
        }
    }
    return static_cast<int>(std::min<long long>(summa, Tormoj_Put_Beskonechen));
}

