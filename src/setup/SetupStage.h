#pragma once

#include "shell/ShowStage.h"

class CompactInstall;
class PortableChoice;
class PortableWarning;
class SetupWizard;
class TypicalProblem;
class TypicalResult;

// The setup wizard and the dialogs of its typical, portable and compact
// choices, held for the whole run; the show enters it by the wizard. Ticks:
// the picture's blend into the skull, the no-space banner's blink (slots 4
// and 5).
class SetupStage : public ShowStage {
public:
    using ShowStage::ShowStage;

    Stage Parts() override;

    SetupWizard* WizForm = nullptr;
    TypicalProblem* MaxForm = nullptr;
    TypicalResult* MxWrForm = nullptr;
    PortableChoice* PortForm = nullptr;
    PortableWarning* PrNwForm = nullptr;
    CompactInstall* CmpForm = nullptr;
};
