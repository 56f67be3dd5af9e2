#pragma once

#include <QByteArray>
#include <QString>
#include <compare>
#include <vector>

namespace Platform {

// An instrument that a piece plays on one of its channels (0 to 15): the
// bank chosen by controller 0 before it in its track, and the program, as
// the file numbers them.
struct MidiInstrument {
    int channel = 0;
    int bank = 0;
    int program = 0;
    bool operator==(const MidiInstrument&) const = default;
};

// A note that a piece sounds on one of its channels, at one velocity (1 to
// 127).
struct MidiNote {
    int channel = 0;
    int key = 0;
    int velocity = 0;
    auto operator<=>(const MidiNote&) const = default;
};

// A Standard MIDI File, read just far enough to know whether a sequencer can
// play it and how long it lasts. The synthesizer itself accepts any bytes and
// "plays" junk as silence, so the checks here are what turns a damaged file
// into a readable error.
class MidiFile {
public:
    static MidiFile Read(const QByteArray& bytes);

    bool IsValid() const { return m_problem.isEmpty(); }
    // Why the file cannot be played, as a phrase that completes
    // "Cannot play ...: "; empty for a valid file.
    QString Problem() const { return m_problem; }

    int Format() const { return m_format; }
    int TrackCount() const { return m_trackCount; }
    // From the start to the last event of the longest track, through the
    // tempo map.
    double DurationSeconds() const { return m_durationSeconds; }
    // Every instrument the piece plays, each once: first the instrument a
    // channel starts with (bank 0, program 0) for every channel whose notes
    // sound before its first program change, then those the program changes
    // select, in the order met. So a channel's first entry is the
    // instrument it starts the piece with.
    const std::vector<MidiInstrument>& Instruments() const { return m_instruments; }
    // Every note the piece sounds, each once, in order of channel, key and
    // velocity: what a synthesizer needs of its instruments.
    const std::vector<MidiNote>& Notes() const { return m_notes; }

private:
    QString m_problem;
    int m_format = 0;
    int m_trackCount = 0;
    double m_durationSeconds = 0.0;
    std::vector<MidiInstrument> m_instruments;
    std::vector<MidiNote> m_notes;
};

} // namespace Platform
