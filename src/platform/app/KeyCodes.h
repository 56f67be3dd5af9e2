#pragma once

class QKeyEvent;

namespace Platform {

// The old virtual-key code of a key press: F1..F12 are 0x70.., letters and
// digits their upper-case character codes, Ctrl+Break is 3 (Cancel).
// Keys without an old code give 0.
int VirtualKeyOf(const QKeyEvent& key);

} // namespace Platform
