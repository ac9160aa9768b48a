/*
 * Loads a WAV file, checks its chunks and sends its samples to the default audio output. play()
 * ends the previous sound, parses the file and starts a timer for its length before it looks for a
 * device, so the playing state lasts as long without one. When the timer fires, stop() releases
 * the sink and clears that state. The sink reads from buffer_, so it has to go before the buffer
 * is closed.
 */
#include "platform/qt/wav_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

uint32_t le32(const char *p)
{
    // Plain char may be signed, and bytes from 0x80 up would then spoil the sum.
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

uint16_t le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return uint16_t(u[0] | u[1] << 8);
}

} // namespace

int WavData::duration_ms() const
{
    // At 22050 Hz, one channel and 16 bits a second takes 44100 bytes, so 100 bytes last 2.27 ms
    // and give 3. The 64-bit type keeps the products from overflowing.
    const qint64 per_second = qint64(sample_rate) * channels * (bits / 8);
    if (per_second <= 0)
        return 0;
    return int((qint64(samples.size()) * 1000 + per_second - 1) / per_second);
}

bool parse_wav(const QByteArray &file, WavData &out)
{
    const char *d = file.constData();
    const qint64 n = file.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return false;
    bool have_fmt = false;
    for (qint64 pos = 12; pos + 8 <= n;) {
        const uint32_t size = le32(d + pos + 4);
        const qint64 body = pos + 8;
        // The size is compared with what is left of the file, in 64 bits, so a huge size cannot
        // wrap round.
        if (qint64(size) > n - body)
            return false;
        if (std::memcmp(d + pos, "fmt ", 4) == 0) {
            if (size < 16 || le16(d + body) != 1) // PCM only
                return false;
            out.channels = le16(d + body + 2);
            out.sample_rate = int(le32(d + body + 4));
            out.bits = le16(d + body + 14);
            if (out.channels < 1 || out.sample_rate < 1 ||
                (out.bits != 8 && out.bits != 16 && out.bits != 32))
                return false;
            have_fmt = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            // The samples mean nothing without a format, so "fmt " has to come first; the first
            // data chunk ends the reading.
            if (!have_fmt)
                return false;
            out.samples = file.mid(body, size);
            return true;
        }
        // A chunk of 5 bytes moves the position on by 6.
        pos = body + size + (size & 1); // chunks are padded to even sizes
    }
    return false;
}

WavPlayer::WavPlayer(const QString &name, QObject *parent) : QObject(parent), buffer_(this)
{
    setObjectName(name);
    end_.setSingleShot(true);
    connect(&end_, &QTimer::timeout, this, [this] { stop(); });
}

WavPlayer::~WavPlayer() { release_sink(); }

void WavPlayer::release_sink()
{
    if (sink_) {
        sink_->stop();
        delete sink_;
        sink_ = nullptr;
    }
    buffer_.close();
}

void WavPlayer::stop()
{
    end_.stop();
    release_sink();
    playing_ = false;
}

void WavPlayer::play(const QString &path)
{
    stop();
    // Set before the file is opened, so source() names a file that failed to play as well.
    source_ = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    WavData wav;
    if (!parse_wav(f.readAll(), wav))
        return;
    pcm_ = wav.samples;
    playing_ = true;
    // A file with no samples gives 0, and the timer then fires as soon as the event loop runs.
    end_.start(wav.duration_ms());

    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(wav.sample_rate);
    format.setChannelCount(wav.channels);
    format.setSampleFormat(wav.bits == 8    ? QAudioFormat::UInt8
                           : wav.bits == 16 ? QAudioFormat::Int16
                                            : QAudioFormat::Int32);
    if (!device.isFormatSupported(format))
        return;
    buffer_.setData(pcm_);
    buffer_.open(QIODevice::ReadOnly);
    sink_ = new QAudioSink(device, format);
    sink_->start(&buffer_);
}

} // namespace platform
