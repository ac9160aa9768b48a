// The main loop through whole timer events with a scripted tick count: the
// pacing rule, the speed keys, pause and resume, the pause before an
// error, the clock and date, the selection timeout and the periodic save.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <QImage>

#include "console/chasi.h"
#include "core/errors.h"
#include "core/selektor.h"
#include "core/main_loop.h"
#include "core/model.h"
#include "core/startup.h"
#include "core/ui_port.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/scripted.h"
#include "tests/support/loop_fixture.h"
#include "tests/support/engine_fixture.h"

namespace {

class MainLoop : public Engine_Test {
protected:
    void SetUp() override
    {
        Engine_Test::SetUp();
        Chasi_s_Polunochi();
        Pusk_s_Pauzoj(ports.ticks, 1000);
    }

    // Timer events every millisecond for ms milliseconds.
    void Sobitiya(uint32_t ms) { Sobitiya_Tajmera(ports.ticks, ms); }
};

TEST_F(MainLoop, OneTenthFallsDueOnEveryHundredMilliseconds)
{
    // tick of the event, tenths run in total after it
    const struct {
        uint32_t tick;
        long tenths;
    } cases[] = {
        {1050, 0}, {1099, 0}, {1100, 1}, {1150, 1}, {1199, 1}, {1200, 2}, {1201, 2}, {1300, 3},
    };
    for (const auto &c : cases) {
        ports.ticks.set(c.tick);
        Timer1Timer();
        EXPECT_EQ(Desyatih(), c.tenths) << "event at " << c.tick;
    }
}

TEST_F(MainLoop, TenRealSecondsAtRealSpeedAreTenSimulatedSeconds)
{
    Sobitiya(10000);
    EXPECT_EQ(Desyatih(), 100);
    EXPECT_EQ(Sekundi, 10);
}

TEST_F(MainLoop, LaggingLoopCatchesUpByAtMostThirtyMillisecondsPerHandledEvent)
{
    // A stall of one second: the first event after it runs one batch only.
    ports.ticks.advance(1000);
    Timer1Timer();
    EXPECT_EQ(Desyatih(), 1);

    // While more than 150 ms behind, only events 70 ms apart are taken.
    long before = Desyatih();
    uint32_t last_step_tick = ports.ticks.now;
    bool caught_up = false;
    for (int i = 0; i < 4000; ++i) {
        ports.ticks.advance(1);
        const uint32_t lag_before = ports.ticks.now - Takt_Baza;
        Timer1Timer();
        if (Desyatih() != before) {
            EXPECT_EQ(Desyatih(), before + 1);
            if (lag_before > 150) {
                EXPECT_GE(ports.ticks.now - last_step_tick, 70u);
            }
            last_step_tick = ports.ticks.now;
            before = Desyatih();
        }
        if (ports.ticks.now - Takt_Baza < 100)
            caught_up = true;
    }
    EXPECT_TRUE(caught_up);
    // Five seconds of real time in all: the clock has not lost any of it.
    EXPECT_EQ(Desyatih(), 50);
}

TEST_F(MainLoop, WaitForTheNextEventFollowsThePacingRule)
{
    // lag behind Takt_Baza, time since the last event, wait
    const struct {
        uint32_t lag;
        uint32_t since_last;
        uint32_t wait;
    } cases[] = {
        {0, 0, 100}, {37, 5, 63}, {99, 99, 1}, {100, 0, 0}, {150, 1, 0},
        // more than 150 behind: events under 70 ms after the last are ignored
        {151, 1, 69}, {400, 69, 1}, {400, 70, 0}, {1000, 500, 0},
    };
    for (const auto &c : cases) {
        ports.ticks.set(5000);
        Takt_Baza = 5000 - c.lag;
        Takt_Posl = 5000 - c.since_last;
        EXPECT_EQ(Do_Sleduyushego_Takta(), c.wait) << "lag " << c.lag << ", since " << c.since_last;
    }
    // Across the wrap of the tick count.
    ports.ticks.set(20);
    Takt_Baza = 0xFFFFFFFFu - 9;
    Takt_Posl = 15;
    EXPECT_EQ(Do_Sleduyushego_Takta(), 70u);
}

TEST_F(MainLoop, WakingOnlyWhenDueRunsTheStepsOnTheSameTicksAsEveryMillisecond)
{
    // Ten seconds with the speed raised to x 3 after four and "-" after
    // seven: the ticks at which tenths ran, by events every millisecond
    // and by events only at the waits.
    const auto run = [this](bool every_ms) {
        Chasi_s_Polunochi();
        ports.ticks.set(1000);
        Pusk_Modeli();
        std::vector<std::pair<uint32_t, long>> steps;
        while (ports.ticks.now < 11000) {
            const uint32_t wait = every_ms ? 1 : std::max<uint32_t>(Do_Sleduyushego_Takta(), 1);
            for (uint32_t i = 0; i < wait; ++i) {
                ports.ticks.advance(1);
                if (ports.ticks.now == 5000) {
                    ActionPlusExecute();
                    ActionPlusExecute();
                }
                if (ports.ticks.now == 8000)
                    ActionMinusExecute();
            }
            const long before = Desyatih();
            Timer1Timer();
            if (Desyatih() != before)
                steps.emplace_back(ports.ticks.now, Desyatih());
        }
        return steps;
    };
    const auto every_ms = run(true);
    const auto when_due = run(false);
    EXPECT_GE(every_ms.size(), 90u);
    EXPECT_EQ(when_due, every_ms);
}

TEST_F(MainLoop, TickCountWrapDoesNoHarm)
{
    ports.ticks.set(0xFFFFFFFFu - 250);
    Pusk_Modeli();
    Sobitiya(1000);
    EXPECT_EQ(Desyatih(), 10);
}

TEST_F(MainLoop, SpeedKeysRunUpToFiveHundredTenthsPerEvent)
{
    // presses of "=", label, tenths run by one event 100 ms later
    const struct {
        int presses;
        const char *label;
        long tenths;
    } cases[] = {
        {0, "", 1}, {1, "x 2", 2}, {9, "x 10", 10}, {49, "x 50", 50}, {499, "x 500", 500}, {500, "x 500", 500}, {700, "x 500", 500},
    };
    for (const auto &c : cases) {
        SetUp();
        for (int i = 0; i < c.presses; ++i)
            ActionPlusExecute();
        EXPECT_EQ(Label_pause_Tekst, c.label);
        ports.ticks.advance(100);
        Timer1Timer();
        EXPECT_EQ(Desyatih(), c.tenths) << c.presses << " presses";
    }
    // At x 500, 100 ms are 50 simulated seconds.
    EXPECT_EQ(Sekundi, 50);
}

TEST_F(MainLoop, MinusReturnsToRealSpeedWithoutCatchingUp)
{
    for (int i = 0; i < 9; ++i)
        ActionPlusExecute();
    ports.ticks.advance(80);
    ActionMinusExecute();
    EXPECT_EQ(Temp_Modeli, 0);
    EXPECT_EQ(Label_pause_Tekst, "");
    EXPECT_EQ(Takt_Baza, ports.ticks.now);
    Sobitiya(99);
    EXPECT_EQ(Desyatih(), 0);
    Sobitiya(1);
    EXPECT_EQ(Desyatih(), 1);
}

TEST_F(MainLoop, SpeedKeysDoNothingWhilePaused)
{
    ActionPExecute();
    const uint32_t baza = Takt_Baza;
    ports.ticks.advance(500);
    ActionPlusExecute();
    ActionMinusExecute();
    EXPECT_EQ(Temp_Modeli, 0);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    EXPECT_EQ(Takt_Baza, baza);
}

TEST_F(MainLoop, PauseStopsTheClockAndResumeDoesNotCatchUp)
{
    for (int i = 0; i < 4; ++i)
        ActionPlusExecute();
    Sobitiya(300);
    const long run = Desyatih();
    EXPECT_EQ(run, 15);

    ActionPExecute();
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");
    EXPECT_EQ(Temp_Modeli, 0);
    const uint32_t posl = Takt_Posl;
    Sobitiya(5000);
    EXPECT_EQ(Desyatih(), run);

    ActionPExecute();
    EXPECT_TRUE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "");
    EXPECT_EQ(Takt_Baza, ports.ticks.now);
    EXPECT_EQ(Takt_Posl, posl);
    // Resumed at real speed, from the present.
    Sobitiya(1000);
    EXPECT_EQ(Desyatih(), run + 10);
}

