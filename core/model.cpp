#include "core/model.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/state_registry.h"

std::vector<uint16_t> Mas_Data;

std::vector<std::string> Nazv_Stanz;
std::vector<std::string> Nazv_Stanz_Po;

uint16_t Nach_Data_Graph_Fragm = 0;
uint16_t Nach_Data_Graph_Vid = 0;
uint16_t Nach_Data_Graph_Peregon = 0;
uint16_t Nach_Data_Graph_Lamp = 0;
uint16_t Nach_Data_Kontr_Podhod = 0;
uint16_t Nach_Data_Gorl_Stanz = 0;
uint16_t Nach_Data_Put = 0;
uint16_t Nach_Data_Str = 0;
uint16_t Nach_Data_Sekz = 0;
uint16_t Nach_Data_Razv_RC = 0;
uint16_t Nach_Data_Mig_Lamp = 0;
uint16_t Nach_Data_Marsh_P = 0;
uint16_t Nach_Data_Marsh_M = 0;
uint16_t Nach_Data_Zakr_Sv = 0;
uint16_t Nach_Data_Sl_Sekz = 0;
uint16_t Nach_Data_Ost_Lok = 0;
uint16_t Nach_Data_Prov_Torm = 0;
uint16_t Nach_Data_Graf_Pass_Ch = 0;
uint16_t Nach_Data_Graf_Pass_N = 0;
uint16_t Nach_Data_Graf_Gruz_Ch = 0;
uint16_t Nach_Data_Graf_Gruz_N = 0;
uint16_t Nach_Data_Podhod_Form = 0;
uint16_t Nach_Data_Plan_Form = 0;
uint16_t Nach_Data_Stanz_Name = 0;
uint16_t Nach_Data_Stanz_Name_Po = 0;

const TBlok_Data Bloki_Data[25] = {
    {"Data_Graph_Fragm", &Nach_Data_Graph_Fragm},
    {"Data_Graph_Vid", &Nach_Data_Graph_Vid},
    {"Data_Graph_Peregon", &Nach_Data_Graph_Peregon},
    {"Data_Graph_Lamp", &Nach_Data_Graph_Lamp},
    {"Data_Kontr_Podhod", &Nach_Data_Kontr_Podhod},
    {"Data_Gorl_Stanz", &Nach_Data_Gorl_Stanz},
    {"Data_Put", &Nach_Data_Put},
    {"Data_Str", &Nach_Data_Str},
    {"Data_Sekz", &Nach_Data_Sekz},
    {"Data_Razv_RC", &Nach_Data_Razv_RC},
    {"Data_Mig_Lamp", &Nach_Data_Mig_Lamp},
    {"Data_Marsh_P", &Nach_Data_Marsh_P},
    {"Data_Marsh_M", &Nach_Data_Marsh_M},
    {"Data_Zakr_Sv", &Nach_Data_Zakr_Sv},
    {"Data_Sl_Sekz", &Nach_Data_Sl_Sekz},
    {"Data_Ost_Lok", &Nach_Data_Ost_Lok},
    {"Data_Prov_Torm", &Nach_Data_Prov_Torm},
    {"Data_Graf_Pass_Ch", &Nach_Data_Graf_Pass_Ch},
    {"Data_Graf_Pass_N", &Nach_Data_Graf_Pass_N},
    {"Data_Graf_Gruz_Ch", &Nach_Data_Graf_Gruz_Ch},
    {"Data_Graf_Gruz_N", &Nach_Data_Graf_Gruz_N},
    {"Data_Podhod_Form", &Nach_Data_Podhod_Form},
    {"Data_Plan_Form", &Nach_Data_Plan_Form},
    {"Data_Stanz_Name", &Nach_Data_Stanz_Name},
    {"Data_Stanz_Name_Po", &Nach_Data_Stanz_Name_Po},
};

int32_t Kod_Linii = 0;
int32_t Nomer_Stroki = 0;
uint8_t Oshibka_Zagruzki = 0;

std::vector<TRec_Data_Str> Strelki;

