#include "CoalescedGeometry.h"

#include "FrameAlarm.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace Platform {

CoalescedGeometry::CoalescedGeometry(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &CoalescedGeometry::Flush);
}

QRect CoalescedGeometry::Geometry() const { return m_pending ? m_wanted : m_window->geometry(); }

void CoalescedGeometry::SetGeometry(const QRect& geometry)
{
    if (geometry == Geometry())
        return;
    m_wanted = geometry;
    m_pending = true;
    if (m_frame.isActive())
        return;
    // The first change after a quiet spell goes out at once; later ones wait
    // for the rest of the frame.
    const qint64 since = m_sinceHanded.isValid() ? m_sinceHanded.elapsed() : FrameIntervalMs();
    m_frame.start(static_cast<int>(std::max<qint64>(0, FrameIntervalMs() - since)));
}

void CoalescedGeometry::Flush()
{
    m_frame.stop();
    if (!m_pending)
        return;
    m_pending = false;
    const QRect now = m_window->geometry();
    if (m_wanted.topLeft() != now.topLeft())
        m_window->move(m_wanted.topLeft());
    // Screens have a fixed size, so a resize moves both limits.
    if (m_wanted.size() != now.size())
        m_window->setFixedSize(m_wanted.size());
    ++m_handed;
    m_sinceHanded.start();
}

int CoalescedGeometry::FrameIntervalMs() const
{
    const auto interval
        = std::chrono::duration_cast<std::chrono::milliseconds>(DisplayFrameInterval(m_window->screen()));
    return std::clamp(static_cast<int>(interval.count()), 8, 50);
}

} // namespace Platform
