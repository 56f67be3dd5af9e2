// kox-midi-render MIDI SOUNDFONT [OUTPUT.wav]: plays a MIDI file through
// FluidSynth faster than real time, prints what came out and, if asked,
// keeps it as a stereo WAVE file to listen to or to measure with sox.
#include "MidiRender.h"

#include <cstdint>
#include <fstream>
#include <iostream>

namespace {

// Least significant byte first, as RIFF wants it, whatever the host's own byte order: 44100 in
// four bytes becomes 44 AC 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

void WriteStereoWave(const std::string& path, const MidiRender::Rendering& rendering)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::uint32_t dataBytes = std::uint32_t(rendering.samples.size() * 2);
    out.write("RIFF", 4);
    // This size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, 2, 2);
    Put(out, std::uint32_t(rendering.sampleRate), 4);
    // Bytes per second: a frame is two 16-bit samples, 4 bytes, so 44100 frames make 176400.
    Put(out, std::uint32_t(rendering.sampleRate) * 4, 4);
    Put(out, 4, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    // The cast to unsigned keeps the bit pattern of negative samples: -1 is written as FF FF.
    for (std::int16_t sample : rendering.samples)
        Put(out, std::uint16_t(sample), 2);
    // Stream failure bits stick, so this check also catches a file that could not be opened.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: kox-midi-render MIDI SOUNDFONT [OUTPUT.wav]\n";
        // Exit code 2 means wrong usage, 1 a failed rendering or write.
        return 2;
    }
    try {
        MidiRender::Rendering rendering = MidiRender::Render(argv[1], argv[2]);
        std::cout << argv[1] << ": " << rendering.seconds << " s (sound until " << rendering.soundEnd << " s), peak "
                  << rendering.peakDb << " dBFS, RMS " << rendering.rmsDb << " dBFS, longest silence inside "
                  << rendering.longestSilence << " s, up to " << rendering.mostChannelsAtOnce << " channels at once\n";
        for (const auto& [channel, preset] : rendering.instruments)
            std::cout << "  channel " << channel << ": " << preset << '\n';
        if (argc == 4)
            WriteStereoWave(argv[3], rendering);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
