#pragma once

#include <functional>

namespace Platform {

// The idle hook of the old class library, rebuilt on Qt's event dispatcher.
//
// The handler runs once each time an event loop (the main one or any nested
// modal one) has emptied its queue. It gets a done flag set to true. When a
// pass clears the flag, another pass follows at the display's next frame:
// an animation computes its picture from the time elapsed, and the screen
// shows no more than one picture a frame. When it leaves the flag set, no
// pass comes until some other event arrives, so the program sleeps while
// nothing is due. Any event (input, a timer) brings a pass at once after it,
// whatever the flag said; painting does not, it is the passes' own output.
using IdleHandler = std::function<void(bool& done)>;

void SetIdleHandler(IdleHandler handler);

// Asked for during a pass by a tick with real work under way (reading
// files), not an animation: the next pass follows at once instead of at the
// next frame, so that the work goes at the speed of the machine.
void RequestPassAtOnce();

// While a hold exists no idle pass runs; message boxes take one so that the
// animations stand still while a box is open.
class IdleHold {
public:
    IdleHold();
    ~IdleHold();
    IdleHold(const IdleHold&) = delete;
    IdleHold& operator=(const IdleHold&) = delete;
};

} // namespace Platform
