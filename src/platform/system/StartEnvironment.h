#pragma once

#include <QProcessEnvironment>

namespace Platform {

// The environment the program was started with, before it set anything for
// its own sake (the display platform, a session bus that leads nowhere). The
// programs it starts for the user get this one: a terminal must not inherit
// our workarounds. Remembered once, by the first call; PrepareDisplay makes
// that call before it changes anything.
void RememberStartEnvironment();
QProcessEnvironment StartEnvironment();

} // namespace Platform
