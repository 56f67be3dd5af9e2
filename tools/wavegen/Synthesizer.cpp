/*
 * Renders each voice of a recipe into its own buffer, sums the buffers and scales the result to
 * the wanted peak. A voice passes through source, filters and loudness in that order. The voice
 * buffers span a half-second preroll, the kept samples and, for a loop, a tail; indexes count from
 * the start of the preroll, and TimeOf and Progress convert them to a place in the sound. Preroll
 * and tail are cut off only after mixing, and the peak is measured on what remains.
 */
#include "Synthesizer.h"

#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace WaveGen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A small generator of our own, so that a recipe sounds the same with every
// compiler and standard library.
class NoiseSource {
public:
    // A xorshift state of 0 would stay 0 forever; adding 1 keeps seed 0 from starting there.
    explicit NoiseSource(unsigned seed)
        : m_state(seed * 2654435761u + 1u)
    {
    }
    double Uniform() // 0..1
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state >> 8) / 16777216.0;
    }
    double Signed() { return 2 * Uniform() - 1; }

private:
    std::uint32_t m_state;
};

// Smooths the corners of the naive saw and square, which would otherwise
// alias loudly at 22 kHz.
double PolyBlep(double phase, double step)
{
    // The phase runs from 0 to 1 and step is the part of a cycle covered per sample, so only
    // samples within one step of the wrap are changed. At phase 0 this returns -1, and the saw
    // becomes 2 * 0 - 1 + 1 = 0, the middle of its jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Oscillator(Wave wave, double phase, double step)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Triangle:
        return 4 * std::abs(phase - 0.5) - 1;
    case Wave::Saw:
        return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Square: {
        double naive = phase < 0.5 ? 1 : -1;
        // The second correction is shifted by half a cycle to cover the falling edge at phase 0.5.
        return naive + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    // Noise and crackle do not get here, as Source returns before it reaches the oscillator.
    default:
        return 0;
    }
}

double SineSwing(double rate, double time) { return std::sin(kTwoPi * rate * time); }

// Eases both ends of a fade, which sounds softer than a straight ramp.
double EaseIn(double fraction)
{
    double s = std::sin(0.5 * std::numbers::pi * std::clamp(fraction, 0.0, 1.0));
    return s * s;
}

} // namespace

// Keeps a reference, so the recipe must outlive the synthesizer. At 22050 Hz a 2 s loop with 0.1 s
// of crossfade takes 11025 + 44100 + 2205 = 57330 samples.
Synthesizer::Synthesizer(const Recipe& recipe)
    : m_recipe(recipe)
    , m_preroll(recipe.sampleRate / 2)
    , m_length(static_cast<int>(std::lround(recipe.seconds * recipe.sampleRate)))
    , m_tail(recipe.loop ? static_cast<int>(std::lround(recipe.crossfade * recipe.sampleRate)) : 0)
    , m_total(m_preroll + m_length + m_tail)
{
}

double Synthesizer::TimeOf(int index) const { return double(index - m_preroll) / m_recipe.sampleRate; }

double Synthesizer::Progress(int index) const { return std::clamp(double(index - m_preroll) / m_length, 0.0, 1.0); }

// In a loop a periodic movement must turn a whole number of times.
double Synthesizer::LoopRate(double rate) const
{
    if (!m_recipe.loop || rate <= 0)
        return rate;
    double seconds = double(m_length) / m_recipe.sampleRate;
    // A rate of 0.7 Hz in a 4 s loop makes 2.8 turns, rounded to 3, which gives 0.75 Hz; a rate
    // too slow for half a turn still gets one whole turn.
    return std::max(1.0, std::round(rate * seconds)) / seconds;
}

std::vector<double> Synthesizer::Frequencies(const Voice& voice) const
{
    std::vector<double> frequency(m_total);
    double vibratoRate = LoopRate(voice.vibratoRate);
    for (int i = 0; i < m_total; ++i) {
        // Equal times give equal musical intervals: from 440 to 880 Hz the halfway pitch is about
        // 622 Hz, not 660.
        double glide = voice.glideTo > 0 ? std::pow(voice.glideTo / voice.frequency, Progress(i)) : 1.0;
        double vibrato = std::pow(2.0, voice.vibratoSemitones * SineSwing(vibratoRate, TimeOf(i)) / 12);
        frequency[i] = voice.frequency * glide * vibrato;
    }
    if (m_recipe.loop) {
        // Stretch the pitch a hair so that the loop holds whole cycles.
        double cycles = 0;
        // Only kept samples are counted, but the scale applies to the whole buffer, so the tail
        // repeats the phase of the head. A count of 440.3 cycles is scaled to 440.
        for (int i = m_preroll; i < m_preroll + m_length; ++i)
            cycles += frequency[i] / m_recipe.sampleRate;
        double scale = std::max(1.0, std::round(cycles)) / cycles;
        for (double& f : frequency)
            f *= scale;
    }
    return frequency;
}

