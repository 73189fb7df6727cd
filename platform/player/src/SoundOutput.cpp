#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMediaDevices>

#include <algorithm>

namespace vyrmediaui {
namespace {

// Outlasts a slow paint, since the user-interface thread is what keeps it filled.
constexpr qint64 kBufferMicroseconds = 200'000;

/// Qt warns when it finds no sound server, but a machine without sound is not at fault.
QAudioDevice FindDeviceQuietly()
{
    QLoggingCategory& log = *QLoggingCategory::defaultCategory();
    const bool wasEnabled = log.isWarningEnabled();
    log.setEnabled(QtWarningMsg, false);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    log.setEnabled(QtWarningMsg, wasEnabled);
    return device;
}

} // namespace

std::unique_ptr<SoundOutput> SoundOutput::Open(int sampleRate, int channelCount)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channelCount);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = FindDeviceQuietly();
    if (device.isNull())
        return nullptr;

    auto sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
    QIODevice* stream = sink->start();
    if (!stream || sink->error() != QAudio::NoError)
        return nullptr;
    return std::unique_ptr<SoundOutput>(new SoundOutput(std::move(sink), *stream));
}

SoundOutput::SoundOutput(std::unique_ptr<QAudioSink> sink, QIODevice& stream)
    : mSink(std::move(sink))
    , mStream(stream)
{}

SoundOutput::~SoundOutput()
{
    mSink->reset();
}

std::size_t SoundOutput::Write(std::span<const std::int16_t> samples)
{
    // A sink whose device has been unplugged has stopped, and taken its stream with it.
    if (mSink->state() == QAudio::StoppedState)
        return samples.size();
    const QAudioFormat format = mSink->format();
    const qint64 room = format.bytesForFrames(format.framesForBytes(static_cast<qint32>(mSink->bytesFree())));
    const qint64 count = std::min(room, static_cast<qint64>(samples.size_bytes()));
    const qint64 written = count > 0 ? mStream.write(reinterpret_cast<const char*>(samples.data()), count) : 0;
    return static_cast<std::size_t>(std::max<qint64>(written, 0)) / sizeof(std::int16_t);
}

} // namespace vyrmediaui
