#pragma once

#include "platform/ScreenList.h"

// The hardware search and its three found-hardware dialogs.
Platform::ScreenList DetectScreens();
