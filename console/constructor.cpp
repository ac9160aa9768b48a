/*
 * Turns clicks and edit values of the developer window into lamp numbers, section numbers, shape
 * codes and text, and paints the answers on the diagram. Points are matched against the lamp
 * places in Koord_Lamp, and diagram coordinates are converted back to source picture ones through
 * the view and fragment words of the layout. The Kons_ variables carry what was shown last and
 * where the walk stands from one call to the next. Kons_Perechitat replaces the layout and the
 * model under these procedures, with saving switched off.
 */
#include "console/constructor.h"

#include <cctype>
#include <deque>
#include <utility>

#include "console/bloki.h"
#include "console/chasi.h"
#include "console/diagram.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "core/convert.h"
#include "core/data_reader.h"
#include "core/errors.h"
#include "core/layout_blocks.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/model_build.h"
#include "core/topology.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"

using namespace bloki;

int Kons_Lamp = 0;
int Kons_Sekz = 1;
int Kons_Sled_Sekz = 0;
bool Kons_Aktiv = false;
bool Kons_Edit6 = true;
bool Kons_Jirnij = false;

namespace {

constexpr platform::TColor ZELENIJ = platform::RGB(0, 255, 0);
constexpr platform::TColor GOLUBOJ = platform::RGB(0, 255, 255);

// The lamp is in the table and has a place on the diagram.
bool Mesto_Lampi(int lamp, int &x, int &y)
{
    // A lamp takes three words of Koord_Lamp, so lamp 5 needs words 15 to 17 to be there. This
    // also turns away -1 and the FFFFh that a missing layout word reads as, when such values
    // arrive as lamp numbers.
    if (lamp < 0 || lamp >= Kol_Lamp || 3 * size_t(lamp) + 2 >= Koord_Lamp.size())
        return false;
    const TRec_Koord_Lamp &k = Koord(lamp);
    x = k.x;
    y = k.y;
    return x != 0 || y != 0;
}

// Whether (x, y) lies in the box of a lamp of shape s at (lx, ly).
bool V_Korobke(int s, int lx, int ly, int x, int y)
{
    // The shape code holds the size: 11 is a low lamp covering lx..lx + 10 and ly - 1..ly + 3, 114
    // covers lx..lx + 13 and ly..ly + 47, and 312 is an upright one covering lx - 1..lx + 3 and
    // ly..ly + 12. Codes outside the ranges, such as 0, 100 or 200, have no box and match no
    // point.
    int x2 = 0, y1 = 0, y2 = 0, x1 = lx;
    if (s >= 1 && s <= 44) {
        x2 = lx + s - 1, y1 = ly - 1, y2 = ly + 3;
    } else if (s >= 45 && s <= 99) {
        x2 = lx + s - 1, y1 = ly, y2 = ly + 8;
    } else if (s >= 101 && s <= 199) {
        x2 = lx + s - 101, y1 = ly, y2 = ly + 4 * (s - 102) - 1;
    } else if (s >= 201 && s <= 299) {
        x2 = lx + s - 201, y1 = ly, y2 = ly + 4 * (s - 202) - 1;
    } else if (s >= 300 && s <= 399) {
        x1 = lx - 1, x2 = lx + 3, y1 = ly, y2 = ly + s - 300;
    } else {
        return false;
    }
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// Does nothing without a picture or a place for the lamp, so callers pass lamp numbers unchecked.
// It does not report the change: the callers do that once after their loops.
void Podpis(int lamp, const std::string &tekst, int vishe, int razmer, platform::TColor zvet)
{
    int x = 0, y = 0;
    if (Bitmap_Mnem.isNull() || !Mesto_Lampi(lamp, x, y))
        return;
    platform::Canvas c(&Bitmap_Mnem);
    c.brush.style = platform::BrushStyle::Clear;
    c.font.name = "Small Fonts";
    c.font.set_size(razmer);
    c.font.bold = Kons_Jirnij;
    c.font.color = zvet;
    c.TextOut(x, y - vishe, tekst);
}

// Expects n of 0 or more; Hex_Nomer clamps before calling. The loop runs at least once, so 0 gives
// "0" and not an empty text.
std::string Hex_Bez_Nulej(int n)
{
    static const char zifri[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), zifri[n % 16]);
        n /= 16;
    } while (n > 0);
    return s;
}

