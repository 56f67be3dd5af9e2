#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <span>

namespace Platform {

// A RIFF WAVE file of 16-bit PCM samples (interleaved when there are several
// channels), for sounds made in code.
QByteArray EncodeWav(std::span<const qint16> samples, int sampleRate, int channels);

} // namespace Platform
