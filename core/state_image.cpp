#include "core/state_image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <set>

#include "console/nastr.h"
#include "core/app_error.h"
#include "core/buf_dvij.h"
#include "core/convert.h"
#include "core/errors.h"
#include "core/save_files.h"
#include "core/state_registry.h"
#include "platform/bmp.h"
#include "platform/files.h"
#include "platform/ports.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define ZOVAV_SSE2 1
#else
#define ZOVAV_SSE2 0
#endif

const char *const TEKST_OSHIBKI_A = "Неверный формат файла загрузки.";
const char *const TEKST_OSHIBKI_B =
    "Неверный формат файла загрузки. Удалите все файлы с\rрасширением sav перед следующим запуском программы.";

bool Model_Zagrujena = false;

namespace {

constexpr uint8_t ZAPOLNITEL = 0xFF;

// Highest value of each state kept in the image.
constexpr uint8_t MAKS_SOST_LAMP = 3;       // 0 dark .. 3 green
constexpr uint8_t MAKS_SOST_SEKZ = 4;       // 0 free .. 4 locked
constexpr uint8_t MAKS_POLOJENIE = 1;       // normal, reversed
constexpr uint8_t MAKS_ZADANO = 2;          // 2 = no command
constexpr uint8_t MAKS_NAPR = 1;            // even, odd
constexpr uint8_t MAKS_VID_DVIJ = 4;        // 0 queued .. 4 locomotive

// The header's bytes.
enum : int { ZAG_VERSIYA_HI = 0, ZAG_VERSIYA_LO = 1, ZAG_KOL_MARSHRUTOV = 15, ZAG_KOL_POEZDOV = 16, ZAG_KOL_KOMAND = 17 };

bool Vse_Do(const uint8_t *telo, size_t dlina, uint8_t maks)
{
    // Eight bytes at a time (the image is checked every simulated second):
    // adding 127 - maks to each byte's low seven bits sets its high bit
    // exactly when the byte is above maks (a byte of 128 or more has it set
    // already). The maxima are all below 128.
    static_assert(MAKS_SOST_LAMP < 128 && MAKS_SOST_SEKZ < 128);
    constexpr uint64_t NIZ = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t VERH = 0x8080808080808080ull;
    const uint64_t sdvig = uint64_t(127 - maks) * 0x0101010101010101ull;
    // The high bits are gathered over the whole body and looked at once.
    uint64_t verh = 0;
    size_t i = 0;
    for (; i + 8 <= dlina; i += 8) {
        uint64_t w;
        std::memcpy(&w, telo + i, 8);
        verh |= ((w & NIZ) + sdvig) | w;
    }
    if (verh & VERH)
        return false;
    for (; i < dlina; ++i)
        if (telo[i] > maks)
            return false;
    return true;
}

// Every list item has its first two bytes within their maxima. The
// largest values are gathered over all items first: the same answer as
// stopping at the first item above its maximum, without a branch per item.
bool Zapisi_Do(const uint8_t *telo, size_t dlina, uint8_t maks0, uint8_t maks1)
{
    uint8_t naib0 = 0, naib1 = 0;
    size_t i = 0;
#if ZOVAV_SSE2
    // Two items in every 16 bytes: the largest byte at each of their places
    // over the whole body at once.
    static_assert(DLINA_ZAPISI_SPISKA == 8);
    __m128i naib = _mm_setzero_si128();
    for (; i + 16 <= dlina; i += 16)
        naib = _mm_max_epu8(naib, _mm_loadu_si128(reinterpret_cast<const __m128i *>(telo + i)));
    uint8_t b[16];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(b), naib);
    naib0 = std::max(b[0], b[8]);
    naib1 = std::max(b[1], b[9]);
#endif
    for (; i + DLINA_ZAPISI_SPISKA <= dlina; i += DLINA_ZAPISI_SPISKA) {
        naib0 = std::max(naib0, telo[i]);
        naib1 = std::max(naib1, telo[i + 1]);
    }
    return naib0 <= maks0 && naib1 <= maks1;
}

