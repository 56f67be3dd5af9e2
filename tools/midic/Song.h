#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A compiled score: timed MIDI events per track, ready to be written as a
// Standard MIDI File of format 1.
namespace Midic {

inline constexpr int kTicksPerQuarter = 480;

struct MidiEvent {
    long tick = 0;
    int order = 0; // at the same tick: 0 note-offs, 1 settings, 2 note-ons
    std::vector<std::uint8_t> bytes;
};

struct TempoChange {
    long tick = 0;
    double quartersPerMinute = 120;
};

struct Track {
    std::string name;
    int channel = 0; // 0..15
    long length = 0; // ticks
    int notes = 0;
    std::vector<MidiEvent> events;
};

struct Song {
    std::string title;
    int beatsPerBar = 4;
    int beatUnit = 4;
    std::vector<TempoChange> tempos;
    std::vector<Track> tracks;

    long BarTicks() const { return long(beatsPerBar) * 4 * kTicksPerQuarter / beatUnit; }
    long Length() const;
    double Seconds() const;
};

} // namespace Midic
