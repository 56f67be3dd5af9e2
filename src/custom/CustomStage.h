#pragma once

#include "shell/Stage.h"

class CustomInstall;

// The custom-install dialog, held for the whole run; its tick keeps the
// countdown running from the first idle pass, shown or not (slot 6).
class CustomStage {
public:
    CustomStage() = default;
    CustomStage(const CustomStage&) = delete;
    CustomStage& operator=(const CustomStage&) = delete;

    Stage Parts();

    CustomInstall* CustForm = nullptr;
};