// Byte `bajt` of every record of `shag` bytes lies within ot..do_.
bool Bajt_V(const uint8_t *telo, size_t dlina, size_t shag, size_t bajt, uint8_t ot, uint8_t do_)
{
    uint8_t naim = 0xFF, naib = 0;
    for (size_t i = 0; i + shag <= dlina; i += shag) {
        naim = std::min(naim, telo[i + bajt]);
        naib = std::max(naib, telo[i + bajt]);
    }
    return naim >= ot && naib <= do_;
}

// Every record's kind is within 0..4 and every queued record's queue is
// among the queues. The largest kind and the largest queue of a queued
// record (counted from 1, 0 for none) are gathered over all records first:
// the same answer as stopping at the first record outside, without a
// branch per record.
bool Poezda_V_Predelah(const uint8_t *telo, size_t dlina)
{
    unsigned naib_vid = 0, naib_ochered = 0;
    for (size_t i = 0; i + DLINA_ZAPISI_DVIJ <= dlina; i += DLINA_ZAPISI_DVIJ) {
        const unsigned vid = telo[i + BAJT_VID_DVIJ];
        const unsigned ochered = vid == 0 ? telo[i + BAJT_NOM_OCHEREDI] + 1u : 0u;
        naib_vid = std::max(naib_vid, vid);
        naib_ochered = std::max(naib_ochered, ochered);
    }
    return naib_vid <= MAKS_VID_DVIJ && naib_ochered <= Ocheredi.size();
}

// What the reader checks in a section's body beyond its length: the values
// whose range the engine relies on. FFh padding read as state, when the
// layout has more entries than the image, fails these checks too.
bool Telo_V_Predelah(int razdel, const uint8_t *t, size_t n)
{
    switch (razdel) {
    case RAZDEL_LAMPI:
        return Vse_Do(t, n, MAKS_SOST_LAMP);
    case RAZDEL_STRELKI:
        return Zapisi_Do(t, n, MAKS_POLOJENIE, MAKS_ZADANO);
    case RAZDEL_SEKZII:
        return Vse_Do(t, n, MAKS_SOST_SEKZ);
    case RAZDEL_PEREGONI:
        return Zapisi_Do(t, n, MAKS_NAPR, MAKS_ZADANO);
    case RAZDEL_KOMANDI:
        return Bajt_V(t, n, sizeof(TRec_Buf_Komand), offsetof(TRec_Buf_Komand, vid), 1, 7);
    case RAZDEL_MARSHRUTI:
        return Bajt_V(t, n, sizeof(TRec_Buf_Marshrutov), offsetof(TRec_Buf_Marshrutov, vid), 2, 3);
    case RAZDEL_POEZDA:
        return Poezda_V_Predelah(t, n);
    default:
        return true;
    }
}

// The sections whose bodies have values to check.
constexpr bool S_Proverkoj(int razdel)
{
    switch (razdel) {
    case RAZDEL_LAMPI:
    case RAZDEL_STRELKI:
    case RAZDEL_SEKZII:
    case RAZDEL_PEREGONI:
    case RAZDEL_KOMANDI:
    case RAZDEL_MARSHRUTI:
    case RAZDEL_POEZDA:
        return true;
    default:
        return false;
    }
}

// Each section's label and the registry entry of its body, found once: the
// image is built and checked every simulated second.
struct TRazdel {
    std::array<char, DLINA_METKI> metka{};
    const TGlobal_Modeli *telo = nullptr;
};

const std::array<TRazdel, KOL_RAZDELOV + 1> &Razdeli()
{
    static const std::array<TRazdel, KOL_RAZDELOV + 1> r = [] {
        std::array<TRazdel, KOL_RAZDELOV + 1> t{};
        for (int k = 1; k <= KOL_RAZDELOV; ++k) {
            const std::string metka = Metka_Razdela(k);
            std::memcpy(t[size_t(k)].metka.data(), metka.data(), DLINA_METKI);
            t[size_t(k)].telo = Telo_Razdela(k);
        }
        return t;
    }();
    return r;
}

