#pragma once

#include "custom/CustomInstall.h"
#include "detect/DetectStage.h"
#include "finale/ClosingScreen.h"
#include "finale/CommandPromptHandOff.h"
#include "finale/DosFuneral.h"
#include "infect/InfectStage.h"
#include "setup/SetupStage.h"
#include "shell/Shell.h"

#include <memory>

// Everything the show holds for the whole run. The shell comes first, since
// every stage plays in front of it; the screens go in the reverse order of
// their making, the main form last.
struct Show {
    Shell shell;
    DetectStage detect;
    SetupStage setup;
    std::unique_ptr<CustomInstall> CustForm;
    InfectStage infect;
    CommandPromptHandOff promptHandOff; // the grave's way to the user's terminal
    std::unique_ptr<DosFuneral> DOSForm;
    std::unique_ptr<ClosingScreen> InfoForm;
};

// Makes the main form and writes the idle table; on the main form's first
// activation the rest of the screens are made and the sequence runs.
void StartShow(Show& show);

// The steps of StartShow, for whoever plays a part of the show.
void MakeMainForm(Show& show);
void WriteIdleTable(Show& show);
// After the main form: the exit dialogs and every screen of the stages.
void MakeScreens(Show& show);
// Shows the screens of the sequence modally, each only when the one before
// returned OK, and then ends the program.
void RunSequence(const Show& show);
