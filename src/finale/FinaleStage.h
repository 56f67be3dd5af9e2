#pragma once

#include "shell/ShowStage.h"

class ClosingScreen;
class DosFuneral;

// The funeral of DOS with the command prompt, then the closing screen, held
// for the whole run; the show enters both in turn. Tick: the grave's
// animation (slot 11).
class FinaleStage : public ShowStage {
public:
    using ShowStage::ShowStage;

    Stage Parts() override;

    DosFuneral* DOSForm = nullptr;
    ClosingScreen* InfoForm = nullptr;
};
