// kox-wavegen RECIPE OUTPUT: turns a sound recipe (assets/sounds/*.recipe)
// into a 16-bit PCM WAVE file.
#include "Recipe.h"
#include "Synthesizer.h"
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

namespace {

// The floor of 1e-9 makes silence print as -180 dB instead of minus infinity.
double Decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// Measures the samples before dither and rounding, so the figures describe the rendered sound, not
// the 16-bit values in the file.
void PrintLevels(const std::string& name, const std::vector<double>& sound, int rate)
{
    double peak = 0;
    double energy = 0;
    for (double sample : sound) {
        peak = std::max(peak, std::abs(sample));
        energy += sample * sample;
    }
    double rms = std::sqrt(energy / std::max<size_t>(sound.size(), 1));
    std::cout << name << ": " << double(sound.size()) / rate << " s, peak " << Decibels(peak) << " dBFS, RMS "
              << Decibels(rms) << " dBFS\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kox-wavegen RECIPE OUTPUT.wav\n";
        return 2;
    }
    std::ifstream text(argv[1]);
    if (!text) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    try {
        // Kept in a named variable because Synthesizer holds only a reference to it.
        WaveGen::Recipe recipe = WaveGen::ParseRecipe(text);
        std::vector<double> sound = WaveGen::Synthesizer(recipe).Render();
        // Opening the output truncates it, so parsing and rendering come first: a recipe that is
        // rejected leaves an existing file untouched.
        WaveGen::WriteWaveFile(argv[2], sound, recipe.sampleRate);
        PrintLevels(argv[2], sound, recipe.sampleRate);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
