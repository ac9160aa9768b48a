#include "core/main_loop.h"

#include "console/chasi.h"
#include "console/knopki.h"
#include "console/lamps.h"
#include "console/mnem.h"
#include "core/chart_port.h"
#include "core/convert.h"
#include "core/direction.h"
#include "core/dsp.h"
#include "core/errors.h"
#include "core/line_numbers.h"
#include "core/model.h"
#include "core/movement.h"
#include "core/plan.h"
#include "core/queues.h"
#include "core/state_image.h"
#include "core/switches.h"
#include "core/ui_port.h"
#include "platform/canvas.h"
#include "platform/ports.h"

bool Timer1_Vkl = false;
std::string Label_pause_Tekst;

namespace {

void Ustan_Timer1(bool on)
{
    Timer1_Vkl = on;
    ui_port().timer1_changed(on);
}

void Ustan_Label_pause(const std::string &text)
{
    Label_pause_Tekst = text;
    ui_port().label_pause_changed(text);
}

// The clock: tenths, seconds, minutes, hours and the date.
void Shag_Chasov()
{
    ++Desyatie;
    if (Desyatie >= 10) {
        Ris_Dvoetochie(true);
        Desyatie = 0;
        bool minute_changed = false;
        bool hour_changed = false;
        if (++Sekundi >= 60) {
            Sekundi = 0;
            minute_changed = true;
            if (++Minuti >= 60) {
                Minuti = 0;
                hour_changed = true;
                if (++Chas >= 24) {
                    Chas = 0;
                    const int ddmm = Sled_Data(Den, Mesyaz);
                    Den = ddmm / 100;
                    Mesyaz = ddmm % 100;
                }
            }
        }
        if (hour_changed)
            Ris_Chasi_Chas();
        if (minute_changed)
            Ris_Chasi_Minuti();
    }
    // The colon is lit for the tenths 0 to 3 of each second.
    if (Desyatie == 4)
        Ris_Dvoetochie(false);
}

// The station selection ends in the 20th second after it was made.
void Tajmaut_Vibora()
{
    if (Tajmer_Vibora == 0 || Faza_Vibora != Desyatie)
        return;
    if (Tajmer_Vibora != 1) {
        --Tajmer_Vibora;
        return;
    }
    Tajmer_Vibora = 0;
    Faza_Vibora = 0;
    Kontrol_Strelok(0, 1);
    Knopka1 = 0;
    Knopka2 = 0;
    Rejim_Otmena = 0;
    Rejim_Manevr = 0;
    Rejim_Bez_Sign = 0;
    Ris_Lamp((Vibr_Stanz - 1) * 8, Lamp_Temn);
    Vibr_Stanz = 0;
}

// Blinking: period 1.1 s, pale for 0.4 s, own colour for 0.7 s.
void Shag_Migan()
{
    if (++Schet_Migan >= 11) {
        Schet_Migan = 0;
        Faza_Migan(1);
    } else if (Schet_Migan == 4) {
        Faza_Migan(0);
    }
}

// Every engine procedure, always in this order; each tests its own tenth
// phase.
void Shag_Dvijka()
{
    // 1. switch movement
    Dvij_Strelok();
    // 2. route processing
    Obrab_Marshrutov();
    // 3. line-section direction change
    Shag_Smeni_Napr(Buf_Pereg);
    // 4. approach bell
    Zvonok_Podhoda(Buf_Pereg);
    // 5. route supervision
    Kontrol_Marshrutov();
    // 6. permission timers
    Tajmer_Razr();
    // 7. train movement
    Dvij_Poezdov(Buf_Dvij);
    if (Kod_Linii == Liniya::KOD_LINII) {
        // 8. the duty officers' automatic routes, then their actions and reports
        Avto_Marshruti_DSP();
        Deistviya_DSP();
    }
    // 9. formation plan
    Plan_Formirovaniya();
    // 10. random non-schedule trains
    Gener_Negrafik();
    // 11. one step of every approach queue in the order of Ocheredi (a
    // queue acts only at a whole second)
    if (Desyatie == 0)
        for (const auto &o : Ocheredi)
            Shag_Ocheredi(*o);
}

// The periodic actions after the engine steps.
void Periodicheskie()
{
    if (Desyatie != 0)
        return;
    if (Sekundi % 10 == 0) {
        chart_port().Linii_Vremeni();
        if (Sekundi == 0 && Minuti % 5 == 0)
            chart_port().ClearPGD();
    }
    Zapis_Sostoyaniya(false);
    ++Sek_do_Sohr;
    // Reaching the period, not only meeting it: a period lowered below the
    // count already reached saves at the next second instead of never.
    // A period of 0 (no settings yet) saves nothing.
    const int period = Period_Sohr_Sek();
    if (period > 0 && Sek_do_Sohr >= period) {
        Zapis_Sostoyaniya(true);
        Sek_do_Sohr = 0;
    }
}

} // namespace

