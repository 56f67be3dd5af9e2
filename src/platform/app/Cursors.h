#pragma once

#include <QCursor>

namespace Platform {

// The program's own hourglass, drawn as pixel art in assets/pictures like
// the other pictures: the toolkit's wait cursor is a modern spinner. Needs a
// running QGuiApplication.
QCursor HourGlassCursor();

} // namespace Platform
