#pragma once

class QWidget;

namespace Platform {

enum class ScreenCover {
    Placed,     // it stands over the screen where the program put it
    FullScreen, // the window manager's full-screen state has been asked for
    Unknown,    // off X11, or the window is not on the screen: nothing was done
};

// Makes a shown window cover the whole screen from its top left corner, as
// the program has already asked by placing and sizing it there.
//
//  - Under a window manager that lets programs place their windows (any
//    ordinary X11 one) the window is left as it stands, once the X server
//    has it over the screen.
//  - Where the window manager puts the window elsewhere or keeps it smaller
//    (weston's, through XWayland, places X windows itself and ignores their
//    moves), the window asks for the window manager's full-screen state
//    instead. The state comes about after the return, while the event loop
//    runs.
//  - It waits for the window manager's answer to the placing, up to
//    patienceMs, without handling events.
ScreenCover CoverTheScreen(QWidget& window, int patienceMs = 2000);

} // namespace Platform
