// Scripted implementations of the engine's ports, for tests: message boxes
// that record what was asked and answer from a queue, a sound that records
// what was played, and a tick count the test sets by hand.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports.h"

namespace platform {

// One scripted answer: `before` runs while the box is "open" (for example
// simulation steps), then the box returns `result`.
struct ScriptedAnswer {
    int result = IDOK;
    std::function<void()> before;
};

class ScriptedMessageBoxes : public MessageBoxes {
public:
    // Queues an answer for the next message box.
    void answer(int result, std::function<void()> before = {});
    // Runs the next answer's callback and returns its result (default_answer when the queue is empty).
    int message_box(const MessageBoxRequest &request) override;
    // Records the error dialog's text and returns.
    void error_dialog(const std::string &text) override;

    std::vector<MessageBoxRequest> requests;  // every message box, in order
    std::vector<std::string> error_texts;     // every error dialog, in order
    std::deque<ScriptedAnswer> answers;       // answers not used yet
    int default_answer = IDOK;                // answer when the queue is empty
    int open = 0;                             // boxes open at this moment (nesting depth)
};

class ScriptedSound : public Sound {
public:
    bool has_output() override { return output; }
    // Records the name (whether or not an output exists).
    void play(const std::string &name) override { played.push_back(name); }

    bool output = true;
    std::vector<std::string> played;
};

class ScriptedTicks : public TickSource {
public:
    uint32_t tick_count() override { return now; }
    // Sets the tick count.
    void set(uint32_t ms) { now = ms; }
    // Moves the tick count on, wrapping at 2^32 like the real one.
    void advance(uint32_t ms) { now += ms; }

    uint32_t now = 0;
};

// A fixed sequence of random numbers: draw k gives values[k], the sequence
// starting again after its last value (one value gives that value every
// time). A value not below n is taken modulo n, so a draw always lies in
// 0..n-1. Randomize leaves the sequence where it is.
class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<int> v) : values(std::move(v)) {}
    int draw(int n) override;
    void randomize() override {}

    std::vector<int> values; // the sequence; empty gives 0
    std::vector<int> asked;  // n of every draw, in order
};

// Installs the three scripted ports (boxes, sound, ticks) for its lifetime,
// then puts the defaults back. Random numbers stay with the installed source
// (a test fixes them with ScriptedRandom or RandSeed).
class ScriptedPorts {
public:
    ScriptedPorts();
    ~ScriptedPorts();
    ScriptedPorts(const ScriptedPorts &) = delete;
    ScriptedPorts &operator=(const ScriptedPorts &) = delete;

    ScriptedMessageBoxes boxes;
    ScriptedSound sound;
    ScriptedTicks ticks;
};

} // namespace platform
