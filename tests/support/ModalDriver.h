#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Tests of modal screens: ShowModal blocks in a nested loop, so the test
// acts from inside that loop. WhenShown waits (polling the event loop) until
// the top-level widget with the given object name is visible and then runs
// the action on it. A missing widget fails after a timeout instead of hanging.
namespace TestSupport {

inline QWidget* FindTopLevel(const QString& objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Runs the action once the named window is visible; `failed` is set when it
// never shows up within the timeout.
inline void WhenShown(
    const QString& objectName, std::function<void(QWidget*)> action, bool* failed = nullptr, int timeoutMs = 5000)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* widget = FindTopLevel(objectName);
        const bool timedOut = clock->elapsed() > timeoutMs;
        if (widget == nullptr && !timedOut)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (widget != nullptr)
            action(widget);
        else if (failed != nullptr)
            *failed = true;
    });
    poll->start();
}

// The visible message box, if any.
inline QWidget* OpenMessageBox() { return FindTopLevel(QStringLiteral("MessageBox")); }

} // namespace TestSupport
