// With an audio output (SDL's dummy driver, which consumes the sound in
// real time): the sounds really go through the mixer and the music through
// the synthesizer.
#include "AudioContract.h"
#include "MidiBytes.h"
#include "platform/AudioDevice.h"
#include "platform/MediaPlayer.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

using Platform::AudioDevice;
using Platform::MediaPlayer;

KOX_INSTANTIATE_AUDIO_CONTRACT(AudioOutput::Dummy);

namespace {

TEST(DummyOutput, OpensOnFirstUse)
{
    ASSERT_TRUE(AudioDevice::Instance().EnsureOpen()) << AudioDevice::Instance().SilenceReason().toStdString();
    EXPECT_TRUE(AudioDevice::Instance().SilenceReason().isEmpty());
}

TEST(DummyOutput, BeepSoundsBesideALoopingSound)
{
    AudioFiles files;
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    Platform::PlaySoundFile(loop, Platform::SoundMode::Loop);
    Platform::MessageBeep(Platform::kBeepExclamation);
    EXPECT_TRUE(Platform::IsBeepPlaying());
    EXPECT_EQ(Platform::CurrentSound(), loop);
    EXPECT_TRUE(WaitUntil([] { return !Platform::IsBeepPlaying(); }, TestSupport::kPatienceMs));
    EXPECT_EQ(Platform::CurrentSound(), loop);
    Platform::StopSound();
}

class SynthesizedMusic : public testing::Test {
protected:
    void SetUp() override
    {
        if (!AudioDevice::Instance().EnsureOpen() || !AudioDevice::Instance().CanSynthesizeMusic())
            GTEST_SKIP() << "no General MIDI soundfont installed";
        player.SetFileName(files.Write(QStringLiteral("short.mid"), MidiBytes::SingleNote(288)));
    }

    AudioFiles files;
    MediaPlayer player;
};

TEST_F(SynthesizedMusic, LoadsInTheBackgroundAndPlays)
{
    player.OpenDevice();
    ASSERT_TRUE(WaitUntil([&] { return !player.IsLoading(); }, TestSupport::kPatienceMs));
    EXPECT_TRUE(player.IsSynthesized());
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);
    player.Play();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    player.Close();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
}

TEST_F(SynthesizedMusic, PlayAskedForWhileLoadingStartsWhenLoaded)
{
    player.OpenDevice();
    player.Play();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    ASSERT_TRUE(WaitUntil([&] { return player.IsSynthesized(); }, TestSupport::kPatienceMs));
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
}

TEST_F(SynthesizedMusic, OnePieceSoundsAtATime)
{
    MediaPlayer other;
    other.SetFileName(player.FileName());
    player.OpenDevice();
    other.OpenDevice();
    ASSERT_TRUE(WaitUntil([&] { return player.IsSynthesized() && other.IsSynthesized(); }, TestSupport::kPatienceMs));
    player.Play();
    other.Play();
    EXPECT_EQ(other.CurrentMode(), MediaPlayer::Playing);
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);
    player.Close(); // does not stop the other one's piece
    EXPECT_EQ(other.CurrentMode(), MediaPlayer::Playing);
}

TEST_F(SynthesizedMusic, ClosingWhileLoadingLeavesNothingBehind)
{
    player.OpenDevice();
    player.Play();
    player.Close();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
    EXPECT_FALSE(player.IsLoading());
}

} // namespace
