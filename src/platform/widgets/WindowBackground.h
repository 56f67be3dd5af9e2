#pragma once

#include <QColor>

class QWidget;

namespace Platform {

// Has the window system itself fill what a window newly uncovers as it grows
// with `color`, in the same moment, instead of leaving it to the window's
// next paint: a window that grows on every frame otherwise shows strips of
// another colour at its new edges. On X11 that is the background pixel of
// the window and of the window manager's frame around it; elsewhere nothing
// is done.
void FillExposedAreasWith(QWidget& window, const QColor& color);

} // namespace Platform
