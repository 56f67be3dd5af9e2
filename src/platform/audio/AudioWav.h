#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <span>

namespace Platform {

// A RIFF WAVE file of 16-bit PCM samples (interleaved when there are several
// channels), for sounds made in code.
QByteArray EncodeWav(std::span<const qint16> samples, int sampleRate, int channels);

// How long a RIFF WAVE file plays, from its format's byte rate and the size
// of its data (cut to what the file holds); none without both chunks.
std::optional<double> WavSeconds(const QByteArray& wave);

} // namespace Platform
