#include "console/bloki.h"

#include "core/model.h"

namespace bloki {

static_assert(Konez == KONEZ_SPISKA);

int Slovo(long i) { return Slovo_Spiska(i); }

int Kol_Stanz() { return Mas_Data.size() > 1 ? Mas_Data[1] : 0; }

int Kol_Vid() { return Slovo(Nach_Data_Graph_Vid); }

int Vid_Slovo(int vid, int word) { return Slovo(long(Nach_Data_Graph_Vid) + 1 + 3L * (vid - 1) + word); }

int Stanz_Vid(int stanz, int vid, int word)
{
    const long s = Kol_Vid();
    return Slovo(long(Nach_Data_Graph_Vid) + 1 + 3 * s + 4 * s * (stanz - 1) + 4L * (vid - 1) + word);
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

int Fragm(int stanz, int word) { return Slovo(long(Nach_Data_Graph_Fragm) + 12L * (stanz - 1) + word); }

int Kol_Peregonov()
{
    int p = 0;
    while (Slovo(long(Nach_Data_Graph_Peregon) + 12L * p) != Konez)
        ++p;
    return p;
}

int Peregon(int p, int word) { return Slovo(long(Nach_Data_Graph_Peregon) + 12L * p + word); }

int Lamp_Sekz(int sekz)
{
    for (long i = Nach_Data_Sekz; Slovo(i) != Konez; i += 2)
        if (Slovo(i) == sekz)
            return Slovo(i + 1);
    return -1;
}

long Put_Sekz(int sekz)
{
    for (long i = Nach_Data_Put; Slovo(i) != Konez; i += 7)
        if (Slovo(i) == sekz)
            return i;
    return -1;
}

int Mig_Lamp(int entry) { return Slovo(long(Nach_Data_Mig_Lamp) + entry); }

int Mig_Zapis(int lamp)
{
    for (int e = 0; e < Kol_Mig_Lamp; ++e)
        if (Mig_Lamp(e) == lamp)
            return e;
    return -1;
}

} // namespace bloki
