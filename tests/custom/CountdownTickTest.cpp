/*
 * Drives the countdown of the custom installation dialog with a clock set by hand, once by calling
 * UpdateCountdown directly and otherwise through an IdleScheduler that runs the form's tasks. The
 * first pass fixes the start, and later passes compare the clock with it, whether the dialog is
 * shown or hidden. When the time is up, a pass shows a message and ends the program, even from
 * within another modal screen.
 */
#include "CustomScreensFixture.h"

#include "custom/Countdown.h"
#include "shell/IdleScheduler.h"

namespace {

const QString kLifeOverCaption = QStringLiteral("Ну, это уже издевательство !!!");
const QString kLifeOverText = QStringLiteral("Имейте совесть! Программа пашет уже 4-й час, если не больше");

class Countdown : public CustomScreensTest {
protected:
    // The labels are read from left to right with their dividers, in the same order as Panel
    // builds the expected list.
    QStringList TimePanel()
    {
        return {Text("LabelTimeHour"), Text("LabelTimeHourDiv"), Text("LabelTimeMin"), Text("LabelTimeMinDiv"),
            Text("LabelTimeSec"), Text("LabelTimeSecDiv"), Text("LabelTimeMilliSec")};
    }
};

QStringList Panel(const char* hours, const char* minutes, const char* seconds, const char* hundredths)
{
    return {QString::fromLatin1(hours), QStringLiteral(":"), QString::fromLatin1(minutes), QStringLiteral(","),
        QString::fromLatin1(seconds), QStringLiteral("."), QString::fromLatin1(hundredths)};
}

TEST_F(Countdown, ShowsTheTimeLeftWhileTheDialogIsUp)
{
    RunCustForm([this] {
        bool done = true;
        CustForm->UpdateCountdown(done);
        EXPECT_FALSE(done) << "asks for the next pass at once while shown";
        EXPECT_EQ(CustForm->CountdownState().start, m_clock.Now());
        EXPECT_EQ(TimePanel(), Panel("3", "00", "00", "00"));
        m_clock.Advance(10);
        CustForm->UpdateCountdown(done);
        EXPECT_EQ(TimePanel(), Panel("2", "59", "59", "99"));
        // Nine milliseconds before the end the face already reads zero, since less than a
        // hundredth is left, but the life is not over yet.
        m_clock.Set(CustForm->CountdownState().start + kLifeTimeMs - 9);
        CustForm->UpdateCountdown(done);
        EXPECT_EQ(TimePanel(), Panel("0", "00", "00", "00"));
        EXPECT_FALSE(CustForm->CountdownState().lifeOver);
        CloseWithOk();
    });
}

TEST_F(Countdown, RunsFromTheFirstIdlePassWhileTheDialogIsHidden)
{
    IdleScheduler scheduler(m_clock);
    scheduler.AddTasks(Ticks());
    ASSERT_EQ(scheduler.TaskCount(), 1u);
    EXPECT_EQ(scheduler.Task(0).interval, 0);
    const int32_t firstPass = m_clock.Now();
    bool done = true;
    scheduler.RunIdleTasks(done);
    EXPECT_TRUE(done) << "hidden, it lets the event loop sleep";
    EXPECT_FALSE(CustForm->CountdownState().pending);
    EXPECT_EQ(CustForm->CountdownState().start, firstPass);

    // An hour later the dialog comes up and shows what is left.
    m_clock.Advance(3'600'000);
    // This pass still runs hidden. It must not set a new start, or the panel below would show
    // three hours instead of two.
    scheduler.RunIdleTasks(done);
    RunCustForm([&] {
        bool shownDone = true;
        scheduler.RunIdleTasks(shownDone);
        EXPECT_FALSE(shownDone);
        EXPECT_EQ(TimePanel(), Panel("2", "00", "00", "00"));
        CloseWithOk();
    });
}

TEST_F(Countdown, AtZeroTheMessageComesOnceAndTheProgramEndsWhileAnotherScreenIsUp)
{
    IdleScheduler scheduler(m_clock);
    scheduler.AddTasks(Ticks());
    bool done = true;
    scheduler.RunIdleTasks(done);
    // The start exists only after a first pass, so it is read here and the later times are
    // reckoned from it.
    const int32_t start = CustForm->CountdownState().start;

    QString caption;
    QString text;
    int shown = 0;
    // The exit question stands for whatever screen is up three hours later.
    TestSupport::WhenShown(QStringLiteral("ExitForm"), [&](QWidget*) {
        m_clock.Set(start + kLifeTimeMs - 1);
        bool passDone = true;
        scheduler.RunIdleTasks(passDone);
        EXPECT_EQ(shown, 0);
        // The answer has to be arranged before the clock reaches the end: the message is modal,
        // and RunIdleTasks does not return until it is closed.
        AnswerMessageBox(&caption, &text, &shown);
        m_clock.Set(start + kLifeTimeMs);
        scheduler.RunIdleTasks(passDone);
    });
    // Nobody presses a button here. The modal call returns because the program's end, brought
    // about in the pass above, closes the question as well.
    const int result = ExitForm->ShowModal();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, kLifeOverCaption);
    EXPECT_EQ(text, kLifeOverText);
    EXPECT_TRUE(CustForm->CountdownState().lifeOver);
    EXPECT_TRUE(Platform::Terminated());
    EXPECT_TRUE(ExitForm->ExitConfirmed());
    EXPECT_EQ(result, Platform::mrCancel);

    // Later passes do not bring the message again, even were the program
    // to go on running.
    // The message is modal: had it come, it would have been shown (and
    // answered) before the pass returned.
    const Platform::ApplicationRun goingOn;
    bool came = false;
    TestSupport::WhenShown(QStringLiteral("MessageBox"), [&](QWidget* box) {
        came = true;
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    // The poller just added is the last in the list. It is kept so that it can be retired when no
    // message comes; otherwise it would go on waiting for one.
    QTimer* poller = TestSupport::PendingPollers().back();
    m_clock.Advance(1000);
    scheduler.RunIdleTasks(done);
    EXPECT_FALSE(came);
    if (!came)
        TestSupport::RetirePoller(poller);
}

} // namespace
