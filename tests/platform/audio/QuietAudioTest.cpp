// With the sound system the machine really has, whatever it is: the audio
// libraries say nothing on stderr, opened or not. Without a sound card,
// alsa-lib alone used to print eight lines there.
#include "platform/AudioDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(QuietAudio, TheAudioLibrariesPrintNothingOnStderr)
{
    qunsetenv("SDL_AUDIODRIVER"); // the test environment's dummy driver
    testing::internal::CaptureStderr();
    const bool opened = Platform::AudioDevice::Instance().EnsureOpen();
    Platform::AudioDevice::Instance().Shutdown();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "") << (opened ? "opened" : "silent");
}

} // namespace
