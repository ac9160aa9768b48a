/*
 * Turns section states into lamps on the console and lamps back into sections. Ustan_Sekz stores a
 * state in Sost_Sekz, then draws it by the first kind of owner that fits: single lamp, track, line
 * block or switch. Single and switch lamps go through Lamp_s_Migan, so a blinking lamp has its
 * remembered colour in Sost_Migan changed instead of being overwritten. Faza_Migan redraws the
 * blinking lamps at each phase, and Kontrol_Strelok lays a temporary display over the free
 * switches without touching their stored states.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <string>

#include "console/bloki.h"
#include "console/lamps.h"
#include "core/buf_dvij.h"
#include "core/direction.h"
#include "core/errors.h"
#include "core/line_numbers.h"
#include "core/model.h"

using namespace bloki;

namespace {

// Position of a switch group (0 normal, 1 reversed); 0 for a group the
// list does not hold.
int Polojenie_Gruppi(int g)
{
    if (g < 0 || g >= Buf_Str.Count())
        return 0;
    return Buf_Str.Items(g)->polojenie;
}

// Direction of line section p; false when the list holds no item for it.
bool Napr_Peregona(int p, int &napr)
{
    // On false napr is left unwritten, so the caller must test the result first.
    if (p < 0 || p >= Buf_Pereg.Count())
        return false;
    napr = Buf_Pereg.Items(p)->napr;
    return true;
}

// True when the first train whose head is on the section is a passenger
// train.
bool Golova_Passaj(int sekz)
{
    // A section that holds only the middle or tail of a train gives -1 here, hence false.
    const int i = Find_index_sekz_gol(Buf_Dvij, sekz);
    return i >= 0 && Buf_Dvij.Items(i)->vid_dvij == 2;
}

// Section 0 and numbers beyond the table read as state 0.
int Sost(int sekz) { return (sekz > 0 && size_t(sekz) < Sost_Sekz.size()) ? Sost_Sekz[sekz] : 0; }

// The line section whose block sections include the section, -1 for none.
int Peregon_Sekzii(int sekz)
{
    const int n = Kol_Zapisej_Peregonov();
    for (int p = 0; p < n; ++p) {
        const int perv = Peregon(p, Data_Graph_Peregon::sekz_bu_perv);
        if (perv == 0)
            continue;
        // Blocks and lamps run in parallel, so the lamp span gives the section span: lamps 40 to
        // 43 and first section 100 cover sections 100 to 103.
        const int kol = Peregon(p, Data_Graph_Peregon::lamp_bu_posl) - Peregon(p, Data_Graph_Peregon::lamp_bu_perv);
        if (sekz >= perv && sekz <= perv + kol)
            return p;
    }
    return -1;
}

// Line sections next to each station on the console: on every line p lies
// between stations p + 1 and p + 2, and the junction has the branch too.
const std::vector<int> &Peregoni_Stanzii(int stanz)
{
    using namespace Liniya;
    static const auto tabl = [] {
        std::array<std::vector<int>, ST_BORCHAN + 1> t;
        for (int k = ST_KAMENNOOZERSK; k <= ST_BORCHAN; ++k) {
            for (int p : {k - 2, k - 1})
                if (p >= PER_KAM && p <= PER_BOR)
                    t[size_t(k)].push_back(p);
            if (k == ST_SAJ_KEMER)
                t[size_t(k)].push_back(PER_VETKA);
        }
        return t;
    }();
    static const std::vector<int> pusto;
    return (stanz >= ST_KAMENNOOZERSK && stanz <= ST_BORCHAN) ? tabl[size_t(stanz)] : pusto;
}

} // namespace

void Ustan_Sekz(int sekz, int state)
{
    if (sekz <= 0 || size_t(sekz) >= Sost_Sekz.size())
        return;
    const int colour = (state == 0 || state == 6) ? Lamp_Temn : (state == 4 || state == 5) ? Lamp_Bel : Lamp_Krasn;
    // States 5 and 6 are never stored: they only repaint a switch white or dark, so the section
    // keeps its real state.
    if (state != 5 && state != 6) {
        // The box does not stop the call: the new state is still stored and drawn. State 3 over an
        // occupied section raises no box.
        if ((state == 1 || state == 2) && Sost_Sekz[sekz] >= 1 && Sost_Sekz[sekz] <= 3) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", unsigned(sekz) & 0xFFFF);
            Box_Oshibki(std::string("Повторное замыкание секции №") + hex + "h", "Ошибка");
        }
        Sost_Sekz[sekz] = uint8_t(state);

        const int lamp = Lamp_Sekz(sekz);
        if (lamp >= 0) {
            Lamp_s_Migan(lamp, colour);
            return;
        }
        const long put = Put_Sekz(sekz);
        if (put >= 0) {
            const int perv = Slovo(put + Data_Put::perv_lamp), kol = Slovo(put + Data_Put::kol_lamp);
            for (int i = 0; i < kol; ++i) {
                int c;
                switch (state) {
                case 0: c = Lamp_Temn; break;
                // With several lamps, state 1 leaves the first dark and state 2 the last. For
                // lamps 50 to 52, state 1 lights 51 and 52, state 2 lights 50 and 51.
                case 1: c = (kol > 1 && i == 0) ? Lamp_Temn : Lamp_Krasn; break;
                case 2: c = (kol > 1 && i == kol - 1) ? Lamp_Temn : Lamp_Krasn; break;
                case 4: c = Lamp_Bel; break;
                default: c = Lamp_Krasn; break;
                }
                Ris_Lamp(perv + i, c);
            }
            return;
        }
        if (state <= 4) {
            const int p = Peregon_Sekzii(sekz);
            if (p >= 0) {
                Ris_Lamp(Peregon(p, Data_Graph_Peregon::lamp_bu_perv) + (sekz - Peregon(p, Data_Graph_Peregon::sekz_bu_perv)), colour);
                // The arrows have no white here: a white block asks for dark ones, which
                // Ris_Strelki_Napr refuses while another block of the line is in states 1 to 3.
                const int strelki = colour == Lamp_Bel ? Lamp_Temn : colour;
                // The switch display is taken down around the arrow drawing and then put back;
                // flag 0 keeps Rejim_KS as it is. Kontrol_Strelok calls Ustan_Sekz only with 5 or
                // 6, which skip this branch, so the recursion ends there.
                if (Rejim_KS == 1) {
                    Kontrol_Strelok(0, 0);
                    Ris_Strelki_Napr(p, strelki);
                    Kontrol_Strelok(2, 0);
                } else {
                    Ris_Strelki_Napr(p, strelki);
                }
                return;
            }
        }
    }
    Ris_Strelku(sekz, colour);
}

bool Peregon_Svoboden(int p, int mode)
{
    // A line without block sections counts as free in every mode.
    std::pair<int, int> bloki;
    if (!Bloki_Zapisi_Peregona(p, bloki) || bloki.second < bloki.first)
        return true;
    for (int s = bloki.first; s <= bloki.second; ++s) {
        const int st = Sost(s);
        switch (mode) {
        case 0:
            if (st >= 1 && st <= 3)
                return false;
            break;
        case 1:
            if (st != 0)
                return false;
            break;
        case 2:
        case 3:
            // Mode 2 looks for state 2 and mode 3 for state 1, and either counts only under the
            // head of a passenger train.
            if (st == (mode == 2 ? 2 : 1) && Golova_Passaj(s))
                return false;
            break;
        default: return true;
        }
    }
    return true;
}

void Ris_Strelki_Napr(int p, int colour)
{
    // Needs the new state already in Sost_Sekz, as the test reads it. Red is not held back.
    if ((colour == Lamp_Temn || colour == Lamp_Bel) && !Peregon_Svoboden(p, 0))
        return;
    int napr = 0;
    if (!Napr_Peregona(p, napr))
        return;
    const int lamp = Peregon(p, napr == 0 ? Data_Graph_Peregon::lamp_napr_ch : Data_Graph_Peregon::lamp_napr_nch);
    if (lamp != 0 && lamp != KONEZ_SPISKA) {
        Ris_Lamp(lamp, colour);
        Ris_Lamp(lamp + 1, colour);
    }
}

void Lamp_s_Migan(int lamp, int colour)
{
    // The low nibble 1 marks blinking and the high nibble holds the colour to return to: colour 2
    // is kept as 0x21.
    const int e = Mig_Zapis(lamp);
    if (e >= 0 && size_t(e) < Sost_Migan.size() && (Sost_Migan[e] & 0x0F) == 1) {
        Sost_Migan[e] = uint8_t(colour * 16 + 1);
        // In the lit phase the lamp stays white and the new colour shows at the next change. In
        // the other phase a remembered white is shown dark, or the blinking would not be seen.
        if (Migan_Vkl != 1)
            Ris_Lamp(lamp, colour == Lamp_Krasn ? Lamp_Krasn : Lamp_Temn);
        return;
    }
    Ris_Lamp(lamp, colour);
}

void Ris_Strelku(int sekz, int colour)
{
    for (const auto &s : Strelki) {
        if (s.sekz != sekz)
            continue;
        for (int l : s.lamp_obsch)
            Lamp_s_Migan(l, colour);
        // Only the branch the switch now lies on is painted; the other branch's lamps are left
        // alone.
        for (int l : (Polojenie_Gruppi(s.gruppa) == 0 ? s.lamp_plus : s.lamp_minus))
            Lamp_s_Migan(l, colour);
        return;
    }
}

void Kontrol_Strelok(int colour, int flag)
{
    // With no station chosen even flag 1 leaves Rejim_KS unchanged.
    if (Vibr_Stanz == 0)
        return;
    const int n = Kol_Zapisej_Peregonov();
    for (int p : Peregoni_Stanzii(Vibr_Stanz))
        if (p < n)
            Ris_Strelki_Napr(p, colour);
    // Occupied or locked switches keep their own colours.
    for (const auto &s : Strelki)
        if (s.stanz == Vibr_Stanz && Sost(s.sekz) == 0)
            Ustan_Sekz(s.sekz, colour == Lamp_Bel ? 5 : 6);
    if (flag == 1)
        Rejim_KS = colour != 0 ? 1 : 0;
}

namespace {

// The first entry from e on (up to kol) whose state says it blinks (low
// nibble 1); kol when none. Eight entries that all hold another state are
// passed over at once.
int Sled_Migayushaya(int e, int kol)
{
    const uint8_t *sost = Sost_Migan.data();
    constexpr uint64_t odinici = 0x0101010101010101ULL;
    for (; e + 8 <= kol; e += 8) {
        uint64_t v;
        std::memcpy(&v, sost + e, sizeof v);
        // For 0x21 the masked byte 01 becomes 00, and subtracting 1 borrows into its top bit; 0x20
        // becomes 01 and leaves that bit clear. A borrow may also mark a higher byte, but only
        // when a lower one is truly zero, so the test for the group holds and the loop below finds
        // the exact entry.
        const uint64_t raznica = (v & 0x0F0F0F0F0F0F0F0FULL) ^ odinici; // a zero byte blinks
        if (((raznica - odinici) & ~raznica & 0x8080808080808080ULL) != 0)
            break;
    }
    for (; e < kol; ++e)
        if ((sost[e] & 0x0F) == 1)
            return e;
    return kol;
}

} // namespace

void Faza_Migan(int phase)
{
    Migan_Vkl = phase == 1 ? 1 : 0;
    for (int e = 0;; ++e) {
        // The count is taken anew on each pass and bounded by the table; a negative count gives no
        // entries.
        const int kol = int(std::min<size_t>(size_t(std::max(Kol_Mig_Lamp, 0)), Sost_Migan.size()));
        e = Sled_Migayushaya(e, kol);
        if (e >= kol)
            break;
        const int c = phase == 1 ? Lamp_Bel : ((Sost_Migan[e] >> 4) == Lamp_Krasn ? Lamp_Krasn : Lamp_Temn);
        Ris_Lamp(Mig_Lamp(e), c);
    }
}

void Migan_Lamp(int e, int on)
{
    if (e < 0 || e >= Kol_Mig_Lamp || size_t(e) >= Sost_Migan.size())
        return;
    const int lamp = Mig_Lamp(e);
    if (on == 1) {
        // An entry that blinks already keeps the colour it remembers: the
        // lamp's present state is only the blink's.
        if ((Sost_Migan[e] & 0x0F) != 1) {
            const int sost = (lamp >= 0 && size_t(lamp) < Sost_Lamp.size()) ? Sost_Lamp[lamp] : 0;
            Sost_Migan[e] = uint8_t(sost * 16 + 1);
        }
        const int pamyat = Sost_Migan[e] >> 4;
        // Drawn in the current phase at once, so the lamp blinks in step with the others.
        Ris_Lamp(lamp, Migan_Vkl == 1 ? Lamp_Bel : (pamyat == Lamp_Krasn ? Lamp_Krasn : Lamp_Temn));
    } else {
        // The colour must be read before the entry is cleared, since both share one byte.
        const int pamyat = Sost_Migan[e] >> 4;
        Sost_Migan[e] = 0;
        Ris_Lamp(lamp, pamyat);
    }
}

void Vladelez_Lamp(int lamp, int &section, int &group, int &branch)
{
    // These values stay when no owner is found; branch is 0 to 2 only for a switch lamp: common,
    // plus, minus.
    section = 0;
    group = 0;
    branch = 255;
    for (TZapis z : TZapisi_Bloka(Blok_Data::Sekz))
        if (z[Data_Sekz::lamp] == lamp) {
            section = z[Data_Sekz::sekz];
            return;
        }
    for (const auto &s : Strelki) {
        const std::vector<uint16_t> *spiski[3] = {&s.lamp_obsch, &s.lamp_plus, &s.lamp_minus};
        for (int b = 0; b < 3; ++b)
            for (int l : *spiski[b])
                if (l == lamp) {
                    section = s.sekz;
                    group = s.gruppa;
                    branch = b;
                    return;
                }
    }
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put))
        if (lamp >= z[Data_Put::perv_lamp] && lamp <= z[Data_Put::perv_lamp] + z[Data_Put::kol_lamp] - 1) {
            section = z[Data_Put::sekz];
            return;
        }
    const int n = Kol_Zapisej_Peregonov();
    for (int p = 0; p < n; ++p)
        if (lamp >= Peregon(p, Data_Graph_Peregon::lamp_bu_perv) && lamp <= Peregon(p, Data_Graph_Peregon::lamp_bu_posl)) {
            // The reverse of the step in Ustan_Sekz: lamp 42, with first lamp 40 and first section
            // 100, gives section 102.
            section = lamp + Peregon(p, Data_Graph_Peregon::sekz_bu_perv) - Peregon(p, Data_Graph_Peregon::lamp_bu_perv);
            return;
        }
}
