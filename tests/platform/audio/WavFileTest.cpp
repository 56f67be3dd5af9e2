// The length of a WAVE file from its header, which the silent program uses to
// keep a sound's time without the audio library.
#include "platform/audio/AudioWav.h"

#include <QByteArray>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A claimed size replaces only the number in the header, so a chunk can promise more data than it
// holds. The padding byte after an odd body is not counted in the size.
QByteArray Chunk(const char* id, const QByteArray& body, std::optional<quint32> claimedSize = std::nullopt)
{
    QByteArray chunk = QByteArray(id, 4) + Le32(claimedSize.value_or(quint32(body.size()))) + body;
    if (body.size() % 2 != 0)
        chunk += '\0';
    return chunk;
}

// A PCM format chunk of the given byte rate.
QByteArray Format(quint32 byteRate)
{
    // Format tag 1 (PCM) and one channel, then the sample rate and the byte rate, both given the
    // same value; block align and bits per sample fill the last 4 of the 16 bytes.
    QByteArray body = QByteArray::fromHex("0100"
                                          "0100")
        + Le32(byteRate) + Le32(byteRate);
    body.resize(16);
    qToLittleEndian<quint16>(2, body.data() + 12); // block align
    qToLittleEndian<quint16>(16, body.data() + 14);
    return Chunk("fmt ", body);
}

QByteArray Riff(const QByteArray& chunks) { return "RIFF" + Le32(quint32(4 + chunks.size())) + "WAVE" + chunks; }

struct WavCase {
    const char* name;
    QByteArray file;
    std::optional<double> seconds;
};

// GoogleTest finds this by the type's namespace and prints the case name in place of the raw
// members.
void PrintTo(const WavCase& wav, std::ostream* out) { *out << wav.name; }

std::vector<WavCase> Cases()
{
    // 8000 mono samples at 8000 Hz last 1 s; 44100 values shared by two channels are 22050 frames,
    // or 0.5 s at 44100 Hz.
    const std::vector<qint16> second(8000, 0);
    const std::vector<qint16> halfStereo(44100, 0);
    // Length is data bytes by byte rate: the cut file gives 250 / 1000 = 0.25 s, not the 100 s its
    // header claims.
    return {
        {"OneSecondMono", Platform::EncodeWav(second, 8000, 1), 1.0},
        {"HalfASecondStereo", Platform::EncodeWav(halfStereo, 44100, 2), 0.5},
        {"DataBeyondTheFileIsCut", Riff(Format(1000) + Chunk("data", QByteArray(250, 'x'), 100000)), 0.25},
        {"OddChunkBeforeTheFormatIsPadded",
            Riff(Chunk("LIST", QByteArray(3, 'i')) + Format(100) + Chunk("data", QByteArray(50, 'x'))), 0.5},
        {"NoData", Riff(Format(1000)), std::nullopt},
        {"NoFormat", Riff(Chunk("data", QByteArray(100, 'x'))), std::nullopt},
        {"ZeroByteRate", Riff(Format(0) + Chunk("data", QByteArray(100, 'x'))), std::nullopt},
        {"NotRiff", "MThd" + QByteArray(40, '\0'), std::nullopt},
        {"CutHeader", QByteArray("RIFF\0\0\0", 7), std::nullopt},
        {"Empty", QByteArray(), std::nullopt},
    };
}

class WavSeconds : public ::testing::TestWithParam<WavCase> { };

TEST_P(WavSeconds, ReadsTheLengthFromTheHeader)
{
    const std::optional<double> seconds = Platform::WavSeconds(GetParam().file);
    // Stops the test on a mismatch, so the expected value below is read only when it exists.
    ASSERT_EQ(seconds.has_value(), GetParam().seconds.has_value());
    if (seconds) {
        EXPECT_DOUBLE_EQ(*seconds, *GetParam().seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wav, WavSeconds, ::testing::ValuesIn(Cases()), [](const auto& info) { return std::string(info.param.name); });

} // namespace
