#pragma once

#include "shell/Stage.h"

class ClosingScreen;
class DosFuneral;

// The funeral of DOS with the command prompt, then the closing screen, held
// for the whole run; the show enters both in turn. Tick: the grave's
// animation (slot 11).
class FinaleStage {
public:
    FinaleStage() = default;
    FinaleStage(const FinaleStage&) = delete;
    FinaleStage& operator=(const FinaleStage&) = delete;

    Stage Parts();

    DosFuneral* DOSForm = nullptr;
    ClosingScreen* InfoForm = nullptr;
};
