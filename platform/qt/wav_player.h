// A player of WAV files through the audio output: PCM data of 8, 16 or 32
// bits, any rate and channel count. It plays one file at a time; a file
// started while another plays replaces it. It counts as playing for the
// length of its file, whether or not the machine has an audio device to
// hear it on, and it holds no state outside itself, so it can be destroyed
// at any time, the application's end included.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QAudioSink;

namespace platform {

// The PCM contents of a WAV file.
struct WavData {
    int sample_rate = 0;
    int channels = 0;
    int bits = 0; // 8 (unsigned), 16 or 32 (signed)
    QByteArray samples;
    // Milliseconds the samples last, rounded up.
    int duration_ms() const;
};

// Reads the format and data chunks of a RIFF WAVE file; false for anything
// else (other encodings, a cut file, chunks that overrun the file).
bool parse_wav(const QByteArray &file, WavData &out);

class WavPlayer : public QObject {
    Q_OBJECT
public:
    explicit WavPlayer(const QString &name, QObject *parent = nullptr);
    ~WavPlayer() override;

    // Stops what plays and starts the file; a file that cannot be read or
    // is not PCM WAV plays nothing.
    void play(const QString &path);
    void stop();
    bool is_playing() const { return playing_; }
    // The file last started (empty before the first).
    QString source() const { return source_; }

private:
    void release_sink();

    QString source_;
    bool playing_ = false;
    QByteArray pcm_;
    QBuffer buffer_;
    QAudioSink *sink_ = nullptr;
    QTimer end_;
};

} // namespace platform
