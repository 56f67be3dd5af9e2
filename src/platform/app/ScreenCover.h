#pragma once

class QWidget;

namespace Platform {

enum class ScreenCover {
    Placed,     // it stands over the screen where the program put it
    FullScreen, // the window manager's full-screen state has been asked for
    Misplaced,  // it stands elsewhere, and no focus to lift it above the rest
    Unknown,    // off X11, or the window is not on the screen: nothing was done
};

// Makes a shown window cover the whole of the show's screen (the ShowArea of
// a screen's desktop, Screen::ScreenDesktop) from
// its top left corner, as the program has already asked by placing and
// sizing it there, and darkens the other screens (DarkenOtherScreens).
//
//  - Under a window manager that lets programs place their windows (any
//    ordinary X11 one) the window is left as it stands, once the X server
//    has it over the screen.
//  - Where the window manager puts the window elsewhere or keeps it smaller
//    (weston's, through XWayland, places X windows itself and ignores their
//    moves), the window asks for the window manager's full-screen state
//    instead, once the window manager has given it the focus. The state
//    comes about after the return, while the event loop runs. A window that
//    never gets the focus is left where it stands: a full-screen window that
//    no other window ever takes the focus from stays above them all.
//  - It waits for the window manager's answers, up to patienceMs each,
//    without handling events.
ScreenCover CoverTheScreen(QWidget& window, int patienceMs = 2000);

// Puts a black window over each screen beside the show's, which takes no
// focus and stays until `window` is destroyed; once per window, and nothing
// on a display of one screen.
void DarkenOtherScreens(QWidget& window);

} // namespace Platform