const TGlobal_Modeli &Telo(int razdel) { return *Razdeli()[size_t(razdel)].telo; }

// The length of a section's body in an image for the current layout: the
// header's counts give those of the route operations, the set routes and
// the train records; the structures built from the layout give the others.
size_t Dlina_Tela(const TRazdel &r, int razdel, const uint8_t *zag)
{
    switch (razdel) {
    case RAZDEL_ZAGOLOVOK:
        return DLINA_ZAGOLOVKA;
    case RAZDEL_KOMANDI:
        return size_t(zag[ZAG_KOL_KOMAND]) * sizeof(TRec_Buf_Komand);
    case RAZDEL_MARSHRUTI:
        return size_t(zag[ZAG_KOL_MARSHRUTOV]) * sizeof(TRec_Buf_Marshrutov);
    case RAZDEL_POEZDA:
        return size_t(zag[ZAG_KOL_POEZDOV]) * DLINA_ZAPISI_DVIJ;
    default:
        return r.telo->dlina_tela();
    }
}

// A whole label's length of padding bytes.
constexpr std::array<uint8_t, DLINA_METKI> ZAPOLNENIE = [] {
    std::array<uint8_t, DLINA_METKI> z{};
    z.fill(ZAPOLNITEL);
    return z;
}();

// The padding after a body: FFh up to the next multiple of 16.
size_t Dlina_Zapolneniya(size_t poziziya) { return (DLINA_METKI - poziziya % DLINA_METKI) % DLINA_METKI; }

bool Schet_Previshen()
{
    return Buf_Dvij.Count() > MAKS_ZAPISEJ_OBRAZA || Kol_Marshrutov > MAKS_ZAPISEJ_OBRAZA ||
           Kol_Komand > MAKS_ZAPISEJ_OBRAZA;
}

// Where each section's body lies in an image.
struct TTelo {
    size_t nachalo, dlina;
};

// The bodies that last passed the reader's checks, by section. The check of
// a body reads only its bytes and its length, so a body byte for byte the
// same as its passed one passes again without being looked at. The train
// list is not kept: its records change every second, and its check reads
// two bytes of each record, fewer than comparing them would.
struct TProverennie {
    bool est[KOL_RAZDELOV + 1]{};
    std::vector<uint8_t> telo[KOL_RAZDELOV + 1];
};

TProverennie Proverennie;

// The check of a section's body, with the bodies that passed before when
// given (those that pass now are kept there).
bool Telo_Proshlo(int razdel, const uint8_t *telo, size_t dlina, TProverennie *prejde)
{
    if (!S_Proverkoj(razdel))
        return true;
    if (prejde == nullptr || razdel == RAZDEL_POEZDA)
        return Telo_V_Predelah(razdel, telo, dlina);
    const std::vector<uint8_t> &bilo = prejde->telo[razdel];
    if (prejde->est[razdel] && bilo.size() == dlina && (dlina == 0 || std::memcmp(bilo.data(), telo, dlina) == 0))
        return true;
    if (!Telo_V_Predelah(razdel, telo, dlina))
        return false;
    prejde->est[razdel] = true;
    prejde->telo[razdel].assign(telo, telo + dlina);
    return true;
}

// The padding after a body (under 16 bytes) is all FFh: looked at as two
// words that overlap, each all ones, from 4 bytes on.
bool Zapolnenie(const uint8_t *p, size_t n)
{
    static_assert(ZAPOLNITEL == 0xFF && DLINA_METKI <= 16);
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
        return (a & b) == ~uint64_t(0);
    }
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return (a & b) == ~uint32_t(0);
    }
    for (size_t i = 0; i < n; ++i)
        if (p[i] != ZAPOLNITEL)
            return false;
    return true;
}

