/*
 * Checks both sources of an alert sound: the waves the program computes itself and the sound files
 * of the desktop's themes. The wave tests read header fields and samples straight from the bytes
 * that SynthesizedBeep returns, so they hold its layout fixed. The theme tests lay out empty files
 * in two data directories and ask AudioSoundTheme which path it picks, as names and places are all
 * they look at. An empty path there means that no theme file fits the kind.
 */
#include "platform/audio/AudioBeepSynth.h"
#include "platform/audio/AudioSoundTheme.h"
#include "platform/audio/Sound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using Platform::AudioSoundTheme;

namespace {

const unsigned kKinds[] = {Platform::kBeepError, Platform::kBeepQuestion, Platform::kBeepExclamation,
    Platform::kBeepAsterisk, Platform::kBeepDefault};

// The samples of a mono 16-bit WAV as the synthesizer writes it.
std::vector<qint16> SamplesOf(const QByteArray& wav)
{
    constexpr int kHeaderBytes = 44;
    // Two bytes a sample: 244 bytes of WAV hold 100 samples. The array must be at least as long as
    // the header.
    std::vector<qint16> samples((wav.size() - kHeaderBytes) / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(wav.constData() + kHeaderBytes + 2 * i);
    return samples;
}

TEST(SynthesizedBeep, IsAShortMonoWave)
{
    for (const unsigned kind : kKinds) {
        const QByteArray wav = Platform::SynthesizedBeep(kind);
        ASSERT_TRUE(wav.startsWith("RIFF")) << kind;
        // Bytes 4 to 7 hold a size and are passed over; the channel count stands at byte 22 and
        // the sample rate at byte 24.
        EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 22), 1) << "mono";
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), quint32(Platform::kSynthesizedBeepRate));
        const double seconds = double(SamplesOf(wav).size()) / Platform::kSynthesizedBeepRate;
        EXPECT_GT(seconds, 0.1) << kind;
        EXPECT_LT(seconds, 0.4) << kind;
    }
}

TEST(SynthesizedBeep, FadesInAndOutWithoutAClick)
{
    for (const unsigned kind : kKinds) {
        const std::vector<qint16> samples = SamplesOf(Platform::SynthesizedBeep(kind));
        // Compares magnitudes, so that a trough of -9000 counts for more than a crest of 8000.
        const int peak = std::abs(*std::max_element(
            samples.begin(), samples.end(), [](qint16 a, qint16 b) { return std::abs(a) < std::abs(b); }));
        // Without a lower bound on the peak, a near-silent wave would pass the checks of its ends.
        EXPECT_GT(peak, 5000) << kind;
        EXPECT_LT(std::abs(samples.front()), 50) << kind;
        EXPECT_LT(std::abs(samples.back()), 50) << kind;
        // The first millisecond is still a soft ramp.
        for (int i = 0; i < Platform::kSynthesizedBeepRate / 1000; ++i)
            ASSERT_LT(std::abs(samples[i]), peak / 4) << kind << " at " << i;
    }
}

TEST(SynthesizedBeep, EachKindSoundsDifferentAndUnknownKindsAreTheDefault)
{
    // Equal waves fall together in a set, so its size reaches the number of kinds only if no two
    // are alike.
    std::set<QByteArray> sounds;
    for (const unsigned kind : kKinds)
        sounds.insert(Platform::SynthesizedBeep(kind));
    EXPECT_EQ(sounds.size(), std::size(kKinds));
    // The comparison is byte for byte, so the same kind must give the same wave at each call.
    EXPECT_EQ(Platform::SynthesizedBeep(0x99), Platform::SynthesizedBeep(Platform::kBeepDefault));
}

// Two data directories with sound themes:
//   first:  sounds/custom/stereo/dialog-error.oga
//           sounds/freedesktop/stereo/dialog-warning.oga, dialog-warning.wav
//   second: sounds/freedesktop/stereo/dialog-error.ogg, bell.wav, dialog-warning.ogg
class DesktopSoundTheme : public testing::Test {
protected:
    void SetUp() override
    {
        Put(QStringLiteral("first/sounds/custom/stereo/dialog-error.oga"));
        Put(QStringLiteral("first/sounds/freedesktop/stereo/dialog-warning.oga"));
        Put(QStringLiteral("first/sounds/freedesktop/stereo/dialog-warning.wav"));
        Put(QStringLiteral("second/sounds/freedesktop/stereo/dialog-error.ogg"));
        Put(QStringLiteral("second/sounds/freedesktop/stereo/bell.wav"));
        Put(QStringLiteral("second/sounds/freedesktop/stereo/dialog-warning.ogg"));
    }

    void Put(const QString& relative)
    {
        const QString path = root.filePath(relative);
        // Opening a file for writing does not create its directories.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString Found(const QStringList& themes, unsigned kind) const
    {
        // The order of both lists matters: the first data directory is given before the second,
        // and the themes in the order the test names them.
        const AudioSoundTheme theme(
            {root.filePath(QStringLiteral("first")), root.filePath(QStringLiteral("second"))}, themes);
        const QString path = theme.Find(AudioSoundTheme::NamesForBeep(kind));
        // Relative to the root, so that the expected paths do not depend on where the temporary
        // directory lies. An empty path is handed on as it is, to keep "nothing found"
        // recognisable.
        return path.isEmpty() ? QString() : QDir(root.path()).relativeFilePath(path);
    }

    QTemporaryDir root;
};

TEST_F(DesktopSoundTheme, FindsEachKindsSoundInTheDesktopsThemeFirst)
{
    const QStringList themes {QStringLiteral("custom"), QStringLiteral("freedesktop")};
    EXPECT_EQ(Found(themes, Platform::kBeepError), QStringLiteral("first/sounds/custom/stereo/dialog-error.oga"));
    // A question without a sound of its own sounds like a warning; the
    // first data directory and the .oga file win.
    EXPECT_EQ(
        Found(themes, Platform::kBeepQuestion), QStringLiteral("first/sounds/freedesktop/stereo/dialog-warning.oga"));
    EXPECT_EQ(Found(themes, Platform::kBeepExclamation),
        QStringLiteral("first/sounds/freedesktop/stereo/dialog-warning.oga"));
    // The first directory has no bell, so the search goes on to the second.
    EXPECT_EQ(Found(themes, Platform::kBeepDefault), QStringLiteral("second/sounds/freedesktop/stereo/bell.wav"));
    EXPECT_EQ(Found(themes, Platform::kBeepAsterisk), QString()) << "ours is synthesized then";
}

TEST_F(DesktopSoundTheme, FallsBackOnTheFreedesktopTheme)
{
    // The custom theme has an error sound, but it is not named here and must not be used.
    EXPECT_EQ(Found({QStringLiteral("freedesktop")}, Platform::kBeepError),
        QStringLiteral("second/sounds/freedesktop/stereo/dialog-error.ogg"));
    // The freedesktop theme is not added by itself: a list without it finds nothing, though its
    // files are there.
    EXPECT_EQ(Found({QStringLiteral("missing")}, Platform::kBeepError), QString());
}

} // namespace
