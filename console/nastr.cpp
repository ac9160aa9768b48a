#include "console/nastr.h"

#include <algorithm>
#include <utility>

#include "console/bloki.h"
#include "core/model.h"

namespace {
constexpr TVid_Upravl C = TVid_Upravl::CheckBox;
constexpr TVid_Upravl S = TVid_Upravl::SpinEdit;
constexpr TVid_Upravl T = TVid_Upravl::TrackBar;
} // namespace

const TOpis_Nastr Opis_Nastr[Nastr_Bajt::Kol] = {
    {C, 0, 1, 1},     // Pokaz_Knopki
    {C, 0, 1, 1},     // Podskazki_Knopki
    {T, 50, 150, 100}, // Yarkost
    {C, 0, 1, 1},     // Sohr_Kajd
    {S, 1, 240, 10},  // Sohr_Kajd_Min
    {S, 1, 99, 10},   // Vsego_Zagr
    {C, 0, 1, 1},     // Sohr_Gid
    {S, 1, 99, 10},   // Vsego_File
    {C, 0, 1, 1},     // Sinhr_Prokr
    {C, 0, 1, 1},     // Podskazki_Graf
    {C, 0, 1, 1},     // Dokl
    {C, 0, 1, 0},     // Golos
    {S, 1, 12, 2},    // Max_Opozd_Pass
    {S, 1, 12, 5},    // Max_Opozd_Gruz
    {S, 0, 10, 2},    // Sr_Opozd_Pass
    {S, 0, 10, 5},    // Sr_Opozd_Gruz
    {C, 0, 1, 1},     // Avtom
    {S, 0, 10, 2},    // Avt_Gen_Kamo
    {S, 0, 10, 5},    // Avt_Gen_Sever
    {S, 1, 1, 1},     // Vid: its maximum is kol_vid (Nastr_Max_Vid)
    {S, 0, 255, 80},  // Fon_Blue
    {S, 0, 255, 128}, // Fon_Green
    {S, 0, 255, 80},  // Fon_Red
    {C, 0, 1, 0},     // Vse_Tochki
};

int Nastr_Upr[Nastr_Bajt::Kol];
int Nastr_Max_Vid = 1;

namespace {

int Max_Nastr(int bajt)
{
    return bajt == Nastr_Bajt::Vid ? std::max(1, Nastr_Max_Vid) : Opis_Nastr[bajt].max;
}

void V_Bufer(int bajt)
{
    if (static_cast<int>(Buf_Nastr.size()) < Nastr_Bajt::Kol)
        Buf_Nastr.resize(Nastr_Bajt::Kol);
    Buf_Nastr[bajt] = static_cast<uint8_t>(Nastr_Upr[bajt]);
}

// Bytes that the state writer copies from the controls.
constexpr bool Kopiruet_Pisatel(int bajt)
{
    return bajt != Nastr_Bajt::Yarkost && !(bajt >= Nastr_Bajt::Fon_Blue && bajt <= Nastr_Bajt::Fon_Red);
}

const int Bajti_Skritiya[] = {Nastr_Bajt::Sohr_Kajd_Min, Nastr_Bajt::Vsego_Zagr,     Nastr_Bajt::Vsego_File,
                              Nastr_Bajt::Max_Opozd_Pass, Nastr_Bajt::Max_Opozd_Gruz, Nastr_Bajt::Sr_Opozd_Pass,
                              Nastr_Bajt::Sr_Opozd_Gruz,  Nastr_Bajt::Avt_Gen_Kamo,   Nastr_Bajt::Avt_Gen_Sever};

} // namespace

bool Nastr_Vkl(int bajt) { return Nastr_Upr[bajt] != 0; }

void Nastr_Po_Umolch()
{
    for (int b = 0; b < Nastr_Bajt::Kol; ++b)
        Nastr_Upr[b] = Opis_Nastr[b].po_umolch;
}

int Ustan_Nastr(int bajt, int value)
{
    const TOpis_Nastr &o = Opis_Nastr[bajt];
    if (o.vid == TVid_Upravl::CheckBox)
        value = value != 0 ? 1 : 0;
    else
        value = std::clamp(value, o.min, Max_Nastr(bajt));
    Nastr_Upr[bajt] = value;
    if (!Kopiruet_Pisatel(bajt))
        V_Bufer(bajt);
    return value;
}

void Nastr_Sozdanie(bool est_sav)
{
    Nastr_Max_Vid = bloki::Kol_Vid();
    if (static_cast<int>(Buf_Nastr.size()) < Nastr_Bajt::Kol)
        Buf_Nastr.resize(Nastr_Bajt::Kol);
    if (est_sav) {
        // The controls take the block's values; a value outside a
        // control's range (the view of a changed layout above all) is kept
        // within it, and the block follows, since the diagram reads it.
        for (int b = 0; b < Nastr_Bajt::Kol; ++b) {
            Ustan_Nastr(b, Buf_Nastr[b]);
            V_Bufer(b);
        }
    } else {
        Nastr_Po_Umolch();
        Nastr_Upr[Nastr_Bajt::Vid] = 1;
        for (int b = 0; b < Nastr_Bajt::Kol; ++b)
            V_Bufer(b);
    }
}

void Nastr_Skritie()
{
    if (Nastr_Upr[Nastr_Bajt::Sohr_Kajd_Min] != Buf_Nastr[Nastr_Bajt::Sohr_Kajd_Min])
        Sek_do_Sohr = 0;
    for (int b : Bajti_Skritiya)
        V_Bufer(b);
}

void Nastr_v_Bufer()
{
    // The block is sized once and the bytes copied with their places known
    // when compiled: the writer runs every simulated second.
    if (static_cast<int>(Buf_Nastr.size()) < Nastr_Bajt::Kol)
        Buf_Nastr.resize(Nastr_Bajt::Kol);
    uint8_t *blok = Buf_Nastr.data();
    [&]<int... B>(std::integer_sequence<int, B...>) {
        ((Kopiruet_Pisatel(B) ? void(blok[B] = static_cast<uint8_t>(Nastr_Upr[B])) : void()), ...);
    }(std::make_integer_sequence<int, Nastr_Bajt::Kol>{});
}

std::string Tekst_Yarkosti() { return std::to_string(Nastr_Upr[Nastr_Bajt::Yarkost]) + "%"; }

std::string Tekst_Vida(int v)
{
    return std::to_string(bloki::Vid_Slovo(v, Data_Graph_Vid::shirina)) + " x " + std::to_string(bloki::Vid_Slovo(v, Data_Graph_Vid::visota));
}
