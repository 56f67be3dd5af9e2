#pragma once

#include "shell/ShellStage.h"
#include "shell/Stage.h"

class CustomInstall;

// The custom-install dialog, held for the whole run; its tick keeps the
// countdown running from the first idle pass, shown or not (slot 6).
class CustomStage {
public:
    explicit CustomStage(const ShellStage& shell)
        : shell(shell)
    {
    }
    CustomStage(const CustomStage&) = delete;
    CustomStage& operator=(const CustomStage&) = delete;

    Stage Parts();

    CustomInstall* CustForm = nullptr;
    // The main form and the exit dialogs the stage plays in front of.
    const ShellStage& shell;
};
