/*
 * Plays the outside world for tests: boxes take queued answers, draws come from a repeating list,
 * and what was asked is recorded.
 */
#include "platform/scripted.h"

namespace platform {

void ScriptedMessageBoxes::answer(int result, std::function<void()> before)
{
    answers.push_back(ScriptedAnswer{result, std::move(before)});
}

int ScriptedMessageBoxes::message_box(const MessageBoxRequest &request)
{
    requests.push_back(request);
    if (answers.empty())
        return default_answer;
    // Taken off the queue before the callback runs, so boxes opened by
    // nested steps take the answers after it.
    ScriptedAnswer a = std::move(answers.front());
    answers.pop_front();
    if (a.before) {
        ++open;
        a.before();
        --open;
    }
    return a.result;
}

void ScriptedMessageBoxes::error_dialog(const std::string &text)
{
    error_texts.push_back(text);
}

int ScriptedRandom::draw(int n)
{
    const size_t k = asked.size();
    // Recorded even when n <= 0, so such a draw still uses up a place in the list.
    asked.push_back(n);
    if (values.empty() || n <= 0)
        return 0;
    const int v = values[k % values.size()];
    // The second remainder lifts negative values: -1 with n = 6 gives 5.
    return ((v % n) + n) % n;
}

ScriptedPorts::ScriptedPorts()
{
    install_message_boxes(&boxes);
    install_sound(&sound);
    install_tick_source(&ticks);
}

ScriptedPorts::~ScriptedPorts()
{
    // The defaults go back, so the ports keep no pointer to the scripted objects.
    install_message_boxes(nullptr);
    install_sound(nullptr);
    install_tick_source(nullptr);
}

} // namespace platform
