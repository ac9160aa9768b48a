#include "core/queues.h"

#include <cmath>

#include "console/nastr.h"
#include "core/formation.h"
#include "core/stops.h"
#include "platform/ports.h"

using platform::Random;

namespace {

int Sost(int sekz)
{
    return sekz > 0 && sekz < static_cast<int>(Sost_Sekz.size()) ? Sost_Sekz[sekz] : 255;
}

// The place of a new record: wait > 0 passes every record whose wait is not
// above it; wait 0 passes the records in their place that reach the entry
// point no later than it, and those held at the headway.
int Mesto_Vstavki(const TOchered_Form &o, int ojid, int minuti)
{
    int i = 0;
    for (; i < o.Count(); ++i) {
        const TRec_Buf_Dvij &r = *o.Items(i);
        if (ojid > 0) {
            if (r.ojid_min > ojid)
                break;
            continue;
        }
        if (r.ojid_min != 0)
            break;
        const bool prohodit = ((r.sost_ocheredi == 0 || r.sost_ocheredi == 1) && r.min_do_podhoda <= minuti) ||
                              (r.sost_ocheredi == 2 && r.min_do_podhoda + r.zaderjka_min <= minuti) ||
                              r.sost_ocheredi == 3;
        if (!prohodit)
            break;
    }
    return i;
}

// Minutes a record keeps the headway behind prev: a record being put on the
// line counts as due now.
int Minuti_Pered(const TRec_Buf_Dvij &prev)
{
    return prev.min_do_podhoda == MIN_RAZMESCHENIE ? 0 : prev.min_do_podhoda;
}

// The delay draw of a record in its place that is more than 8 minutes away.
void Rozigrish_Zaderjki(const TOchered_Form &o, TRec_Buf_Dvij &r)
{
    if (r.min_do_podhoda <= INTERVAL_OCHEREDI || r.stanz_otpr == o.stanz_podhoda)
        return;
    const bool pass = r.tip_sostav == 2;
    const int sr = Nastr_Upr[pass ? Nastr_Bajt::Sr_Opozd_Pass : Nastr_Bajt::Sr_Opozd_Gruz];
    const int maks = Nastr_Upr[pass ? Nastr_Bajt::Max_Opozd_Pass : Nastr_Bajt::Max_Opozd_Gruz];
    if (Random(Kol_po_Vidu(o, pass) * 1440) >= sr)
        return;
    r.zaderjka_min = static_cast<uint16_t>(Sluch_Zaderjka(maks * 60 - Vich_Opozdaniya(r)));
    r.sost_ocheredi = Random(5) == 0 ? 2 : 1;
}

// The count of a record in its place without a delay, at index i.
void Schet(TOchered_Form &o, int i)
{
    TRec_Buf_Dvij &r = *o.Items(i);
    if (i == 0) {
        if (Sost(o.sekz_vhoda) != 0 && r.min_do_podhoda <= INTERVAL_OCHEREDI) {
            r.min_do_podhoda = INTERVAL_OCHEREDI;
            r.sost_ocheredi = 3;
        } else {
            if (r.min_do_podhoda > 0)
                --r.min_do_podhoda;
            r.sost_ocheredi = 0;
        }
        return;
    }
    const TRec_Buf_Dvij &prev = *o.Items(i - 1);
    if (prev.min_do_podhoda == MIN_RAZMESCHENIE && r.min_do_podhoda <= INTERVAL_OCHEREDI) {
        r.min_do_podhoda = INTERVAL_OCHEREDI;
        r.sost_ocheredi = 3;
    } else if (prev.min_do_podhoda != MIN_RAZMESCHENIE && prev.sost_ocheredi != 1 &&
               int(r.min_do_podhoda) - int(prev.min_do_podhoda) <= INTERVAL_OCHEREDI) {
        r.min_do_podhoda = static_cast<uint16_t>(prev.min_do_podhoda + INTERVAL_OCHEREDI);
        r.sost_ocheredi = 3;
    } else {
        if (r.min_do_podhoda > 0)
            --r.min_do_podhoda;
        if (prev.sost_ocheredi != 1 && r.sost_ocheredi == 3 &&
            int(r.min_do_podhoda) - Minuti_Pered(prev) > INTERVAL_OCHEREDI)
            r.sost_ocheredi = 0;
    }
}

// The head is due and its entry section free: it is put on the line. The
// placing may open a box during which nested steps run, so the record is
// found again by identity afterwards. True when it has left the queue.
bool Vipusk(TOchered_Form &o, TRec_Buf_Dvij *r)
{
    r->min_do_podhoda = MIN_RAZMESCHENIE;
    Formirovanie_Poezda(o.stanz_podhoda, 0, o.napr_podhoda, 0, 0, 0, 0, false, r);
    if (Buf_Dvij.IndexOf(r) < 0) {
        // Gone from the train list meanwhile: only the reference is left.
        o.Remove(r);
        return true;
    }
    if (r->vid_dvij == 0) {
        // No train was formed: it stays due at the head for the next minute.
        r->min_do_podhoda = 0;
        return false;
    }
    r->min_do_podhoda = 0;
    r->sek_takta = 0;
    r->nom_ocheredi = 0;
    r->poz_v_ocheredi = 0;
    o.Remove(r);
    return true;
}

// A waiting record's wait is over: a new record with its number, minutes,
// origin, destination and consist takes its place by time, and the old one
// is freed.
void Zamena(TOchered_Form &o, TRec_Buf_Dvij *star)
{
    const TRec_Buf_Dvij kopiya = *star;
    TRec_Buf_Dvij *nov = Dobav_v_Ochered(o, kopiya.nom_poezd, 0, kopiya.min_do_podhoda, kopiya.stanz_otpr,
                                         kopiya.stanz_nazn, kopiya.tip_sostav);
    if (!nov)
        return;
    nov->dlina_sost = kopiya.dlina_sost;
    nov->ves = kopiya.ves;
    nov->tip_sostav = kopiya.tip_sostav;
    o.Remove(star);
    Buf_Dvij.Remove(star);
}

} // namespace

