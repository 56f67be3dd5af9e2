/*
 * Checks what a caller of the sound and music functions can observe: which sound is current, which
 * mode a player is in, and which error or log message a bad file gives. The parameterized tests
 * write their files through the fixture, play them on the device that SetUp opened, and read the
 * result back from the log or the player. Sound outlives a single call, so the fixture for
 * waveform sounds stops it after each test. The tests of soundfont files and of clock lengths are
 * plain ones that take no output parameter. Whatever takes time is polled with a limit, so a hang
 * becomes a failure.
 */
#include "AudioContract.h"
#include "MidiBytes.h"
#include "platform/system/Error.h"

#include <QElapsedTimer>
#include <cmath>
#include <limits>

using Platform::MediaPlayer;
using Platform::SoundMode;

// The note's 288 ticks give the 0.3 s that the mode test confirms through PieceSeconds and uses as
// its lower bound of 300 ms.
QString Music::ShortPiece() { return files.Write(QStringLiteral("short.mid"), MidiBytes::SingleNote(288)); }

// On success the device stays open and the result is empty. An exception of another type is not
// caught here and fails the calling test.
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
    EXPECT_EQ(log.CurrentSound(), loop);
    // Watched all along for three times the file's length: a loop that ends
    // ends the watch at once.
    QElapsedTimer clock;
    clock.start();
    // The poll ends either after 300 ms, three rounds of the 0.1 s file, or as soon as the loop is
    // gone. Its result does not tell the two apart, so the check after it does.
    PollUntil([&] { return clock.elapsed() >= 300 || log.CurrentSound() != loop; }, TestSupport::kPatienceMs);
    EXPECT_EQ(log.CurrentSound(), loop);
    Platform::StopSound();
    EXPECT_EQ(log.CurrentSound(), QString());
}

TEST_P(WaveformSound, SoundPlayedOnceEndsByItself)
{
    const QString once = files.Tone(QStringLiteral("once.wav"), 0.15);
    Platform::PlaySoundFile(once, SoundMode::Once);
    EXPECT_EQ(log.CurrentSound(), once);
    EXPECT_TRUE(PollUntil([&] { return log.CurrentSound().isEmpty(); }, TestSupport::kPatienceMs));
}

TEST_P(WaveformSound, NewSoundReplacesTheOld)
{
    // The checks go by file path; the three pitches play no part in them.
    const QString first = files.Tone(QStringLiteral("first.wav"), 0.1, 300);
    const QString second = files.Tone(QStringLiteral("second.wav"), 0.1, 600);
    const QString once = files.Tone(QStringLiteral("once.wav"), 0.1, 900);
    Platform::PlaySoundFile(first, SoundMode::Loop);
    Platform::PlaySoundFile(second, SoundMode::Loop);
    EXPECT_EQ(log.CurrentSound(), second);
    Platform::PlaySoundFile(once, SoundMode::Once);
    EXPECT_EQ(log.CurrentSound(), once);
    // The loop it replaced does not come back after it.
    EXPECT_TRUE(PollUntil([&] { return log.CurrentSound().isEmpty(); }, TestSupport::kPatienceMs));
}

TEST_P(WaveformSound, UnplayableFileGivesSilenceAndNoError)
{
    using Kind = AudioFiles::Kind;
    // The cause is a fragment that the logged message has to contain, so the rest of the wording
    // may change freely.
    struct Case {
        const char* name;
        Kind kind;
        QByteArray bytes;
        const char* cause;
    };
    // The fifo and the device must be refused by their type: opening a fifo for reading waits for
    // a writer, and /dev/zero has no end. The last case passes its length of 16 because the
    // literal holds zero bytes, at the first of which QByteArray would otherwise stop. It has the
    // RIFF and WAVE marks, so it gets past that check and fails with a different cause.
    const Case cases[] = {
        {"missing.wav", Kind::Missing, {}, "does not exist"},
        {"empty.wav", Kind::Bytes, QByteArray(""), "not a RIFF WAVE"},
        {"fifo.wav", Kind::Fifo, {}, "not a regular file"},
        {"device.wav", Kind::Device, {}, "not a regular file"},
        {"directory.wav", Kind::Directory, {}, "not a regular file"},
        {"junk.wav", Kind::Bytes, QByteArray("this is not a sound at all, just some text"), "not a RIFF WAVE"},
        {"music.wav", Kind::Bytes, MidiBytes::SingleNote(288), "not a RIFF WAVE"},
        {"cut.wav", Kind::Bytes, QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16), "not a playable sound"},
    };
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = files.Make(c.kind, QString::fromLatin1(c.name), c.bytes);
        // Started anew in each round, since the bad file of the round before has silenced it.
        Platform::PlaySoundFile(loop, SoundMode::Loop);
        // Drops what the loop's start logged, so that the count below covers the bad file alone.
        log.Take();
        EXPECT_NO_THROW(Platform::PlaySoundFile(bad, SoundMode::Loop));
        EXPECT_EQ(log.CurrentSound(), QString()) << "the old sound is silenced too";
        const QStringList said = log.Take(QtInfoMsg);
        // Must be an ASSERT, because the next lines read the first element.
        ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(said[0].contains(bad)) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(QLatin1String(c.cause))) << said[0].toStdString();
    }
    Platform::PlaySoundFile(loop, SoundMode::Once);
    EXPECT_EQ(log.Take(QtInfoMsg), QStringList()) << "a sound that plays is no problem";
}

