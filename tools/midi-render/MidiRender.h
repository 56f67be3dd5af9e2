#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Plays a MIDI file through FluidSynth into memory, faster than real time,
// and measures what came out: the proof that a score is music and not
// silence or one lonely beep.
namespace MidiRender {

struct Rendering {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;      // stereo, interleaved
    double seconds = 0;                     // until the player stopped
    double soundEnd = 0;                    // seconds until the last audible block
    double peakDb = -120;                   // dBFS
    double rmsDb = -120;                    // dBFS over the whole piece
    double longestSilence = 0;              // seconds of near silence between the first and the last sound
    std::map<int, std::string> instruments; // channel (1-16) -> preset, for every channel that sounded
    int mostChannelsAtOnce = 0;
};

// Throws std::runtime_error when the sound font or the MIDI file cannot be loaded.
Rendering Render(const std::string& midiPath, const std::string& soundFontPath);

} // namespace MidiRender
