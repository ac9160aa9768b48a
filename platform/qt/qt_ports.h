// The Qt implementations of the engine's ports, for the program.
#pragma once

#include <QPointer>
#include <string>

#include "platform/ports.h"
#include "platform/qt/wav_player.h"

class QMessageBox;

namespace platform {

// Message boxes. A box with no owner is
// non-modal (the program's other windows stay usable) and waits in its own
// event loop until answered, on top of the others when system-modal; a box
// with an owner is window-modal to the active window.
class QtMessageBoxes : public MessageBoxes {
public:
    int message_box(const MessageBoxRequest &request) override;
    // The modal error dialog: caption "Ошибка", error icon, OK only.
    void error_dialog(const std::string &text) override;
};

// Sound through the multimedia library: WAV files of the working directory,
// on two players: the bell's (Ring.wav) and the messages' (Msg.wav,
// Err.wav and any other file). A sound started on a player replaces the one
// it is playing. The players belong to the application and go with it.
class QtSound : public Sound {
public:
    bool has_output() override;
    // Starts the file (found without regard to case) and returns at once;
    // nothing happens when the file is missing or the application is gone.
    void play(const std::string &name) override;

private:
    QPointer<WavPlayer> ring_; // MediaPlayerRing
    QPointer<WavPlayer> msg_;  // MediaPlayerMsg
};

// Monotonic milliseconds, wrapping at 2^32.
class QtTicks : public TickSource {
public:
    uint32_t tick_count() override;
    bool real_time() const override { return true; }
};

// The text of a box with its line ends ("\r", "\n\r", "\r\n") as line breaks.
std::string box_text(const std::string &text);

// Installs the Qt message boxes, sound and tick count (kept for the
// program's lifetime); random numbers come from the platform generator.
void install_qt_ports();

} // namespace platform
