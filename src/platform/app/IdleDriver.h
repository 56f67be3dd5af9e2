#pragma once

#include <functional>

namespace Platform {

// The idle hook of the old class library, rebuilt on Qt's event dispatcher.
//
// The handler runs once each time an event loop (the main one or any nested
// modal one) has emptied its queue. It gets a done flag set to true. When a
// pass clears the flag, another pass follows at once; when it leaves the flag
// set, no pass comes until some other event arrives, so the program sleeps
// while nothing is due.
using IdleHandler = std::function<void(bool& done)>;

void SetIdleHandler(IdleHandler handler);

// While a hold exists no idle pass runs; message boxes take one so that the
// animations stand still while a box is open.
class IdleHold {
public:
    IdleHold();
    ~IdleHold();
    IdleHold(const IdleHold&) = delete;
    IdleHold& operator=(const IdleHold&) = delete;
};

bool IdlePassesHeld();

} // namespace Platform
