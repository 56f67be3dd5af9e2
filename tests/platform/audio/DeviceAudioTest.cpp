// With an audio output (SDL's dummy driver, which consumes the sound in
// real time): the sounds really go through the mixer and the music through
// the synthesizer.
#include "AudioContract.h"
#include "MidiBytes.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/FluidSynth.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/audio/MidiSynthesizer.h"
#include "platform/audio/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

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
    TestSupport::AudioLog log;
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    Platform::PlaySoundFile(loop, Platform::SoundMode::Loop);
    Platform::MessageBeep(Platform::kBeepExclamation);
    EXPECT_TRUE(log.IsBeepPlaying());
    EXPECT_EQ(log.LastBeepKind(), int(Platform::kBeepExclamation));
    EXPECT_EQ(log.CurrentSound(), loop);
    EXPECT_TRUE(log.WaitFor(QStringLiteral("beep 0x30 ends")));
    EXPECT_EQ(log.CurrentSound(), loop);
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
    TestSupport::AudioLog log;
    MediaPlayer player;
};

TEST_F(SynthesizedMusic, LoadsInTheBackgroundAndPlays)
{
    player.OpenDevice();
    EXPECT_TRUE(log.WaitFor(QStringLiteral("music \"%1\" loads").arg(player.FileName()), 0));
    ASSERT_TRUE(log.WaitForSynthesizedMusic(player.FileName()));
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
    ASSERT_TRUE(log.WaitForSynthesizedMusic(player.FileName()));
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
}

TEST_F(SynthesizedMusic, OnePieceSoundsAtATime)
{
    MediaPlayer other;
    other.SetFileName(files.Write(QStringLiteral("other.mid"), MidiBytes::SingleNote(288)));
    player.OpenDevice();
    other.OpenDevice();
    ASSERT_TRUE(log.WaitForSynthesizedMusic(player.FileName()));
    ASSERT_TRUE(log.WaitForSynthesizedMusic(other.FileName()));
    player.Play();
    other.Play();
    EXPECT_EQ(other.CurrentMode(), MediaPlayer::Playing);
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);
    player.Close(); // does not stop the other one's piece
    EXPECT_EQ(other.CurrentMode(), MediaPlayer::Playing);
}

// The synthesizer loads the instruments the piece's channels start with
// before it plays, and the piece sounds with them.
TEST_F(SynthesizedMusic, LoadsTheInstrumentsOfThePieceAndSoundsWithThem)
{
    using namespace MidiBytes;
    // Strings, then a trumpet on the same channel; drums; a channel that
    // plays before its program change starts with the piano.
    const QByteArray piece = Header(0, 1, 480)
        + Track(At(0, Bytes({0xC0, 48})) + At(0, NoteOn(60)) + At(0, Bytes({0x99, 36, 110}))
            + At(0, Bytes({0x91, 64, 100})) + At(480, Bytes({0xC0, 56})) + At(0, Bytes({0xC1, 48}))
            + At(480, NoteOff(60)) + At(0, Bytes({0x81, 64, 0})) + At(0, Bytes({0x89, 36, 0})) + At(0, EndOfTrack()));
    QString problem;
    const Platform::FluidSynth* fluid = Platform::LoadFluidSynth(problem);
    ASSERT_NE(fluid, nullptr) << problem.toStdString();
    const auto synthesizer
        = Platform::MidiSynthesizer::Load(*fluid, AudioDevice::Instance().SoundFonts(), 44100, piece, problem);
    ASSERT_NE(synthesizer, nullptr) << problem.toStdString();
    // The strings, the piano and the drum kit; the trumpet comes later.
    EXPECT_EQ(synthesizer->PreparedChannelCount(), 3);

    // Played to its end, then again from the beginning, as the infection
    // screen keeps its music going.
    for (const char* round : {"first", "again"}) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(synthesizer->Start());
        EXPECT_TRUE(synthesizer->IsPlaying());
        int loudest = 0;
        std::vector<qint16> block(2 * 1024);
        for (int blocks = 0; synthesizer->IsPlaying() && blocks < 20 * 44; ++blocks) { // 20 s at most
            std::fill(block.begin(), block.end(), qint16(0));
            synthesizer->Render(block.data(), 1024, 2);
            for (const qint16 sample : block)
                loudest = std::max(loudest, std::abs(int(sample)));
        }
        EXPECT_FALSE(synthesizer->IsPlaying()) << "the piece does not end";
        EXPECT_GT(loudest, 1000) << "the piece is silent";
    }
}

TEST_F(SynthesizedMusic, ClosingWhileLoadingLeavesNothingBehind)
{
    player.OpenDevice();
    player.Play();
    player.Close();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
    EXPECT_TRUE(log.WaitFor(QStringLiteral("music \"%1\" is closed before it loaded").arg(player.FileName()), 0));
    // The loader takes one piece after the other: once a piece asked for
    // after the close has loaded, the closed one's load is over too, and it
    // must have come to nothing.
    MediaPlayer later;
    later.SetFileName(files.Write(QStringLiteral("later.mid"), MidiBytes::SingleNote(288)));
    later.OpenDevice();
    ASSERT_TRUE(log.WaitForSynthesizedMusic(later.FileName()));
    EXPECT_FALSE(log.WaitFor(QStringLiteral("music \"%1\" is synthesized").arg(player.FileName()), 0));
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
}

} // namespace
