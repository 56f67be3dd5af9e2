// The cost of reading and loading the hostile piece (every bank and program
// selected, every key at every velocity) in the synthesizer, past the cap
// that the media player puts on it: run it under /usr/bin/time -v for the
// peak memory.
//   hostile_midi_load CHANNELS SOUNDFONT
#include "../../tests/platform/audio/MidiBytes.h"
#include "platform/audio/FluidSynth.h"
#include "platform/audio/MidiFile.h"
#include "platform/audio/MidiSynthesizer.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hostile_midi_load CHANNELS SOUNDFONT\n");
        return 2;
    }
    const QByteArray midi = MidiBytes::EveryInstrumentEveryNote(std::atoi(argv[1]));
    QElapsedTimer timer;
    timer.start();
    const Platform::MidiFile file = Platform::MidiFile::Read(midi);
    const double readMs = timer.nsecsElapsed() / 1e6;
    QString problem;
    const Platform::FluidSynth* fluid = Platform::LoadFluidSynth(problem);
    if (fluid == nullptr) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    timer.restart();
    const auto synthesizer
        = Platform::MidiSynthesizer::Load(*fluid, {QString::fromLocal8Bit(argv[2])}, 44100, midi, problem);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    std::printf("%lld bytes, %zu instruments, %zu notes: read %.1f ms, loaded in %.1f ms%s%s\n",
        static_cast<long long>(midi.size()), file.Instruments().size(), file.Notes().size(), readMs, loadMs,
        synthesizer ? "" : ", failed: ", synthesizer ? "" : qPrintable(problem));
    return 0;
}
