#pragma once

#include <QByteArray>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// A reader of Standard MIDI Files for the tests, written apart from the score
// compiler so that it checks the files rather than repeating the compiler's
// own idea of them. Throws std::runtime_error on a malformed file.
class StandardMidiFile {
public:
    struct Track {
        std::string name;
        long endTick = 0;
        bool endsWithEndOfTrack = false;
    };
    struct TempoChange {
        long tick = 0;
        long microsecondsPerQuarter = 500000;
    };

    explicit StandardMidiFile(const QByteArray& bytes);

    int Format() const { return m_format; }
    int TicksPerQuarter() const { return m_division; }
    const std::vector<Track>& Tracks() const { return m_tracks; }
    const std::vector<TempoChange>& Tempos() const { return m_tempos; }
    // channel (1-16) -> number of notes
    const std::map<int, int>& NotesByChannel() const { return m_notesByChannel; }
    // channel (1-16) -> programs (1-128) chosen on it
    const std::map<int, std::set<int>>& ProgramsByChannel() const { return m_programs; }
    // note-ons without a note-off, and note-offs without a note-on
    int UnmatchedNotes() const { return m_unmatched; }
    long LastTick() const;
    double Seconds() const;

private:
    void ReadTrack(const QByteArray& body);

    int m_format = 0;
    int m_division = 0;
    std::vector<Track> m_tracks;
    std::vector<TempoChange> m_tempos;
    std::map<int, int> m_notesByChannel;
    std::map<int, std::set<int>> m_programs;
    int m_unmatched = 0;
};
