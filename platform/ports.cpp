#include "platform/ports.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace platform {
namespace {

MessageBoxes *g_boxes = nullptr;
Sound *g_sound = nullptr;
TickSource *g_ticks = nullptr;
std::mt19937 g_rng(1u);

[[noreturn]] void missing(const char *what)
{
    std::fprintf(stderr, "zovav: no %s service installed\n", what);
    std::abort();
}

} // namespace

void set_message_boxes(MessageBoxes *impl) { g_boxes = impl; }
void set_sound(Sound *impl) { g_sound = impl; }
void set_tick_source(TickSource *impl) { g_ticks = impl; }

MessageBoxes &message_boxes()
{
    if (!g_boxes)
        missing("message box");
    return *g_boxes;
}

Sound &sound()
{
    if (!g_sound)
        missing("sound");
    return *g_sound;
}

TickSource &tick_source()
{
    if (!g_ticks)
        missing("tick count");
    return *g_ticks;
}

int message_box(const MessageBoxRequest &request) { return message_boxes().message_box(request); }
void error_dialog(const std::string &text) { message_boxes().error_dialog(text); }
uint32_t GetTickCount() { return tick_source().tick_count(); }

void Randomize()
{
    RandSeed(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void RandSeed(uint32_t seed) { g_rng.seed(seed); }

int Random(int n)
{
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(g_rng);
}

} // namespace platform
