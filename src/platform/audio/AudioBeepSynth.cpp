/*
 * Computes a beep sample by sample. TonesOf picks the notes for the kind, AddTone sums each one,
 * shaped by Wave and Envelope, into a shared buffer of doubles, and SynthesizedBeep scales the sum
 * to 16 bits and encodes it. Nothing is kept between calls.
 */
#include "AudioBeepSynth.h"

#include "AudioWav.h"
#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Platform {
namespace {

// The loudest sample is 11468, about a third of the 16-bit range.
constexpr double kAmplitude = 0.35 * 32767;
constexpr double kAttackSeconds = 0.004;
constexpr double kReleaseSeconds = 0.012;

enum class Timbre {
    Pure,   // a plain sine
    Hollow, // odd harmonics: a soft square, for the stern kinds
    Chime,  // a bell-like overtone that rings away
};

struct Tone {
    double frequency;
    double start; // seconds
    double length;
    Timbre timbre;
};

// Tones of one kind leave a short silence between them: the first error tone ends at 0.11 s, the
// second starts at 0.12 s.
std::vector<Tone> TonesOf(unsigned kind)
{
    switch (kind) {
    case kBeepError: // two low tones falling
        return {{392.0, 0.0, 0.11, Timbre::Hollow}, {262.0, 0.12, 0.16, Timbre::Hollow}};
    case kBeepQuestion: // two tones rising
        return {{660.0, 0.0, 0.09, Timbre::Pure}, {880.0, 0.10, 0.12, Timbre::Pure}};
    case kBeepExclamation: // the same high tone twice
        return {{880.0, 0.0, 0.07, Timbre::Hollow}, {880.0, 0.12, 0.07, Timbre::Hollow}};
    case kBeepAsterisk: // one bright ringing note
        return {{1319.0, 0.0, 0.30, Timbre::Chime}};
    default:
        return {{750.0, 0.0, 0.15, Timbre::Pure}};
    }
}

double Wave(Timbre timbre, double phase, double t)
{
    switch (timbre) {
    case Timbre::Hollow:
        // The factor keeps the sum below 1: at phase pi/6 it is 0.75 * (0.5 + 0.333 + 0.1) = 0.7.
        return 0.75 * (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
    case Timbre::Chime:
        // After 0.30 s the decay has reached exp(-3.75), about 2 % of the start.
        return (0.8 * std::sin(phase) + 0.2 * std::sin(1.5 * phase)) * std::exp(-t / 0.08);
    case Timbre::Pure:
        break;
    }
    return std::sin(phase);
}

// Raised-cosine ramps at both ends of a tone.
double Envelope(double t, double length)
{
    // The clamp holds each ramp at 1 beyond its own end, so the product is flat in the middle.
    const auto ramp = [](double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); };
    return ramp(t / kAttackSeconds) * ramp((length - t) / kReleaseSeconds);
}

void AddTone(std::vector<double>& mix, const Tone& tone)
{
    const auto first = static_cast<size_t>(tone.start * kSynthesizedBeepRate);
    const auto count = static_cast<size_t>(tone.length * kSynthesizedBeepRate);
    const double step = 2 * std::numbers::pi * tone.frequency / kSynthesizedBeepRate;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSynthesizedBeepRate;
        mix[first + i] += Wave(tone.timbre, step * double(i), t) * Envelope(t, tone.length);
    }
}

} // namespace

QByteArray SynthesizedBeep(unsigned kind)
{
    const std::vector<Tone> tones = TonesOf(kind);
    double end = 0;
    for (const Tone& tone : tones)
        end = std::max(end, tone.start + tone.length);
    // Both the start and the length of a tone are cut to whole samples, so it ends within the
    // buffer; the extra sample covers rounding. The error beep lasts 0.28 s: 12348 samples and one
    // more.
    std::vector<double> mix(static_cast<size_t>(end * kSynthesizedBeepRate) + 1, 0.0);
    for (const Tone& tone : tones)
        AddTone(mix, tone);

    std::vector<qint16> samples(mix.size());
    // Clamped first, so overlapping tones could not overflow the 16-bit cast.
    std::transform(mix.begin(), mix.end(), samples.begin(),
        [](double value) { return static_cast<qint16>(std::lround(std::clamp(value, -1.0, 1.0) * kAmplitude)); });
    return EncodeWav(samples, kSynthesizedBeepRate, 1);
}

} // namespace Platform
