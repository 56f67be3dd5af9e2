#pragma once

// The behaviour the screens rely on, whether the program has an audio output
// or not. Both audio test programs run these suites, each instantiating them
// with the output it has: SDL's dummy driver, or none at all.
#include "AudioFixtures.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/audio/Sound.h"
#include "support/AudioLog.h"

#include <gtest/gtest.h>
#include <string>

enum class AudioOutput { Dummy, None };

inline void PrintTo(AudioOutput output, std::ostream* out)
{
    *out << (output == AudioOutput::Dummy ? "DummyOutput" : "NoOutput");
}

inline std::string AudioOutputName(const testing::TestParamInfo<AudioOutput>& info)
{
    return testing::PrintToString(info.param);
}

class AudioContract : public testing::TestWithParam<AudioOutput> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Platform::AudioDevice::Instance().EnsureOpen(), GetParam() == AudioOutput::Dummy)
            << Platform::AudioDevice::Instance().SilenceReason().toStdString();
    }

    AudioFiles files;
    TestSupport::AudioLog log;
};

class WaveformSound : public AudioContract {
protected:
    void TearDown() override { Platform::StopSound(); }
};

class Music : public AudioContract {
protected:
    // A piece of 0.3 s: a bit more than a quarter note at 120 beats a minute.
    QString ShortPiece();
    // The message of the error that opening the file raises; empty when none.
    QString OpenError(const QString& path);

    Platform::MediaPlayer player;
};

#define KOX_INSTANTIATE_AUDIO_CONTRACT(output)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Contract, WaveformSound, testing::Values(output), AudioOutputName);                       \
    INSTANTIATE_TEST_SUITE_P(Contract, Music, testing::Values(output), AudioOutputName)
