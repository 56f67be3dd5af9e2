#pragma once

#include "ShellStage.h"
#include "Stage.h"

// A stage of the show as an object: it holds its screens for the whole run
// and plays in front of the shell. Its screens reach one another and the
// shell through it, so it stays where it was made and is never copied.
class ShowStage {
public:
    explicit ShowStage(const ShellStage& shell)
        : shell(shell)
    {
    }
    ShowStage(const ShowStage&) = delete;
    ShowStage& operator=(const ShowStage&) = delete;
    virtual ~ShowStage() = default;

    // The stage's screens, the screens the show enters and its ticks,
    // reaching the screens through this object's references.
    virtual Stage Parts() = 0;

    // The main form and the exit dialogs the stage plays in front of.
    const ShellStage& shell;
};