TRec_Buf_Dvij *Dobav_v_Ochered(TOchered_Form &o, int nomer, int ojid, int minuti, int stanz_otpr, int stanz_nazn,
                               int tip_sostav)
{
    nomer &= 0xFFFF;
    ojid &= 0xFFFF;
    minuti &= 0xFFFF;
    const int vid = nomer == 0 ? 1 : Vid_po_Nomeru(nomer);
    TRec_Buf_Dvij *r = Formirovanie_Poezda(o.stanz_podhoda, vid, o.napr_podhoda, tip_sostav & 0xFF,
                                           stanz_otpr & 0xFF, stanz_nazn & 0xFF, nomer, false, nullptr);
    if (!r)
        return nullptr;
    const int i = Mesto_Vstavki(o, ojid, minuti);
    o.Insert(i, r);
    r->ojid_min = static_cast<uint16_t>(ojid);
    const TRec_Buf_Dvij *prev = i > 0 ? o.Items(i - 1) : nullptr;
    if (ojid == 0 && prev && prev->sost_ocheredi != 1 && minuti - Minuti_Pered(*prev) <= INTERVAL_OCHEREDI) {
        r->min_do_podhoda = static_cast<uint16_t>(Minuti_Pered(*prev) + INTERVAL_OCHEREDI);
        r->sost_ocheredi = 3;
    } else {
        r->min_do_podhoda = static_cast<uint16_t>(minuti);
        r->sost_ocheredi = 0;
    }
    r->sek_takta = static_cast<uint8_t>(Random(60));
    return r;
}

void Shag_Ocheredi(TOchered_Form &o)
{
    if (Desyatie != 0)
        return;
    for (int i = 0; i < o.Count();) {
        TRec_Buf_Dvij *r = o.Items(i);
        if (r->sek_takta != Sekundi) {
            ++i;
            continue;
        }
        if (r->ojid_min > 1) {
            --r->ojid_min;
        } else if (r->ojid_min == 1) {
            Zamena(o, r);
        } else if (r->min_do_podhoda == MIN_RAZMESCHENIE) {
            // Being put on the line by an outer step.
        } else if (r->zaderjka_min != 0) {
            --r->zaderjka_min;
            if (r->sost_ocheredi == 1) {
                if (r->zaderjka_min == 0) {
                    r->sost_ocheredi = 0;
                } else if (i + 1 < o.Count()) {
                    TRec_Buf_Dvij *sled = o.Items(i + 1);
                    if (sled->ojid_min == 0 && sled->min_do_podhoda <= r->min_do_podhoda) {
                        // Passed: the delayed record is examined again at
                        // its new place at once.
                        o.Delete(i + 1);
                        o.Insert(i, sled);
                    }
                }
            } else if (r->sost_ocheredi == 2 && r->zaderjka_min == 0) {
                r->sost_ocheredi = 0;
            }
        } else if (i == 0 && Sost(o.sekz_vhoda) == 0 && r->min_do_podhoda == 0) {
            if (Vipusk(o, r))
                continue; // the next record is the head now
        } else {
            Schet(o, i);
            Rozigrish_Zaderjki(o, *r);
        }
        ++i;
    }
}

int Kol_po_Vidu(const TOchered_Form &o, bool pass)
{
    int n = 0;
    for (int i = 0; i < o.Count(); ++i)
        n += (o.Items(i)->tip_sostav == 2) == pass;
    return n;
}

int Kol_Zatora(const TOchered_Form &o)
{
    int n = 0;
    while (n < o.Count() && o.Items(n)->sost_ocheredi == 3)
        ++n;
    return n;
}

int Sluch_Zaderjka(int x)
{
    if (x < 0)
        return 10;
    const int a = Random(static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(x)))));
    return a * a + Random(2) + 10;
}
