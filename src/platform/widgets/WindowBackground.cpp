#include "WindowBackground.h"

#include "platform/system/X11Connection.h"

#include <QWidget>
#include <cstdlib>
#include <memory>

namespace Platform {
namespace {

// The pixel of a colour on a true-colour visual of 24 bits, which is what
// every X server of today gives its default screen.
uint32_t TrueColorPixel(const QColor& color)
{
    return uint32_t(color.red()) << 16 | uint32_t(color.green()) << 8 | uint32_t(color.blue());
}

// The window manager's frame: the child of the root that holds the window.
xcb_window_t FrameOf(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_window_t root = X11Root();
    for (int depth = 0; depth < 8 && window != root; ++depth) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
        if (tree == nullptr || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

} // namespace

void FillExposedAreasWith(QWidget& window, const QColor& color)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window.windowHandle() == nullptr)
        return;
    const uint32_t pixel = TrueColorPixel(color);
    const auto id = xcb_window_t(window.winId());
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel);
    const xcb_window_t frame = FrameOf(connection, id);
    if (frame != id)
        xcb_change_window_attributes(connection, frame, XCB_CW_BACK_PIXEL, &pixel);
    xcb_flush(connection);
}

} // namespace Platform