// The first lamp of a switch record: its first common lamp, or else its
// first plus lamp; -1 without either.
int Perv_Lamp_Strelki(const TRec_Data_Str &s)
{
    if (!s.lamp_obsch.empty())
        return s.lamp_obsch.front();
    if (!s.lamp_plus.empty())
        return s.lamp_plus.front();
    return -1;
}

// Gives the index of the word and not its value, so that X_Stanzii and Ustan_X_Stanzii share one
// range check. The answer is -1 for a station code out of range or a word past the end of
// Mas_Data.
long Slovo_X_Stanzii(int stanz)
{
    if (stanz < 1 || stanz > Kol_Stanz())
        return -1;
    const long i = Data_Graph_Vid::Zapis_Stanz(stanz, Tek_Vid()) + Data_Graph_Vid::x;
    return i >= 0 && i < static_cast<long>(Mas_Data.size()) ? i : -1;
}

} // namespace

void Kons_Sozdanie()
{
    Kons_Lamp = 0;
    Kons_Sekz = 1;
    Kons_Sled_Sekz = 0;
    Kons_Aktiv = false;
    Kons_Edit6 = true;
    Kons_Jirnij = false;
}

int VichNomLamp(int x, int y)
{
    // Lamps are tried in rising order, so where boxes overlap the lower number wins.
    for (int l = 0; l < Kol_Lamp && 3 * size_t(l) + 2 < Koord_Lamp.size(); ++l) {
        const TRec_Koord_Lamp &k = Koord(l);
        if (V_Korobke(k.forma, k.x, k.y, x, y))
            return l;
    }
    return NET_LAMPI;
}

TIzmer_Lampi Izmer_Lampi(int x, int y)
{
    TIzmer_Lampi r;
    if (Bitmap_Mnem.isNull())
        return r;
    const platform::TColor zvet = platform::colour_at(Bitmap_Mnem, x, y);
    if (zvet == platform::CLR_INVALID || zvet == platform::RGB(0, 0, 0) || zvet == Zvet_Fona)
        return r;
    // The area of the pixel's palette index (not of its colour, which
    // another entry may share) becomes green.
    const int indeks = platform::index_at(Bitmap_Mnem, x, y);
    // The palette need not hold pure green, so the nearest entry stands in for it, and the
    // measuring below compares with that index.
    const int zel = platform::nearest_index(Bitmap_Mnem, ZELENIJ);
    // An area that already has the green index must skip the fill: its pixels would go on matching
    // after being set, and the queue would not run empty.
    if (indeks != zel) {
        std::deque<std::pair<int, int>> ochered{{x, y}};
        platform::set_index(Bitmap_Mnem, x, y, zel);
        while (!ochered.empty()) {
            const auto [px, py] = ochered.front();
            ochered.pop_front();
            for (const auto &[sx, sy] : {std::pair{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}})
                if (platform::index_at(Bitmap_Mnem, sx, sy) == indeks) {
                    // A pixel is recoloured when it is queued, not when it is taken out, so it
                    // cannot enter the queue twice.
                    platform::set_index(Bitmap_Mnem, sx, sy, zel);
                    ochered.emplace_back(sx, sy);
                }
        }
    }
    const auto zelenij = [&](int px, int py) { return platform::index_at(Bitmap_Mnem, px, py) == zel; };
    // A row counts as part of the lamp when it has green within 20 columns of the click; v_stolbze
    // does the same for columns and rows. The box then grows from the clicked pixel one row or
    // column at a time and stops at the first without green.
    const auto v_ryadu = [&](int py) {
        for (int px = x - 20; px <= x + 20; ++px)
            if (zelenij(px, py))
                return true;
        return false;
    };
    const auto v_stolbze = [&](int px) {
        for (int py = y - 20; py <= y + 20; ++py)
            if (zelenij(px, py))
                return true;
        return false;
    };
    r.top = y;
    while (v_ryadu(r.top - 1))
        --r.top;
    r.bottom = y;
    while (v_ryadu(r.bottom + 1))
        ++r.bottom;
    r.left = x;
    while (v_stolbze(r.left - 1))
        --r.left;
    r.right = x;
    while (v_stolbze(r.right + 1))
        ++r.right;
    // The box becomes a shape code that V_Korobke can read back: 11 x 3 gives 11, 3 x 12 gives
    // 312, and 14 x 12 gives 114 or 214. The last two differ by whether the right edge is green
    // two rows above the bottom.
    const int w = r.right - r.left + 1, h = r.bottom - r.top + 1;
    if (h <= 3)
        r.forma = w;
    else if (w == 3)
        r.forma = 300 + h;
    else
        r.forma = zelenij(r.right, r.bottom - 2) ? 100 + w : 200 + w;
    r.est = true;
    Mnem_Izmeneno(Bitmap_Mnem.rect());

    // Lamp 0 shows the shape found, then keeps its own place.
    if (Koord_Lamp.size() >= 3) {
        // Koord gives a reference into the table, so the old place is copied out first and put
        // back once Ris_Lamp has drawn with the temporary one.
        const TRec_Koord_Lamp bilo = Koord(0);
        Koord(0) = TRec_Koord_Lamp{static_cast<uint16_t>(r.left), static_cast<uint16_t>(r.top),
                                   static_cast<uint16_t>(r.forma)};
        Ris_Lamp(0, Lamp_Bel);
        Koord(0) = bilo;
    }
    return r;
}

