#pragma once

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
