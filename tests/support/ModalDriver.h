#pragma once

#include "AudioLog.h"
#include "Patience.h"
#include "platform/app/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Tests of modal screens: ShowModal blocks in a nested loop, so the test
// acts from inside that loop. WhenShown waits (polling the event loop) until
// the top-level widget with the given object name is visible and then runs
// the action on it. Every poller belongs to the running test: one that never
// sees its window fails the test instead of hanging it, and one still waiting
// when the test ends fails it too (WidgetTest checks).
namespace TestSupport {

inline QWidget* FindTopLevel(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The pollers of the running test that are still waiting.
inline std::vector<QTimer*>& PendingPollers()
{
    static std::vector<QTimer*> pollers;
    return pollers;
}

// Stops a poller and forgets it.
inline void RetirePoller(QTimer* poll)
{
    poll->stop();
    auto& pending = PendingPollers();
    pending.erase(std::remove(pending.begin(), pending.end(), poll), pending.end());
    poll->deleteLater();
}

// Runs the action once the named window is visible. When it never shows up
// within the timeout, `failed` is set if given (the test expects that it may
// not come), otherwise the test fails.
inline void WhenShown(const QString& objectName, std::function<void(QWidget*)> action, bool* failed = nullptr,
    int timeoutMs = kPatienceMs)
{
    auto* poll = new QTimer;
    PendingPollers().push_back(poll);
    QElapsedTimer clock;
    clock.start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* widget = FindTopLevel(objectName);
        const bool timedOut = clock.elapsed() > timeoutMs;
        if (widget == nullptr && !timedOut)
            return;
        RetirePoller(poll);
        if (widget != nullptr)
            action(widget);
        else if (failed != nullptr)
            *failed = true;
        else
            ADD_FAILURE() << objectName.toStdString() << " never showed up";
    });
    poll->start();
}

// Polls whatever event loop runs until the condition holds, then acts;
// `failed` is set when it never does. Like WhenShown's, the poller belongs
// to the running test: one still waiting when the test ends is stopped there
// (and fails the test), so that it never reaches into the next test's
// variables.
inline void WhenTrue(
    std::function<bool()> condition, std::function<void()> action, bool* failed, int timeoutMs = kPatienceMs)
{
    auto* poll = new QTimer;
    PendingPollers().push_back(poll);
    QElapsedTimer clock;
    clock.start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        const bool holds = condition();
        if (!holds && clock.elapsed() <= timeoutMs)
            return;
        RetirePoller(poll);
        if (holds)
            action();
        else
            *failed = true;
    });
    poll->start();
}

// The visible message box, if any.
inline QWidget* OpenMessageBox() { return FindTopLevel(QStringLiteral("MessageBox")); }

// The base of every widget test: at its end no poller may still be waiting
// and no top-level window may still be visible (a window left open by one test
// would take the next one's keys and clicks).
class WidgetTest : public ::testing::Test {
protected:
    // Each test plays a run of its own: one that ends the show leaves the
    // next the loops running.
    const Platform::ApplicationRun m_run;

    void TearDown() override
    {
        for (QTimer* poll : PendingPollers()) {
            ADD_FAILURE() << "a poller was still waiting when the test ended";
            delete poll;
        }
        PendingPollers().clear();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && !widget->inherits("QMenu")) {
                ADD_FAILURE() << "window " << widget->objectName().toStdString() << " still open";
                widget->hide();
            }
        }
    }
};

// The screens a test plays, made before the test as the program body makes
// them and unmade after it.
struct ScreensOfTest {
    virtual ~ScreensOfTest() = default;
    virtual void Make() = 0;
    virtual void Unmake() = 0;
};

// A widget test with a set of the program's screens, made before the test
// and unmade after it. A screen that never closes would block the test for
// good; a watchdog ends every modal loop after `watchdogMs` and fails it.
// What the screens play, and when, is in `sounds`.
class ScreensTest : public WidgetTest {
protected:
    explicit ScreensTest(ScreensOfTest& screens, int watchdogMs = 20000)
        : m_screens(screens)
        , m_watchdogMs(watchdogMs)
    {
    }
    void SetUp() override
    {
        m_screens.Make();
        m_watchdog = std::make_unique<QTimer>();
        m_watchdog->setSingleShot(true);
        QObject::connect(m_watchdog.get(), &QTimer::timeout, m_watchdog.get(), [] {
            ADD_FAILURE() << "a screen stayed open";
            Platform::Terminate();
        });
        m_watchdog->start(m_watchdogMs);
    }
    void TearDown() override
    {
        m_watchdog.reset();
        m_screens.Unmake();
        WidgetTest::TearDown();
    }

    AudioLog sounds;

private:
    ScreensOfTest& m_screens;
    int m_watchdogMs;
    std::unique_ptr<QTimer> m_watchdog;
};

} // namespace TestSupport