// Every check of the reader over the bytes of an image, without touching
// the model; on success the bodies' places. With the bodies that passed
// before, an unchanged one is taken as passed.
TChtenie_Obraza Proverka(const std::vector<uint8_t> &bajti, TTelo (&tela)[KOL_RAZDELOV],
                         TProverennie *prejde = nullptr)
{
    const uint8_t *zag = nullptr;
    size_t poz = 0;
    const auto &razdeli = Razdeli();
    for (int k = 1; k <= KOL_RAZDELOV; ++k) {
        const TRazdel &r = razdeli[size_t(k)];
        if (bajti.size() - poz < DLINA_METKI || std::memcmp(r.metka.data(), bajti.data() + poz, DLINA_METKI) != 0)
            return TChtenie_Obraza::Format;
        poz += DLINA_METKI;
        const size_t dlina = Dlina_Tela(r, k, zag);
        if (bajti.size() - poz < dlina)
            return TChtenie_Obraza::Format;
        if (k == RAZDEL_ZAGOLOVOK) {
            zag = bajti.data() + poz;
            const int versiya = zag[ZAG_VERSIYA_HI] * 256 + zag[ZAG_VERSIYA_LO];
            if (versiya < VERSIYA_MIN || versiya > VERSIYA_MAX)
                return TChtenie_Obraza::Versiya;
        }
        if (!Telo_Proshlo(k, bajti.data() + poz, dlina, prejde))
            return TChtenie_Obraza::Format;
        tela[k - 1] = {poz, dlina};
        poz += dlina;
        const size_t zapolnenie = Dlina_Zapolneniya(poz);
        if (bajti.size() - poz < zapolnenie || !Zapolnenie(bajti.data() + poz, zapolnenie))
            return TChtenie_Obraza::Format;
        poz += zapolnenie;
    }
    if (poz != bajti.size())
        return TChtenie_Obraza::Format;
    return TChtenie_Obraza::Prochitan;
}

// The image being built: beside Potok_Sohr, so that an error inside the
// writer leaves Potok_Sohr whole.
TMemoryStream Potok_Novij;

bool Preduprejdeno = false;
std::set<std::string> Neudachnie_Zapisi;

const char *const TEKST_MNOGO_ZAPISEJ = "Состояние не записано в Save.sav: в нём помещается не более 255 поездов, "
                                        "255 маршрутов и 255 команд. Прежняя запись сохранена.";
const char *const TEKST_NECHITAEMO =
    "Состояние не записано в Save.sav: его нельзя было бы прочитать. Прежняя запись сохранена.";

// Warns, once until an image is written again, that Save.sav keeps an
// older state.
void Preduprejdenie(const char *tekst)
{
    if (Preduprejdeno)
        return;
    Preduprejdeno = true;
    Pauza_Pered_Oshibkoj();
    Sistemnij_Box(tekst, "Предупреждение", platform::MbIcon::Warning);
}

// Writes Potok_Sohr to Save.sav: the older copies move only once the new
// image is safely on disk beside it.
void Zapis_Sav()
{
    TZapis_Fajla z;
    if (!z.Podgotovit("Save.sav", Potok_Sohr.Bytes().data(), Potok_Sohr.Size())) {
        Oshibka_Zapisi("Save.sav", z.Oshibka());
        return;
    }
    Sdvig_Kopij(Nastr_Vkl(Nastr_Bajt::Sohr_Kajd), Nastr_Upr[Nastr_Bajt::Vsego_Zagr]);
    // The bytes are on the disk before the rename, so the disk holds a whole
    // image, old or new, at every moment. The directory itself is flushed
    // only at close: between saves, a power loss may cost at most the last
    // save's period, as a crash just before the save would.
    if (!z.Zavershit(false)) {
        Oshibka_Zapisi("Save.sav", z.Oshibka());
        return;
    }
    Zapis_Udalas("Save.sav");
    Preduprejdeno = false;
}

void Oshibka_Formata(const char *tekst)
{
    platform::MessageBoxRequest r;
    r.text = tekst;
    r.caption = "Ошибка!";
    r.icon = platform::MbIcon::Error;
    r.buttons = platform::MbButtons::Ok;
    r.system_modal = true;
    r.has_owner = false;
    platform::message_box(r);
    Oshibka_Zagruzki = 1;
}

} // namespace

