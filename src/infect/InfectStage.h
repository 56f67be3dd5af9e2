#pragma once

#include "Disk3Prompt.h"
#include "InfectionScreen.h"

#include <memory>

// The infection screen and the disk-3 prompt it opens.
struct InfectStage {
    std::unique_ptr<InfectionScreen> CopyForm;
    std::unique_ptr<Disk3Prompt> Dsk3Form;
};
