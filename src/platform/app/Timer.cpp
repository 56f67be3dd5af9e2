#include "Timer.h"

namespace Platform {

Timer::Timer(QObject* parent, int intervalMs, std::function<void()> onTimer)
    : QObject(parent)
    , m_onTimer(std::move(onTimer))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_onTimer)
            m_onTimer();
    });
}

void Timer::SetEnabled(bool enabled)
{
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void Timer::SetInterval(int intervalMs) { m_timer.setInterval(intervalMs); }

} // namespace Platform
