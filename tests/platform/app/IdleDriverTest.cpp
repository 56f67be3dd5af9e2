/*
 * Counts how often the handler given to Platform::SetIdleHandler is called while the Qt event loop
 * runs, is blocked by a modal window or recovers from an exception. A handler asks for more passes
 * by clearing its bool argument, and RequestPassAtOnce drops the wait for the next frame. Several
 * tests let the loop settle first and judge only the passes counted after that.
 */
#include "platform/app/IdleDriver.h"
#include "platform/app/MessageBox.h"
#include "platform/app/Screen.h"
#include "platform/widgets/FrameAlarm.h"
#include "support/EventLoop.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>
#include <chrono>
#include <gtest/gtest.h>

namespace {

class IdleDriverTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The tests' handlers capture local variables by reference, and those are gone by now.
        // Replacing the handler with one that captures nothing keeps a later pass from writing to
        // them.
        Platform::SetIdleHandler([](bool&) {});
    }
};

TEST_F(IdleDriverTest, AQuietLoopMakesNoPassesOnceTheHandlerIsDone)
{
    int passes = 0;
    Platform::SetIdleHandler([&](bool&) { ++passes; });
    RunLoopFor(50); // settle
    const int before = passes;
    RunLoopFor(300);
    // Only the loop's own quit timer wakes it; nothing else may.
    EXPECT_LE(passes - before, 3);
}

TEST_F(IdleDriverTest, AClearedFlagBringsTheNextPassAtTheDisplaysNextFrame)
{
    int passes = 0;
    Platform::SetIdleHandler([&](bool& done) {
        ++passes;
        done = false;
    });
    RunLoopFor(50); // settle
    const int before = passes;
    constexpr int kLoopMs = 500;
    RunLoopFor(kLoopMs);
    const auto frame = std::chrono::duration_cast<std::chrono::milliseconds>(Platform::DisplayFrameInterval());
    // Nothing else wakes this loop but its quit timer: the passes keep coming
    // without events, but no faster than the display shows frames. A busy
    // machine makes fewer, never more.
    EXPECT_GE(passes - before, 3) << "the passes must go on without events";
    // With a frame of 16 ms, 500 / 16 gives 31, so up to 35 passes are accepted. Cutting the frame
    // to whole milliseconds can only raise this limit.
    EXPECT_LE(passes - before, kLoopMs / frame.count() + 4) << "an animation needs no more than a pass a frame";
}

TEST_F(IdleDriverTest, APassWithRealWorkBringsTheNextOneAtOnce)
{
    int passes = 0;
    Platform::SetIdleHandler([&](bool& done) {
        ++passes;
        done = false;
        // Clearing the flag alone would bring the next pass a frame later, as in the test above;
        // this request makes the difference.
        Platform::RequestPassAtOnce();
    });
    RunLoopFor(300);
    // At the frame rate this would be some 20; at once, thousands, and still
    // far more than 60 on a machine busy with other work.
    EXPECT_GE(passes, 60) << "passes with work must follow each other without waiting for a frame";
}

TEST_F(IdleDriverTest, PaintingBringsNoPass)
{
    QWidget window;
    window.resize(100, 100);
    window.show();
    RunLoopFor(100);
    int passes = 0;
    // Set only after the window has been shown and the loop has run, so that the passes brought by
    // showing it are not counted.
    Platform::SetIdleHandler([&](bool&) { ++passes; });
    RunLoopFor(50);
    const int before = passes;
    for (int i = 0; i < 10; ++i) {
        // update() only schedules a paint; the loop run after it delivers the paint. Without that
        // run, the ten updates would merge into one.
        window.update();
        RunLoopFor(20);
    }
    // Each RunLoopFor's quit timer brings one pass; the paints bring none.
    EXPECT_LE(passes - before, 10 + 2);
}

TEST_F(IdleDriverTest, AnEventRearmsTheHandler)
{
    int passes = 0;
    Platform::SetIdleHandler([&](bool&) { ++passes; });
    RunLoopFor(50);
    const int before = passes;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.start(20);
    RunLoopUntil([&] { return passes - before >= 8; });
    EXPECT_GE(passes - before, 8) << "each timer event is followed by a pass";
}

TEST_F(IdleDriverTest, PassesGoOnInsideANestedModalLoop)
{
    Platform::Screen screen;
    screen.setObjectName(QStringLiteral("NestedScreen"));
    int passesInside = 0;
    Platform::SetIdleHandler([&](bool&) {
        // Passes can also come outside the modal loop, so only those made inside it count.
        if (screen.InModalLoop())
            ++passesInside;
    });
    QTimer ticker;
    ticker.start(10);
    bool failed = false;
    TestSupport::WhenTrue([&] { return passesInside >= 5; }, [&] { screen.SetModalResult(Platform::mrOk); }, &failed);
    TestSupport::WhenShown(QStringLiteral("NestedScreen"), [&](QWidget*) {});
    // ShowModal blocks, so its ways out are set up beforehand. If passes stop in the nested loop,
    // this timer still ends it, and the count below fails instead of the test hanging.
    QTimer::singleShot(TestSupport::kPatienceMs, &screen, [&] { screen.SetModalResult(Platform::mrOk); });
    EXPECT_EQ(screen.ShowModal(), Platform::mrOk);
    EXPECT_GE(passesInside, 5);
    EXPECT_FALSE(failed);
}

TEST_F(IdleDriverTest, NoPassRunsWhileAMessageBoxIsOpen)
{
    int passesWhileOpen = 0;
    int passes = 0;
    Platform::SetIdleHandler([&](bool&) {
        ++passes;
        if (TestSupport::OpenMessageBox() != nullptr)
            ++passesWhileOpen;
    });
    QTimer ticker; // events keep coming while the box is open
    ticker.start(10);
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [](QWidget* box) {
        // With the ticker firing every 10 ms, these 200 ms hold about twenty events, each of which
        // could wrongly bring a pass.
        QTimer::singleShot(200, box, [box] { static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
    });
    bool boxClosed = false;
    // ShowMessageBox returns only once the box is closed, so it is started from within the loop
    // below, and the flag after it marks the closing.
    QTimer::singleShot(0, [&] {
        Platform::ShowMessageBox("Caption", "Text", Platform::MessageIcon::Error);
        boxClosed = true;
    });
    RunLoopUntil([&] { return boxClosed; });
    EXPECT_EQ(passesWhileOpen, 0);
    const int afterBox = passes;
    RunLoopUntil([&] { return passes > afterBox; });
    EXPECT_GT(passes, afterBox) << "passes resume once the box is closed";
}

TEST_F(IdleDriverTest, AnErrorInAPassIsReportedAndThePassesGoOn)
{
    int passes = 0;
    QString reported;
    Platform::SetIdleHandler([&](bool&) {
        // Only the first pass throws; the count goes up before the throw, so the later passes run
        // through.
        if (++passes == 1)
            throw std::runtime_error("broken tick");
    });
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
        reported = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    QTimer ticker;
    ticker.start(20);
    // More than two passes means that at least two came after the one that threw.
    RunLoopUntil([&] { return !reported.isEmpty() && passes > 2; });
    EXPECT_EQ(reported, QStringLiteral("broken tick"));
    EXPECT_GT(passes, 2);
}

} // namespace
