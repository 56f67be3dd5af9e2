#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace Platform {

// A timer in the manner of the old class library: an interval, an enabled
// flag and a tick handler. Enabling it starts a fresh interval. It uses a
// precise timer, because Qt's default coarse one fires a 55 ms timer every
// 52 ms or so.
class Timer : public QTimer {
    Q_OBJECT
public:
    explicit Timer(QObject* parent, int intervalMs, std::function<void()> onTimer);

    void SetEnabled(bool enabled);
    bool Enabled() const { return isActive(); }

private:
    std::function<void()> m_onTimer;
};

} // namespace Platform
