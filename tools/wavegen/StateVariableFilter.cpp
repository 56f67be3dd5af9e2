/*
 * Filters a signal one sample at a time, deriving the coefficients anew from the cutoff passed
 * with each call and carrying two state values to the next sample, so one object serves one
 * signal, in order.
 */
#include "StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace WaveGen {

// A q below 0.1 is raised to 0.1, which rules out a division by zero and keeps the damping at 10
// or less.
StateVariableFilter::StateVariableFilter(FilterKind kind, double q, int sampleRate)
    : m_kind(kind)
    , m_damping(1.0 / std::max(q, 0.1))
    , m_sampleRate(sampleRate)
{
}

double StateVariableFilter::Process(double input, double cutoff)
{
    // Above about 0.45 of the sample rate the warped gain explodes.
    double limited = std::clamp(cutoff, 10.0, 0.45 * m_sampleRate);
    double g = std::tan(std::numbers::pi * limited / m_sampleRate);
    double a1 = 1.0 / (1.0 + g * (g + m_damping));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = input - m_state2;
    double band = a1 * m_state1 + a2 * v3;
    double low = m_state2 + a2 * m_state1 + a3 * v3;
    // The states change only after band and low have been computed from their old values.
    m_state1 = 2 * band - m_state1;
    m_state2 = 2 * low - m_state2;
    switch (m_kind) {
    case FilterKind::LowPass:
        return low;
    case FilterKind::BandPass:
        return band * m_damping; // unity gain at the centre
    case FilterKind::HighPass:
        return input - m_damping * band - low;
    }
    return low;
}

} // namespace WaveGen