TEST_F(MainLoop, PauseBeforeAnErrorStopsARunningSimulationAndNeverResumesAPausedOne)
{
    // Running: the error box is shown with the clock stopped, and no step
    // runs while it is open.
    long inside = -1;
    ports.boxes.answer(platform::IDOK, [&] {
        EXPECT_FALSE(Timer1_Vkl);
        Sobitiya(2000);
        inside = Desyatih();
    });
    Box_Oshibki("Ошибка данных", "Ошибка!");
    EXPECT_EQ(inside, 0);
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(Label_pause_Tekst, "Пауза");

    // A second error while paused leaves the simulation paused.
    Box_Oshibki("Ошибка данных", "Ошибка!");
    EXPECT_FALSE(Timer1_Vkl);
    Dialog_Oshibki("п/п ConvertTipSostav - неверный код 9");
    EXPECT_FALSE(Timer1_Vkl);
    EXPECT_EQ(ports.boxes.requests.size(), 2u);
    EXPECT_EQ(ports.boxes.error_texts.size(), 1u);

    // P resumes.
    ActionPExecute();
    EXPECT_TRUE(Timer1_Vkl);
}

TEST_F(MainLoop, ClockAndDateRollOver)
{
    // day, month before the last tenth of the day, day and month after it
    const struct {
        int den, mes, den2, mes2;
    } cases[] = {
        {28, 2, 1, 3}, {31, 12, 1, 1}, {30, 4, 1, 5}, {31, 1, 1, 2}, {15, 7, 16, 7}, {29, 2, 1, 3},
    };
    for (const auto &c : cases) {
        Chas = 23;
        Minuti = 59;
        Sekundi = 59;
        Desyatie = 9;
        Den = c.den;
        Mesyaz = c.mes;
        Shag_Modeli();
        EXPECT_EQ(Chas * 1000000 + Minuti * 10000 + Sekundi * 100 + Desyatie, 0);
        EXPECT_EQ(Den, c.den2) << c.den << "." << c.mes;
        EXPECT_EQ(Mesyaz, c.mes2) << c.den << "." << c.mes;
    }
    // Within the day the date stays.
    Chas = 12;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Den = 16;
    Mesyaz = 7;
    Shag_Modeli();
    EXPECT_EQ(Chas, 13);
    EXPECT_EQ(Minuti, 0);
    EXPECT_EQ(Den, 16);
    EXPECT_EQ(Mesyaz, 7);
}

