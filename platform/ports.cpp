#include "platform/ports.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/port.h"

namespace platform {
namespace {

// A box asks the trainee something; answering it on nobody's behalf would
// let a run go on past a box that nobody expected. With no implementation
// installed the first box ends the program and names itself, so a test that
// opens a box it did not script fails at once.
class Bez_Okon : public MessageBoxes {
public:
    int message_box(const MessageBoxRequest &request) override
    {
        unanswered("message box", request.caption + ": " + request.text);
    }
    void error_dialog(const std::string &text) override { unanswered("error dialog", text); }

private:
    [[noreturn]] static void unanswered(const char *what, const std::string &text)
    {
        std::fprintf(stderr, "zovav: %s with no message boxes installed: %s\n", what, text.c_str());
        std::abort();
    }
};

// No wave-output device: the engine asks before it plays and stays silent.
class Bez_Zvuka : public Sound {
public:
    bool has_output() override { return false; }
    void play(const std::string &) override {}
};

// A clock that stands: with no tick source installed no simulated time
// passes, which a run shows at once, rather than a run paced by the wall
// clock at a speed it cannot control.
class Stoyashie_Chasi : public TickSource {
public:
    uint32_t tick_count() override { return 0; }
};

Port<MessageBoxes> &boxes_port()
{
    static Bez_Okon fallback;
    static Port<MessageBoxes> port(fallback);
    return port;
}

Port<Sound> &sound_port()
{
    static Bez_Zvuka fallback;
    static Port<Sound> port(fallback);
    return port;
}

Port<TickSource> &ticks_port()
{
    static Stoyashie_Chasi fallback;
    static Port<TickSource> port(fallback);
    return port;
}

Port<RandomSource> &random_port() { return detail::Random_Port; }

} // namespace

namespace detail {

constinit Generator Platform_Generator;
constinit Port<RandomSource> Random_Port(Platform_Generator);

void Generator::randomize()
{
    rng.seed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

} // namespace detail

void install_message_boxes(MessageBoxes *impl) { boxes_port().install(impl); }
void install_sound(Sound *impl) { sound_port().install(impl); }
void install_tick_source(TickSource *impl) { ticks_port().install(impl); }
void install_random_source(RandomSource *impl) { random_port().install(impl); }

MessageBoxes &message_boxes() { return boxes_port().get(); }
Sound &sound() { return sound_port().get(); }
TickSource &tick_source() { return ticks_port().get(); }
RandomSource &random_source() { return random_port().get(); }

MessageBoxes &default_message_boxes() { return boxes_port().fallback(); }
Sound &default_sound() { return sound_port().fallback(); }
TickSource &default_tick_source() { return ticks_port().fallback(); }
RandomSource &default_random_source() { return random_port().fallback(); }

int message_box(const MessageBoxRequest &request) { return message_boxes().message_box(request); }
void error_dialog(const std::string &text) { message_boxes().error_dialog(text); }
uint32_t GetTickCount() { return tick_source().tick_count(); }

void Randomize() { random_source().randomize(); }

void RandSeed(uint32_t seed) { detail::Platform_Generator.rng.seed(seed); }

} // namespace platform
