#pragma once

#include "shell/Stage.h"

// The custom-install dialog; its tick keeps the countdown running from the
// first idle pass, shown or not (slot 6).
Stage CustomStage();
