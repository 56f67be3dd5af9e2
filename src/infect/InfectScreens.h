#pragma once

#include "platform/ScreenList.h"
#include "shell/IdleScheduler.h"

// The infection screen and its disk-3 prompt, and their rows of the idle
// table: slots 7 to 10.
Platform::ScreenList InfectScreens();
IdleTable InfectIdleRows();
