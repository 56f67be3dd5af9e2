#pragma once

#include <QByteArray>

namespace Platform {

// The alert sounds made in code for machines without a desktop sound theme:
// one short WAV per beep kind (0x10 error, 0x20 question, 0x30 exclamation,
// 0x40 asterisk, anything else the default), each with its own pitch and
// shape, faded in and out so that it starts and ends without a click.
QByteArray SynthesizedBeep(unsigned kind);

inline constexpr int kSynthesizedBeepRate = 44100;

} // namespace Platform