std::string VichKoordLamp(int x, int y)
{
    const TIzmer_Lampi r = Izmer_Lampi(x, y);
    if (!r.est)
        return std::string();
    const int v = Tek_Vid();
    for (int k = 1; k <= Kol_Stanz(); ++k) {
        // The shift from Pult.bmp to the diagram, the same as Ris_Stanziyu uses to copy the
        // fragment. With the station at x 300 and x_baz 100 it is 200, so a lamp found at 240 is
        // written as 40.
        const int dx = Stanz_Vid(k, v, Data_Graph_Vid::x) - Fragm(k, Data_Graph_Fragm::x_baz);
        const int dy = Stanz_Vid(k, v, Data_Graph_Vid::y) - Fragm(k, Data_Graph_Fragm::y_baz);
        if (r.left >= Fragm(k, Data_Graph_Fragm::x1) + dx && r.right <= Fragm(k, Data_Graph_Fragm::x2) + dx &&
            r.top >= Fragm(k, Data_Graph_Fragm::y1) + dy && r.bottom <= Fragm(k, Data_Graph_Fragm::y2) + dy)
            return Dopoln_Sleva(std::to_string(r.left - dx), " ", 7) + "," +
                   Dopoln_Sleva(std::to_string(r.top - dy), " ", 3) + "," +
                   Dopoln_Sleva(std::to_string(r.forma), " ", 3) + ",";
    }
    return std::string();
}

std::string Klik_Nomer_Lampi(int x, int y)
{
    const int n = VichNomLamp(x, y);
    if (n == NET_LAMPI)
        return std::string();
    Ris_Lamp(n, Lamp_Bel);
    return std::to_string(n) + ", ";
}

std::string Klik_Nomer_Sekzii(int x, int y)
{
    const int n = VichNomLamp(x, y);
    // Lamp 0 is turned away here, although Klik_Nomer_Lampi reports it like any other.
    if (n == 0 || n == NET_LAMPI)
        return std::string();
    int sekz = 0, gruppa = 0, vetv = 0;
    Vladelez_Lamp(n, sekz, gruppa, vetv);
    if (sekz == 0)
        return std::string();
    Ustan_Sekz(sekz, 4);
    return Hex_Nomer(sekz) + ", ";
}

std::string Hex_Nomer(int n)
{
    std::string s = Hex_Bez_Nulej(n < 0 ? 0 : n);
    return Dopoln_Sleva(s, "0", 4) + "h";
}

void Pokaz_Lampi(int lamp)
{
    // The old lamp is painted before the new one, so showing the same lamp again still leaves it
    // red.
    Ris_Lamp(Kons_Lamp, Lamp_Bel);
    Kons_Lamp = lamp;
    Ris_Lamp(lamp, Lamp_Krasn);
}

