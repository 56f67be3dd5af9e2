#pragma once

#include "shell/ShellStage.h"
#include "shell/Stage.h"

class Disk3Prompt;
class InfectionScreen;

// The infection screen and its disk-3 prompt, held for the whole run. Ticks:
// the music kept playing, the two spinning gauges, the infection's step
// (slots 7 to 10). The infection screen reaches the prompt through this
// object, which therefore stays where it was made.
class InfectStage {
public:
    explicit InfectStage(const ShellStage& shell)
        : shell(shell)
    {
    }
    InfectStage(const InfectStage&) = delete;
    InfectStage& operator=(const InfectStage&) = delete;

    Stage Parts();

    InfectionScreen* CopyForm = nullptr;
    Disk3Prompt* Dsk3Form = nullptr;
    // The main form and the exit dialogs the stage plays in front of.
    const ShellStage& shell;
};
