#pragma once

#include <cstdint>

namespace Platform {

// The millisecond tick count, read as a signed 32-bit value like the system
// tick count of the old class library. It starts large so that a due time of 0
// lies well in the past, and it is monotonic for the life of the program.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual int32_t Now() const = 0;
};

// The real clock of the program.
const TickClock& SystemTickClock();

// The value the system clock reports at program start.
inline constexpr int32_t kTickCountAtStart = 100'000'000;

} // namespace Platform
