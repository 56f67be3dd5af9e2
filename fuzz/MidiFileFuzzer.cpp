// Fuzz target of the MIDI file reader: any bytes as a piece. Besides crashes
// it stops at a broken promise: an instrument or a note listed twice or out
// of range, notes out of order, a length that is no time.
#include "platform/audio/MidiFile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <tuple>

namespace {

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Platform::MidiFile file = Platform::MidiFile::Read(bytes);
    if (!file.IsValid()) {
        Require(!file.Problem().isEmpty());
        return 0;
    }
    Require(std::isfinite(file.DurationSeconds()) && file.DurationSeconds() >= 0);
    std::set<std::tuple<int, int, int>> instruments;
    for (const Platform::MidiInstrument& instrument : file.Instruments()) {
        Require(instrument.channel >= 0 && instrument.channel < 16);
        Require(instrument.bank >= 0 && instrument.bank < 128);
        Require(instrument.program >= 0 && instrument.program < 128);
        Require(instruments.insert({instrument.channel, instrument.bank, instrument.program}).second);
    }
    for (size_t at = 0; at < file.Notes().size(); ++at) {
        const Platform::MidiNote& note = file.Notes()[at];
        Require(note.channel >= 0 && note.channel < 16 && note.key >= 0 && note.key < 128);
        Require(note.velocity > 0 && note.velocity < 128);
        Require(at == 0 || file.Notes()[at - 1] < note);
    }
    return 0;
}
