#include "core/topology.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/errors.h"
#include "core/model.h"
#include "core/ui_port.h"

namespace {

// Data_Put records: 7 words, the block ends at a word 0 of FFFFh.
constexpr int DLINA_PUT = 7;
constexpr int PUT_SEKZ = 0;
constexpr int PUT_STANZ = 3;
constexpr int PUT_PUT = 4;
constexpr int PUT_TIP = 5;

// Built-in line: the junction's tracks 185..192 are tracks 8, 6, 4, 2, I,
// 3, 5, 7; the even throat sections toward station 6 (194, virtual group
// 101) and toward the branch (195, virtual group 102); the end station's
// throat 310 and its virtual groups 106 and 107.
constexpr int PUTI_STANZ7[8] = {8, 6, 4, 2, 1, 3, 5, 7};
constexpr int STANZ_UZLA = 7;
constexpr int LAMP_VIHOD_NA_5 = 307;
constexpr int LAMP_VIHOD_NA_11 = 311;

bool Sekz_v_Tablice(int s) { return s >= 1 && s < Kol_Sekz; }

bool Realnaya(int g) { return g >= 1 && g <= 99; }
bool Virtualnaya(int g) { return g >= 100 && g <= 199; }

int Polojenie_Gruppi(int g)
{
    if (g < 0 || g >= Buf_Str.Count())
        return 0;
    return Buf_Str.Items(g)->polojenie;
}

int Virt_Gruppa(int i)
{
    return i >= 0 && i < static_cast<int>(Virt_Gruppi.size()) ? Virt_Gruppi[i] : 0;
}

bool Zelenij(int lamp)
{
    return lamp > 0 && lamp < static_cast<int>(Sost_Lamp.size()) && Sost_Lamp[lamp] == 3;
}

std::string Hex4(int v)
{
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
    return b;
}

void Oshibka_Sekzii(int s, const std::string &chto)
{
    Box_Oshibki("В data.dat у секции " + Hex4(s) + "H " + chto, "Ошибка!");
}

// The built-in exceptions; 0 = none applies.
int Isklyuchenie(int s, int napr)
{
    if (napr == 0 && s >= 185 && s <= 192) {
        const int put = PUTI_STANZ7[s - 185];
        const int v1 = Virt_Gruppa(1);
        const int v2 = Virt_Gruppa(2);
        if (v1 == 0)
            return 195;
        if (v2 == 0)
            return 194;
        if (put == v2)
            return 195;
        if (put == v1)
            return 194;
        return 0;
    }
    if (napr == 1 && s == 310) {
        if (Virt_Gruppa(7) == 1)
            return 311;
        if (Virt_Gruppa(7) == 3)
            return 314;
        return 0;
    }
    if (napr == 1 && ((s >= 304 && s <= 308) || s == 315 || s == 316))
        return Virt_Gruppa(6) == 0 ? 310 : 0;
    return 0;
}

int Sled(int s, int napr, bool soobshat)
{
    if (!Sekz_v_Tablice(s))
        return 0;
    if (Kod_Linii == 1) {
        const int r = Isklyuchenie(s, napr);
        if (r != 0)
            return r;
    }
    const int baza = napr == 1 ? SL_GRUPPA_NCH : SL_GRUPPA_CH;
    const int g = Slovo_Sl_Sekz(s, baza);
    const int plus = Slovo_Sl_Sekz(s, baza + 1);
    if (g == 0)
        return plus;
    if (Virtualnaya(g)) {
        const int stanz = Put_Sekz(plus, 1);
        // While the diagram constructor is shown the virtual groups read as
        // track 1 and report nothing.
        const bool kons = ui_port().constructor_shown();
        const int put = kons ? 1 : Virt_Gruppa(g - 100);
        const int r = put == 0 ? 0 : Vspom2(stanz, put);
        if (r == 0 && soobshat && !kons) {
            Box_Oshibki("Неверное положение группы стрелкок №" + std::to_string(g - 100),
                        "Программная ошибка!");
        }
        return r;
    }
    return Polojenie_Gruppi(g) != 0 ? Slovo_Sl_Sekz(s, baza + 2) : plus;
}

bool Otkrit(int s, int napr, bool soobshat)
{
    if (napr == 0 && Put_Sekz(s, 1) == STANZ_UZLA) {
        const int put = Put_Sekz(s, 0);
        return (Zelenij(LAMP_VIHOD_NA_5) && put == Virt_Gruppa(1)) ||
               (Zelenij(LAMP_VIHOD_NA_11) && put == Virt_Gruppa(2));
    }
    if (!Zelenij(Svetofor_Sekz(s, napr)))
        return false;
    const int n = Sled(s, napr, soobshat);
    return n != 0 && Sled(n, 1 - napr, soobshat) == s;
}

} // namespace

