#include "X11WindowTitles.h"

#include "X11Connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace Platform {
namespace {

void WriteWmName(const QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return;
    static const xcb_atom_t utf8String = X11Atom("UTF8_STRING");
    if (utf8String == XCB_ATOM_NONE)
        return;
    const QByteArray title = window.title().toUtf8();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), XCB_ATOM_WM_NAME, utf8String,
        8, uint32_t(title.size()), title.constData());
    xcb_flush(connection);
}

} // namespace

X11WindowTitles::X11WindowTitles(QObject* parent)
    : QObject(parent)
{
}

// Qt has written the title when a native window shows (it was created just
// before), and when a widget hears of its new title.
bool X11WindowTitles::eventFilter(QObject* watched, QEvent* event)
{
    const QWindow* window = nullptr;
    if (event->type() == QEvent::Show && watched->isWindowType())
        window = static_cast<QWindow*>(watched);
    else if (event->type() == QEvent::WindowTitleChange && watched->isWidgetType())
        window = static_cast<QWidget*>(watched)->windowHandle();
    if (window != nullptr && window->handle() != nullptr)
        WriteWmName(*window);
    return QObject::eventFilter(watched, event);
}

} // namespace Platform