std::string Metka_Razdela(int razdel) { return Dopoln_Sleva(std::to_string(razdel), "-", DLINA_METKI); }

void Pometit_Ochered(TOchered_Form &ochered, int indeks)
{
    for (int i = 0; i < ochered.Count(); ++i) {
        TRec_Buf_Dvij *r = ochered.Items(i);
        if (r->vid_dvij == 0) {
            r->nom_ocheredi = uint8_t(indeks);
            r->poz_v_ocheredi = uint8_t(i);
        }
    }
}

bool Postroit_Obraz(TMemoryStream &potok)
{
    if (Schet_Previshen()) {
        potok.Clear();
        return false;
    }
    Zapolnit_Zagolovok();
    Nastr_v_Bufer();
    for (size_t j = 0; j < Ocheredi.size(); ++j)
        Pometit_Ochered(*Ocheredi[j], int(j));
    // Written from the start over whatever the stream holds (mostly the
    // image of a second before, of the same length), one piece after the
    // other, then cut at its end: the same bytes as written into an empty
    // stream.
    potok.SetPosition(0);
    const auto &razdeli = Razdeli();
    for (int k = 1; k <= KOL_RAZDELOV; ++k) {
        const TRazdel &r = razdeli[size_t(k)];
        potok.Write(r.metka.data(), DLINA_METKI);
        r.telo->telo_v_potok(potok);
        potok.Write(ZAPOLNENIE.data(), Dlina_Zapolneniya(potok.Position()));
    }
    potok.SetSize(potok.Position());
    return true;
}

void Zapis_Sostoyaniya(bool to_file)
{
    // Only a loaded model has an image.
    if (!Model_Zagrujena)
        return;
    if (!Postroit_Obraz(Potok_Novij)) {
        if (to_file && Sohranyat == 1)
            Preduprejdenie(TEKST_MNOGO_ZAPISEJ);
        return;
    }
    // Neither Potok_Sohr nor Save.sav ever holds an image that the next
    // start would refuse.
    TTelo tela[KOL_RAZDELOV];
    if (Proverka(Potok_Novij.Bytes(), tela, &Proverennie) != TChtenie_Obraza::Prochitan) {
        Potok_Novij.Clear();
        if (to_file && Sohranyat == 1)
            Preduprejdenie(TEKST_NECHITAEMO);
        return;
    }
    // The image before it is written over at the next second.
    std::swap(Potok_Sohr, Potok_Novij);
    if (!to_file || Sohranyat != 1)
        return;
    Zapis_Sav();
    Zapis_Kartinki(TKartinka_Grafika::GID, "GID.bmp");
}

TChtenie_Obraza Chtenie_Obraza(const std::vector<uint8_t> &bajti)
{
    // First every check over the bytes, then the restore: a refused image
    // changes nothing.
    TTelo tela[KOL_RAZDELOV];
    const TChtenie_Obraza r = Proverka(bajti, tela);
    if (r != TChtenie_Obraza::Prochitan)
        return r;
    const uint8_t *zag = bajti.data() + tela[RAZDEL_ZAGOLOVOK - 1].nachalo;

    TMemoryStream potok;
    potok.Write(bajti.data(), bajti.size());
    const int kol_marshrutov = zag[ZAG_KOL_MARSHRUTOV];
    const int kol_komand = zag[ZAG_KOL_KOMAND];
    const int nachalo = Buf_Dvij.Count();
    for (int k = 1; k <= KOL_RAZDELOV; ++k) {
        potok.SetPosition(tela[k - 1].nachalo);
        Telo(k).telo_iz_potoka(potok, tela[k - 1].dlina);
    }
    Kol_Marshrutov = kol_marshrutov;
    Kol_Komand = kol_komand;
    // Every queued record goes back into its queue, in its saved place.
    for (int i = nachalo; i < Buf_Dvij.Count(); ++i) {
        TRec_Buf_Dvij *r = Buf_Dvij.Items(i);
        if (r->vid_dvij == 0)
            Ocheredi[r->nom_ocheredi]->Add(r);
    }
    for (auto &q : Ocheredi)
        q->Sort(Sravn_Ocheredi);
    return TChtenie_Obraza::Prochitan;
}

