// kox-midic SCORE OUTPUT: compiles a score (assets/music/*.score) into a
// Standard MIDI File and reports its length.
#include "MidiWriter.h"
#include "ScoreParser.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kox-midic SCORE OUTPUT.mid\n";
        return 2;
    }
    std::ifstream text(argv[1]);
    if (!text) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    try {
        Midic::Song song = Midic::ScoreParser().Parse(text);
        Midic::WriteMidiFile(argv[2], song);
        int notes = 0;
        for (const Midic::Track& track : song.tracks) {
            notes += track.notes;
            // A short track is almost always a miscounted rest.
            if (track.length != song.Length())
                std::cerr << argv[1] << ": warning: track '" << track.name << "' ends after "
                          << double(track.length) / song.BarTicks() << " bars\n";
        }
        std::cout << argv[2] << ": " << song.Seconds() << " s, " << double(song.Length()) / song.BarTicks() << " bars, "
                  << song.tracks.size() << " tracks, " << notes << " notes\n";
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
