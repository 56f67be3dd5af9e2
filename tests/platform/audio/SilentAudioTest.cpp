// Without any audio output, as on a server or a machine without a sound
// card: everything goes on in silence and keeps its time.
#include "AudioContract.h"
#include "MidiBytes.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/MediaPlayer.h"
#include "platform/audio/Sound.h"

#include <QElapsedTimer>
#include <dlfcn.h>
#include <gtest/gtest.h>

using Platform::AudioDevice;
using Platform::MediaPlayer;

namespace {

// Before the first test touches the output: a driver that does not exist
// fails to open just as a missing sound card does.
class NoAudioOutput : public testing::Environment {
public:
    void SetUp() override { qputenv("SDL_AUDIODRIVER", "kox-no-such-driver"); }
};
const auto* const kNoAudioOutput = testing::AddGlobalTestEnvironment(new NoAudioOutput);

} // namespace

KOX_INSTANTIATE_AUDIO_CONTRACT(AudioOutput::None);

namespace {

TEST(SilentAudio, OutputFailsToOpenAndTheProgramGoesOnSilently)
{
    EXPECT_FALSE(AudioDevice::Instance().EnsureOpen());
    EXPECT_FALSE(AudioDevice::Instance().SilenceReason().isEmpty());
    EXPECT_FALSE(AudioDevice::Instance().CanSynthesizeMusic());
}

TEST(SilentAudio, TheAudioLibrariesLeaveMemoryAgain)
{
    ASSERT_FALSE(AudioDevice::Instance().EnsureOpen());
    EXPECT_EQ(AudioDevice::Instance().LoadedSdl(), nullptr);
    EXPECT_EQ(::dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(::dlopen("libfluidsynth.so.3", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(SilentAudio, BeepsAreSilentButCounted)
{
    TestSupport::AudioLog log;
    Platform::MessageBeep(Platform::kBeepAsterisk);
    EXPECT_EQ(log.LastBeepKind(), int(Platform::kBeepAsterisk));
    EXPECT_FALSE(log.IsBeepPlaying());
    EXPECT_TRUE(log.Take().contains(QStringLiteral("beep 0x40 in silence")));
}

TEST(SilentAudio, MusicKeepsThePiecesOwnTime)
{
    AudioFiles files;
    TestSupport::AudioLog log;
    MediaPlayer player;
    // A quarter note at 120 beats a minute, then one at 240: 0.75 s.
    player.SetFileName(files.Write(QStringLiteral("tempo.mid"),
        MidiBytes::Header(0, 1, 480)
            + MidiBytes::Track(MidiBytes::At(0, MidiBytes::NoteOn(60)) + MidiBytes::At(480, MidiBytes::Tempo(250000))
                + MidiBytes::At(480, MidiBytes::NoteOff(60)) + MidiBytes::At(0, MidiBytes::EndOfTrack()))));
    player.OpenDevice();
    EXPECT_TRUE(log.Take().contains(QStringLiteral("music \"%1\" keeps its time in silence").arg(player.FileName())));
    // Beside it, a piece three seconds longer, the time a synthesizer's
    // notes take to die away.
    MediaPlayer longer;
    longer.SetFileName(files.Write(QStringLiteral("longer.mid"), MidiBytes::SingleNote(480 * 2 * 15 / 4)));
    longer.OpenDevice();
    ASSERT_NEAR(PieceSeconds(longer.FileName()), 3.75, 1e-9);

    QElapsedTimer clock;
    clock.start();
    player.Play();
    longer.Play();
    ASSERT_TRUE(PollUntil([&] { return player.CurrentMode() != MediaPlayer::Playing; }, TestSupport::kPatienceMs));
    EXPECT_GE(clock.elapsed(), 750);
    // No release tail in silence: it stops with the piece, while the longer
    // one, started with it, still plays.
    EXPECT_EQ(longer.CurrentMode(), MediaPlayer::Playing);
}

} // namespace
