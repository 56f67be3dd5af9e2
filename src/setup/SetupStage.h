#pragma once

#include "shell/ShellStage.h"
#include "shell/Stage.h"

class CompactInstall;
class PortableChoice;
class PortableWarning;
class SetupWizard;
class TypicalProblem;
class TypicalResult;

// The setup wizard and the dialogs of its typical, portable and compact
// choices, held for the whole run; the show enters it by the wizard. Ticks:
// the picture's blend into the skull, the no-space banner's blink (slots 4
// and 5). Its parts reach the screens through this object, which therefore
// stays where it was made.
class SetupStage {
public:
    explicit SetupStage(const ShellStage& shell)
        : shell(shell)
    {
    }
    SetupStage(const SetupStage&) = delete;
    SetupStage& operator=(const SetupStage&) = delete;

    Stage Parts();

    SetupWizard* WizForm = nullptr;
    TypicalProblem* MaxForm = nullptr;
    TypicalResult* MxWrForm = nullptr;
    PortableChoice* PortForm = nullptr;
    PortableWarning* PrNwForm = nullptr;
    CompactInstall* CmpForm = nullptr;
    // The main form and the exit dialogs the stage plays in front of.
    const ShellStage& shell;
};
