#pragma once

#include "GraveAnimation.h"

#include <cstdint>

// The wait at the end of the grave, after its first 1500 ms: whether the user
// is back from the prompt, and the next terminal when the one tried shows no
// window for too long. Called after KeepThePromptComing in the same tick.
//
// The user is back when the program has the focus again after the prompt
// had it, when the prompt's window has closed, or when the user clicks the
// black window. Once the focus has left the program, a prompt is open,
// whether its window can be seen or not (a Wayland terminal's cannot): no
// other is started then, and a terminal of its own process that ends then
// has closed its window. Before that, a terminal that ended without a window
// makes way for the next at once, and one whose window does not come within
// 30 s as well; once nothing is left to try, 1500 ms after the last start
// the focus alone tells, as it does where windows cannot be watched at all.
//
// `triedTick` is when the last way to a prompt was started; a new start
// sets it.
bool PromptUserIsBack(GraveScene& scene, bool promptHadFocus, int32_t& triedTick, int32_t now, bool active);

// From the hand-off on, also within the first 1500 ms: a terminal that ended
// without a window makes way for the next one at once.
void KeepThePromptComing(GraveScene& scene, bool promptHadFocus, int32_t& triedTick, int32_t now);
