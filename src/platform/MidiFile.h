#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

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

private:
    QString m_problem;
    int m_format = 0;
    int m_trackCount = 0;
    double m_durationSeconds = 0.0;
};

} // namespace Platform
