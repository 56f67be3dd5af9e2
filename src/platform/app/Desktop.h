#pragma once

#include <QList>
#include <QRect>

namespace Platform {

// The screens the show plays on, as a screen of the program sees them. The
// program's screens are given the system's (SystemDesktop); a test gives a
// screen a desktop of its own, as it gives it a clock.
class Desktop {
public:
    virtual ~Desktop() = default;
    // The screen the show plays on, in the toolkit's pixels: the primary
    // screen, or the first one where none is marked primary. Every screen of
    // the show covers or is centred on it.
    virtual QRect ShowArea() const = 0;
    // The other screens, which the show keeps dark so that no desktop shows
    // beside it.
    virtual QList<QRect> OtherScreens() const = 0;
    // Whether the windows stand in a stacking order that a screen may come
    // to the top of and take the focus in (the toolkit's offscreen platform,
    // where the unit tests run, has none).
    virtual bool Stacks() const = 0;
};

// The display's own screens, as the toolkit reports them at each call.
const Desktop& SystemDesktop();

} // namespace Platform