std::vector<double> Synthesizer::Source(const Voice& voice) const
{
    std::vector<double> signal(m_total);
    NoiseSource noise(voice.seed);
    if (voice.wave == Wave::Noise) {
        for (double& sample : signal)
            sample = noise.Signed();
        return signal;
    }
    if (voice.wave == Wave::Crackle) {
        // Random clicks, each dying away within a few milliseconds: grit.
        double chance = voice.frequency / m_recipe.sampleRate;
        double decay = std::exp(-1.0 / (0.003 * m_recipe.sampleRate));
        double click = 0;
        for (double& sample : signal) {
            click *= decay;
            if (noise.Uniform() < chance)
                click += noise.Signed();
            sample = click;
        }
        return signal;
    }
    std::vector<double> frequency = Frequencies(voice);
    double phase = 0;
    for (int i = 0; i < m_total; ++i) {
        double step = frequency[i] / m_recipe.sampleRate;
        signal[i] = Oscillator(voice.wave, phase, step);
        phase = std::fmod(phase + step, 1.0);
    }
    return signal;
}

std::vector<double> Synthesizer::Filtered(const Voice& voice, std::vector<double> signal) const
{
    for (const Filter& settings : voice.filters) {
        // Each stage has its own filter, which starts from zero state and settles during the
        // preroll.
        StateVariableFilter filter(settings.kind, settings.q, m_recipe.sampleRate);
        double wahRate = LoopRate(settings.wahRate);
        for (int i = 0; i < m_total; ++i) {
            double sweep = settings.sweepTo > 0 ? std::pow(settings.sweepTo / settings.cutoff, Progress(i)) : 1.0;
            double wah = std::pow(2.0, settings.wahOctaves * SineSwing(wahRate, TimeOf(i)));
            signal[i] = filter.Process(signal[i], settings.cutoff * sweep * wah);
        }
    }
    return signal;
}

std::vector<double> Synthesizer::Loudness(const Voice& voice) const
{
    std::vector<double> gain(m_total);
    double tremoloRate = LoopRate(voice.tremoloRate);
    // A seed other than the one in Source keeps the flutter from following the voice's own noise.
    NoiseSource random(voice.seed + 7919);
    double flutterFrom = random.Uniform();
    double flutterTo = random.Uniform();
    double flutterClock = 0;
    double seconds = double(m_length) / m_recipe.sampleRate;
    for (int i = 0; i < m_total; ++i) {
        double time = TimeOf(i);
        // A depth of 0.4 moves the gain between 0.6 and 1.
        double tremolo = 1 - voice.tremoloDepth * 0.5 * (1 + SineSwing(tremoloRate, time));
        if (voice.flutterRate > 0) {
            flutterClock += voice.flutterRate / m_recipe.sampleRate;
            if (flutterClock >= 1) {
                // Subtracting 1 instead of resetting to 0 keeps the excess, so the average rate
                // holds.
                flutterClock -= 1;
                flutterFrom = flutterTo;
                flutterTo = random.Uniform();
            }
        }
        double flutterLevel = flutterFrom + (flutterTo - flutterFrom) * EaseIn(flutterClock);
        double flutter = 1 - voice.flutterDepth * flutterLevel;
        double fadeIn = voice.attack > 0 ? EaseIn(time / voice.attack) : 1.0;
        // With a length of 2 s and a release of 0.5 s the fade starts at 1.5 s and stands at one
        // half at 1.75 s.
        double fadeOut = voice.release > 0 ? EaseIn((seconds - time) / voice.release) : 1.0;
        gain[i] = voice.level * tremolo * flutter * fadeIn * fadeOut;
    }
    return gain;
}

std::vector<double> Synthesizer::RenderVoice(const Voice& voice) const
{
    std::vector<double> signal = Filtered(voice, Source(voice));
    std::vector<double> gain = Loudness(voice);
    for (int i = 0; i < m_total; ++i)
        signal[i] *= gain[i];
    return signal;
}

// The samples after the end continue the sound seamlessly; fading them into
// the head makes the last kept sample lead straight into the first one.
std::vector<double> Synthesizer::ClosedLoop(const std::vector<double>& mix) const
{
    std::vector<double> kept(mix.begin() + m_preroll, mix.begin() + m_preroll + m_length);
    for (int i = 0; i < m_tail; ++i) {
        // A tail of 4 samples weights the head by 0.125, 0.375, 0.625 and 0.875. Without a tail
        // this loop does not run, and only the preroll is cut.
        double head = (i + 0.5) / m_tail;
        kept[i] = kept[i] * head + mix[m_preroll + m_length + i] * (1 - head);
    }
    return kept;
}

std::vector<double> Synthesizer::Render() const
{
    std::vector<double> mix(m_total, 0.0);
    for (const Voice& voice : m_recipe.voices) {
        std::vector<double> signal = RenderVoice(voice);
        for (int i = 0; i < m_total; ++i)
            mix[i] += signal[i];
    }
    std::vector<double> sound = ClosedLoop(mix);
    double peak = 0;
    for (double sample : sound)
        peak = std::max(peak, std::abs(sample));
    // A peak of -2 dB gives a target of about 0.794; a silent mix gets scale 0 instead of a
    // division by zero.
    double scale = peak > 0 ? std::pow(10.0, m_recipe.peakDb / 20) / peak : 0;
    for (double& sample : sound)
        sample *= scale;
    return sound;
}

} // namespace WaveGen