TEST_P(WaveformSound, BeepsDoNotStopALoopingSound)
{
    const QString loop = files.Tone(QStringLiteral("loop.wav"), 0.1);
    Platform::PlaySoundFile(loop, SoundMode::Loop);
    // The last value is none of the named kinds; it must still be logged under its own number.
    for (const unsigned kind : {Platform::kBeepError, Platform::kBeepQuestion, Platform::kBeepExclamation,
             Platform::kBeepAsterisk, Platform::kBeepDefault, 0x99u}) {
        Platform::MessageBeep(kind);
        EXPECT_EQ(log.LastBeepKind(), int(kind));
        EXPECT_EQ(log.CurrentSound(), loop) << "after beep " << kind;
    }
    // The end of a beep is a second chance to disturb the loop, so the loop is checked again after
    // it.
    EXPECT_TRUE(PollUntil([this] { return !log.IsBeepPlaying(); }, TestSupport::kPatienceMs));
    EXPECT_EQ(log.CurrentSound(), loop);
}

TEST_P(Music, PlayWithoutAnOpenDeviceRaises)
{
    try {
        player.Play();
        FAIL() << "no error";
    } catch (const Platform::Error& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("No MCI device open"));
    }
    // A player that was opened and closed must refuse to play just like one that was never opened.
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    player.Close();
    EXPECT_THROW(player.Play(), Platform::Error);
    EXPECT_NO_THROW(player.Close()) << "closing a closed player does nothing";
}

TEST_P(Music, OpenOfAnUnplayableFileRaisesAnErrorNamingTheFileAndTheCause)
{
    using Kind = AudioFiles::Kind;
    struct Case {
        const char* name;
        Kind kind;
        QByteArray bytes;
        const char* cause;
    };
    // Cut to 30 bytes, the piece keeps the 14-byte file header, the 8-byte track header and 8
    // bytes of events, fewer than the track declares. A division with its top bit set, as in
    // 0xE728, means SMPTE time instead of ticks a quarter. The oversized case starts with a valid
    // piece, so its size is what has to be refused.
    const Case cases[] = {
        {"missing", Kind::Missing, {}, "the file does not exist"},
        {"empty", Kind::Bytes, QByteArray(""), "the file is empty"},
        {"fifo", Kind::Fifo, {}, "not a regular file"},
        {"device", Kind::Device, {}, "not a regular file"},
        {"directory", Kind::Directory, {}, "not a regular file"},
        {"junk", Kind::Bytes, QByteArray("MZ this is a program, not music"), "not a Standard MIDI File"},
        {"truncated", Kind::Bytes, MidiBytes::SingleNote(288).left(30), "track 1 runs past the end of the file"},
        {"smpte", Kind::Bytes, MidiBytes::SingleNote(288, 0xE728), "SMPTE"},
        {"oversized", Kind::Bytes, MidiBytes::SingleNote(288) + QByteArray(17 * 1024 * 1024, 0), "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has the same file ending, so the cause can only come from what the path
        // holds.
        const QString path = files.Make(c.kind, QStringLiteral("%1.Da2").arg(QLatin1String(c.name)), c.bytes);
        const QString message = OpenError(path);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot open the music \"%1\": ").arg(path)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.cause))) << message.toStdString();
        // The same player goes through all cases, so each failed open must leave it closed and
        // ready for the next name.
        EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
        EXPECT_THROW(player.Play(), Platform::Error);
    }
    EXPECT_TRUE(OpenError(QString()).contains(QLatin1String("no file name")));
}

