#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QScreen;

namespace Platform {

// How long one frame of the display lasts: from the screen's refresh rate
// (the primary screen's without one), 60 Hz where the rate cannot be read.
std::chrono::nanoseconds DisplayFrameInterval(const QScreen* screen = nullptr);

// Calls its function at the display's next frame boundary, once however
// often it is asked within the frame: what changes faster than the screen
// can show waits for the frame and goes out in one piece.
//
// Boundaries lie on a grid of frame intervals, so a caller that asks again
// in every call is called at the refresh rate without drift; after a quiet
// spell (more than a frame since the last call) the grid starts again from
// the request.
class FrameAlarm : public QObject {
public:
    FrameAlarm(QObject* parent, std::function<void()> due, const QScreen* screen = nullptr);

    void Request();
    void Cancel() { m_timer.stop(); }
    bool Requested() const { return m_timer.isActive(); }

private:
    void Ring();

    std::function<void()> m_due;
    const QScreen* m_screen;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_dueNs = 0;
    bool m_rang = false;
};

} // namespace Platform