void Pokaz_Sekzii(int sekz)
{
    // Freeing the old section comes first for the same reason as in Pokaz_Lampi: when both are the
    // same, the new state must be the last one set.
    Ustan_Sekz(Kons_Sekz, 0);
    Kons_Sekz = sekz;
    Ustan_Sekz(sekz, 3);
}

bool X_Stanzii(int stanz, int &x)
{
    const long i = Slovo_X_Stanzii(stanz);
    if (i < 0)
        return false;
    x = Mas_Data[static_cast<size_t>(i)];
    return true;
}

bool Ustan_X_Stanzii(int stanz, int x)
{
    const long i = Slovo_X_Stanzii(stanz);
    if (i < 0)
        return false;
    // The value is cut to 16 bits and goes into the loaded layout alone; the diagram is not
    // redrawn here.
    Mas_Data[static_cast<size_t>(i)] = static_cast<uint16_t>(x);
    return true;
}

TShag_Obhoda Shag_Obhoda(int znachenie)
{
    TShag_Obhoda r;
    r.edit6 = znachenie;
    // A step needs a walk under way and a value that differs from its section. From section 18,
    // typing 19 asks for the odd neighbour and typing 17 for the even one; if the neighbour is 25,
    // the walk stands at 25 and Edit6 must show 25. Otherwise the value itself becomes the current
    // section.
    if (Kons_Edit6 && Kons_Sled_Sekz > 0 && znachenie != Kons_Sled_Sekz) {
        const int s = Sled_Sekz(Kons_Sled_Sekz, znachenie > Kons_Sled_Sekz ? 1 : 0);
        if (s == 0) {
            // The walk ends at the dead end; the next value starts a new one.
            r.label7 = "Тупик";
            Kons_Sled_Sekz = 0;
            return r;
        }
        r.edit6 = s;
    }
    Kons_Sled_Sekz = r.edit6;
    r.label7 = Hex_Nomer(r.edit6);
    return r;
}

std::string Rasstoyanie(int ot, int do_, char razdelitel)
{
    if (do_ == 0)
        return std::string();
    int s = ot;
    // Lengths are summed in tenths of a metre, starting with the first section, so equal ends give
    // that section's own length. A sum of 12345 is written as 1234, the separator, 5 and the unit.
    long dlina = Dlina_Sekz(s);
    // A walk longer than there are sections goes round a loop of the track data.
    for (int shagov = 0; s != do_; ++shagov) {
        s = shagov < Kol_Sekz ? Sled_Sekz(s, 1) : 0;
        if (s == 0)
            return "Тупик";
        dlina += Dlina_Sekz(s);
    }
    return std::to_string(dlina / 10) + razdelitel + std::to_string(dlina % 10) + " м";
}

void Vse_Lampi(bool vkl)
{
    for (int l = 0; l < Kol_Lamp; ++l)
        Ris_Lamp(l, vkl ? Lamp_Bel : Lamp_Temn);
}

void Vse_Sekzii(bool vkl)
{
    // Section 0 is left out, as elsewhere it means no section.
    for (int s = 1; s < Kol_Sekz; ++s)
        Ustan_Sekz(s, vkl ? 4 : 0);
}

void Vse_Strelki_Nabok(bool vkl)
{
    // Sets the stored position alone; nothing is drawn here.
    for (int g = 0; g < Buf_Str.Count(); ++g)
        Buf_Str.Items(g)->polojenie = vkl ? 1 : 0;
}

void Vse_Migayuschie(bool vkl)
{
    // The action takes no wanted state, so it is run only when the timer flag differs from the one
    // asked for.
    if (vkl != (Timer1_Vkl != 0))
        ActionPExecute();
    for (int i = 0; i < static_cast<int>(Sost_Migan.size()); ++i)
        Migan_Lamp(i, vkl ? 1 : 0);
}

void Podpisat_Lampi()
{
    const platform::TColor bel = Zvet_Lampi(Lamp_Bel);
    for (int l = 0; l < Kol_Lamp; ++l)
        Podpis(l, std::to_string(l), 3, 5, bel);
    Mnem_Izmeneno(Bitmap_Mnem.rect());
}

