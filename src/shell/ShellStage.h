#pragma once

#include "Stage.h"
#include "platform/app/ScreenList.h"

// The main form, which the program makes first and alone to put the backdrop
// on the screen; it is the house the stages play in, not a stage.
Platform::ScreenList BackdropScreens();
// The shell's stage: the exit question and the quit dialog, and the ticks of
// the backdrop and the two dialogs (slots 1 to 3). The show does not enter it:
// its dialogs come up from the other screens.
Stage ShellStage();
// The main form and the shell's stage's screens, for whoever plays a part of
// the show.
Platform::ScreenList ShellScreens();
