/*
 * Writes 16-bit samples behind a fixed 44-byte header, and measures how long a WAVE file plays by
 * walking its chunks, where it passes over kinds that the writer does not produce.
 */
#include "AudioWav.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>

namespace Platform {
namespace {

quint32 LittleEndian32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    // Goes from the highest byte down, so 44 AC 00 00 gives 0xAC44, or 44100; the caller makes
    // sure that four bytes are there.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

} // namespace

QByteArray EncodeWav(std::span<const qint16> samples, int sampleRate, int channels)
{
    constexpr quint16 kPcm = 1;
    constexpr quint16 kBitsPerSample = 16;
    const quint32 dataBytes = static_cast<quint32>(samples.size() * sizeof(qint16));
    const quint16 blockAlign = static_cast<quint16>(channels * kBitsPerSample / 8);

    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The size counts only what follows it: the 44 header bytes less the first 8, plus the
    // samples.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << kPcm << quint16(channels) << quint32(sampleRate) << quint32(sampleRate) * blockAlign
        << blockAlign << kBitsPerSample;
    out.writeRawData("data", 4);
    out << dataBytes;
    for (const qint16 sample : samples)
        out << sample;
    return wav;
}

std::optional<double> WavSeconds(const QByteArray& wave)
{
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint32 byteRate = 0;
    std::optional<qint64> dataBytes;
    // Chunks follow each other, each padded to an even size.
    for (qint64 at = 12; at + 8 <= wave.size();) {
        const QByteArray id = wave.mid(at, 4);
        const qint64 size = LittleEndian32(wave, at + 4);
        const qint64 body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wave.size())
            byteRate = LittleEndian32(wave, body + 8);
        else if (id == "data")
            dataBytes = std::min(size, wave.size() - body);
        // An odd size is followed by one pad byte: a 5-byte chunk starting at 12 puts the next at
        // 20 + 5 + 1 = 26.
        at = body + size + (size & 1);
    }
    if (byteRate == 0 || !dataBytes)
        return std::nullopt;
    // For example, 88200 bytes at 176400 a second give 0.5.
    return double(*dataBytes) / byteRate;
}

} // namespace Platform