void Podpisat_Sekzii()
{
    const platform::TColor bel = Zvet_Lampi(Lamp_Bel);
    // Section numbers are gathered from four places in the layout: section lamps, track records,
    // line sections and switches. A section found in more than one of them may be labelled more
    // than once.
    for (TZapis z : TZapisi_Bloka(Blok_Data::Sekz))
        Podpis(z[Data_Sekz::lamp], Hex_Bez_Nulej(z[Data_Sekz::sekz]), 4, 7, bel);
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put))
        if (z[Data_Put::perv_lamp] != 0)
            Podpis(z[Data_Put::perv_lamp] + z[Data_Put::kol_lamp] / 2, Hex_Bez_Nulej(z[Data_Put::sekz]), 4, 7, bel);
    // Lamps and sections of a line section run in parallel from their first numbers: with first
    // lamp 100 and first section 30, lamp 103 gets section 33. The bound by Kol_Lamp also ends the
    // loop when the last lamp word reads as FFFFh.
    for (int p = 0; p < Kol_Peregonov(); ++p) {
        const int perv = Peregon(p, Data_Graph_Peregon::lamp_bu_perv);
        for (int l = perv; l <= Peregon(p, Data_Graph_Peregon::lamp_bu_posl) && l < Kol_Lamp; ++l) {
            const int s = Peregon(p, Data_Graph_Peregon::sekz_bu_perv) + l - perv;
            if (s > 0)
                Podpis(l, Hex_Bez_Nulej(s), 4, 7, bel);
        }
    }
    for (const TRec_Data_Str &s : Strelki)
        Podpis(Perv_Lamp_Strelki(s), Hex_Bez_Nulej(s.sekz), 4, 7, bel);
    Mnem_Izmeneno(Bitmap_Mnem.rect());
}

void Podpisat_Strelki()
{
    // The flag is left set, so labels drawn later by the other procedures are bold too, until
    // Kons_Sozdanie clears it.
    Kons_Jirnij = true;
    const platform::TColor bel = Zvet_Lampi(Lamp_Bel);
    for (const TRec_Data_Str &s : Strelki)
        Podpis(Perv_Lamp_Strelki(s), std::to_string(s.gruppa), 6, 9, bel);
    Mnem_Izmeneno(Bitmap_Mnem.rect());
}

void Podpisat_Migayuschie()
{
    for (int i = 0; i < static_cast<int>(Sost_Migan.size()); ++i)
        Podpis(Mig_Lamp(i), std::to_string(i), 4, 7, GOLUBOJ);
    Mnem_Izmeneno(Bitmap_Mnem.rect());
}

bool Kons_Perechitat()
{
    // Saving stays off: what the developer changes never reaches Save.sav,
    // and the state is not restored, so no chart picture is touched.
    Sohranyat = 0;
    if (!Chtenie_Data())
        return false;
    // The checks run left to right and stop at the first failure, so the views and neighbours are
    // examined only on a model that was built. Saving stays off after a failure as well.
    if (!Postroenie_Modeli() || !Proverka_Vidov() || !Proverka_Sl_Sekz())
        return false;
    Ris_Chasi();
    return true;
}

bool Kons_Chislo(const std::string &tekst, int &n)
{
    size_t i = 0;
    while (i < tekst.size() && std::isspace(static_cast<unsigned char>(tekst[i])))
        ++i;
    size_t j = tekst.size();
    while (j > i && std::isspace(static_cast<unsigned char>(tekst[j - 1])))
        --j;
    const std::string t = tekst.substr(i, j - i);
    if (t.empty()) {
        n = 0;
        return true;
    }
    size_t k = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    // At most nine digits are let through, so the value is no larger than 999999999 and std::stoi
    // cannot overflow. A lone sign has no digits and is refused, and n keeps its old value on
    // refusal.
    bool zifri = k < t.size() && t.size() - k <= 9;
    for (size_t p = k; zifri && p < t.size(); ++p)
        zifri = std::isdigit(static_cast<unsigned char>(t[p])) != 0;
    if (!zifri) {
        Box_Oshibki("'" + tekst + "' - не целое число", "Ошибка");
        return false;
    }
    n = std::stoi(t);
    return true;
}
