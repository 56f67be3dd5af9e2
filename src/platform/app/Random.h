#pragma once

#include <cstdint>

namespace Platform {

// The one pseudo-random generator of the program. Every random number comes
// from here, so a test can make a whole screen's behaviour repeatable by
// seeding it.
void Randomize();             // seed from the clock
void RandSeed(uint32_t seed); // seed with a fixed value
int Random(int n);            // uniform integer 0 .. n-1; 0 when n <= 0
// The same for ranges beyond 32 bits, such as the sectors of a large disk.
int64_t Random64(int64_t n);

} // namespace Platform