int Slovo_Sl_Sekz(int s, int w)
{
    if (!Sekz_v_Tablice(s) || w < 0 || w >= SL_DLINA_ZAPISI)
        return 0;
    return Slovo_Data(static_cast<long>(Nach_Data_Sl_Sekz) + static_cast<long>(s - 1) * SL_DLINA_ZAPISI + w);
}

int Sled_Sekz(int sekz, int napr) { return Sled(sekz, napr, true); }

int Sled_Sekz_Tiho(int sekz, int napr) { return Sled(sekz, napr, false); }

int Dlina_Sekz(int sekz)
{
    if (sekz == 0 || !Sekz_v_Tablice(sekz))
        return 0;
    int dlina = Slovo_Sl_Sekz(sekz, SL_DLINA);
    const int bok = Slovo_Sl_Sekz(sekz, SL_DLINA_BOK);
    if (bok != 0) {
        int g = Slovo_Sl_Sekz(sekz, SL_GRUPPA_NCH);
        if (!Realnaya(g))
            g = Slovo_Sl_Sekz(sekz, SL_GRUPPA_CH);
        if (!Realnaya(g)) {
            Oshibka_Sekzii(sekz, "есть длина набок, но не указана стрелка");
            return 0;
        }
        if (Polojenie_Gruppi(g) != 0)
            dlina = bok;
    }
    if (dlina == 0) {
        Oshibka_Sekzii(sekz, "длина равна нулю");
        return 0;
    }
    return dlina * 10;
}

int Svetofor_Sekz(int sekz, int napr)
{
    return Slovo_Sl_Sekz(sekz, napr == 1 ? SL_SVETOFOR_NCH : SL_SVETOFOR_CH);
}

bool Svetofor_Otkrit(int sekz, int napr) { return Otkrit(sekz, napr, true); }

bool Svetofor_Otkrit_Tiho(int sekz, int napr) { return Otkrit(sekz, napr, false); }

int Km_ch_v_dm_s(int km_ch)
{
    return static_cast<int>(std::nearbyint(static_cast<long double>(km_ch) / 3.6L * 10.0L));
}

int Ogr_Skorosti(int sekz, int vid)
{
    const int pryamo = Slovo_Sl_Sekz(sekz, (vid == 1 || vid == 3) ? SL_SKOR_GRUZ : SL_SKOR_PASS);
    const int bok = Slovo_Sl_Sekz(sekz, SL_SKOR_BOK);
    const int g_nch = Slovo_Sl_Sekz(sekz, SL_GRUPPA_NCH);
    const int g_ch = Slovo_Sl_Sekz(sekz, SL_GRUPPA_CH);
    bool na_bok = false;
    if (g_nch == 0 && g_ch == 0) {
        na_bok = false;
    } else if (g_nch < 100 && g_ch < 100) {
        na_bok = Polojenie_Gruppi(g_nch != 0 ? g_nch : g_ch) != 0;
    } else {
        na_bok = Realnaya(g_nch) ||
                 (Virtualnaya(g_nch) && Sled_Sekz(sekz, 1) != Slovo_Sl_Sekz(sekz, SL_PLUS_NCH)) ||
                 Realnaya(g_ch) ||
                 (Virtualnaya(g_ch) && Sled_Sekz(sekz, 0) != Slovo_Sl_Sekz(sekz, SL_PLUS_CH));
    }
    return Km_ch_v_dm_s(na_bok ? bok : pryamo);
}

