#pragma once

#include "Stage.h"
#include "platform/app/ScreenList.h"

class BackdropScreen;
class ExitQuestion;
class QuitAdvice;

// The shell: the main form, the house the stages play in, and the stage of
// the exit question and the quit dialog, with the ticks of the backdrop and
// the two dialogs (slots 1 to 3). The show does not enter it: its dialogs
// come up from the other screens, which reach them through this object; it
// therefore stays where it was made, and is made before the stages that play
// in front of it.
class ShellStage {
public:
    ShellStage() = default;
    ShellStage(const ShellStage&) = delete;
    ShellStage& operator=(const ShellStage&) = delete;

    // The main form, which the program makes first and alone to put the
    // backdrop on the screen.
    Platform::ScreenList BackdropScreens();
    Stage Parts();
    // The main form and the exit dialogs, for whoever plays a part of the
    // show.
    Platform::ScreenList Screens();

    BackdropScreen* MainForm = nullptr;
    ExitQuestion* ExitForm = nullptr;
    QuitAdvice* QuitForm = nullptr;
};