// A clock picture: black, the seven segments of every digit cell and the
// colon's two dots unlit (palette index 3).
QImage Kartina_Chasov()
{
    std::vector<TColor> palitra(16, 0x000000);
    palitra[3] = 0x404040;
    palitra[15] = 0xFFFF00;
    QImage k = platform::new_picture(74, 25, palitra);
    k.fill(0);
    const auto gor = [&k](int y, int x1, int x2) {
        for (int x = x1; x <= x2; ++x)
            platform::set_index(k, x, y, 3);
    };
    for (int X : {0, 17, 39, 56}) {
        for (int y0 : {2, 11, 20}) { // a, g, d
            gor(y0, X + 6, X + 11);
            gor(y0 + 1, X + 5, X + 12);
            gor(y0 + 2, X + 6, X + 11);
        }
        for (int cx : {X + 3, X + 14})
            for (int y0 : {4, 13}) { // f, b, e, c
                gor(y0, cx, cx);
                for (int y = y0 + 1; y <= y0 + 6; ++y)
                    gor(y, cx - 1, cx + 1);
                gor(y0 + 7, cx, cx);
            }
    }
    for (int y : {7, 8, 9, 15, 16, 17})
        gor(y, 36, 37);
    return k;
}

TEST_F(MainLoop, ClockColonIsLitForFourTenthsAndDigitsFollowTheMinuteAndHour)
{
    Bitmap_Chasov = Kartina_Chasov();
    const auto ind = [](int x, int y) { return platform::index_at(Bitmap_Chasov, x, y); };
    std::vector<int> colon;
    for (int i = 0; i < 12; ++i) {
        Shag_Modeli();
        colon.push_back(ind(36, 7) == 15 && ind(37, 16) == 15);
    }
    // tenths 1..9, then 0, 1, 2 of the next second
    EXPECT_EQ(colon, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    Shag_Modeli();
    Shag_Modeli();
    EXPECT_EQ(ind(36, 7), 3) << "dark again at tenth 4";

    // 09:59:59.9 to 10:00:00.0: every digit is drawn; the top segment is
    // lit for 0 and unlit for 1.
    Chas = 9;
    Minuti = 59;
    Sekundi = 59;
    Desyatie = 9;
    Shag_Modeli();
    EXPECT_EQ(ind(0 + 6, 2), 3);  // hour tens 1
    EXPECT_EQ(ind(17 + 6, 2), 15); // hour units 0
    EXPECT_EQ(ind(39 + 6, 2), 15); // minute tens 0
    EXPECT_EQ(ind(56 + 6, 2), 15); // minute units 0

    // Within the minute no digit is drawn again.
    Bitmap_Chasov = Kartina_Chasov();
    for (int i = 0; i < 590; ++i)
        Shag_Modeli();
    EXPECT_EQ(ind(56 + 6, 2), 3);
    EXPECT_EQ(ind(17 + 6, 2), 3);
    // At the next minute only the minute digits are.
    for (int i = 0; i < 10; ++i)
        Shag_Modeli();
    EXPECT_EQ(Minuti, 1);
    EXPECT_EQ(ind(56 + 6, 2), 3);  // minute units 1
    EXPECT_EQ(ind(39 + 6, 2), 15); // minute tens 0
    EXPECT_EQ(ind(17 + 6, 2), 3);  // hour digits not drawn
    Bitmap_Chasov = QImage();
}

TEST_F(MainLoop, VoiceMessageDuringAFastBatchEndsItAfterThatTenth)
{
    // A voice message from inside a step: here from the lighting of the
    // clock's colon in the tenth that completes the first second.
    Bitmap_Chasov = Kartina_Chasov();
    struct : UiPort {
        bool asked = false;
        void clock_changed() override
        {
            if (Desyatie == 10 && !asked) {
                asked = true;
                Selektor("Поезд прибыл", 0, 1);
            }
        }
    } okno;
    bool &asked = okno.asked;
    install_ui_port(&okno);
    for (int i = 0; i < 49; ++i)
        ActionPlusExecute();
    ports.ticks.advance(100);
    Timer1Timer();
    install_ui_port(nullptr);
    Bitmap_Chasov = QImage();
    EXPECT_TRUE(asked);
    EXPECT_EQ(Desyatih(), 10);
    EXPECT_EQ(Temp_Modeli, 0);
    EXPECT_EQ(Label_pause_Tekst, "");
    // Real speed from then on.
    Sobitiya(100);
    EXPECT_EQ(Desyatih(), 11);
}

TEST_F(MainLoop, SelectionEndsInTheTwentiethSecond)
{
    Desyatie = 3;
    Vibr_Stanz = 5;
    Tajmer_Vibora = 20;
    Faza_Vibora = 3;
    Knopka1 = 21;
    Knopka2 = 41;
    Rejim_Otmena = Rejim_Manevr = Rejim_Bez_Sign = 1;
    Rejim_KS = 1;
    Sost_Lamp.assign(64, 0);
    Sost_Lamp[32] = 3; // the station lamp of station 5
    for (int i = 0; i < 199; ++i)
        Shag_Modeli();
    EXPECT_EQ(Vibr_Stanz, 5);
    EXPECT_EQ(Tajmer_Vibora, 1);
    EXPECT_EQ(Sost_Lamp[32], 3);
    Shag_Modeli();
    EXPECT_EQ(Sost_Lamp[32], 0);
    EXPECT_EQ(Rejim_KS, 0);
    Sost_Lamp.clear();
    EXPECT_EQ(Vibr_Stanz, 0);
    EXPECT_EQ(Tajmer_Vibora, 0);
    EXPECT_EQ(Faza_Vibora, 0);
    EXPECT_EQ(Knopka1 + Knopka2 + Rejim_Otmena + Rejim_Manevr + Rejim_Bez_Sign, 0);
}

TEST_F(MainLoop, BlinkPhaseIsPaleForFourTenthsOfEveryElevenTenths)
{
    Migan_Vkl = 0;
    std::vector<int> count, pale;
    for (int i = 0; i < 26; ++i) {
        Shag_Modeli();
        count.push_back(Schet_Migan);
        pale.push_back(Migan_Vkl);
    }
    EXPECT_EQ(count, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 4}));
    EXPECT_EQ(pale, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}));
}

