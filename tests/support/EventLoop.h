#pragma once

#include "Patience.h"

#include <QEventLoop>
#include <QTimer>

// Runs a real, blocking event loop for a while, as the program's own loop
// would run (qWait polls instead of blocking, which the idle driver must not
// be tested with).
inline void RunLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or the time is up.
template <typename Predicate> void RunLoopUntil(Predicate done, int timeoutMs = TestSupport::kPatienceMs)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
