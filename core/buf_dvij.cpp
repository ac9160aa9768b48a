#include "core/buf_dvij.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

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

// One field of the saved form: its byte offset and width, and its member.
struct Pole8 {
    int ofs;
    uint8_t TRec_Buf_Dvij::*p;
};
struct Pole16 {
    int ofs;
    uint16_t TRec_Buf_Dvij::*p;
};

using R = TRec_Buf_Dvij;

constexpr Pole8 POLYA8[] = {
    {BAJT_VID_DVIJ, &R::vid_dvij},      {1, &R::napr},          {2, &R::skorost},        {3, &R::tek_usk},
    {14, &R::konstr_skorost}, {15, &R::faza},       {16, &R::skorost_zad},   {17, &R::max_usk},
    {18, &R::max_torm},     {19, &R::d_usk},        {20, &R::d_torm},        {21, &R::zapas_torm},
    {22, &R::rejim},        {23, &R::ves},          {32, &R::zapas_skor_1},  {33, &R::zapas_skor_2},
    {34, &R::zaderjka},     {37, &R::tip_sostav},   {38, &R::zapas_tek},     {39, &R::pred_ogr},
    {41, &R::gid_min},      {42, &R::gid_metka},    {43, &R::gid_sost},      {48, &R::dokl_tajmer},
    {49, &R::dokl_min},     {50, &R::dokl_vid},     {51, &R::min_na_linii},  {56, &R::stanz_otpr},
    {57, &R::stanz_nazn},   {68, &R::sek_takta},    {69, &R::sost_ocheredi}, {BAJT_NOM_OCHEREDI, &R::nom_ocheredi},
    {73, &R::poz_v_ocheredi},
};

constexpr Pole16 POLYA16[] = {
    {4, &R::dlina_sost}, {6, &R::sekz_gol},  {8, &R::sekz_hv},       {10, &R::rasst_gol},
    {12, &R::rasst_hv},  {24, &R::nom_poezd}, {26, &R::km},          {28, &R::dm},
    {30, &R::stoyanka},  {35, &R::tr_stoyanka}, {44, &R::gid_x},     {46, &R::gid_y},
    {52, &R::do_ost},    {64, &R::ojid_min},  {66, &R::min_do_podhoda}, {70, &R::zaderjka_min},
};

// Runs of single-byte fields that lie side by side in the record as in the
// saved form: each is copied in one piece (the record is written every
// simulated second for every train).
struct Kusok {
    size_t v_zapisi, v_obraze, dlina;
};
constexpr Kusok KUSKI[] = {
    {offsetof(R, vid_dvij), BAJT_VID_DVIJ, 4}, {offsetof(R, konstr_skorost), 14, 10}, {offsetof(R, zapas_skor_1), 32, 3},
    {offsetof(R, tip_sostav), 37, 3},          {offsetof(R, gid_min), 41, 3},         {offsetof(R, dokl_tajmer), 48, 4},
    {offsetof(R, stanz_otpr), 56, 2},          {offsetof(R, sek_takta), 68, 2},       {offsetof(R, nom_ocheredi), 72, 2},
};
static_assert(std::is_standard_layout_v<R>);
static_assert(Polya_Podryad(offsetof(R, vid_dvij), offsetof(R, napr), offsetof(R, skorost), offsetof(R, tek_usk)));
static_assert(Polya_Podryad(offsetof(R, konstr_skorost), offsetof(R, faza), offsetof(R, skorost_zad),
                            offsetof(R, max_usk), offsetof(R, max_torm), offsetof(R, d_usk), offsetof(R, d_torm),
                            offsetof(R, zapas_torm), offsetof(R, rejim), offsetof(R, ves)));
static_assert(Polya_Podryad(offsetof(R, zapas_skor_1), offsetof(R, zapas_skor_2), offsetof(R, zaderjka)));
static_assert(Polya_Podryad(offsetof(R, tip_sostav), offsetof(R, zapas_tek), offsetof(R, pred_ogr)));
static_assert(Polya_Podryad(offsetof(R, gid_min), offsetof(R, gid_metka), offsetof(R, gid_sost)));
static_assert(Polya_Podryad(offsetof(R, dokl_tajmer), offsetof(R, dokl_min), offsetof(R, dokl_vid),
                            offsetof(R, min_na_linii)));
static_assert(Polya_Podryad(offsetof(R, stanz_otpr), offsetof(R, stanz_nazn)));
static_assert(Polya_Podryad(offsetof(R, sek_takta), offsetof(R, sost_ocheredi)));
static_assert(Polya_Podryad(offsetof(R, nom_ocheredi), offsetof(R, poz_v_ocheredi)));
// Every single-byte field lies in one of the runs.
static_assert([] {
    size_t v_kuskah = 0;
    for (const Kusok &k : KUSKI)
        v_kuskah += k.dlina;
    return v_kuskah == std::size(POLYA8);
}());

// A two-byte value high byte first.
inline void Zapisat_16(uint8_t *b, uint16_t v)
{
    if constexpr (std::endian::native == std::endian::little) {
        const uint16_t obr = uint16_t(v << 8 | v >> 8);
        std::memcpy(b, &obr, 2);
    } else {
        b[0] = uint8_t(v >> 8);
        b[1] = uint8_t(v);
    }
}

// The runs and the two-byte fields written one after another, their places
// known when compiled.
template <size_t... K, size_t... I16>
void Zapisat_Polya(const TRec_Buf_Dvij &rec, uint8_t *b, std::index_sequence<K...>, std::index_sequence<I16...>)
{
    const auto *iz = reinterpret_cast<const uint8_t *>(&rec);
    (std::memcpy(b + KUSKI[K].v_obraze, iz + KUSKI[K].v_zapisi, KUSKI[K].dlina), ...);
    (Zapisat_16(b + POLYA16[I16].ofs, rec.*(POLYA16[I16].p)), ...);
}

} // namespace

void Zapis_Dvij_v_Bajti(const TRec_Buf_Dvij &rec, uint8_t (&bajti)[DLINA_ZAPISI_DVIJ])
{
    std::memset(bajti, 0, sizeof bajti);
    Zapisat_Polya(rec, bajti, std::make_index_sequence<std::size(KUSKI)>{},
                  std::make_index_sequence<std::size(POLYA16)>{});
}

void Dvij_iz_Bajtov(const uint8_t (&bajti)[DLINA_ZAPISI_DVIJ], TRec_Buf_Dvij &rec)
{
    for (const Pole8 &f : POLYA8)
        rec.*f.p = bajti[f.ofs];
    for (const Pole16 &f : POLYA16)
        rec.*f.p = uint16_t(bajti[f.ofs] << 8 | bajti[f.ofs + 1]);
}

void TBuf_Dvij::Zapis_v_Potok(TMemoryStream &potok) const
{
    const int n = Count();
    if (n == 0)
        return;
    uint8_t *bajti = potok.Mesto_Zapisi(size_t(n) * DLINA_ZAPISI_DVIJ);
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
