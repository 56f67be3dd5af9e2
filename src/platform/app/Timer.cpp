/*
 * Runs a stored handler on each timeout of a QTimer, which stays stopped until SetEnabled(true).
 */
#include "Timer.h"

namespace Platform {

Timer::Timer(QObject* parent, int intervalMs, std::function<void()> onTimer)
    : QTimer(parent)
    , m_onTimer(std::move(onTimer))
{
    setTimerType(Qt::PreciseTimer);
    setInterval(intervalMs);
    connect(this, &QTimer::timeout, this, [this] {
        if (m_onTimer)
            m_onTimer();
    });
}

void Timer::SetEnabled(bool enabled)
{
    // start() on a running timer begins its interval again.
    if (enabled)
        start();
    else
        stop();
}

} // namespace Platform
