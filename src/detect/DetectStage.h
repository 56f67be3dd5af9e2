#pragma once

#include "shell/ShellStage.h"
#include "shell/Stage.h"

class FoundKeyboard;
class FoundMonitor;
class FoundProcessor;
class HardwareSearch;

// The hardware search and its three found-hardware dialogs, held for the
// whole run; the show enters it by the search. It has no ticks of its own.
// The search reaches its dialogs through this object, which therefore stays
// where it was made.
class DetectStage {
public:
    explicit DetectStage(const ShellStage& shell)
        : shell(shell)
    {
    }
    DetectStage(const DetectStage&) = delete;
    DetectStage& operator=(const DetectStage&) = delete;

    Stage Parts();

    HardwareSearch* DetcForm = nullptr;
    FoundMonitor* MontForm = nullptr;
    FoundKeyboard* KeybForm = nullptr;
    FoundProcessor* PrcsForm = nullptr;
    // The main form and the exit dialogs the stage plays in front of.
    const ShellStage& shell;
};
