/*
 * Holds one stored millisecond count that Now reports unchanged until Set replaces it or Advance
 * adds to it.
 */
#pragma once

#include "platform/app/TickCount.h"

// A clock the test moves by hand.
class FakeTickClock final : public Platform::TickClock {
public:
    explicit FakeTickClock(int32_t start = Platform::kTickCountAtStart)
        : m_now(start)
    {
    }
    int32_t Now() const override { return m_now; }
    void Set(int32_t now) { m_now = now; }
    void Advance(int32_t ms) { m_now += ms; }

private:
    int32_t m_now;
};
