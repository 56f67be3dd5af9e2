#pragma once

#include "FoundKeyboard.h"
#include "FoundMonitor.h"
#include "FoundProcessor.h"
#include "HardwareSearch.h"

#include <memory>

// The hardware search and the three found-hardware dialogs it opens.
struct DetectStage {
    std::unique_ptr<HardwareSearch> DetcForm;
    std::unique_ptr<FoundMonitor> MontForm;
    std::unique_ptr<FoundKeyboard> KeybForm;
    std::unique_ptr<FoundProcessor> PrcsForm;
};
