#pragma once

#include "shell/ShowStage.h"

class Disk3Prompt;
class InfectionScreen;

// The infection screen and its disk-3 prompt, held for the whole run. Ticks:
// the music kept playing, the two spinning gauges, the infection's step
// (slots 7 to 10).
class InfectStage : public ShowStage {
public:
    using ShowStage::ShowStage;

    Stage Parts() override;

    InfectionScreen* CopyForm = nullptr;
    Disk3Prompt* Dsk3Form = nullptr;
};
