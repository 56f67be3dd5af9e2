#pragma once

#include "Recipe.h"

namespace WaveGen {

// A two-pole state-variable filter in the trapezoidal form, which stays
// stable while its cutoff moves from sample to sample (sweeps and wahs).
class StateVariableFilter {
public:
    StateVariableFilter(FilterKind kind, double q, int sampleRate);
    double Process(double input, double cutoff);

private:
    FilterKind m_kind;
    double m_damping;
    double m_sampleRate;
    double m_state1 = 0;
    double m_state2 = 0;
};

} // namespace WaveGen
