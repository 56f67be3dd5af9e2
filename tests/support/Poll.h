#pragma once

#include "Patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace TestSupport {

// The one way the tests wait for what they expect: looks at `condition`
// every `intervalMs` until it holds (true) or `timeoutMs` are over (false).
// Between looks the calling thread's events run, when it has an
// application, so that queued calls and other threads' signals can make the
// condition true.
template <typename Condition> bool PollUntil(Condition condition, int timeoutMs = kPatienceMs, int intervalMs = 5)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::AllEvents, intervalMs);
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
    return true;
}

} // namespace TestSupport
