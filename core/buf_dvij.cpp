#include "core/buf_dvij.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// The saved form is put together by byte shuffles where the processor has them.
#define ZOVAV_PERESTANOVKA 1
#else
#define ZOVAV_PERESTANOVKA 0
#endif

#include "core/errors.h"

int Kol_Poezdov(const TBuf_Dvij &spisok)
{
    int n = 0;
    for (int i = 0; i < spisok.Count(); ++i)
        if (spisok.Items(i)->vid_dvij != 0)
            ++n;
    return n;
}

int Find_index_sekz_gol(const TBuf_Dvij &spisok, int sekz)
{
    for (int i = 0; i < spisok.Count(); ++i) {
        const TRec_Buf_Dvij *r = spisok.Items(i);
        if (r->vid_dvij != 0 && r->sekz_gol == sekz)
            return i;
    }
    return -1;
}

int Find_index_nom_poezd(const TBuf_Dvij &spisok, int nom_poezd)
{
    for (int i = 0; i < spisok.Count(); ++i) {
        const TRec_Buf_Dvij *r = spisok.Items(i);
        if (r->vid_dvij != 0 && r->nom_poezd == nom_poezd)
            return i;
    }
    Dialog_Oshibki("п/п Buf_Dvij.Find_index_nom_poezd - не найден номер поезда " + std::to_string(nom_poezd));
    return -1;
}

int Sravn_Ocheredi(const TRec_Buf_Dvij *a, const TRec_Buf_Dvij *b)
{
    return int(a->poz_v_ocheredi) - int(b->poz_v_ocheredi);
}

int Sravn_Nomera(const TRec_Buf_Dvij *a, const TRec_Buf_Dvij *b)
{
    return int(a->nom_poezd) - int(b->nom_poezd);
}