int Put_Sekz(int sekz, int rejim)
{
    for (long i = Nach_Data_Put; Slovo_Spiska(i) != KONEZ_SPISKA; i += DLINA_PUT) {
        if (Slovo_Data(i + PUT_TIP) == 4)
            continue;
        if (Slovo_Data(i + PUT_SEKZ) == sekz)
            return Slovo_Data(i + (rejim == 1 ? PUT_STANZ : PUT_PUT));
    }
    return 0;
}

int Vspom2(int stanz, int put)
{
    for (long i = Nach_Data_Put; Slovo_Spiska(i) != KONEZ_SPISKA; i += DLINA_PUT) {
        if (Slovo_Data(i + PUT_STANZ) == stanz && Slovo_Data(i + PUT_PUT) == put)
            return Slovo_Data(i + PUT_SEKZ);
    }
    return 0;
}

bool Proverka_Sl_Sekz()
{
    const long konez = static_cast<long>(Nach_Data_Sl_Sekz) +
                       static_cast<long>(Kol_Sekz > 0 ? Kol_Sekz - 1 : 0) * SL_DLINA_ZAPISI;
    if (Nach_Data_Sl_Sekz == 0 || konez > static_cast<long>(Mas_Data.size())) {
        Box_Oshibki("Блок данных Data_Sl_Sekz в data.dat короче числа секций", "Ошибка!");
        Oshibka_Zagruzki = 1;
        return false;
    }
    const int kol_grupp = Buf_Str.Count();
    auto gruppa_verna = [&](int g) {
        return g == 0 || (Realnaya(g) && g < kol_grupp) ||
               (g >= 100 && g < 100 + static_cast<int>(Virt_Gruppi.size()));
    };
    for (int s = 1; s < Kol_Sekz; ++s) {
        bool pustaya = true;
        for (int w = 0; w < SL_DLINA_ZAPISI; ++w)
            pustaya = pustaya && Slovo_Sl_Sekz(s, w) == 0;
        if (pustaya)
            continue;
        std::string oshibka;
        for (int baza : {SL_GRUPPA_NCH, SL_GRUPPA_CH}) {
            const int g = Slovo_Sl_Sekz(s, baza);
            const int plus = Slovo_Sl_Sekz(s, baza + 1);
            const int minus = Slovo_Sl_Sekz(s, baza + 2);
            if (!gruppa_verna(g))
                oshibka = "указана несуществующая группа стрелок " + std::to_string(g);
            else if (plus >= Kol_Sekz || (Realnaya(g) && minus >= Kol_Sekz))
                oshibka = "указана несуществующая следующая секция";
            else if (Virtualnaya(g) && Put_Sekz(plus, 1) == 0)
                oshibka = "у виртуальной группы стрелок не указан путь станции";
            if (!oshibka.empty())
                break;
        }
        if (oshibka.empty()) {
            if (Slovo_Sl_Sekz(s, SL_DLINA) == 0)
                oshibka = "длина равна нулю";
            else if (Slovo_Sl_Sekz(s, SL_DLINA_BOK) != 0 && !Realnaya(Slovo_Sl_Sekz(s, SL_GRUPPA_NCH)) &&
                     !Realnaya(Slovo_Sl_Sekz(s, SL_GRUPPA_CH)))
                oshibka = "есть длина набок, но не указана стрелка";
        }
        for (int w : {SL_SKOR_PASS, SL_SKOR_GRUZ, SL_SKOR_BOK}) {
            if (oshibka.empty() && Km_ch_v_dm_s(Slovo_Sl_Sekz(s, w)) > 255)
                oshibka = "ограничение скорости " + std::to_string(Slovo_Sl_Sekz(s, w)) +
                          " км/ч больше допустимого (91 км/ч)";
        }
        if (!oshibka.empty()) {
            Oshibka_Sekzii(s, oshibka);
            Oshibka_Zagruzki = 1;
            return false;
        }
    }
    return true;
}