bool Vosstanovlenie_Sostoyaniya()
{
    if (!platform::file_exists("Save.sav")) {
        // The chart windows start blank on a new day.
        for (const char *imya : {"GID.bmp", "PGD.bmp", "Speed.bmp"})
            platform::delete_file(imya);
        return true;
    }
    if (!Potok_Sohr.LoadFromFile(platform::real_name("Save.sav"))) {
        Potok_Sohr.Clear();
        Oshibka_Formata(TEKST_OSHIBKI_A);
        return false;
    }
    switch (Chtenie_Obraza(Potok_Sohr.Bytes())) {
    case TChtenie_Obraza::Prochitan:
        return true;
    case TChtenie_Obraza::Format:
        Oshibka_Formata(TEKST_OSHIBKI_A);
        break;
    case TChtenie_Obraza::Versiya:
        Oshibka_Formata(TEKST_OSHIBKI_B);
        break;
    }
    Potok_Sohr.Clear();
    return false;
}

bool Zapis_Kartinki(TKartinka_Grafika kartinka, const std::string &imya)
{
    const QImage k = chart_port().Kartinka(kartinka);
    if (k.isNull())
        return true;
    const std::vector<uint8_t> bajti = platform::write_bmp_bytes(k);
    std::string prichina = "не удалось построить файл";
    if (bajti.empty() || !Zapisat_Fajl(imya, bajti, &prichina)) {
        Oshibka_Zapisi(imya, prichina);
        return false;
    }
    Zapis_Udalas(imya);
    return true;
}

void Zapis_pri_Zakritii()
{
    if (!Model_Zagrujena || Sohranyat == 0)
        return;
    Zapis_Sostoyaniya(true);
    if (Buf_Dvij.Count() > 0)
        Zapis_Kartinki(TKartinka_Grafika::Speed, "Speed.bmp");
    // An existing normative chart is never overwritten.
    if (!platform::file_exists("GDP.bmp"))
        Zapis_Kartinki(TKartinka_Grafika::GDP, "GDP.bmp");
    Zapis_Kartinki(TKartinka_Grafika::PGD, "PGD.bmp");
    Sbros_Kataloga("Save.sav");
}

void Oshibka_Zapisi(const std::string &imya, const std::string &prichina)
{
    if (!Neudachnie_Zapisi.insert(imya).second)
        return;
    std::string tekst = "Не удалось записать файл " + imya + " (" + prichina + ").";
    if (platform::file_exists(imya))
        tekst += " Прежний файл сохранён.";
    AppError(tekst);
}

void Zapis_Udalas(const std::string &imya) { Neudachnie_Zapisi.erase(imya); }

void Sbros_Obraza()
{
    Potok_Novij.Clear();
    Preduprejdeno = false;
    Neudachnie_Zapisi.clear();
    Model_Zagrujena = false;
    Proverennie = TProverennie{};
}

void Bajti_Obraza(std::vector<uint8_t> &out)
{
    out.push_back(Model_Zagrujena ? 1 : 0);
    out.push_back(Preduprejdeno ? 1 : 0);
    for (const std::string &imya : Neudachnie_Zapisi) {
        out.insert(out.end(), imya.begin(), imya.end());
        out.push_back(0);
    }
    out.push_back(0);
    const TProverennie &p = Proverennie;
    for (int k = 1; k <= KOL_RAZDELOV; ++k) {
        out.push_back(p.est[k] ? 1 : 0);
        const uint32_t n = static_cast<uint32_t>(p.telo[k].size());
        for (int b = 3; b >= 0; --b)
            out.push_back(static_cast<uint8_t>(n >> (8 * b)));
        out.insert(out.end(), p.telo[k].begin(), p.telo[k].end());
    }
}