namespace {

using R = TRec_Buf_Dvij;

// One field of the saved form: its byte offset there, its offset in the
// record and its width (1, or 2 high byte first).
struct Pole {
    int v_obraze;
    size_t v_zapisi;
    size_t shirina;
};
#define ZOVAV_POLE(v_obraze, imya) Pole{v_obraze, offsetof(R, imya), sizeof(R::imya)}
constexpr Pole POLYA[] = {
    ZOVAV_POLE(BAJT_VID_DVIJ, vid_dvij), ZOVAV_POLE(1, napr),
    ZOVAV_POLE(2, skorost),             ZOVAV_POLE(3, tek_usk),
    ZOVAV_POLE(4, dlina_sost),          ZOVAV_POLE(6, sekz_gol),
    ZOVAV_POLE(8, sekz_hv),             ZOVAV_POLE(10, rasst_gol),
    ZOVAV_POLE(12, rasst_hv),           ZOVAV_POLE(14, konstr_skorost),
    ZOVAV_POLE(15, faza),               ZOVAV_POLE(16, skorost_zad),
    ZOVAV_POLE(17, max_usk),            ZOVAV_POLE(18, max_torm),
    ZOVAV_POLE(19, d_usk),              ZOVAV_POLE(20, d_torm),
    ZOVAV_POLE(21, zapas_torm),         ZOVAV_POLE(22, rejim),
    ZOVAV_POLE(23, ves),                ZOVAV_POLE(24, nom_poezd),
    ZOVAV_POLE(26, km),                 ZOVAV_POLE(28, dm),
    ZOVAV_POLE(30, stoyanka),           ZOVAV_POLE(32, zapas_skor_1),
    ZOVAV_POLE(33, zapas_skor_2),       ZOVAV_POLE(34, zaderjka),
    ZOVAV_POLE(35, tr_stoyanka),        ZOVAV_POLE(37, tip_sostav),
    ZOVAV_POLE(38, zapas_tek),          ZOVAV_POLE(39, pred_ogr),
    ZOVAV_POLE(41, gid_min),            ZOVAV_POLE(42, gid_metka),
    ZOVAV_POLE(43, gid_sost),           ZOVAV_POLE(44, gid_x),
    ZOVAV_POLE(46, gid_y),              ZOVAV_POLE(48, dokl_tajmer),
    ZOVAV_POLE(49, dokl_min),           ZOVAV_POLE(50, dokl_vid),
    ZOVAV_POLE(51, min_na_linii),       ZOVAV_POLE(52, do_ost),
    ZOVAV_POLE(56, stanz_otpr),         ZOVAV_POLE(57, stanz_nazn),
    ZOVAV_POLE(64, ojid_min),           ZOVAV_POLE(66, min_do_podhoda),
    ZOVAV_POLE(68, sek_takta),          ZOVAV_POLE(69, sost_ocheredi),
    ZOVAV_POLE(70, zaderjka_min),       ZOVAV_POLE(BAJT_NOM_OCHEREDI, nom_ocheredi),
    ZOVAV_POLE(73, poz_v_ocheredi),
};
#undef ZOVAV_POLE
static_assert(std::is_standard_layout_v<R> && std::is_trivially_copyable_v<R>);

// Where each byte of the saved form comes from: its offset in a record that
// holds its two-byte fields low byte first, NET for the bytes that stay 0.
// Every field is written once, within the saved form, from bytes of the
// record that belong to no other field.
constexpr uint8_t NET = 0xFF;
constexpr std::array<uint8_t, DLINA_ZAPISI_DVIJ> Istochniki()
{
    std::array<uint8_t, DLINA_ZAPISI_DVIJ> iz{};
    iz.fill(NET);
    for (const Pole &p : POLYA)
        for (size_t b = 0; b < p.shirina; ++b)
            iz[size_t(p.v_obraze) + b] = uint8_t(p.v_zapisi + p.shirina - 1 - b);
    return iz;
}
constexpr std::array<uint8_t, DLINA_ZAPISI_DVIJ> ISTOCHNIKI = Istochniki();
static_assert(sizeof(R) < NET);
static_assert([] {
    size_t bajtov = 0;
    bool bil[sizeof(R)] = {};
    for (const Pole &p : POLYA) {
        if (p.shirina != 1 && p.shirina != 2)
            return false;
        if (p.v_obraze < 0 || size_t(p.v_obraze) + p.shirina > DLINA_ZAPISI_DVIJ)
            return false;
        for (size_t b = 0; b < p.shirina; ++b) {
            if (bil[p.v_zapisi + b])
                return false;
            bil[p.v_zapisi + b] = true;
        }
        bajtov += p.shirina;
    }
    size_t v_obraze = 0;
    for (uint8_t i : ISTOCHNIKI)
        v_obraze += i != NET;
    return v_obraze == bajtov;
}());

#if ZOVAV_PERESTANOVKA
static_assert(std::endian::native == std::endian::little);
// The saved form in 16-byte pieces: each piece's bytes come from one
// 16-byte window of the record, put in place by one byte shuffle (the
// record is written every simulated second for every train).
constexpr size_t KUSKOV = DLINA_ZAPISI_DVIJ / 16;
static_assert(DLINA_ZAPISI_DVIJ % 16 == 0 && sizeof(R) >= 16);
struct Kusok {
    size_t okno;      // the window's first byte in the record
    uint8_t iz[16];   // each byte's place in the window, 0x80 for 0
};
constexpr std::array<Kusok, KUSKOV> Kuski()
{
    std::array<Kusok, KUSKOV> k{};
    for (size_t j = 0; j < KUSKOV; ++j) {
        size_t naim = sizeof(R);
        for (size_t b = 0; b < 16; ++b)
            if (ISTOCHNIKI[16 * j + b] != NET)
                naim = std::min(naim, size_t(ISTOCHNIKI[16 * j + b]));
        k[j].okno = std::min(naim, sizeof(R) - 16);
        for (size_t b = 0; b < 16; ++b) {
            const uint8_t i = ISTOCHNIKI[16 * j + b];
            k[j].iz[b] = i == NET ? 0x80 : uint8_t(i - k[j].okno);
        }
    }
    return k;
}
constexpr std::array<Kusok, KUSKOV> KUSKI = Kuski();
// Every byte taken lies in its piece's window, within the record.
static_assert([] {
    for (const Kusok &k : KUSKI)
        for (uint8_t i : k.iz)
            if (i != 0x80 && i >= 16)
                return false;
    return true;
}());
static_assert(KUSKOV == 5);

// The pieces' shuffles are held in registers over the whole list; each
// piece's window is known when compiled.
template <size_t... J>
__attribute__((target("ssse3"))) inline void Zapis_Perestanovkoj(const std::unique_ptr<TRec_Buf_Dvij> *zapisi,
                                                                 size_t n, uint8_t *bajti, std::index_sequence<J...>)
{
    const __m128i maski[] = {_mm_loadu_si128(reinterpret_cast<const __m128i *>(KUSKI[J].iz))...};
    for (size_t i = 0; i < n; ++i, bajti += DLINA_ZAPISI_DVIJ) {
        const auto *iz = reinterpret_cast<const uint8_t *>(zapisi[i].get());
        (_mm_storeu_si128(reinterpret_cast<__m128i *>(bajti + 16 * J),
                          _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(iz + KUSKI[J].okno)),
                                           maski[J])),
         ...);
    }
}

