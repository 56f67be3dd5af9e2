#pragma once

#include "platform/ScreenList.h"
#include "shell/IdleScheduler.h"

// The finale's screens: the grave of DOS and the closing screen.
Platform::ScreenList FinaleScreens();
// Its row of the idle table: slot 11, the grave's tick at every pass.
IdleTable FinaleIdleRows();
