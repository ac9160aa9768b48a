#include "console/bloki.h"

#include "core/model.h"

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

int Lamp_Sekz(int sekz)
{
    for (TZapis z : TZapisi_Bloka(Blok_Data::Sekz))
        if (z[Data_Sekz::sekz] == sekz)
            return z[Data_Sekz::lamp];
    return -1;
}

long Put_Sekz(int sekz)
{
    for (TZapis z : TZapisi_Bloka(Blok_Data::Put))
        if (z[Data_Put::sekz] == sekz)
            return z.nach;
    return -1;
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
