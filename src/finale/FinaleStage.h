#pragma once

#include "shell/ShellStage.h"
#include "shell/Stage.h"

class ClosingScreen;
class DosFuneral;

// The funeral of DOS with the command prompt, then the closing screen, held
// for the whole run; the show enters both in turn. Tick: the grave's
// animation (slot 11).
class FinaleStage {
public:
    explicit FinaleStage(const ShellStage& shell)
        : shell(shell)
    {
    }
    FinaleStage(const FinaleStage&) = delete;
    FinaleStage& operator=(const FinaleStage&) = delete;

    Stage Parts();

    DosFuneral* DOSForm = nullptr;
    ClosingScreen* InfoForm = nullptr;
    // The main form and the exit dialogs the stage plays in front of.
    const ShellStage& shell;
};