TBuf_Str Buf_Str;
TBuf_Pereg Buf_Pereg;
TBuf_Zadan_Uch_St Buf_Zadan_Uch_St;
TBuf_Dvij Buf_Dvij;
std::vector<std::unique_ptr<TOchered_Form>> Ocheredi;

TBajti_Sostoyaniya Sost_Sekz;
TBajti_Sostoyaniya Sost_Lamp;
std::vector<uint8_t> Sost_Migan;
std::vector<uint8_t> Buf_Komand;
std::vector<uint8_t> Buf_Marshrutov;
std::vector<uint8_t> Tajmeri_Razr;
TBajti_Sostoyaniya Virt_Gruppi;
std::vector<uint8_t> Zanyat_DSP;
std::vector<uint16_t> Koord_Lamp;
std::vector<uint8_t> Zagolovok_Sav;
std::vector<uint8_t> Buf_Nastr;

TRec_Tajmeri_Razr &Tajmer_Razr(int stanz)
{
    return *reinterpret_cast<TRec_Tajmeri_Razr *>(Tajmeri_Razr.data() + sizeof(TRec_Tajmeri_Razr) * (stanz - 1));
}

TRec_Koord_Lamp &Koord(int lamp)
{
    return *reinterpret_cast<TRec_Koord_Lamp *>(Koord_Lamp.data() + 3 * lamp);
}

TRec_Zagolovok_Sav &Zagolovok()
{
    return *reinterpret_cast<TRec_Zagolovok_Sav *>(Zagolovok_Sav.data());
}

TRec_Nastr &Nastr()
{
    return *reinterpret_cast<TRec_Nastr *>(Buf_Nastr.data());
}

int32_t Kol_Lamp = 0;
int32_t Kol_Sekz = 0;
int32_t Kol_Mig_Lamp = 0;
int32_t Kol_Komand = 0;
int32_t Kol_Marshrutov = 0;

int32_t Chas = 0, Minuti = 0, Sekundi = 0, Desyatie = 0;
int32_t Den = 0, Mesyaz = 0;
uint32_t Takt_Baza = 0;
uint32_t Takt_Posl = 0;
int32_t Temp_Modeli = 0;
int32_t Sek_do_Sohr = 0;

int32_t Vibr_Stanz = 0;
int32_t Tajmer_Vibora = 0;
int32_t Faza_Vibora = 0;
int32_t Migan_Vkl = 0;
int32_t Schet_Migan = 0;
int32_t Knopka1 = 0, Knopka2 = 0;
int32_t Rejim_KS = 0, Rejim_Otmena = 0, Rejim_Manevr = 0, Rejim_Bez_Sign = 0;
int32_t Ind_Marshruta = 0;
int32_t Kol_Strelok_Marshruta = 0;
uint8_t Knopka_Najata = 0;
uint8_t Pravij_Klik = 0;

platform::Canvas *Canvas_Mnem = nullptr;
uint32_t Zvet_Fona = 0;
uint32_t Sred_Bel_Chern = 0, Sred_Bel_Fon = 0, Sred_Fon_Chern = 0, Sred_Krasn_Chern = 0, Sred_Krasn_Fon = 0;
uint32_t Sred_Temn_Chern = 0, Sred_Temn_Fon = 0, Sred_Zel_Chern = 0, Sred_Zel_Fon = 0;
int32_t Y_Knopok_Stanz = 0, Y_Knopok_Marsh = 0;
int32_t Sek_Graf_Skor = 0;
int32_t Stroka_Otladki = 0;
TLogFont Shrift_Nadpisi;
TMemoryStream Potok_Sohr;
uint8_t Sohranyat = 0;
uint8_t Otladka = 0;
int32_t Versiya = 0;

