// With ALSA, whatever the machine has of it: the audio libraries say
// nothing on stderr, opened or not. Without a sound card,
// alsa-lib alone used to print eight lines there.
#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(QuietAudio, TheAudioLibrariesPrintNothingOnStderr)
{
    // ALSA by name, so that alsa-lib is loaded and asked even on a machine
    // without a card (where the program would not load it at all).
    qputenv("SDL_AUDIODRIVER", "alsa");
    testing::internal::CaptureStderr();
    const bool opened = Platform::AudioDevice::Instance().EnsureOpen();
    Platform::AudioDevice::Instance().Shutdown();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "") << (opened ? "opened" : "silent");
}

} // namespace
