#pragma once

#include "IdleScheduler.h"
#include "platform/app/Screen.h"
#include "platform/app/ScreenList.h"

#include <cstdint>
#include <functional>
#include <vector>

// One stage of the show, declared once by its library: its screens in the
// order they are made, the screens the show enters one after another, and
// its ticks with their intervals, in the order of every idle pass. The
// program body lists the stages; the order of creation, the idle table and
// the show's sequence all come from that one list.
struct Stage {
    Platform::ScreenList screens = {};
    std::vector<std::function<Platform::Screen*()>> sequence = {};
    IdleTable ticks = {};
};

// A screen the show enters, read from its stage's reference once the screens
// exist.
template <typename Form> std::function<Platform::Screen*()> Entered(Form*& screen)
{
    return [&screen]() -> Platform::Screen* { return screen; };
}

// A screen's tick reached through its stage's reference, so a table built
// before the screens (or outliving them) stays harmless.
template <auto Tick, typename Form> IdleRow ScreenTick(int32_t interval, Form*& screen)
{
    return {interval, [&screen](bool& done) {
                if (screen != nullptr)
                    (screen->*Tick)(done);
            }};
}

// The stages' screens, ticks and sequence, one stage after another.
Platform::ScreenList ScreensOf(const std::vector<Stage>& stages);
IdleTable TicksOf(const std::vector<Stage>& stages);
std::vector<Platform::Screen*> SequenceOf(const std::vector<Stage>& stages);
