#pragma once

#include "platform/ScreenList.h"
#include "shell/IdleScheduler.h"

// The setup wizard and the dialogs of its typical, portable and compact
// choices, and their rows of the idle table: slots 4 and 5.
Platform::ScreenList SetupScreens();
IdleTable SetupIdleRows();
