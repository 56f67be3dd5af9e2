#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts how often a window has been shown, for dialogs that must (or must
// not) have opened by the time a test looks.
class ShowCounter : public QObject {
public:
    explicit ShowCounter(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    ~ShowCounter() override { m_window->removeEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            ++m_count;
        return false;
    }

private:
    QWidget* m_window;
    int m_count = 0;
};

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Polls whatever event loop runs until the condition holds, then acts;
// `failed` is set when it never does.
inline void WhenTrue(std::function<bool()> condition, std::function<void()> action, bool* failed, int timeoutMs = 5000)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        const bool holds = condition();
        if (!holds && clock->elapsed() <= timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (holds)
            action();
        else
            *failed = true;
    });
    poll->start();
}
