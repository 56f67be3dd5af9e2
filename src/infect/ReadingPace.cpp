/*
 * Paces steps by credit: passed time is added up to a cap, each step costs 640 microseconds, and
 * the next may follow at once while credit remains.
 */
#include "ReadingPace.h"

#include <algorithm>

ReadingPace::ReadingPace(const Platform::TickClock& clock)
    : m_clock(clock)
{
}

bool ReadingPace::StepDone()
{
    const int32_t now = m_clock.Now();
    if (!m_started) {
        m_started = true;
        m_last = now;
    }
    // Unsigned subtraction keeps the difference right when the 32-bit tick count wraps.
    const int64_t passed = static_cast<int64_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(m_last)) * 1000;
    m_last = now;
    m_creditMicroseconds = std::min<int64_t>(m_creditMicroseconds + passed, kMostCreditMicroseconds);
    m_creditMicroseconds -= kStepMicroseconds;
    return m_creditMicroseconds > 0;
}
