/*
 * Drives the Qt ports against a running QApplication: message boxes, sound, ticks, the WAV reader
 * and player, and the return of activation to a main window. A box call blocks until the box is
 * answered, so a test first arms when_open, whose timer fires during that wait, notes how the box
 * looks and presses a button; the expectations follow once the call has returned. The sound tests
 * write silent WAV files to a temporary directory and let Jdat run the event loop until Igrayut
 * reports the wanted players. Test_App comes first wherever widgets, timers or players are used,
 * except that the death test builds its own application.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/qt/glavnoe_okno.h"
#include "platform/qt/qt_ports.h"
#include "tests/support/qt_app.h"

using namespace platform;

namespace {

// Takes the first visible message box among the top-level windows, or null when there is none.
// Hidden boxes are passed over, so one that is answered but not yet destroyed does not count as
// open.
QMessageBox *open_box()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
            return b;
    return nullptr;
}

// Runs `act` on the message box as soon as one is shown.
void when_open(std::function<void(QMessageBox *)> act)
{
    // Must be armed before the blocking call that opens the box. The timer lives on the heap
    // because this function returns long before it fires. Callbacks may capture a test's locals by
    // reference, since those outlive the blocking call.
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, act] {
        if (QMessageBox *b = open_box()) {
            // Stopped before `act` runs: an `act` that processes events would otherwise let the
            // next tick find the same box and run it a second time.
            t->stop();
            t->deleteLater();
            act(b);
        }
    });
    t->start();
}

// The box must have this button: QMessageBox::button gives null for a standard button that was not
// added.
void click(QMessageBox *b, QMessageBox::StandardButton which) { b->button(which)->click(); }

} // namespace

TEST(QtMessageBoxes, ReturnsTheButtonPressed)
{
    Test_App();
    struct Case {
        MbButtons buttons;
        std::function<void(QMessageBox *)> answer;
        int expected;
        const char *labels; // the buttons' texts, left to right
    };
    // Rejecting a box answers Cancel where there is such a button and OK where OK stands alone.
    // The Yes/No box has no reject row, as it cannot be dismissed that way; the next test covers
    // it.
    const std::vector<Case> cases = {
        {MbButtons::Ok, [](QMessageBox *b) { click(b, QMessageBox::Ok); }, IDOK, "OK"},
        {MbButtons::Ok, [](QMessageBox *b) { b->reject(); }, IDOK, "OK"},
        {MbButtons::OkCancel, [](QMessageBox *b) { click(b, QMessageBox::Ok); }, IDOK, "OK|Отмена"},
        {MbButtons::OkCancel, [](QMessageBox *b) { click(b, QMessageBox::Cancel); }, IDCANCEL, "OK|Отмена"},
        {MbButtons::OkCancel, [](QMessageBox *b) { b->reject(); }, IDCANCEL, "OK|Отмена"},
        {MbButtons::YesNo, [](QMessageBox *b) { click(b, QMessageBox::Yes); }, IDYES, "Да|Нет"},
        {MbButtons::YesNo, [](QMessageBox *b) { click(b, QMessageBox::No); }, IDNO, "Да|Нет"},
    };
    QtMessageBoxes boxes;
    for (const Case &c : cases) {
        // Fresh for each case, so a box that never ran the callback leaves an empty string and
        // fails the label check.
        QString seen_labels;
        when_open([&](QMessageBox *b) {
            // The buttons in the order the box lays them out.
            QList<QAbstractButton *> knopki = b->buttons();
            // buttons() does not promise the order on screen, so the x positions after layout
            // decide it.
            std::stable_sort(knopki.begin(), knopki.end(),
                      [](QAbstractButton *x, QAbstractButton *y) { return x->x() < y->x(); });
            QStringList nadpisi;
            for (QAbstractButton *k : knopki)
                nadpisi << k->text();
            // Read before answering, because the answer closes the box.
            seen_labels = nadpisi.join('|');
            c.answer(b);
        });
        MessageBoxRequest r;
        r.text = "Вопрос";
        r.buttons = c.buttons;
        EXPECT_EQ(boxes.message_box(r), c.expected);
        EXPECT_EQ(seen_labels, QString::fromUtf8(c.labels));
        // A box left visible would be picked up by the next case's when_open in place of its own.
        EXPECT_EQ(open_box(), nullptr);
    }
}

TEST(QtMessageBoxes, EscAndCloseAnswerCancelOrOkAndAYesNoBoxHasNoWayOut)
{
    Test_App();
    struct Case {
        MbButtons buttons;
        int expected; // after Esc, or after Yes when Esc and closing did nothing
        bool stays_open;
    };
    // The Yes/No row expects IDYES because the callback presses Yes after seeing that the box
    // stayed. Had Esc or closing been taken as No, the result would be IDNO and open_after false.
    const std::vector<Case> cases = {
        {MbButtons::Ok, IDOK, false},
        {MbButtons::OkCancel, IDCANCEL, false},
        {MbButtons::YesNo, IDYES, true},
    };
    QtMessageBoxes boxes;
    for (const Case &c : cases) {
        for (bool by_close : {false, true}) {
            bool open_after = false;
            when_open([&](QMessageBox *b) {
                // Becomes null if the box is destroyed while events are processed below, so the
                // visibility check does not touch a dead object.
                QPointer<QMessageBox> box = b;
                if (by_close) {
                    b->close();
                } else {
                    // The key goes where a real key press would, to the widget with the focus; if
                    // that ignores it, Qt passes it up to the box.
                    QWidget *target = b->focusWidget() ? b->focusWidget() : b;
                    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                    QApplication::sendEvent(target, &esc);
                }
                QApplication::processEvents();
                open_after = box && box->isVisible();
                // Without this press message_box would never return for a box that ignores Esc and
                // closing.
                if (open_after)
                    click(box, QMessageBox::Yes);
            });
            MessageBoxRequest r;
            r.text = "Отправить?";
            r.buttons = c.buttons;
            EXPECT_EQ(boxes.message_box(r), c.expected) << int(c.buttons) << " close " << by_close;
            EXPECT_EQ(open_after, c.stays_open) << int(c.buttons) << " close " << by_close;
        }
    }
}

TEST(QtMessageBoxes, ShowsTextCaptionAndIcon)
{
    Test_App();
    QtMessageBoxes boxes;
    QString text, caption;
    // Icon and format start at values other than the expected ones, so a callback that did not run
    // cannot pass.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    when_open([&](QMessageBox *b) {
        text = b->text();
        caption = b->windowTitle();
        icon = b->icon();
        format = b->textFormat();
        click(b, QMessageBox::Ok);
    });
    MessageBoxRequest r;
    // One text holds a lone \r, a \n\r pair and a \r\n pair, and each must become a single \n. The
    // angle brackets show why the format has to be plain text: rich text could take <2081> for a
    // tag.
    r.text = "Поезд <2081>\rстоит\n\rна пути\r\nI";
    r.caption = "Селектор";
    r.icon = MbIcon::Warning;
    boxes.message_box(r);
    EXPECT_EQ(text, QString::fromUtf8("Поезд <2081>\nстоит\nна пути\nI"));
    EXPECT_EQ(caption, QString::fromUtf8("Селектор"));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(QtMessageBoxes, BoxWithoutOwnerLeavesOtherWindowsUsableAndTimersRunning)
{
    Test_App();
    QWidget console;
    console.resize(200, 100);
    console.show();
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);

    QtMessageBoxes boxes;
    // Modality, parent and the flags start at the opposite of what is expected, so values never
    // recorded make the test fail.
    Qt::WindowModality modality = Qt::ApplicationModal;
    bool on_top = false;
    bool console_enabled = false;
    QWidget *modal = &console;
    QWidget *parent = &console;
    int ticks_while_open = 0;
    when_open([&](QMessageBox *b) {
        // Counting from here leaves out ticks that came before the box was found. The inner
        // callback copies `b` and `start`, since this one has returned by the time it runs.
        const int start = ticks;
        // Let the box stay open while the timer goes on.
        QTimer::singleShot(40, b, [&, b, start] {
            modality = b->windowModality();
            on_top = b->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // isEnabled alone proves little, because a modal box blocks input to other windows
            // without disabling them; hence the check that no modal widget is active.
            console_enabled = console.isEnabled() && !QApplication::activeModalWidget();
            modal = QApplication::activeModalWidget();
            parent = b->parentWidget();
            ticks_while_open = ticks - start;
            click(b, QMessageBox::Ok);
        });
    });
    MessageBoxRequest r;
    r.text = "Ошибка данных";
    r.caption = "Ошибка!";
    r.icon = MbIcon::Error;
    // With no owner, system_modal shows as a window that stays on top, not as Qt modality.
    r.system_modal = true;
    EXPECT_EQ(boxes.message_box(r), IDOK);
    EXPECT_EQ(modality, Qt::NonModal);
    EXPECT_TRUE(on_top);
    EXPECT_TRUE(console_enabled);
    EXPECT_EQ(modal, nullptr);
    EXPECT_EQ(parent, nullptr);
    EXPECT_GT(ticks_while_open, 0);
}

TEST(QtMessageBoxes, BoxWithOwnerIsModalToTheActiveWindow)
{
    Test_App();
    QWidget console;
    console.show();
    console.activateWindow();
    // The request carries no window, just has_owner, and the box takes the active window as its
    // parent. The assertion below stops the test early if the console did not become active.
    QApplication::setActiveWindow(&console);
    ASSERT_EQ(QApplication::activeWindow(), &console);

    QtMessageBoxes boxes;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
    when_open([&](QMessageBox *b) {
        modality = b->windowModality();
        parent = b->parentWidget();
        click(b, QMessageBox::No);
    });
    MessageBoxRequest r;
    r.text = "Принять?";
    r.buttons = MbButtons::YesNo;
    r.has_owner = true;
    EXPECT_EQ(boxes.message_box(r), IDNO);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(parent, &console);
}

TEST(QtMessageBoxes, ErrorDialogIsModalWithOkOnly)
{
    Test_App();
    QtMessageBoxes boxes;
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    // Starts at 0, so that the count of 1 must come from the box itself.
    int buttons = 0;
    when_open([&](QMessageBox *b) {
        caption = b->windowTitle();
        text = b->text();
        icon = b->icon();
        modality = b->windowModality();
        buttons = static_cast<int>(b->buttons().size());
        click(b, QMessageBox::Ok);
    });
    boxes.error_dialog("Ошибка в data.dat, строка - 12");
    EXPECT_EQ(caption, QString::fromUtf8("Ошибка"));
    EXPECT_EQ(text, QString::fromUtf8("Ошибка в data.dat, строка - 12"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    // Unlike message_box, which gives a non-modal or window-modal box in the tests above, the
    // error dialog blocks the whole application.
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(buttons, 1);
}

TEST(QtPorts, LineEndsTicksAndInstallation)
{
    Test_App();
    struct Case {
        std::string in, out;
    };
    // A \r\n or \n\r pair is one line end, while two equal characters are two. Pairs are matched
    // from the left: \r\n\r\n gives two line ends, where reading it as \r, \n\r, \n would give
    // three.
    const std::vector<Case> cases = {
        {"a\rb", "a\nb"}, {"a\n\rb", "a\nb"}, {"a\r\nb", "a\nb"}, {"a\n\nb", "a\n\nb"},
        {"a\r\rb", "a\n\nb"}, {"a\r\n\r\nb", "a\n\nb"}, {"\r", "\n"}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(box_text(c.in), c.out) << c.in;

    // The wait is 20 ms. The lower bound of 15 leaves room for coarse timers and tick steps, the
    // upper one for a busy machine.
    QtTicks ticks;
    const uint32_t t0 = ticks.tick_count();
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    // Unsigned subtraction holds across the wrap: from 0xFFFFFFF0 to 0x10 it gives 0x20.
    const uint32_t elapsed = ticks.tick_count() - t0; // wraps correctly
    EXPECT_GE(elapsed, 15u);
    EXPECT_LT(elapsed, 5000u);

    install_qt_ports();
    EXPECT_NE(dynamic_cast<QtMessageBoxes *>(&message_boxes()), nullptr);
    EXPECT_NE(dynamic_cast<QtSound *>(&sound()), nullptr);
    EXPECT_NE(dynamic_cast<QtTicks *>(&tick_source()), nullptr);
    // A sound file that is not there plays nothing and does not fail.
    sound().play("NoSuch.wav");
    // The ports are global to the process, so the Qt ones are taken out again before other tests
    // run.
    install_message_boxes(nullptr);
    install_sound(nullptr);
    install_tick_source(nullptr);
}

namespace {

// The bytes of a PCM WAV file of silence; `lishnij` puts a chunk of that
// many bytes between the format and the data.
QByteArray Wav_Bajti(int rate, int channels, int bits, int frames, int lishnij = 0)
{
    // Sample bytes, for instance 11025 frames * 2 channels * 2 bytes = 44100.
    const int data = frames * channels * (bits / 8);
    QByteArray d;
    // The integers are copied in the machine's byte order, which matches the little-endian WAV
    // format on little-endian machines.
    auto u32 = [&](uint32_t v) { d.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](uint16_t v) { d.append(reinterpret_cast<const char *>(&v), 2); };
    d.append("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. An extra chunk of 3 bytes adds 8 + 3 + 1 = 12.
    u32(36 + data + (lishnij ? 8 + lishnij + (lishnij & 1) : 0));
    d.append("WAVEfmt ");
    u32(16);
    // Format tag 1 is PCM. It lies at byte 20, where the reader test overwrites it.
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * (bits / 8)));
    u16(uint16_t(channels * (bits / 8)));
    u16(uint16_t(bits));
    if (lishnij) {
        d.append("LIST");
        // The stated size leaves out the padding: a chunk of 3 bytes says 3 but takes 4, as RIFF
        // chunks start at even offsets.
        u32(uint32_t(lishnij));
        d.append(QByteArray(lishnij + (lishnij & 1), 'x'));
    }
    d.append("data");
    u32(uint32_t(data));
    // 8-bit samples are unsigned with their middle at 0x80; wider ones are signed, so their
    // silence is 0.
    d.append(QByteArray(data, bits == 8 ? char(0x80) : char(0)));
    return d;
}

// Writes the bytes to `name` in `dir`, replacing an older file, and gives back the path. The file
// is closed on return, so a player opening it finds all the data.
std::string Zapisat(const QString &dir, const char *name, const QByteArray &bajti)
{
    const QString path = dir + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bajti);
    return path.toStdString();
}

// A WAV file of silence, long enough to be playing still when looked at.
std::string Tihij_Wav(const QString &dir, const char *name)
{
    // 8000 * 20 frames at 8000 a second last 20 seconds, against about 2 seconds for one full Jdat
    // wait.
    return Zapisat(dir, name, Wav_Bajti(8000, 1, 8, 8000 * 20));
}

// The players of the application that are playing, by their file's name.
std::vector<std::pair<std::string, std::string>> Igrayut()
{
    std::vector<std::pair<std::string, std::string>> out;
    // Finds players that are children of the application, directly or deeper; one without that
    // parent would be missed. Sorting the pairs afterwards makes the result independent of the
    // order of creation.
    for (WavPlayer *p : QCoreApplication::instance()->findChildren<WavPlayer *>())
        if (p->is_playing())
            out.push_back({p->objectName().toStdString(), QFileInfo(p->source()).fileName().toStdString()});
    std::sort(out.begin(), out.end());
    return out;
}

// Runs the event loop in slices of 10 ms until `gotovo` holds, for at most 200 slices or about 2
// seconds. It returns without a word when time runs out, so callers check the condition again.
void Jdat(const std::function<bool()> &gotovo)
{
    for (int i = 0; i < 200 && !gotovo(); ++i) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

// The message sounds share one player: a later one replaces the one
// playing; the bell has a player of its own.
TEST(QtSound, AMessageSoundReplacesTheOnePlayingAndTheBellRingsBeside)
{
    Test_App();
    QTemporaryDir dir;
    const std::string msg = Tihij_Wav(dir.path(), "Msg.wav");
    const std::string err = Tihij_Wav(dir.path(), "Err.wav");
    const std::string ring = Tihij_Wav(dir.path(), "Ring.wav");
    using Spisok = std::vector<std::pair<std::string, std::string>>;
    // This local object hides the sound() port, so the test does not depend on what is installed.
    QtSound sound;
    sound.play(msg);
    Jdat([] { return !Igrayut().empty(); });
    EXPECT_EQ(Igrayut(), (Spisok{{"MediaPlayerMsg", "Msg.wav"}}));
    sound.play(err);
    Jdat([] { return Igrayut() == Spisok{{"MediaPlayerMsg", "Err.wav"}}; });
    EXPECT_EQ(Igrayut(), (Spisok{{"MediaPlayerMsg", "Err.wav"}}));
    // play receives nothing but the path, so the file decides which player is used.
    sound.play(ring);
    Jdat([] { return Igrayut().size() == 2; });
    EXPECT_EQ(Igrayut(), (Spisok{{"MediaPlayerMsg", "Err.wav"}, {"MediaPlayerRing", "Ring.wav"}}));
    sound.play(msg);
    Jdat([] { return Igrayut() == Spisok{{"MediaPlayerMsg", "Msg.wav"}, {"MediaPlayerRing", "Ring.wav"}}; });
    EXPECT_EQ(Igrayut(), (Spisok{{"MediaPlayerMsg", "Msg.wav"}, {"MediaPlayerRing", "Ring.wav"}}));
}

// The program as it runs: the application made, the ports installed, a
// sound played; then the application ends and the process leaves.
[[noreturn]] void Programma_so_Zvukom()
{
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, hence the
        // static storage.
        static int argc = 1;
        static char name[] = "zovav_test";
        static char *argv[] = {name, nullptr};
        QApplication app(argc, argv);
        install_qt_ports();
        QTemporaryDir dir;
        sound().play(Tihij_Wav(dir.path(), "Msg.wav"));
        Jdat([] { return !Igrayut().empty(); });
        // Exit code 2 fails the test when no sound ever started; otherwise a silent run would pass
        // without testing anything.
        if (Igrayut().empty())
            std::exit(2);
    }
    // The block above has already destroyed the application, so static objects are destroyed after
    // it is gone.
    std::exit(0);
}

// A sound played before must not outlive the application: the process
// leaves normally.
TEST(QtSoundDeathTest, LeavingTheProgramAfterASoundEndsNormally)
{
    // The threadsafe style starts the test binary anew for the child. The child thus has no
    // QApplication from earlier tests, and a process may hold just one at a time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(Programma_so_Zvukom(), ::testing::ExitedWithCode(0), "");
}

// The reader takes PCM files of every sample size, skips other chunks, and
// refuses what it cannot play.
TEST(WavReader, FormatsLengthsAndRefusals)
{
    struct Sluchaj {
        const char *chto;
        QByteArray bajti;
        bool prinyat;
        int rate, channels, bits, ms;
    };
    const QByteArray polnij = Wav_Bajti(8000, 1, 8, 8000);
    QByteArray ne_pcm = polnij;
    ne_pcm[20] = 3; // IEEE float
    QByteArray dlinnij_blok = polnij;
    // Byte 40 is the low byte of the data size: 8000 is 0x1F40 and becomes 0x1FFF, or 8191, with
    // 8000 bytes following.
    dlinnij_blok[40] = char(0xFF); // the data chunk claims more than the file holds
    // Lengths round up to whole milliseconds: 1103 frames at 11025 a second are 100.05 ms and give
    // 101. Refused rows carry zeros that are not compared.
    const std::vector<Sluchaj> sluchai = {
        {"8-bit mono, 1 s", polnij, true, 8000, 1, 8, 1000},
        {"16-bit stereo, 0.5 s", Wav_Bajti(22050, 2, 16, 11025), true, 22050, 2, 16, 500},
        {"32-bit, an odd chunk before the data", Wav_Bajti(11025, 1, 32, 1103, 3), true, 11025, 1, 32, 101},
        {"empty", QByteArray(), false, 0, 0, 0, 0},
        {"not RIFF", QByteArray("RIFX") + polnij.mid(4), false, 0, 0, 0, 0},
        {"not PCM", ne_pcm, false, 0, 0, 0, 0},
        {"cut in half", polnij.left(polnij.size() / 2), false, 0, 0, 0, 0},
        {"a chunk past the end", dlinnij_blok, false, 0, 0, 0, 0},
        {"no data chunk", polnij.left(36), false, 0, 0, 0, 0},
    };
    for (const Sluchaj &c : sluchai) {
        SCOPED_TRACE(c.chto);
        WavData wav;
        ASSERT_EQ(parse_wav(c.bajti, wav), c.prinyat);
        if (!c.prinyat)
            continue;
        EXPECT_EQ(wav.sample_rate, c.rate);
        EXPECT_EQ(wav.channels, c.channels);
        EXPECT_EQ(wav.bits, c.bits);
        EXPECT_EQ(wav.duration_ms(), c.ms);
    }
}

// A player plays its file for the file's length and then stops; a file it
// cannot read plays nothing.
TEST(WavPlayer, PlaysForTheLengthOfItsFile)
{
    Test_App();
    QTemporaryDir dir;
    WavPlayer player("p");
    // 800 frames at 8000 a second last 100 ms, well within one Jdat wait.
    player.play(QString::fromStdString(Zapisat(dir.path(), "short.wav", Wav_Bajti(8000, 1, 8, 800))));
    // Checked before any event is processed: play must report playing as soon as it returns.
    EXPECT_TRUE(player.is_playing());
    Jdat([&] { return !player.is_playing(); });
    EXPECT_FALSE(player.is_playing());
    EXPECT_EQ(QFileInfo(player.source()).fileName(), "short.wav");

    // A refusal also shows at once, with no wait in between.
    player.play(QString::fromStdString(Zapisat(dir.path(), "bad.wav", QByteArray("garbage"))));
    EXPECT_FALSE(player.is_playing());
    player.play(dir.path() + "/missing.wav");
    EXPECT_FALSE(player.is_playing());
}

TEST(Glavnoe_Okno, TheHiddenActiveWindowHandsTheActivationToTheMainWindow)
{
    Test_App();
    QWidget glavnoe, grafik, drugoe;
    platform::Vozvrat_Aktivnosti(&glavnoe);
    for (QWidget *w : {&glavnoe, &grafik, &drugoe})
        w->show();
    // Activation arrives through events, so up to 50 rounds are processed before giving up. The
    // result tells whether the window became active.
    auto aktivnoe = [](QWidget *w) {
        w->activateWindow();
        for (int i = 0; i < 50 && QApplication::activeWindow() != w; ++i)
            QApplication::processEvents();
        return QApplication::activeWindow() == w;
    };
    // Runs a fixed number of rounds, because the cases where nothing should change have no event
    // to wait for.
    auto posle = [] {
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        return QApplication::activeWindow();
    };
    // The active window hidden: the main window is active again.
    ASSERT_TRUE(aktivnoe(&grafik));
    grafik.hide();
    EXPECT_EQ(posle(), &glavnoe);
    // A window hidden while another one is active changes nothing.
    grafik.show();
    ASSERT_TRUE(aktivnoe(&drugoe));
    grafik.hide();
    EXPECT_EQ(posle(), &drugoe);
    // Nor while the main window itself is hidden.
    glavnoe.hide();
    ASSERT_TRUE(aktivnoe(&drugoe));
    drugoe.hide();
    // Which window is active now, if any, is left open; it must just not be the hidden main
    // window.
    EXPECT_NE(posle(), &glavnoe);
    // The main window is a local about to be destroyed, so its registration is withdrawn first.
    platform::Vozvrat_Aktivnosti(nullptr);
}
