/*
 * Runs the hardware search as a modal dialog and follows it from the monitor to the keyboard to
 * the processor. A timer tick opens the next device dialog, closing that dialog starts the next
 * wait, and the last one ends the search with OK. ShowModal returns only at the end, so the tests
 * register their handlers and zero-delay calls before it. Where a test gives the ticks itself, the
 * interval is an hour; the others let a short timer run. ExpectWaiting and ExpectQuiet describe
 * the two states the search alternates between.
 */
#include "DetectScreensFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// Long enough that no tick comes by itself: the test gives the ticks.
constexpr int kNoTickMs = 3600 * 1000;

using TestSupport::WhenTrue;

// Each found-hardware dialog answered as a user would once it opens: the
// monitor left through the window's close command, which the search ignores.
struct DeviceDialog {
    // The object name by which WhenShown recognises the dialog.
    const char* name;
    // The step the search must have reached once this dialog is closed.
    uint8_t stepAfter;
    // Must lead to the dialog's closing, because the tick that opened it does not return before
    // that.
    std::function<void(QWidget*)> answer;
};

// The rows stand in the order in which the search opens the dialogs; callers register and tick
// through them in that order.
std::vector<DeviceDialog> DeviceDialogs()
{
    return {
        {"MontForm", HardwareSearch::kWaitingForKeyboard, [](QWidget* dialog) { dialog->close(); }},
        {"KeybForm", HardwareSearch::kWaitingForProcessor,
            [](QWidget* dialog) {
                // The keyboard dialog refuses OK while its edit is empty, so a number has to go in
                // first.
                DetectScreensTest::EditKeybOf(dialog)->setText(QStringLiteral("104"));
                DetectScreensTest::ClickOk(dialog);
            }},
        {"PrcsForm", HardwareSearch::kFinished, [](QWidget* dialog) { DetectScreensTest::ClickOk(dialog); }},
    };
}

class HardwareSearchTest : public DetectScreensTest {
protected:
    // The state between two dialogs: the hourglass is up, the waiting sound plays and the timer
    // runs towards the next tick.
    void ExpectWaiting(uint8_t step)
    {
        EXPECT_EQ(DetcForm->Step(), step);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the hourglass";
        EXPECT_EQ(sounds.CurrentSound(), Platform::ProgramFile(QStringLiteral("Inst_Kox.dat")));
        EXPECT_TRUE(DetcForm->findChild<Platform::Timer*>(QStringLiteral("TimerWait"))->Enabled());
    }

    // The opposite of ExpectWaiting, true both while a device dialog is open and after the search
    // has ended, however it ended.
    void ExpectQuiet()
    {
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the usual pointer";
        EXPECT_TRUE(sounds.CurrentSound().isEmpty());
        EXPECT_FALSE(DetcForm->findChild<Platform::Timer*>(QStringLiteral("TimerWait"))->Enabled());
    }

    // Each bool counts as 0 or 1, so a second dialog opened over the first would give 2.
    int VisibleDeviceDialogs()
    {
        return int(MontForm->isVisible()) + int(KeybForm->isVisible()) + int(PrcsForm->isVisible());
    }

    // Lets the search run on by hand: each tick opens the next dialog, which
    // is answered at once.
    void TickToTheEnd(bool* missed)
    {
        for (const auto& device : DeviceDialogs()) {
            // The handler has to be in place before the tick, since the dialog opens and closes
            // inside the call below.
            TestSupport::WhenShown(QString::fromLatin1(device.name), device.answer, missed);
            DetcForm->TimerWaitTimer();
        }
    }
};