namespace {

// Where the saved fields of a list item lie in its record: side by side
// from `nachalo` on, in the order they are saved (checked below), so that
// each item is copied in one piece.
struct TPolya {
    size_t nachalo, kol;
};

// One 8-byte saved record of a list item: its fields, then zeros. The
// fields' place is known when compiled, so each record is put together in
// one word (the lists are written every simulated second).
template <TPolya POLYA, class T> void Zapis_Zapisej(const TObjectList<T> &spisok, TMemoryStream &potok)
{
    const int n = spisok.Count();
    if (n == 0)
        return;
    uint8_t *bajti = potok.Mesto_Zapisi(size_t(n) * DLINA_ZAPISI_SPISKA);
    for (int i = 0; i < n; ++i, bajti += DLINA_ZAPISI_SPISKA) {
        uint8_t zapis[DLINA_ZAPISI_SPISKA] = {};
        std::memcpy(zapis, reinterpret_cast<const uint8_t *>(spisok.Items(i)) + POLYA.nachalo, POLYA.kol);
        std::memcpy(bajti, zapis, DLINA_ZAPISI_SPISKA);
    }
}

template <class T> bool Chtenie_Zapisej(TObjectList<T> &spisok, TPolya polya, TMemoryStream &potok)
{
    for (int i = 0; i < spisok.Count(); ++i) {
        uint8_t bajti[DLINA_ZAPISI_SPISKA];
        if (potok.Read(bajti, sizeof bajti) != sizeof bajti)
            return false;
        std::memcpy(reinterpret_cast<uint8_t *>(spisok.Items(i)) + polya.nachalo, bajti, polya.kol);
    }
    return true;
}

using S = TRec_Buf_Str;
using P = TRec_Buf_Pereg;
using Z = TRec_Buf_Zadan_Uch_St;
// polojenie, polojenie_zad, tajmer, faza
constexpr TPolya Polya_Str{offsetof(S, polojenie), 4};
static_assert(Polya_Podryad(offsetof(S, polojenie), offsetof(S, polojenie_zad), offsetof(S, tajmer), offsetof(S, faza)));
// napr, napr_zad, tajmer, faza, tajmer_zvonka, faza_zvonka
constexpr TPolya Polya_Pereg{offsetof(P, napr), 6};
static_assert(Polya_Podryad(offsetof(P, napr), offsetof(P, napr_zad), offsetof(P, tajmer), offsetof(P, faza),
                      offsetof(P, tajmer_zvonka), offsetof(P, faza_zvonka)));
// put, napr_zad, tajmer, faza, tajmer_vizova, priznak
constexpr TPolya Polya_Zadan{offsetof(Z, put), 6};
static_assert(Polya_Podryad(offsetof(Z, put), offsetof(Z, napr_zad), offsetof(Z, tajmer), offsetof(Z, faza),
                      offsetof(Z, tajmer_vizova), offsetof(Z, priznak)));
static_assert(Polya_Str.kol <= DLINA_ZAPISI_SPISKA && Polya_Pereg.kol <= DLINA_ZAPISI_SPISKA &&
              Polya_Zadan.kol <= DLINA_ZAPISI_SPISKA);
static_assert(std::is_standard_layout_v<S> && std::is_standard_layout_v<P> && std::is_standard_layout_v<Z>);

} // namespace

void TBuf_Str::Zapis_v_Potok(TMemoryStream &potok) const { Zapis_Zapisej<Polya_Str>(*this, potok); }
bool TBuf_Str::Chtenie_iz_Potoka(TMemoryStream &potok)
{
    // The positions are read as bytes, past their type's count.
    ++Schet_Izmenenij;
    return Chtenie_Zapisej(*this, Polya_Str, potok);
}
void TBuf_Pereg::Zapis_v_Potok(TMemoryStream &potok) const { Zapis_Zapisej<Polya_Pereg>(*this, potok); }
bool TBuf_Pereg::Chtenie_iz_Potoka(TMemoryStream &potok) { return Chtenie_Zapisej(*this, Polya_Pereg, potok); }
void TBuf_Zadan_Uch_St::Zapis_v_Potok(TMemoryStream &potok) const { Zapis_Zapisej<Polya_Zadan>(*this, potok); }
bool TBuf_Zadan_Uch_St::Chtenie_iz_Potoka(TMemoryStream &potok) { return Chtenie_Zapisej(*this, Polya_Zadan, potok); }

void Sbros_Modeli() { Sbros_Reestra(); }