void Otladka_Ocheredei()
{
    if (Otladka == 0 || Canvas_Mnem == nullptr || Desyatie != 0)
        return;
    platform::Canvas &c = *Canvas_Mnem;
    c.brush.style = platform::BrushStyle::Solid;
    c.brush.color = Zvet_Fona;
    c.font.color = 0x80FFFF;
    const auto shirina = [&c](const std::string &t) { return c.TextWidth(t); };
    const auto pole = [&](int chislo, int dlina) { return Dopoln_Probelami(chislo, dlina, shirina) + "  "; };
    static const int X[5] = {0, 250, 900, 900, 680};
    static const int Y[5] = {50, 20, 500, 570, 570};
    for (size_t j = 0; j < Ocheredi.size(); ++j) {
        const int x = j < 5 ? X[j] : 0;
        const int y = j < 5 ? Y[j] : 315;
        const TOchered_Form &q = *Ocheredi[j];
        int i = 0;
        for (; i < q.Count(); ++i) {
            const TRec_Buf_Dvij &r = *q.Items(i);
            c.TextOut(x, y + 12 * i,
                      pole(r.nom_poezd, 5) + pole(r.ojid_min, 4) + pole(r.min_do_podhoda, 4) +
                          pole(r.sost_ocheredi, 2) + pole(r.zaderjka_min, 3));
        }
        c.TextOut(x, y + 12 * i, std::string(38, ' '));
    }
    if (QImage *p = c.picture())
        Mnem_Izmeneno(p->rect());
}

int Period_Sohr_Sek()
{
    return Buf_Nastr.size() > 4 ? Buf_Nastr[4] * 60 : 0;
}

void Shag_Modeli()
{
    Shag_Chasov();
    Tajmaut_Vibora();
    Shag_Migan();
    Shag_Dvijka();
    Periodicheskie();
}

void Timer1Timer()
{
    if (!Timer1_Vkl)
        return;
    const uint32_t now = platform::GetTickCount();
    const uint32_t lag = now - Takt_Baza;
    if (lag > 150 && now - Takt_Posl < 70)
        return;
    Takt_Posl = now;
    if (lag < 100)
        return;
    Takt_Baza += 100;
    {
        // The charts are told where the batch ends, even when an error
        // escapes a step.
        struct TPaket {
            TPaket() { chart_port().Nachalo_Paketa(); }
            ~TPaket() { chart_port().Konez_Paketa(); }
            TPaket(const TPaket &) = delete;
            TPaket &operator=(const TPaket &) = delete;
        } paket;
        // The repeat count is read again after every step: a step that
        // pauses or returns to real speed ends the batch.
        for (int i = 0; i <= Temp_Modeli; ++i)
            Shag_Modeli();
    }
    Otladka_Ocheredei();
}

uint32_t Do_Sleduyushego_Takta()
{
    const uint32_t now = platform::GetTickCount();
    const uint32_t lag = now - Takt_Baza;
    if (lag > 150) {
        const uint32_t posle = now - Takt_Posl;
        return posle < 70 ? 70 - posle : 0;
    }
    return lag < 100 ? 100 - lag : 0;
}

void ActionPlusExecute()
{
    if (!Timer1_Vkl)
        return;
    if (Temp_Modeli < 499)
        ++Temp_Modeli;
    Ustan_Label_pause("x " + std::to_string(Temp_Modeli + 1));
}

void ActionMinusExecute()
{
    if (!Timer1_Vkl)
        return;
    Temp_Modeli = 0;
    Takt_Baza = platform::GetTickCount();
    Takt_Posl = Takt_Baza;
    Ustan_Label_pause("");
}

void ActionPExecute()
{
    if (Timer1_Vkl) {
        Ustan_Timer1(false);
        Ustan_Label_pause("Пауза");
        Temp_Modeli = 0;
    } else {
        Ustan_Timer1(true);
        Takt_Baza = platform::GetTickCount();
        Ustan_Label_pause("");
    }
}

void Pusk_Modeli()
{
    // From the first tenth on, Potok_Sohr holds a whole image for
    // save-err.sav.
    if (Potok_Sohr.Size() == 0)
        Zapis_Sostoyaniya(false);
    Takt_Baza = platform::GetTickCount();
    Takt_Posl = Takt_Baza;
    Ustan_Timer1(true);
}


