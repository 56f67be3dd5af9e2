#include "platform/app/IdleDriver.h"
#include "platform/app/MessageBox.h"
#include "platform/app/Screen.h"
#include "support/EventLoop.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

class IdleDriverTest : public ::testing::Test {
protected:
    void TearDown() override
    {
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

TEST_F(IdleDriverTest, AClearedFlagBringsTheNextPassAtOnce)
{
    int passes = 0;
    Platform::SetIdleHandler([&](bool& done) {
        ++passes;
        if (passes < 1000)
            done = false;
    });
    // Nothing else wakes this loop: without the flag it would stop at one pass.
    RunLoopUntil([&] { return passes >= 1000; });
    EXPECT_GE(passes, 1000) << "passes must follow each other without waiting for events";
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
        if (screen.InModalLoop())
            ++passesInside;
    });
    QTimer ticker;
    ticker.start(10);
    bool failed = false;
    TestSupport::WhenTrue([&] { return passesInside >= 5; }, [&] { screen.SetModalResult(Platform::mrOk); }, &failed);
    TestSupport::WhenShown(QStringLiteral("NestedScreen"), [&](QWidget*) {});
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
        QTimer::singleShot(200, box, [box] { static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
    });
    bool boxClosed = false;
    QTimer::singleShot(0, [&] {
        Platform::ShowMessageBox("Caption", "Text", Platform::MessageIcon::Error);
        boxClosed = true;
    });
    RunLoopUntil([&] { return boxClosed; });
    EXPECT_EQ(passesWhileOpen, 0);
    EXPECT_FALSE(Platform::IdlePassesHeld());
    const int afterBox = passes;
    RunLoopUntil([&] { return passes > afterBox; });
    EXPECT_GT(passes, afterBox) << "passes resume once the box is closed";
}

TEST_F(IdleDriverTest, AnErrorInAPassIsReportedAndThePassesGoOn)
{
    int passes = 0;
    QString reported;
    Platform::SetIdleHandler([&](bool&) {
        if (++passes == 1)
            throw std::runtime_error("broken tick");
    });
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
        reported = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    QTimer ticker;
    ticker.start(20);
    RunLoopUntil([&] { return !reported.isEmpty() && passes > 2; });
    EXPECT_EQ(reported, QStringLiteral("broken tick"));
    EXPECT_GT(passes, 2);
}

} // namespace
