#pragma once

#include "platform/ScreenList.h"
#include "shell/IdleScheduler.h"

// The custom installation's screen and its row of the idle table: slot 6,
// the life-time countdown, which runs at every pass from the first one on.
Platform::ScreenList CustomScreens();
IdleTable CustomIdleRows();
