#pragma once

#include "shell/ShowStage.h"

class FoundKeyboard;
class FoundMonitor;
class FoundProcessor;
class HardwareSearch;

// The hardware search and its three found-hardware dialogs, held for the
// whole run; the show enters it by the search, which opens the dialogs. It
// has no ticks of its own.
class DetectStage : public ShowStage {
public:
    using ShowStage::ShowStage;

    Stage Parts() override;

    HardwareSearch* DetcForm = nullptr;
    FoundMonitor* MontForm = nullptr;
    FoundKeyboard* KeybForm = nullptr;
    FoundProcessor* PrcsForm = nullptr;
};
