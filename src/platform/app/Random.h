#pragma once

#include <cstdint>

namespace Platform {

// The one pseudo-random generator of the program. Logic that a test must
// repeat takes its draws as a function instead (the infection's sectors).
void Randomize();  // seed from the clock
int Random(int n); // uniform integer 0 .. n-1; 0 when n <= 0
// The same for ranges beyond 32 bits, such as the sectors of a large disk.
int64_t Random64(int64_t n);

} // namespace Platform
