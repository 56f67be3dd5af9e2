#include "ScreenCover.h"

#include "Application.h"
#include "Desktop.h"
#include "Screen.h"
#include "platform/system/X11Connection.h"
#include "platform/system/X11WindowPlacement.h"

#include <QElapsedTimer>
#include <QPalette>
#include <QThread>
#include <QWidget>

#include <memory>
#include <vector>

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

// The black windows over the screens beside the show's, held by the window
// that covers the show's screen and gone with it. They are windows of their
// own, not the coverer's children: a window manager keeps a child window
// beside its parent rather than where it was put.
class ScreenDarkness final : public QObject {
public:
    ScreenDarkness(QObject* owner, const Desktop& desktop)
        : QObject(owner)
    {
        setObjectName(QStringLiteral("ScreenDarkness"));
        for (const QRect& screen : desktop.OtherScreens()) {
            auto dark = std::make_unique<QWidget>(
                nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
            dark->setObjectName(QStringLiteral("OtherScreenDark"));
            dark->setAttribute(Qt::WA_ShowWithoutActivating);
            QPalette black = dark->palette();
            black.setColor(QPalette::Window, Qt::black);
            dark->setPalette(black);
            dark->setAutoFillBackground(true);
            dark->setGeometry(screen);
            dark->show();
            m_darks.push_back(std::move(dark));
        }
    }

private:
    std::vector<std::unique_ptr<QWidget>> m_darks;
};

// The show's screen in the display's own pixels, where the X server keeps
// its windows: its corner is the same in both, its size scaled.
QRect ShowAreaOnDisplay(const QWidget& window, const Desktop& desktop)
{
    const QRect area = desktop.ShowArea();
    const qreal ratio = window.devicePixelRatioF();
    return {area.topLeft(), QSize(qRound(area.width() * ratio), qRound(area.height() * ratio))};
}

// The screens a window of the program is placed on.
const Desktop& DesktopOf(const QWidget& window)
{
    const auto* screen = qobject_cast<const Screen*>(&window);
    return screen != nullptr ? screen->ScreenDesktop() : SystemDesktop();
}

} // namespace

void DarkenOtherScreens(QWidget& window)
{
    // By its name: a class without its own meta-object would match any child.
    if (window.findChild<QObject*>(QStringLiteral("ScreenDarkness"), Qt::FindDirectChildrenOnly) == nullptr)
        new ScreenDarkness(&window, DesktopOf(window));
}

ScreenCover CoverTheScreen(QWidget& window, int patienceMs)
{
    DarkenOtherScreens(window);
    if (X11Connection() == nullptr || !window.isVisible())
        return ScreenCover::Unknown;
    const QRect screen = ShowAreaOnDisplay(window, DesktopOf(window));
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
