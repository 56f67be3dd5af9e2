#include "Cursors.h"

#include <QPixmap>

// Resources of a static library are registered by hand; this has to happen
// outside any namespace.
static void RegisterCursorResources() { Q_INIT_RESOURCE(cursors); }

namespace Platform {

QCursor HourGlassCursor()
{
    static const bool registered = [] {
        RegisterCursorResources();
        return true;
    }();
    Q_UNUSED(registered);
    // The hot spot is the glass's neck, where the eye looks for the pointer.
    constexpr int kHotX = 15;
    constexpr int kHotY = 15;
    return QCursor(QPixmap(QStringLiteral(":/cursors/hourglass.xpm")), kHotX, kHotY);
}

} // namespace Platform