TEST_F(HardwareSearchTest, StepsFromDeviceToDeviceWaitingOnlyBetweenTheDialogs)
{
    TimerWait()->setInterval(kNoTickMs);
    // Queued before ShowModal and run by its event loop, so the dialog is already up when the
    // checks begin.
    QTimer::singleShot(0, DetcForm, [this] {
        SCOPED_TRACE("shown");
        // The first step ran within the show, before any interval passed.
        ExpectWaiting(HardwareSearch::kWaitingForMonitor);
        for (const auto& device : DeviceDialogs()) {
            SCOPED_TRACE(device.name);
            // Overwrites the last beep with another kind, so that the exclamation found below must
            // come from this dialog and not from the one before.
            Platform::MessageBeep(Platform::kBeepDefault);
            bool missed = false;
            TestSupport::WhenShown(
                QString::fromLatin1(device.name),
                [&](QWidget* dialog) {
                    // The step is cleared before the dialog opens and set again after it closes.
                    // That is why an extra tick in between finds nothing to do.
                    EXPECT_EQ(DetcForm->Step(), HardwareSearch::kNothingPending);
                    ExpectQuiet();
                    EXPECT_EQ(sounds.LastBeepKind(), static_cast<int>(Platform::kBeepExclamation));
                    // A tick that still comes now cannot re-enter the search.
                    DetcForm->TimerWaitTimer();
                    EXPECT_EQ(DetcForm->Step(), HardwareSearch::kNothingPending);
                    EXPECT_EQ(VisibleDeviceDialogs(), 1);
                    ExpectQuiet();
                    device.answer(dialog);
                },
                &missed);
            // Returns after the dialog has been answered, so the next wait can be checked at once.
            DetcForm->TimerWaitTimer();
            EXPECT_FALSE(missed);
            if (device.stepAfter != HardwareSearch::kFinished)
                ExpectWaiting(device.stepAfter);
        }
        // The last tick has set the result already, before ShowModal gets to return it.
        EXPECT_EQ(DetcForm->ModalResult(), Platform::mrOk);
    });
    EXPECT_EQ(DetcForm->ShowModal(), Platform::mrOk);
    EXPECT_EQ(DetcForm->Step(), HardwareSearch::kFinished);
    EXPECT_EQ(DetcForm->SoundFile(), WaitingSound());
    ExpectQuiet();
    EXPECT_FALSE(ExitForm->isVisible()) << "the closing tick must not ask";
    EXPECT_FALSE(Platform::Terminated());
}

