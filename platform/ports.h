// The engine's ports: the few services it asks of the outside world.
// Each has a Qt implementation in zovav_windows (platform/qt/) and a
// scripted one for tests (platform/scripted.h). The program installs the
// Qt ones at start-up; a test installs scripted ones.
#pragma once

#include "platform/svoi.h"

#include <cstdint>
#include <string>

#include "platform/port.h"
#include "platform/random.h"

namespace platform {

// Buttons and icons of a message box, and the values a box returns for
// each button.
enum class MbButtons { Ok, OkCancel, YesNo };
enum class MbIcon { None, Error, Warning, Information, Question };
enum MbResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest {
    std::string text;    // UTF-8, line ends kept as given
    std::string caption; // UTF-8
    MbButtons buttons = MbButtons::Ok;
    MbIcon icon = MbIcon::None;
    bool system_modal = false;
    bool has_owner = false; // false: no owner window, the console stays usable
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows the box and returns the button pressed (an MbResult).
    virtual int message_box(const MessageBoxRequest &request) = 0;
    // The platform's modal message dialog of the error type, one OK button.
    virtual void error_dialog(const std::string &text) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    // True when a wave-output device exists.
    virtual bool has_output() = 0;
    // Plays a WAV file of the working directory by name ("Msg.wav").
    virtual void play(const std::string &name) = 0;
};

class TickSource {
public:
    virtual ~TickSource() = default;
    // Milliseconds since some fixed start, wrapping at 2^32.
    virtual uint32_t tick_count() = 0;
    // True when the count follows the real clock, so that a wait of n ms
    // lets it advance by n: a timer may then sleep until a tick falls due.
    virtual bool real_time() const { return false; }
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number uniform on 0..n-1; n is at least 1.
    virtual int draw(int n) = 0;
    // Starts the sequence afresh from the clock (Randomize).
    virtual void randomize() = 0;
};

// The installed services, each with a default that is in place until one
// is installed; installing nullptr puts the default back.
//  - message boxes: none can be answered; the first box ends the program
//    with its text on stderr (see ports.cpp);
//  - sound: a machine with no wave-output device;
//  - tick count: a clock that stands at 0;
//  - random numbers: the platform generator (Randomize, RandSeed).
void install_message_boxes(MessageBoxes *impl);
void install_sound(Sound *impl);
void install_tick_source(TickSource *impl);
void install_random_source(RandomSource *impl);
MessageBoxes &message_boxes();
Sound &sound();
TickSource &tick_source();
RandomSource &random_source();
MessageBoxes &default_message_boxes();
Sound &default_sound();
TickSource &default_tick_source();
RandomSource &default_random_source();

int message_box(const MessageBoxRequest &request);
void error_dialog(const std::string &text);
uint32_t GetTickCount();

// Pseudo-random numbers from the installed source, uniform on 0..n-1;
// Random(n) with n <= 0 gives 0 and takes no number from the source.
// Randomize starts the installed source afresh (once, while Data.dat is
// read); RandSeed fixes the platform generator's start.
void Randomize();
void RandSeed(uint32_t seed);
inline int Random(int n);

namespace detail {

// The platform generator: MT19937 from seed 1 until RandSeed or Randomize.
class Generator final : public RandomSource {
public:
    int draw(int n) override { return static_cast<int>(Uniform_Below(rng, static_cast<uint32_t>(n))); }
    void randomize() override;

    Mt19937 rng{1u};
};

// Both are constant-initialised, so Random may read them from the start.
extern ZOVAV_SVOJ Generator Platform_Generator;
extern ZOVAV_SVOJ Port<RandomSource> Random_Port;

} // namespace detail

// A draw from the platform generator while it is the installed source is
// made here at the caller, without the call through the port.
inline int Random(int n)
{
    if (n <= 0)
        return 0;
    RandomSource &source = detail::Random_Port.get();
    if (&source == &detail::Platform_Generator) [[likely]]
        return detail::Platform_Generator.draw(n);
    return source.draw(n);
}

} // namespace platform
