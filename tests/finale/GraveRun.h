#pragma once

#include "finale/GraveAnimation.h"
#include "shell/FakeTickClock.h"

#include <cstdint>
#include <functional>

// Drives a grave animation through its stages on a fake clock: every stage
// before the wanted one runs to its last per-tick moment and is then left
// one millisecond later, as a fast idle loop would do.
class GraveRun {
public:
    // `tick` runs one GraveStep at the clock's current time.
    GraveRun(FakeTickClock& clock, std::function<void()> tick, std::function<const GraveState&()> state)
        : m_clock(clock)
        , m_tick(std::move(tick))
        , m_state(std::move(state))
    {
    }

    // The first tick (RecordLayout), then each stage in turn up to `stage`.
    void EnterStage(GraveStage stage)
    {
        if (m_state().graveStage == GraveStage::RecordLayout)
            m_tick();
        while (m_state().graveStage < stage) {
            const GraveStage current = m_state().graveStage;
            const int32_t limit = StageLimit(current);
            if (current == GraveStage::Pause) {
                TickAt(limit); // the pause ends when its limit is reached
                continue;
            }
            TickAt(limit);
            TickAt(limit + 1);
        }
    }

    // One tick at the given elapsed time of the current stage.
    void TickAt(int32_t elapsed)
    {
        m_clock.Set(
            static_cast<int32_t>(static_cast<uint32_t>(m_state().stageStartTick) + static_cast<uint32_t>(elapsed)));
        m_tick();
    }

    static int32_t StageLimit(GraveStage stage)
    {
        static constexpr int32_t kLimits[] = {0, 3000, 2627, 2627, 3000, 1000, 3000, 3000};
        return stage < GraveStage::WaitForUser ? kLimits[static_cast<size_t>(stage)] : INT32_MAX;
    }

private:
    FakeTickClock& m_clock;
    std::function<void()> m_tick;
    std::function<const GraveState&()> m_state;
};
