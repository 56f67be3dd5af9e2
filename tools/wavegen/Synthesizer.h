#pragma once

#include "Recipe.h"

#include <vector>

namespace WaveGen {

// Renders a recipe into samples between -1 and 1, normalised to the recipe's
// peak. A loop comes out seamless: every periodic movement is tuned to a
// whole number of turns within the loop, and what does not repeat (noise,
// random flutter) is crossfaded from the tail into the head.
class Synthesizer {
public:
    explicit Synthesizer(const Recipe& recipe);
    std::vector<double> Render() const;

private:
    std::vector<double> RenderVoice(const Voice& voice) const;
    std::vector<double> Frequencies(const Voice& voice) const;
    std::vector<double> Source(const Voice& voice) const;
    std::vector<double> Filtered(const Voice& voice, std::vector<double> signal) const;
    std::vector<double> Loudness(const Voice& voice) const;
    std::vector<double> ClosedLoop(const std::vector<double>& mix) const;
    double TimeOf(int index) const;
    double LoopRate(double rate) const;
    double Progress(int index) const;

    const Recipe& m_recipe;
    int m_preroll; // lets the filters settle before the first kept sample
    int m_length;  // kept samples
    int m_tail;    // samples past the end that fade into the head of a loop
    int m_total;
};

} // namespace WaveGen
