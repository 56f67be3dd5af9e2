#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "support/ModalDriver.h"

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

using TestSupport::WhenTrue;
