#pragma once

#include "platform/app/TickCount.h"

#include <cstdint>

// The pace of the infection's file steps. The old screen redrew its controls
// after every step, and that was what set how long the show lasted: about a
// step every 0.64 ms. Ours shows the steps once a display frame and would
// race through the files in a fraction of that time, so the steps keep the
// old pace: a frame's worth of them at once, then the program sleeps until
// the next frame. A machine slower than the pace reads at its own speed.
class ReadingPace {
public:
    static constexpr int32_t kStepMicroseconds = 640;
    // Time saved up (while a crash box is open, say) does not turn into a
    // race afterwards.
    static constexpr int32_t kMostCreditMicroseconds = 50'000;

    explicit ReadingPace(const Platform::TickClock& clock);

    // After each file step: whether the next may follow at once, or must
    // wait for the next frame.
    bool StepDone();

private:
    const Platform::TickClock& m_clock;
    bool m_started = false;
    int32_t m_last = 0;
    int64_t m_creditMicroseconds = 0;
};
