// Fuzz target of the autopilot's screen options: any text as a screen size, a
// list of screens or a scale. Besides crashes it stops at a broken rule: a
// layout read with overlapping screens, screens off the display or two
// primaries, a display larger than allowed, a scale out of its range.
#include "ScreenLayout.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<QSize> screen = ReadScreenSize(text))
        Require(screen->width() > 0 && screen->height() > 0 && screen->width() <= 8192 && screen->height() <= 8192);
    if (const std::optional<int> dpi = ReadScaleDpi(text))
        Require(*dpi >= 96 && *dpi <= 384);
    if (const std::optional<ScreenLayout> layout = ReadScreenList(text)) {
        Require(!layout->screens.isEmpty());
        Require(layout->primary >= -1 && layout->primary < layout->screens.size());
        const QSize display = layout->DisplaySize();
        Require(display.width() <= 8192 && display.height() <= 8192);
        for (qsizetype i = 0; i < layout->screens.size(); ++i) {
            const QRect screen = layout->screens[i];
            Require(screen.left() >= 0 && screen.top() >= 0 && !screen.isEmpty());
            for (qsizetype j = i + 1; j < layout->screens.size(); ++j)
                Require(!screen.intersects(layout->screens[j]));
        }
        Require(layout->ShowScreen() == layout->screens.value(layout->primary, layout->screens.first()));
    }
    return 0;
}
