#include "ModalWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace Platform {
namespace {

bool IsOpenModalWindow(const QObject* object)
{
    if (!object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget->isWindow() && widget->windowModality() != Qt::NonModal && widget->isVisible();
}

// Taken away by the window system, not by the program: minimized, or a hide
// that the program did not ask for.
bool TakenAway(const QWidget* window, const QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        return window->isMinimized();
    return event->type() == QEvent::Hide && event->spontaneous();
}

} // namespace

ModalWindowKeeper::ModalWindowKeeper(QObject* parent)
    : QObject(parent)
{
}

bool ModalWindowKeeper::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if ((type == QEvent::WindowStateChange || type == QEvent::Hide) && IsOpenModalWindow(watched)
        && TakenAway(static_cast<QWidget*>(watched), event))
        BringBack(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

// After the event has run its course: the window system is still busy
// taking the window away while the event is delivered.
void ModalWindowKeeper::BringBack(QWidget* window)
{
    QTimer::singleShot(0, window, [window] {
        if (window->windowModality() == Qt::NonModal || !window->isVisible())
            return; // its modal loop ended meanwhile
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        QWidget* innermost = QApplication::activeModalWidget();
        (innermost != nullptr ? innermost : window)->activateWindow();
        if (innermost != nullptr)
            innermost->raise();
    });
}

} // namespace Platform
