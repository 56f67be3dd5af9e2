#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

// A sound recipe: a few voices, each an oscillator or a noise source with its
// own pitch and loudness movements and filters, mixed and normalised. The
// text form is described in assets/sounds/README.md.
namespace WaveGen {

enum class Wave { Sine, Triangle, Saw, Square, Noise, Crackle };
enum class FilterKind { LowPass, HighPass, BandPass };

struct Filter {
    FilterKind kind = FilterKind::LowPass;
    double cutoff = 1000; // Hz
    double q = 0.707;
    double sweepTo = 0;    // Hz the cutoff reaches at the end; 0 keeps it still
    double wahRate = 0;    // Hz of a sine swing of the cutoff
    double wahOctaves = 0; // its depth, up and down
};

struct Voice {
    Wave wave = Wave::Sine;
    double frequency = 440; // Hz; for crackle the mean number of clicks a second
    double level = 1;       // linear, relative to the other voices
    double glideTo = 0;     // Hz the pitch reaches at the end; 0 keeps it
    double vibratoRate = 0;
    double vibratoSemitones = 0;
    double tremoloRate = 0;
    double tremoloDepth = 0; // 0..1
    double flutterRate = 0;  // random loudness changes a second
    double flutterDepth = 0; // 0..1
    double attack = 0;       // seconds of fade-in at the start
    double release = 0;      // seconds of fade-out at the end
    unsigned seed = 1;
    std::vector<Filter> filters;
    int line = 0; // where the voice begins, for messages
};

struct Recipe {
    int sampleRate = 22050;
    double seconds = 1;
    bool loop = false;
    double crossfade = 0; // seconds of the tail faded into the head of a loop
    double peakDb = -2;
    std::vector<Voice> voices;
};

class RecipeError : public std::runtime_error {
public:
    RecipeError(int line, const std::string& message);
};

Recipe ParseRecipe(std::istream& text);

} // namespace WaveGen
