#pragma once

#include "custom/CustomStage.h"
#include "detect/DetectStage.h"
#include "finale/FinaleStage.h"
#include "infect/InfectStage.h"
#include "platform/app/ScreenList.h"
#include "setup/SetupStage.h"
#include "shell/ShellStage.h"
#include "shell/Stage.h"

#include <vector>

class BackdropScreen;

// The show: the one list of its stages, in their order.
const std::vector<Stage>& Show();

// The stages, made once for the whole run; each holds its screens and its
// run, and every stage plays in front of the shell.
struct ShowStages {
    ShellStage shell;
    DetectStage detect {shell};
    SetupStage setup {shell};
    CustomStage custom {shell};
    InfectStage infect {shell};
    FinaleStage finale {shell};
};
ShowStages& Stages();

// Every screen of the program, main form first, in the order of the show.
const Platform::ScreenList& ProgramScreens();

// Creates the main form and hands it its idle table; the exit dialogs and the
// screens of the show are created on the main form's first activation, once
// the backdrop is on the screen, and the latter given to it as its sequence.
// Returns the main form.
BackdropScreen& CreateScreens();
// Destroys every screen that exists at the end of the program, main form last.
void DestroyScreens();