TEST_F(MainLoop, PeriodicSaveCountsWholeSecondsAndSurvivesALoweredPeriod)
{
    // With a period of 10 minutes the count restarts at the 600th second.
    for (int i = 0; i < 5999; ++i)
        Shag_Modeli();
    EXPECT_EQ(Sek_do_Sohr, 599);
    Shag_Modeli();
    EXPECT_EQ(Sek_do_Sohr, 0);

    // A period lowered below the count already reached: the save comes at
    // the next whole second, and then every new period.
    Sek_do_Sohr = 400;
    Buf_Nastr[4] = 2;
    for (int i = 0; i < 10; ++i)
        Shag_Modeli();
    EXPECT_EQ(Sek_do_Sohr, 0);
    for (int i = 0; i < 1190; ++i)
        Shag_Modeli();
    EXPECT_EQ(Sek_do_Sohr, 119);
    for (int i = 0; i < 10; ++i)
        Shag_Modeli();
    EXPECT_EQ(Sek_do_Sohr, 0);
}

TEST_F(MainLoop, DeveloperModeWritesTheQueuesOverTheDiagramOnWholeSeconds)
{
    const TColor fon = 0x508050, tekst = 0x80FFFF;
    QImage picture = platform::new_picture(400, 120, {0x000000, fon, tekst});
    platform::Canvas canvas(&picture);
    Canvas_Mnem = &canvas;
    Zvet_Fona = fon;
    auto queue = std::make_unique<TOchered_Form>();
    TRec_Buf_Dvij train;
    train.nom_poezd = 2001;
    train.ojid_min = 15;
    queue->Add(&train);
    Ocheredi.push_back(std::move(queue));
    canvas.brush.color = fon;
    canvas.FillRect(0, 0, 400, 120);

    // The text colour in the first queue's band at (0, 50).
    const auto written = [&] {
        int n = 0;
        for (int y = 50; y < 62; ++y)
            for (int x = 0; x < 300; ++x)
                n += canvas.Pixel(x, y) == tekst;
        return n;
    };
    // mode switch, tenth at the end of the batch, text drawn
    const struct {
        uint8_t otladka;
        int desyatie;
        bool drawn;
    } cases[] = {{0, 0, false}, {1, 9, false}, {1, 0, true}};
    for (const auto &c : cases) {
        canvas.FillRect(0, 0, 400, 120);
        Otladka = c.otladka;
        Desyatie = c.desyatie;
        Otladka_Ocheredei();
        EXPECT_EQ(written() > 0, c.drawn) << int(c.otladka) << " / " << c.desyatie;
    }
    Otladka = 0;
    Canvas_Mnem = nullptr;
    Ocheredi.clear();
}

// The UI port as a test sees it: what the windows were asked to do.
class ZapisUi : public UiPort {
public:
    void timer1_changed(bool enabled) override { log.push_back(enabled ? "timer on" : "timer off"); }
    void label_pause_changed(const std::string &text) override { log.push_back("label " + text); }
    void nested_pacing_begin() override { log.push_back("nested begin"); }
    void nested_pacing_end() override { log.push_back("nested end"); }
    int stanz_nazn_dialog() override { return 0; }
    std::vector<std::string> log;
};

TEST_F(MainLoop, WindowsFollowTheTimerAndTheLabel)
{
    ZapisUi ui;
    install_ui_port(&ui);
    ActionPlusExecute();
    ActionPExecute();
    ActionPExecute();
    install_ui_port(nullptr);
    EXPECT_EQ(ui.log, (std::vector<std::string>{"label x 2", "timer off", "label Пауза", "timer on", "label "}));
}

} // namespace