__attribute__((target("ssse3"))) void Zapis_Perestanovkoj(const std::unique_ptr<TRec_Buf_Dvij> *zapisi, size_t n,
                                                          uint8_t *bajti)
{
    Zapis_Perestanovkoj(zapisi, n, bajti, std::make_index_sequence<KUSKOV>{});
}

bool Est_Perestanovka()
{
    static const bool est = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return est;
}
#endif

} // namespace

// The plain form: one field after another.
void Zapis_Dvij_v_Bajti(const TRec_Buf_Dvij &rec, uint8_t (&bajti)[DLINA_ZAPISI_DVIJ])
{
    std::memset(bajti, 0, sizeof bajti);
    const auto *iz = reinterpret_cast<const uint8_t *>(&rec);
    for (const Pole &p : POLYA) {
        if (p.shirina == 1) {
            bajti[p.v_obraze] = iz[p.v_zapisi];
        } else {
            uint16_t v;
            std::memcpy(&v, iz + p.v_zapisi, 2);
            bajti[p.v_obraze] = uint8_t(v >> 8);
            bajti[p.v_obraze + 1] = uint8_t(v);
        }
    }
}

void Dvij_iz_Bajtov(const uint8_t (&bajti)[DLINA_ZAPISI_DVIJ], TRec_Buf_Dvij &rec)
{
    auto *v = reinterpret_cast<uint8_t *>(&rec);
    for (const Pole &p : POLYA) {
        if (p.shirina == 1) {
            v[p.v_zapisi] = bajti[p.v_obraze];
        } else {
            const uint16_t x = uint16_t(bajti[p.v_obraze] << 8 | bajti[p.v_obraze + 1]);
            std::memcpy(v + p.v_zapisi, &x, 2);
        }
    }
}

void TBuf_Dvij::Zapis_v_Potok(TMemoryStream &potok) const
{
    const int n = Count();
    if (n == 0)
        return;
    uint8_t *bajti = potok.Mesto_Zapisi(size_t(n) * DLINA_ZAPISI_DVIJ);
#if ZOVAV_PERESTANOVKA
    if (Est_Perestanovka()) {
        Zapis_Perestanovkoj(Dannie(), size_t(n), bajti);
        return;
    }
#endif
    for (int i = 0; i < n; ++i)
        Zapis_Dvij_v_Bajti(*Items(i), *reinterpret_cast<uint8_t(*)[DLINA_ZAPISI_DVIJ]>(bajti + size_t(i) * DLINA_ZAPISI_DVIJ));
}

bool TBuf_Dvij::Chtenie_iz_Potoka(int count, TMemoryStream &potok)
{
    uint8_t bajti[DLINA_ZAPISI_DVIJ];
    for (int i = 0; i < count; ++i) {
        if (potok.Read(bajti, sizeof bajti) != sizeof bajti)
            return false;
        Dvij_iz_Bajtov(bajti, *Add());
    }
    return true;
}
