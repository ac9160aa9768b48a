#include "console/bloki.h"

#include <vector>

#include "core/model.h"
#include "core/topology.h"

namespace bloki {

int Slovo(long i) { return Slovo_Spiska(i); }

int Kol_Stanz() { return Slovo_Data(ZAG_KOL_STANZ); }

int Kol_Vid() { return Slovo(Nach_Bloka(Blok_Data::Graph_Vid) + Data_Graph_Vid::kol_vid); }

int Vid_Slovo(int vid, int word) { return Slovo(Data_Graph_Vid::Zapis_Vida(vid) + word); }

int Stanz_Vid(int stanz, int vid, int word)
{
    return Slovo(Data_Graph_Vid::Zapis_Stanz(stanz, vid) + word);
}

int Tek_Vid()
{
    const int v = Buf_Nastr.size() > 19 ? Buf_Nastr[19] : 1;
    const int s = Kol_Vid();
    if (v < 1)
        return 1;
    if (s >= 1 && v > s)
        return s;
    return v;
}

int Fragm(int stanz, int word) { return Slovo(Data_Graph_Fragm::Zapis_Stanz(stanz) + word); }

int Kol_Peregonov()
{
    int p = 0;
    for (TZapisi_Bloka z(Blok_Data::Graph_Peregon); z.Est(); z.Dalee())
        ++p;
    return p;
}

int Peregon(int p, int word) { return Slovo(Data_Graph_Peregon::Zapis_Peregona(p) + word); }

namespace {

// The first Data_Sekz lamp and the first Data_Put record of each section,
// found in one walk of each block: a section is drawn each time a train or
// a route changes its state. The layout is fixed once loaded, so they hold
// while Mas_Data and the two blocks' starts are those they were made from.
struct TIndeks_Sekzij {
    bool postroen = false;
    const uint16_t *data = nullptr;
    size_t razmer = 0;
    long nach_sekz = 0;
    long nach_put = 0;
    std::vector<int> lamp; // by section, -1 without a record
    std::vector<long> put; // by section, -1 without a record
};

TIndeks_Sekzij Indeks;

// The first record of each section in the block: the value the record
// gives, by section, -1 where none.
template <class T, class F>
std::vector<T> Pervie_po_Sekzii(Blok_Data blok, int pole_sekzii, F znachenie)
{
    std::vector<T> r;
    for (TZapis z : TZapisi_Bloka(blok)) {
        const int s = z[pole_sekzii];
        if (s < 0)
            continue;
        if (size_t(s) >= r.size())
            r.resize(size_t(s) + 1, T(-1));
        if (r[size_t(s)] == T(-1))
            r[size_t(s)] = znachenie(z);
    }
    return r;
}

const TIndeks_Sekzij &Indeks_Sekzij()
{
    TIndeks_Sekzij &t = Indeks;
    const long nach_sekz = Nach_Bloka(Blok_Data::Sekz);
    const long nach_put = Nach_Bloka(Blok_Data::Put);
    if (t.postroen && t.data == Mas_Data.data() && t.razmer == Mas_Data.size() && t.nach_sekz == nach_sekz &&
        t.nach_put == nach_put)
        return t;
    t = TIndeks_Sekzij{true, Mas_Data.data(), Mas_Data.size(), nach_sekz, nach_put, {}, {}};
    t.lamp = Pervie_po_Sekzii<int>(Blok_Data::Sekz, Data_Sekz::sekz, [](TZapis z) { return z[Data_Sekz::lamp]; });
    t.put = Pervie_po_Sekzii<long>(Blok_Data::Put, Data_Put::sekz, [](TZapis z) { return z.nach; });
    return t;
}

} // namespace

int Lamp_Sekz(int sekz)
{
    const std::vector<int> &v = Indeks_Sekzij().lamp;
    return sekz >= 0 && size_t(sekz) < v.size() ? v[size_t(sekz)] : -1;
}

long Put_Sekz(int sekz)
{
    const std::vector<long> &v = Indeks_Sekzij().put;
    return sekz >= 0 && size_t(sekz) < v.size() ? v[size_t(sekz)] : -1;
}

void Sbros_Indeksa_Sekzij() { Indeks = TIndeks_Sekzij{}; }

void Bajti_Indeksa_Sekzij(std::vector<uint8_t> &out)
{
    out.push_back(Indeks.postroen ? 1 : 0);
    Dob_Chisla(out, {int(Indeks.lamp.size()), int(Indeks.put.size())});
    for (const int l : Indeks.lamp)
        Dob_Chisla(out, {l});
    for (const long p : Indeks.put)
        Dob_Chisla(out, {int(p)});
}

int Mig_Lamp(int entry)
{
    return Slovo(Nach_Bloka(Blok_Data::Mig_Lamp) + long(Data_Mig_Lamp::DLINA_ZAPISI) * entry + Data_Mig_Lamp::lamp);
}

int Mig_Zapis(int lamp)
{
    for (int e = 0; e < Kol_Mig_Lamp; ++e)
        if (Mig_Lamp(e) == lamp)
            return e;
    return -1;
}

} // namespace bloki
