#include "AudioContract.h"
#include "MidiBytes.h"
#include "platform/Error.h"

#include <QElapsedTimer>

using Platform::MediaPlayer;
using Platform::SoundMode;

QString Music::ShortPiece() { return files.Write(QStringLiteral("short.mid"), MidiBytes::SingleNote(288)); }

QString Music::OpenError(const QString& path)
{
    player.SetFileName(path);
    try {
        player.OpenDevice();
    } catch (const Platform::Error& error) {
        return error.Message();
    }
    return {};
}

namespace {

// Long enough for any output to have started and, through the synthesizer,
// for the release of the last notes to have died away.
constexpr int kPieceEndTimeoutMs = 10000;

TEST_P(WaveformSound, LoopingSoundGoesOnUntilStopped)
{
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    Platform::PlaySoundFile(loop, SoundMode::Loop);
    EXPECT_EQ(Platform::CurrentSound(), loop);
    WaitUntil([] { return false; }, 300); // three times the file's length
    EXPECT_EQ(Platform::CurrentSound(), loop);
    Platform::StopSound();
    EXPECT_EQ(Platform::CurrentSound(), QString());
}

TEST_P(WaveformSound, SoundPlayedOnceEndsByItself)
{
    const QString once = files.Tone(QStringLiteral("once.wav"), 0.15);
    Platform::PlaySoundFile(once, SoundMode::Once);
    EXPECT_EQ(Platform::CurrentSound(), once);
    EXPECT_TRUE(WaitUntil([] { return Platform::CurrentSound().isEmpty(); }, 3000));
}

TEST_P(WaveformSound, NewSoundReplacesTheOld)
{
    const QString first = files.Tone(QStringLiteral("first.wav"), 0.1, 300);
    const QString second = files.Tone(QStringLiteral("second.wav"), 0.1, 600);
    const QString once = files.Tone(QStringLiteral("once.wav"), 0.1, 900);
    Platform::PlaySoundFile(first, SoundMode::Loop);
    Platform::PlaySoundFile(second, SoundMode::Loop);
    EXPECT_EQ(Platform::CurrentSound(), second);
    Platform::PlaySoundFile(once, SoundMode::Once);
    EXPECT_EQ(Platform::CurrentSound(), once);
    // The loop it replaced does not come back after it.
    EXPECT_TRUE(WaitUntil([] { return Platform::CurrentSound().isEmpty(); }, 3000));
}

TEST_P(WaveformSound, UnplayableFileGivesSilenceAndNoError)
{
    struct Case {
        const char* name;
        QByteArray bytes; // null: the file does not exist
        const char* cause;
    };
    const Case cases[] = {
        {"missing.wav", QByteArray(), "does not exist"},
        {"junk.wav", QByteArray("this is not a sound at all, just some text"), "not a playable sound"},
        {"empty.wav", QByteArray(""), "not a playable sound"},
    };
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString bad = c.bytes.isNull() ? files.Missing(name) : files.Write(name, c.bytes);
        Platform::PlaySoundFile(loop, SoundMode::Loop);
        EXPECT_NO_THROW(Platform::PlaySoundFile(bad, SoundMode::Loop));
        EXPECT_EQ(Platform::CurrentSound(), QString()) << "the old sound is silenced too";
        const QString problem = Platform::LastSoundProblem();
        EXPECT_TRUE(problem.contains(bad)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String(c.cause))) << problem.toStdString();
    }
    Platform::PlaySoundFile(loop, SoundMode::Once);
    EXPECT_EQ(Platform::LastSoundProblem(), QString());
}

TEST_P(WaveformSound, BeepsDoNotStopALoopingSound)
{
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    Platform::PlaySoundFile(loop, SoundMode::Loop);
    for (const unsigned kind : {Platform::kBeepError, Platform::kBeepQuestion, Platform::kBeepExclamation,
             Platform::kBeepAsterisk, Platform::kBeepDefault, 0x99u}) {
        Platform::MessageBeep(kind);
        EXPECT_EQ(Platform::LastBeepKind(), int(kind));
        EXPECT_EQ(Platform::CurrentSound(), loop) << "after beep " << kind;
    }
    WaitUntil([] { return false; }, 400); // the beeps are over
    EXPECT_EQ(Platform::CurrentSound(), loop);
}

TEST_P(Music, PlayWithoutAnOpenDeviceRaises)
{
    try {
        player.Play();
        FAIL() << "no error";
    } catch (const Platform::Error& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No MCI device open"));
    }
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    player.Close();
    EXPECT_THROW(player.Play(), Platform::Error);
    EXPECT_NO_THROW(player.Close()) << "closing a closed player does nothing";
}

TEST_P(Music, OpenOfAnUnplayableFileRaisesAnErrorNamingTheFileAndTheCause)
{
    struct Case {
        const char* name;
        QByteArray bytes; // null: the file does not exist
        const char* cause;
    };
    const Case cases[] = {
        {"missing", QByteArray(), "the file does not exist"},
        {"junk", QByteArray("MZ this is a program, not music"), "not a Standard MIDI File"},
        {"truncated", MidiBytes::SingleNote(288).left(30), "track 1 runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.bytes.isNull() ? files.Missing(QStringLiteral("Inst_Kox.Da2"))
                                              : files.Write(QStringLiteral("Inst_Kox.Da2"), c.bytes);
        const QString message = OpenError(path);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open the music \"%1\": ").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.cause))) << message.toStdString();
        EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
        EXPECT_THROW(player.Play(), Platform::Error);
    }
    EXPECT_TRUE(OpenError(QString()).contains(QLatin1String("no file name")));
}

TEST_P(Music, FailedOpenClosesTheDeviceOpenBefore)
{
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    EXPECT_FALSE(OpenError(files.Missing(QStringLiteral("gone.mid"))).isEmpty());
    EXPECT_THROW(player.Play(), Platform::Error);
}

TEST_P(Music, ModeIsPlayingForThePieceThenStoppedAndPlayRewinds)
{
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    EXPECT_NEAR(player.LengthSeconds(), 0.3, 1e-9);
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);

    QElapsedTimer clock;
    clock.start();
    player.Play();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    ASSERT_TRUE(WaitUntil([&] { return player.CurrentMode() != MediaPlayer::Playing; }, kPieceEndTimeoutMs));
    EXPECT_GE(clock.elapsed(), 300) << "not before the piece's end";
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);

    // At the end position play rewinds and the piece plays again.
    player.Play();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    WaitUntil([] { return false; }, 150);
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);

    player.Close();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
}

TEST_P(Music, OpenAgainStopsThePiece)
{
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    player.Play();
    player.OpenDevice();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);
}

} // namespace
