#include "ScreenCover.h"

#include "Application.h"
#include "platform/system/X11Connection.h"
#include "platform/system/X11WindowPlacement.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

namespace Platform {
namespace {

constexpr int kLookIntervalMs = 10;
// A refusal must be seen twice this far apart: a window manager that moves
// and resizes in two steps shows the new size at the old place in between.
constexpr int kSettleMs = 50;

Landing WaitForLanding(xcb_window_t window, const QRect& asked, int patienceMs)
{
    QElapsedTimer clock;
    clock.start();
    std::optional<QRect> refusedAt;
    QElapsedTimer refusedSince;
    for (;;) {
        const std::optional<QRect> onServer = X11WindowOnScreen(window);
        const Landing landing = JudgeLanding(asked, onServer, clock.elapsed() > patienceMs);
        if (landing == Landing::Refused && clock.elapsed() <= patienceMs) {
            if (refusedAt != onServer) {
                refusedAt = onServer;
                refusedSince.start();
            } else if (refusedSince.elapsed() >= kSettleMs) {
                return landing;
            }
        } else if (landing != Landing::Pending) {
            return landing;
        } else {
            refusedAt.reset();
        }
        QThread::msleep(kLookIntervalMs);
    }
}

} // namespace

ScreenCover CoverTheScreen(QWidget& window, int patienceMs)
{
    if (X11Connection() == nullptr || !window.isVisible())
        return ScreenCover::Unknown;
    const QRect screen(QPoint(0, 0), ScreenSize());
    const auto id = static_cast<xcb_window_t>(window.winId());
    FlushToDisplay();
    switch (WaitForLanding(id, screen, patienceMs)) {
    case Landing::Landed:
        return ScreenCover::Placed;
    case Landing::Refused:
        break;
    case Landing::Pending:
    case Landing::Unseen:
        return ScreenCover::Unknown;
    }
    // The full-screen state keeps the window above every other until another
    // one gets the focus. Where the window manager gives no window the focus
    // (weston's headless backend has no seat), it would bury the dialogs for
    // good: the window stays where it was put unless it is the active one.
    QElapsedTimer clock;
    clock.start();
    while (X11ActiveWindow() != id) {
        if (clock.elapsed() > patienceMs)
            return ScreenCover::Misplaced;
        QThread::msleep(kLookIntervalMs);
    }
    // Not waited for: the compositor shows a full-screen window where it
    // belongs once the window has drawn itself again, and that takes the
    // event loop, which runs as soon as we return.
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    FlushToDisplay();
    return ScreenCover::FullScreen;
}

} // namespace Platform
