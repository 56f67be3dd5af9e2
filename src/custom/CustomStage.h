#pragma once

#include "shell/ShowStage.h"

class CustomInstall;

// The custom-install dialog, held for the whole run; its tick keeps the
// countdown running from the first idle pass, shown or not (slot 6).
class CustomStage : public ShowStage {
public:
    using ShowStage::ShowStage;

    Stage Parts() override;

    CustomInstall* CustForm = nullptr;
};
