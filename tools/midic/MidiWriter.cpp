/*
 * Builds the whole file in memory, then writes it in one go. The conductor and instrument builders
 * only gather events at absolute ticks; TrackChunk puts them in order, turns ticks into the
 * distances the format wants and adds the end mark and chunk size. All tracks are given the song's
 * length, so they end together.
 */
#include "MidiWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace Midic {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBigEndian(Bytes& out, std::uint32_t value, int size)
{
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// Seven bits per byte, with the high bit set on all but the last. The groups come off lowest first
// and are then reversed: 480 yields 60, then 83 (hex), and is written as 83 60.
void PutVariableLength(Bytes& out, std::uint32_t value)
{
    Bytes reversed {std::uint8_t(value & 0x7F)};
    while (value >>= 7)
        reversed.push_back(std::uint8_t(0x80 | (value & 0x7F)));
    out.insert(out.end(), reversed.rbegin(), reversed.rend());
}

Bytes Meta(std::uint8_t type, const Bytes& data)
{
    Bytes event {0xFF, type};
    PutVariableLength(event, std::uint32_t(data.size()));
    event.insert(event.end(), data.begin(), data.end());
    return event;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes TrackChunk(std::vector<MidiEvent> events, long length)
{
    // Note-offs sort first within a tick, so a repeated key is released before it is struck again;
    // a stable sort keeps equal events as compiled.
    std::stable_sort(events.begin(), events.end(),
        [](const MidiEvent& a, const MidiEvent& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    Bytes body;
    long last = 0;
    for (const MidiEvent& event : events) {
        PutVariableLength(body, std::uint32_t(event.tick - last));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        last = event.tick;
    }
    // Pads a shorter track with silence up to the common length; max keeps the distance from going
    // negative.
    PutVariableLength(body, std::uint32_t(std::max(0L, length - last)));
    Bytes end = Meta(0x2F, {});
    body.insert(body.end(), end.begin(), end.end());
    Bytes chunk = Text("MTrk");
    PutBigEndian(chunk, std::uint32_t(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Bytes ConductorTrack(const Song& song)
{
    std::vector<MidiEvent> events;
    events.push_back({0, 0, Meta(0x03, Text(song.title))});
    // The format stores the beat unit as a power of two: 8 becomes 3.
    const auto unitPower = std::uint8_t(std::lround(std::log2(song.beatUnit)));
    events.push_back({0, 0, Meta(0x58, {std::uint8_t(song.beatsPerBar), unitPower, 24, 8})});
    for (const TempoChange& change : song.tempos) {
        Bytes micros;
        // Microseconds per quarter in three bytes: 120 gives 500000, or 07 A1 20.
        PutBigEndian(micros, std::uint32_t(std::lround(60'000'000.0 / change.quartersPerMinute)), 3);
        events.push_back({change.tick, 1, Meta(0x51, micros)});
    }
    return TrackChunk(events, song.Length());
}

// Events are compiled without their channel; the track's channel goes into
// every channel message here.
Bytes InstrumentTrack(const Track& track, long length)
{
    std::vector<MidiEvent> events;
    events.push_back({0, 0, Meta(0x03, Text(track.name))});
    for (MidiEvent event : track.events) {
        // Works on a copy, so the song stays unchanged, and relies on the low four bits being
        // zero: 0x90 on channel index 9 becomes 0x99.
        event.bytes[0] = std::uint8_t(event.bytes[0] | track.channel);
        events.push_back(event);
    }
    return TrackChunk(events, length);
}

} // namespace

void WriteMidiFile(const std::string& path, const Song& song)
{
    Bytes file = Text("MThd");
    PutBigEndian(file, 6, 4);
    PutBigEndian(file, 1, 2); // format 1
    // The extra one is the conductor track.
    PutBigEndian(file, std::uint32_t(song.tracks.size() + 1), 2);
    PutBigEndian(file, kTicksPerQuarter, 2);
    Bytes conductor = ConductorTrack(song);
    file.insert(file.end(), conductor.begin(), conductor.end());
    for (const Track& track : song.tracks) {
        Bytes chunk = InstrumentTrack(track, song.Length());
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace Midic
