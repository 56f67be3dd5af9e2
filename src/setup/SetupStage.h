#pragma once

#include "CompactInstall.h"
#include "PortableChoice.h"
#include "PortableWarning.h"
#include "SetupWizard.h"
#include "TypicalProblem.h"
#include "TypicalResult.h"

#include <memory>

// The setup wizard and the dialogs its typical, portable and compact choices
// open.
struct SetupStage {
    std::unique_ptr<SetupWizard> WizForm;
    std::unique_ptr<TypicalProblem> MaxForm;
    std::unique_ptr<TypicalResult> MxWrForm;
    std::unique_ptr<PortableChoice> PortForm;
    std::unique_ptr<PortableWarning> PrNwForm;
    std::unique_ptr<CompactInstall> CmpForm;
};
