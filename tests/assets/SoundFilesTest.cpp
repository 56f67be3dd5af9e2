// The waveform sounds beside the program: well-formed 16-bit PCM, the length
// their scene needs, loud but never clipped, and loops whose end runs into
// their start without a click.
#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Wave {
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    std::vector<std::int16_t> samples; // interleaved

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate ? double(Frames()) / sampleRate : 0; }
    std::vector<int> Channel(int channel) const
    {
        std::vector<int> values;
        for (size_t i = channel; i < samples.size(); i += channels)
            values.push_back(samples[i]);
        return values;
    }
};

std::uint32_t Little(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

std::optional<Wave> ReadWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave wave;
    bool hasData = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = Little(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        if (body + size > bytes.size())
            return std::nullopt;
        if (id == "fmt ") {
            wave.format = int(Little(bytes, body, 2));
            wave.channels = int(Little(bytes, body + 2, 2));
            wave.sampleRate = int(Little(bytes, body + 4, 4));
            wave.bits = int(Little(bytes, body + 14, 2));
        } else if (id == "data") {
            for (qsizetype i = body; i + 1 < body + size; i += 2)
                wave.samples.push_back(std::int16_t(Little(bytes, i, 2)));
            hasData = true;
        }
        at = body + size + (size & 1);
    }
    if (!hasData || wave.channels == 0)
        return std::nullopt;
    return wave;
}

double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

double PeakDb(const Wave& wave)
{
    int peak = 0;
    for (std::int16_t sample : wave.samples)
        peak = std::max(peak, std::abs(int(sample)));
    return Decibels(peak / 32768.0);
}

double RmsDb(const Wave& wave, size_t fromFrame, size_t frames)
{
    double energy = 0;
    const size_t first = fromFrame * wave.channels;
    const size_t count = std::min(frames * wave.channels, wave.samples.size() - first);
    for (size_t i = first; i < first + count; ++i)
        energy += double(wave.samples[i]) * wave.samples[i];
    return Decibels(std::sqrt(energy / std::max<size_t>(count, 1)) / 32768.0);
}

// How the jump from the last sample back to the first compares with the
// steps inside the sound: a click is a step that the sound itself hardly
// ever makes.
struct Seam {
    int step = 0;      // |first - last|
    int usualStep = 0; // 99.5th percentile of the steps inside
    int largestStep = 0;
};

Seam LoopSeam(const std::vector<int>& values)
{
    std::vector<int> steps;
    for (size_t i = 1; i < values.size(); ++i)
        steps.push_back(std::abs(values[i] - values[i - 1]));
    std::sort(steps.begin(), steps.end());
    Seam seam;
    seam.step = std::abs(values.front() - values.back());
    seam.usualStep = steps[steps.size() * 995 / 1000];
    seam.largestStep = steps.back();
    return seam;
}

struct SoundCase {
    const char* file;
    bool loops;
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.file; }

const SoundCase kSounds[] = {
    {"Inst_Kox.dat", true, 2.0, 8.0},  // the waiting hum of the hardware search
    {"Inst_Kox.da1", true, 1.0, 4.0},  // the alarm siren, switched on every 1.4 s
    {"Inst_Kox.Da3", true, 2.0, 6.0},  // the rumble while the grave shakes
    {"Inst_Kox.Da4", false, 2.3, 2.7}, // the whoosh of the cross flying off, once
    {"Inst_Kox.Da5", true, 2.0, 6.0},  // the grinding lid
    {"Inst_Kox.Da6", true, 3.0, 10.0}, // the drone of the pit
};

class SoundFile : public ::testing::TestWithParam<SoundCase> {
protected:
    Wave Load() const
    {
        const QString path = QCoreApplication::applicationDirPath() + '/' + GetParam().file;
        std::optional<Wave> wave = ReadWave(path);
        if (!wave)
            ADD_FAILURE() << path.toStdString() << " is missing or not a RIFF WAVE file";
        return wave.value_or(Wave {});
    }
};

TEST_P(SoundFile, IsSixteenBitPcmThatTheMixerPlays)
{
    const Wave wave = Load();
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_TRUE(wave.channels == 1 || wave.channels == 2) << wave.channels;
    EXPECT_TRUE(wave.sampleRate == 22050 || wave.sampleRate == 44100) << wave.sampleRate;
}

TEST_P(SoundFile, HasTheLengthOfItsScene)
{
    const Wave wave = Load();
    std::printf("%s: %.3f s\n", GetParam().file, wave.Seconds());
    EXPECT_GE(wave.Seconds(), GetParam().minSeconds);
    EXPECT_LE(wave.Seconds(), GetParam().maxSeconds);
}

TEST_P(SoundFile, IsNormalisedWithoutClipping)
{
    const Wave wave = Load();
    ASSERT_FALSE(wave.samples.empty());
    const double peak = PeakDb(wave);
    const double rms = RmsDb(wave, 0, wave.Frames());
    std::printf("%s: peak %.2f dBFS, RMS %.2f dBFS\n", GetParam().file, peak, rms);
    EXPECT_GE(peak, -3.5);
    EXPECT_LE(peak, -0.5);
    EXPECT_GE(rms, -30.0);
    EXPECT_LE(rms, -6.0);
    const auto atTheRails = std::count_if(
        wave.samples.begin(), wave.samples.end(), [](std::int16_t sample) { return std::abs(int(sample)) >= 32700; });
    EXPECT_EQ(atTheRails, 0);
}

TEST_P(SoundFile, JoinsItsEndToItsStartOrFadesAtBothEnds)
{
    const Wave wave = Load();
    ASSERT_GT(wave.Frames(), 1000u);
    if (GetParam().loops) {
        for (int channel = 0; channel < wave.channels; ++channel) {
            const Seam seam = LoopSeam(wave.Channel(channel));
            std::printf("%s: end-to-start step %d, usual step %d, largest step %d\n", GetParam().file, seam.step,
                seam.usualStep, seam.largestStep);
            EXPECT_LE(seam.step, seam.usualStep);
        }
    } else {
        // played once: no click when it starts or stops
        const size_t tenMs = wave.sampleRate / 100;
        EXPECT_LT(RmsDb(wave, 0, tenMs), -40.0);
        EXPECT_LT(RmsDb(wave, wave.Frames() - tenMs, tenMs), -40.0);
    }
}

INSTANTIATE_TEST_SUITE_P(BesideTheProgram, SoundFile, ::testing::ValuesIn(kSounds),
    [](const auto& info) { return std::string(info.param.file).substr(9); });

// The seam measure itself must tell a clean loop from a click.
TEST(LoopSeam, FlagsASineCutMidPeriodAndPassesWholePeriods)
{
    auto sine = [](double periods, int length) {
        std::vector<int> values;
        for (int i = 0; i < length; ++i)
            values.push_back(int(std::lround(20000 * std::sin(2 * M_PI * periods * i / length + 1.0))));
        return values;
    };
    const Seam whole = LoopSeam(sine(100, 22050));
    EXPECT_LE(whole.step, whole.usualStep);
    const Seam cut = LoopSeam(sine(100.4, 22050));
    EXPECT_GT(cut.step, cut.largestStep);
}

} // namespace