TEST_F(HardwareSearchTest, EachWaitCountsFromTheCloseOfTheDialogBefore)
{
    // The monitor dialog stays open for three waits. Had the timer gone on
    // counting meanwhile, the keyboard would follow its close at once.
    constexpr int kWaitMs = 150;
    // Timers may fire slightly early, so a wait counts as full from 150 - 15 = 135 ms.
    constexpr int kEarlyToleranceMs = 15;
    TimerWait()->setInterval(kWaitMs);
    QElapsedTimer clock;
    qint64 monitorShownAt = -1;
    qint64 monitorClosedAt = -1;
    qint64 keyboardShownAt = -1;
    bool missed = false;
    TestSupport::WhenShown(
        QStringLiteral("MontForm"),
        [&](QWidget* dialog) {
            monitorShownAt = clock.elapsed();
            // Closes the monitor dialog 450 ms after it opened. With the dialog as context, the
            // call is dropped if the dialog is destroyed first.
            QTimer::singleShot(3 * kWaitMs, dialog, [&, dialog] {
                monitorClosedAt = clock.elapsed();
                ClickOk(dialog);
            });
        },
        &missed);
    // The real timer drives this test, so the handlers for the later dialogs must be ready before
    // the search starts.
    TestSupport::WhenShown(
        QStringLiteral("KeybForm"),
        [&](QWidget* dialog) {
            keyboardShownAt = clock.elapsed();
            EditKeybOf(dialog)->setText(QStringLiteral("1"));
            ClickOk(dialog);
        },
        &missed);
    TestSupport::WhenShown(
        QStringLiteral("PrcsForm"), [](QWidget* dialog) { ClickOk(dialog); }, &missed);
    clock.start();
    EXPECT_EQ(DetcForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(missed);
    EXPECT_GE(monitorShownAt, kWaitMs - kEarlyToleranceMs);
    // Measured from the close, not from the opening: a timer left running through the 450 ms would
    // make this difference nearly zero.
    EXPECT_GE(keyboardShownAt - monitorClosedAt, kWaitMs - kEarlyToleranceMs);
    // Only lower bounds are tested, as a busy machine may be late; the measured times go into the
    // test report.
    RecordProperty("monitor_after_show_ms", static_cast<int>(monitorShownAt));
    RecordProperty("keyboard_after_monitor_close_ms", static_cast<int>(keyboardShownAt - monitorClosedAt));
}

TEST_F(HardwareSearchTest, TimerOpensTheDevicesOverTheExitQuestionAndTheLastTickClosesOnceItIsAnswered)
{
    TimerWait()->setInterval(kNoTickMs);
    bool missed = false;
    TestSupport::WhenShown(
        QStringLiteral("ExitForm"),
        [this](QWidget*) {
            // The question does not stop the search; from here on the waits are
            // short (a running timer restarts with its new interval).
            ExpectWaiting(HardwareSearch::kWaitingForMonitor);
            DetcForm->findChild<Platform::Timer*>(QStringLiteral("TimerWait"))->setInterval(50);
        },
        &missed);
    for (const auto& device : DeviceDialogs()) {
        // Copied into the handler, because the vector is gone when this loop ends and the handlers
        // run later, under ShowModal.
        const auto answer = device.answer;
        TestSupport::WhenShown(
            QString::fromLatin1(device.name),
            [this, answer](QWidget* dialog) {
                EXPECT_TRUE(ExitForm->isVisible()) << dialog->objectName().toStdString();
                answer(dialog);
            },
            &missed);
    }
    // Waits until the last device dialog is gone as well, so that only the search and the exit
    // question are left on the screen.
    WhenTrue([this] { return DetcForm->Step() == HardwareSearch::kFinished && !PrcsForm->isVisible(); },
        [this] {
            // The search has ended with OK under the still open question.
            EXPECT_EQ(DetcForm->ModalResult(), Platform::mrOk);
            // The result alone does not take the search off the screen: the question runs inside
            // it and has to be answered first.
            EXPECT_TRUE(DetcForm->isVisible());
            ASSERT_TRUE(ExitForm->isVisible());
            ExitForm->findChild<QPushButton*>(QStringLiteral("ButtonNet"))->click();
        },
        &missed);
    // Closing the window does not end the search but brings up the exit question.
    QTimer::singleShot(0, DetcForm, [this] { DetcForm->close(); });
    EXPECT_EQ(DetcForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(missed);
    EXPECT_FALSE(ExitForm->isVisible());
    EXPECT_FALSE(Platform::Terminated());
    ExpectQuiet();
}

TEST_F(HardwareSearchTest, DeclinedWindowCloseLetsTheSearchGoOn)
{
    TimerWait()->setInterval(kNoTickMs);
    bool missed = false;
    TestSupport::WhenShown(
        QStringLiteral("ExitForm"),
        [&](QWidget* question) {
            question->findChild<QPushButton*>(QStringLiteral("ButtonNet"))->click();
            // The question is still on its way out when click returns, so the search is looked at
            // only after it has disappeared.
            WhenTrue([this] { return !ExitForm->isVisible(); },
                [&] {
                    EXPECT_TRUE(DetcForm->isVisible());
                    EXPECT_EQ(DetcForm->ModalResult(), Platform::mrNone);
                    ExpectWaiting(HardwareSearch::kWaitingForMonitor);
                    // Goes on from the monitor step to the end, which shows that the declined
                    // close lost nothing of the search.
                    TickToTheEnd(&missed);
                },
                &missed);
        },
        &missed);
    QTimer::singleShot(0, DetcForm, [this] { DetcForm->close(); });
    EXPECT_EQ(DetcForm->ShowModal(), Platform::mrOk);
    EXPECT_FALSE(missed);
    EXPECT_FALSE(Platform::Terminated());
    EXPECT_FALSE(ExitForm->ExitConfirmed());
}

TEST_F(HardwareSearchTest, ConfirmedWindowCloseEndsWithCancelAndStopsTheWaiting)
{
    TimerWait()->setInterval(kNoTickMs);
    bool missed = false;
    TestSupport::WhenShown(
        QStringLiteral("ExitForm"),
        [&](QWidget* question) {
            // F10 in the quit dialog is the one real yes.
            TestSupport::WhenShown(
                QStringLiteral("QuitForm"), [this](QWidget*) { QuitForm->SetModalResult(Platform::mrYes); }, &missed);
            // The handler for the quit dialog is registered before this click, because the click
            // is what leads to that dialog.
            question->findChild<QPushButton*>(QStringLiteral("ButtonDa"))->click();
        },
        &missed);
    QTimer::singleShot(0, DetcForm, [this] {
        // Establishes that sound, hourglass and timer were on, so that the quiet at the end is the
        // work of the close.
        ExpectWaiting(HardwareSearch::kWaitingForMonitor);
        DetcForm->close();
    });
    EXPECT_EQ(DetcForm->ShowModal(), Platform::mrCancel);
    EXPECT_FALSE(missed);
    EXPECT_TRUE(Platform::Terminated());
    EXPECT_TRUE(ExitForm->ExitConfirmed());
    EXPECT_FALSE(DetcForm->isVisible());
    ExpectQuiet();
}

TEST_F(HardwareSearchTest, ForcedExitDuringADeviceDialogLeavesNoWaitingBehind)
{
    TimerWait()->setInterval(kNoTickMs);
    bool missed = false;
    // The exit comes while the tick that opened the monitor dialog is still running. When that
    // tick resumes, it must not begin the wait for the keyboard.
    TestSupport::WhenShown(
        QStringLiteral("MontForm"), [this](QWidget*) { ExitForm->ForceExit(true); }, &missed);
    // With an interval of an hour the monitor dialog opens only through this tick.
    QTimer::singleShot(0, DetcForm, [this] { DetcForm->TimerWaitTimer(); });
    EXPECT_EQ(DetcForm->ShowModal(), Platform::mrCancel);
    EXPECT_FALSE(missed);
    EXPECT_FALSE(MontForm->isVisible());
    ExpectQuiet();
}

} // namespace
