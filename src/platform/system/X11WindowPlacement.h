#pragma once

#include <QRect>
#include <optional>
#include <xcb/xcb.h>

namespace Platform {

// Where the X server has a window now: its own rectangle (not the window
// manager's frame around it) in the root window's coordinates. Nothing off
// X11, for a window the server does not know, or while it is not viewable.
// The toolkit's idea of the geometry is no help here: a compositor that
// places X windows itself (weston through XWayland) never tells it.
std::optional<QRect> X11WindowOnScreen(xcb_window_t window);

// The window the window manager names as the one with the focus
// (_NET_ACTIVE_WINDOW); none off X11 or where it names none.
xcb_window_t X11ActiveWindow();

// How a window that was asked to stand somewhere stands there.
enum class Landing {
    Pending, // the window manager has not dealt with the request yet
    Landed,  // it stands exactly where and as large as asked
    Refused, // it stands elsewhere, or not as large, and will stay so
    Unseen,  // it was never seen on the screen: nothing can be told
};

// Judges one look at the server. The request has been dealt with once the
// window has the size asked for: standing elsewhere then is a refusal, for a
// window manager resizes and moves in one go. A size that never comes is a
// refusal too, once `timeUp`.
Landing JudgeLanding(const QRect& asked, const std::optional<QRect>& onServer, bool timeUp);

} // namespace Platform
