#include "platform/widgets/FrameAlarm.h"

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace {

void RunLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Asked far more often than the display shows frames, from a fast timer and
// again in every call: it still rings no more than once a frame.
TEST(FrameAlarm, RingsAtMostOnceAFrameHoweverOftenAsked)
{
    int rings = 0;
    Platform::FrameAlarm* alarm = nullptr;
    Platform::FrameAlarm frame(nullptr, [&] {
        ++rings;
        alarm->Request();
    });
    alarm = &frame;
    QTimer asker;
    asker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&asker, &QTimer::timeout, &asker, [&] { frame.Request(); });
    asker.start(1);
    frame.Request();
    constexpr int kLoopMs = 400;
    RunLoopFor(kLoopMs);
    const auto interval = std::chrono::duration_cast<std::chrono::milliseconds>(Platform::DisplayFrameInterval());
    EXPECT_GE(rings, 3) << "it rings while asked";
    EXPECT_LE(rings, kLoopMs / interval.count() + 2);
}

TEST(FrameAlarm, ACancelledAlarmDoesNotRing)
{
    int rings = 0;
    Platform::FrameAlarm frame(nullptr, [&] { ++rings; });
    frame.Request();
    EXPECT_TRUE(frame.Requested());
    frame.Cancel();
    RunLoopFor(100);
    EXPECT_EQ(rings, 0);
}

} // namespace
