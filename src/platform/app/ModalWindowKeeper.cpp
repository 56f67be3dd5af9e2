#include "ModalWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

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

// The widget of a native window. A window manager that merely unmaps a
// window ("xdotool windowunmap") tells Qt nothing but that the window is no
// longer exposed, and that reaches the QWindow only.
QWidget* WidgetOf(const QWindow* window)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

QWidget* UnmappedModalWindow(QObject* watched, const QEvent* event)
{
    if (event->type() != QEvent::Expose || !watched->isWindowType())
        return nullptr;
    const auto* window = static_cast<QWindow*>(watched);
    if (window->isExposed())
        return nullptr;
    QWidget* widget = WidgetOf(window);
    return widget != nullptr && IsOpenModalWindow(widget) ? widget : nullptr;
}

// Qt still takes an unmapped window for shown, so showing it does nothing;
// the window system is asked directly.
void MapAgain(const QWindow& window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    xcb_map_window(x11->connection(), xcb_window_t(window.winId()));
    xcb_flush(x11->connection());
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
    else if (QWidget* unmapped = UnmappedModalWindow(watched, event))
        BringBack(unmapped);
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
        if (!window->windowHandle()->isExposed())
            MapAgain(*window->windowHandle());
        window->show();
        window->raise();
        QWidget* innermost = QApplication::activeModalWidget();
        (innermost != nullptr ? innermost : window)->activateWindow();
        if (innermost != nullptr)
            innermost->raise();
    });
}

} // namespace Platform
