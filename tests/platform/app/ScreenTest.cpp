/*
 * Runs modal screens for real and checks how they end: by a result set in code, by a close that
 * the close query may deny, by Escape and Enter, and by termination. ShowModal returns only once
 * its screen is finished, so a test first registers a callback with WhenShown under the screen's
 * object name and then calls ShowModal; the callback acts from inside the modal loop. Where a test
 * must look at a screen after a refused close, the callback queues its next step on a short timer.
 * ProbeScreen counts the hooks on the way.
 */
#include "platform/app/Screen.h"
#include "platform/app/Application.h"
#include "platform/app/MessageBox.h"
#include "support/EventLoop.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Platform::mrCancel;
using Platform::mrNo;
using Platform::mrOk;
using Platform::mrYes;

// A screen whose close query the test decides, with a log of its hooks.
class ProbeScreen : public Platform::Screen {
public:
    explicit ProbeScreen(const QString& name)
    {
        setObjectName(name);
        SetClientSize(200, 100);
    }
    // Left empty, it leaves canClose as the caller passed it in.
    std::function<void(bool&)> closeQuery;
    int shows = 0;
    int hides = 0;
    int queries = 0;

protected:
    void FormShow() override { ++shows; }
    void FormHide() override { ++hides; }
    void FormCloseQuery(bool& canClose) override
    {
        ++queries;
        if (closeQuery)
            closeQuery(canClose);
    }
};

// Terminate ends the run for good, yet the test after the termination test opens screens again, so
// the run has to belong to the fixture, which gtest builds anew for each test.
class ScreenTest : public ::testing::Test {
protected:
    // Each test plays a run of its own.
    const Platform::ApplicationRun m_run;
};

TEST_F(ScreenTest, SettingAResultClosesAfterTheCloseQuery)
{
    ProbeScreen screen("Probe");
    TestSupport::WhenShown("Probe", [&](QWidget*) { screen.SetModalResult(mrYes); });
    EXPECT_EQ(screen.ShowModal(), mrYes);
    EXPECT_EQ(screen.queries, 1);
    EXPECT_EQ(screen.shows, 1);
    EXPECT_EQ(screen.hides, 1);
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(ScreenTest, ADeniedCloseKeepsTheScreenOpenAndClearsTheResult)
{
    ProbeScreen screen("Probe");
    int attempts = 0;
    // The first query gives 1 > 1, denied; the second gives 2 > 1, allowed.
    screen.closeQuery = [&](bool& canClose) { canClose = ++attempts > 1; };
    TestSupport::WhenShown("Probe", [&](QWidget*) {
        screen.close(); // the window manager's close: Cancel, denied
        QTimer::singleShot(50, &screen, [&] {
            EXPECT_TRUE(screen.isVisible());
            // The Cancel of the denied close must be gone, or it could still end the screen later.
            EXPECT_EQ(screen.ModalResult(), Platform::mrNone);
            screen.SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(screen.ShowModal(), mrOk);
    EXPECT_EQ(attempts, 2);
}

TEST_F(ScreenTest, AResultSetWhileTheCloseQueryIsOpenIsKept)
{
    ProbeScreen screen("Probe");
    bool first = true;
    screen.closeQuery = [&](bool& canClose) {
        if (!first)
            return;
        // Cleared before the nested loop starts, so that a query arriving during the loop returns
        // at once instead of nesting another one.
        first = false;
        // While the question is open (here: a nested loop), something else
        // decides the screen is finished.
        QTimer::singleShot(20, &screen, [&] { screen.SetModalResult(mrOk); });
        // The timer fires at 20 ms, well inside these 60 ms, so mrOk is set while the query of the
        // first close has not yet returned.
        RunLoopFor(60);
        canClose = false;
    };
    TestSupport::WhenShown("Probe", [&](QWidget*) { screen.close(); });
    // The denial takes back the Cancel of close() but not the mrOk set meanwhile; if both were
    // cleared, nothing would be left to end this call.
    EXPECT_EQ(screen.ShowModal(), mrOk);
}

TEST_F(ScreenTest, EscapePressesTheCancelButtonOrNothing)
{
    ProbeScreen screen("Probe");
    auto* cancel = new QPushButton("Cancel", &screen);
    bool clicked = false;
    QObject::connect(cancel, &QPushButton::clicked, &screen, [&] {
        clicked = true;
        screen.SetModalResult(mrNo);
    });
    ProbeScreen plain("Plain");
    TestSupport::WhenShown("Plain", [&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        QTimer::singleShot(50, &plain, [&] {
            EXPECT_TRUE(plain.isVisible()) << "Esc without a cancel button does nothing";
            plain.SetModalResult(mrOk);
        });
    });
    EXPECT_EQ(plain.ShowModal(), mrOk);

    screen.SetCancelButton(cancel);
    TestSupport::WhenShown("Probe", [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // The button's handler sets mrNo, not mrCancel, so this result shows that Escape went through
    // the button and not through a plain close.
    EXPECT_EQ(screen.ShowModal(), mrNo);
    EXPECT_TRUE(clicked);
}

TEST_F(ScreenTest, EnterPressesTheDefaultButton)
{
    ProbeScreen screen("Probe");
    auto* other = new QPushButton("Other", &screen);
    auto* ok = new QPushButton("OK", &screen);
    // An auto-default button can take Enter for itself while it has the focus.
    other->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &screen, [&] { screen.SetModalResult(mrOk); });
    QObject::connect(other, &QPushButton::clicked, &screen, [&] { screen.SetModalResult(mrNo); });
    screen.SetDefaultButton(ok);
    TestSupport::WhenShown("Probe", [&](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(screen.ShowModal(), mrOk);
}

TEST_F(ScreenTest, TerminationEndsEveryOpenScreenWithCancel)
{
    ProbeScreen outer("Outer");
    ProbeScreen inner("Inner");
    int innerResult = -1;
    TestSupport::WhenShown("Outer", [&](QWidget*) {
        // Two modal loops are nested here: the inner ShowModal runs inside the outer screen's
        // callback and has to return before the outer one can.
        TestSupport::WhenShown("Inner", [&](QWidget*) { Platform::Terminate(); });
        innerResult = inner.ShowModal();
    });
    EXPECT_EQ(outer.ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrCancel);
    EXPECT_FALSE(inner.isVisible());
    EXPECT_EQ(outer.hides, 1) << "hiding still runs on termination";
    // Once terminating, nothing opens any more.
    EXPECT_EQ(inner.ShowModal(), mrCancel);
    Platform::ShowMessageBox("Caption", "Text", Platform::MessageIcon::Error); // returns at once
    // Still 1: the second ShowModal returned without reaching FormShow.
    EXPECT_EQ(inner.shows, 1);
}

TEST_F(ScreenTest, AScreenCanBeShownAgainAndAgain)
{
    ProbeScreen screen("Probe");
    for (int round = 1; round <= 3; ++round) {
        TestSupport::WhenShown("Probe", [&](QWidget*) { screen.SetModalResult(mrOk); });
        EXPECT_EQ(screen.ShowModal(), mrOk);
        EXPECT_EQ(screen.shows, round);
    }
}

} // namespace
