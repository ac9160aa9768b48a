// The train movement step: once per simulated tenth, every train on the line
// whose tenth it is moves by its speed of one second, occupying and freeing
// sections, and gets its aspect, its checks and its speed control; trains at
// the ends of the line leave it, and at midnight the executed chart turns
// over to a new day.
#pragma once

#include "platform/svoi.h"

#include <cstdint>
#include <vector>

#include "core/line_numbers.h"
#include "core/model.h"

void Dvij_Poezdov(TBuf_Dvij &spisok);

// The exits of the built-in line (on any layout): a train leaves when its
// tail is on one of these sections in its direction and its head is less
// than 5000 dm from the end of its section.
inline bool Sekziya_Vihoda(int sekz, int napr)
{
    using namespace Liniya;
    // Without a branch on the direction: the trains are handled in random
    // order.
    const bool chet = (sekz == SEKZ_ELD_PUT_1) | (sekz == SEKZ_KAM_19) | (sekz == SEKZ_KAM_15);
    const bool nechet = (sekz == SEKZ_BOR_313) | (sekz == SEKZ_BOR_314);
    return napr == 0 ? chet : nechet;
}

// A standing train's aspect and speed control are kept from its last second
// while nothing they read has changed (core/movement.cpp). The tests switch
// the keeping off to compare with the step taken anew, and read how often a
// kept second was used.
extern ZOVAV_SVOJ bool Pamyat_Dvijeniya_Vkl;
extern ZOVAV_SVOJ long Pamyat_Dvijeniya_Popadanij;
// Whether record a is the key of a kept second for record b: equal in every
// byte but those of the fields the key leaves out (the phase, the seconds
// standing, the chart recorder, the report and the minutes on the line).
bool Tot_Je_Kluch_Sekundi(const TRec_Buf_Dvij &a, const TRec_Buf_Dvij &b);

// The trains of one tenth, as the draw of the tenths at the start of the
// second left them (core/movement.cpp): each train's index in the list and
// its speed-chart row, in list order. They hold while the list is the one
// drawn, no item was added to it, taken out or moved since, and no draw has
// begun since; they are not known (Est() false) for a second whose draw did
// not run through the whole list. A train's tenth is written only by the
// draw and when its record is made, so while they hold they are exactly the
// trains with that tenth.
struct TPoezd_Desyatiya {
    int indeks = 0;
    int ryad = 0;
};

// The lists with what they hold for; read through TPoezda_Desyatiya.
struct TSpiski_Desyatij {
    const TBuf_Dvij *spisok = nullptr;
    unsigned long perestroika = 0; // of the list as the draw ended
    unsigned long zherebyovka = 0; // draws begun, counted
    bool est = false;              // the last draw ran through the whole list
    std::vector<TPoezd_Desyatiya> po_desyatim[10];
};
extern ZOVAV_SVOJ TSpiski_Desyatij Spiski_Desyatij;

// The movement step and the duty officers take the trains of a tenth from
// these lists while they hold; the tests switch them off to compare with
// the scan of the whole list.
extern ZOVAV_SVOJ bool Spiski_Desyatij_Vkl;

class TPoezda_Desyatiya {
public:
    // Not known for a tenth outside 0..9.
    TPoezda_Desyatiya(const TBuf_Dvij &spisok, int desyatie) : spisok_(&spisok), desyatie_(desyatie)
    {
        const TSpiski_Desyatij &s = Spiski_Desyatij;
        if (!Spiski_Desyatij_Vkl || !s.est || s.spisok != &spisok || s.perestroika != spisok.Perestroika()
            || desyatie < 0 || desyatie > 9)
            return;
        poezda_ = &s.po_desyatim[desyatie];
        perestroika_ = s.perestroika;
        zherebyovka_ = s.zherebyovka;
    }
    bool Est() const { return poezda_ != nullptr; }
    // Still as they were when taken: read before each use after anything
    // that may change the list or run steps (a box).
    bool Derjatsya() const
    {
        const TSpiski_Desyatij &s = Spiski_Desyatij;
        return poezda_ != nullptr && s.est && s.zherebyovka == zherebyovka_ && spisok_->Perestroika() == perestroika_;
    }
    size_t Kol() const { return poezda_->size(); }
    // Entry k, when it names a train on the line with this tenth at index ot
    // or past it; false when it does not, and the scan goes on from ot.
    bool Vzyat(size_t k, int ot, TPoezd_Desyatiya &e) const
    {
        e = (*poezda_)[k];
        if (e.indeks < ot || e.indeks >= spisok_->Count())
            return false;
        const TRec_Buf_Dvij &t = *spisok_->Items(e.indeks);
        return t.vid_dvij != 0 && t.faza == desyatie_;
    }

private:
    const TBuf_Dvij *spisok_;
    int desyatie_;
    const std::vector<TPoezd_Desyatiya> *poezda_ = nullptr;
    unsigned long perestroika_ = 0;
    unsigned long zherebyovka_ = 0;
};

// The kept seconds and the lists of the tenths are dropped by the model's
// reset and by each build of the model; their bytes for comparing states.
void Sbros_Pamyati_Dvijeniya();
void Bajti_Pamyati_Dvijeniya(std::vector<uint8_t> &out);
void Sbros_Spiskov_Desyatij();
void Bajti_Spiskov_Desyatij(std::vector<uint8_t> &out);