TEST_P(Music, AHugeLengthPlaysOnInsteadOfOverflowing)
{
    // The slowest tempo and one tick a quarter: each delay of 2^28 - 1 ticks
    // lasts about 52 days, and sixty of them run past what the clock holds.
    QByteArray events = MidiBytes::At(0, MidiBytes::Tempo(0xFFFFFF));
    for (int i = 0; i < 60; ++i)
        events += MidiBytes::At(0x0FFFFFFF, MidiBytes::NoteOn(60));
    events += MidiBytes::At(0, MidiBytes::EndOfTrack());
    player.SetFileName(
        files.Write(QStringLiteral("endless.mid"), MidiBytes::Header(0, 1, 1) + MidiBytes::Track(events)));
    player.OpenDevice();
    // A signed 64-bit count of nanoseconds ends near 9.2e9 s, so a piece above 1e10 s cannot be
    // timed without a limit.
    EXPECT_GT(PieceSeconds(player.FileName()), 1e10);
    player.Play();
    // A length that wrapped round to a negative one would put the end in the past, and the piece
    // would count as over at once.
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    player.Close();
}

TEST(SoundFonts, OnlySoundFontFilesAreTaken)
{
    using Kind = AudioFiles::Kind;
    AudioFiles files;
    // The size field reads 0x10101010 although the whole file has 16 bytes, so a file is taken for
    // the marks at its head, not for being complete.
    const QByteArray soundFontHead = QByteArray("RIFF") + QByteArray(4, '\x10') + "sfbkLIST";
    const QStringList paths = {
        files.Make(Kind::Missing, QStringLiteral("missing.sf2")),
        files.Make(Kind::Bytes, QStringLiteral("empty.sf2"), ""),
        files.Make(Kind::Fifo, QStringLiteral("fifo.sf2")),
        files.Make(Kind::Device, QStringLiteral("device.sf2")),
        files.Make(Kind::Directory, QStringLiteral("directory.sf2")),
        files.Make(Kind::Bytes, QStringLiteral("wave.sf2"), "RIFF\x10\x10\x10\x10WAVEfmt "),
        files.Make(Kind::Bytes, QStringLiteral("html.sf2"), "<html>404 Not Found</html>"),
        files.Make(Kind::Bytes, QStringLiteral("real.sf2"), soundFontHead),
        files.Make(Kind::Bytes, QStringLiteral("real.sf3"), soundFontHead),
    };
    // The first seven paths are refused; the two with the soundfont head remain, in the order
    // given.
    EXPECT_EQ(Platform::AudioDevice::SoundFontsAmong(paths), paths.mid(7));
}

TEST(MusicLength, ConvertsToTheClockWithoutOverflow)
{
    using namespace std::chrono;
    // Negative and NaN lengths become zero, and huge or infinite ones stop at 100 days. Converting
    // such doubles straight to an integer count would be undefined behaviour.
    const std::pair<double, steady_clock::duration> cases[] = {
        {0.3, duration_cast<steady_clock::duration>(milliseconds(300))},
        {0.0, steady_clock::duration::zero()},
        {-5.0, steady_clock::duration::zero()},
        {std::nan(""), steady_clock::duration::zero()},
        {1e300, duration_cast<steady_clock::duration>(hours(24 * 100))},
        {std::numeric_limits<double>::infinity(), duration_cast<steady_clock::duration>(hours(24 * 100))},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(Platform::ClockLength(seconds), expected) << seconds;
}

TEST_P(Music, FailedOpenClosesTheDeviceOpenBefore)
{
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    // The failing open comes while the first piece is open; Play must then raise instead of
    // playing that earlier piece.
    EXPECT_FALSE(OpenError(files.Missing(QStringLiteral("gone.mid"))).isEmpty());
    EXPECT_THROW(player.Play(), Platform::Error);
}

TEST_P(Music, ModeIsPlayingForThePieceThenStoppedAndPlayRewinds)
{
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    EXPECT_NEAR(PieceSeconds(player.FileName()), 0.3, 1e-9);
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);

    QElapsedTimer clock;
    // Started before Play, so the measured time cannot come out shorter than the piece through the
    // test's own delay.
    clock.start();
    player.Play();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    // Leaving the playing mode is all this waits for; the check for Stopped below rules out that
    // the device was closed instead.
    ASSERT_TRUE(PollUntil([&] { return player.CurrentMode() != MediaPlayer::Playing; }, kPieceEndTimeoutMs));
    EXPECT_GE(clock.elapsed(), 300) << "not before the piece's end";
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);

    // At the end position play rewinds and the whole piece plays again.
    clock.restart();
    player.Play();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Playing);
    ASSERT_TRUE(PollUntil([&] { return player.CurrentMode() != MediaPlayer::Playing; }, kPieceEndTimeoutMs));
    EXPECT_GE(clock.elapsed(), 300) << "not before the piece's end";

    player.Close();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::NotReady);
}

TEST_P(Music, OpenAgainStopsThePiece)
{
    player.SetFileName(ShortPiece());
    player.OpenDevice();
    player.Play();
    // There is no Close in between: opening again has to end the running piece by itself and leave
    // the player stopped, not playing.
    player.OpenDevice();
    EXPECT_EQ(player.CurrentMode(), MediaPlayer::Stopped);
}

} // namespace
