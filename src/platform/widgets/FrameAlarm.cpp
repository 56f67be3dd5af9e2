#include "FrameAlarm.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

namespace Platform {
namespace {

constexpr qreal kFallbackRate = 60.0;
// What lies outside is not a rate any screen has: a server that does not
// know (Xvfb says 0), or a mode line gone wrong.
constexpr qreal kLowestRate = 20.0;
constexpr qreal kHighestRate = 500.0;

} // namespace

std::chrono::nanoseconds DisplayFrameInterval(const QScreen* screen)
{
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    qreal rate = screen != nullptr ? screen->refreshRate() : kFallbackRate;
    if (rate < kLowestRate || rate > kHighestRate)
        rate = kFallbackRate;
    return std::chrono::nanoseconds(static_cast<qint64>(1e9 / rate));
}

FrameAlarm::FrameAlarm(QObject* parent, std::function<void()> due, const QScreen* screen)
    : QObject(parent)
    , m_due(std::move(due))
    , m_screen(screen)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameAlarm::Ring);
    m_clock.start();
}

void FrameAlarm::Request()
{
    if (m_timer.isActive())
        return;
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 interval = DisplayFrameInterval(m_screen).count();
    m_dueNs = m_lastNs + interval;
    if (!m_rang || m_dueNs < now)
        m_dueNs = now + interval;
    // The timer counts whole milliseconds: rounding up lands just after the
    // boundary, never before it.
    const qint64 waitNs = m_dueNs - now;
    m_timer.start(static_cast<int>((waitNs + 999'999) / 1'000'000));
}

void FrameAlarm::Ring()
{
    m_lastNs = m_dueNs;
    m_rang = true;
    m_due();
}

} // namespace Platform
