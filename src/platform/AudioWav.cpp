/*
 * Writes a 44-byte header and then the samples into one byte array, little-endian on every host.
 */
#include "AudioWav.h"

#include <QDataStream>
#include <QIODevice>

namespace Platform {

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
    // This size leaves out the eight bytes before and including itself: 44 - 8 = 36, plus the
    // samples. A hundred mono samples make 200 data bytes, so 236 here.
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

} // namespace Platform
