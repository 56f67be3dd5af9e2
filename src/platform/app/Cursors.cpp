#include "Cursors.h"

#include <QImageReader>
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
    // Read as XPM outright: guessing the format loads every image plugin.
    QImageReader reader(QStringLiteral(":/cursors/hourglass.xpm"), "XPM");
    reader.setAutoDetectImageFormat(false);
    return QCursor(QPixmap::fromImage(reader.read()), kHotX, kHotY);
}

} // namespace Platform
