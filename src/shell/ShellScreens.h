#pragma once

#include "IdleScheduler.h"
#include "platform/ScreenList.h"

// The shell's screens (main form first, then the exit question and the quit
// dialog) and its rows of the idle table: slots 1 to 3.
Platform::ScreenList ShellScreens();
// The same in two parts: the main form alone, which the program makes first
// to put the backdrop on the screen, and the two dialogs.
Platform::ScreenList BackdropScreens();
Platform::ScreenList ExitDialogScreens();
IdleTable ShellIdleRows();

// The close rule of every screen that asks before it goes: with the result
// OK it closes without asking; any other close is the exit question's answer.
bool MayCloseScreen(int modalResult);
