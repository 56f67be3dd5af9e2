#pragma once

#include "shell/Stage.h"

// The funeral of DOS with the command prompt, then the closing screen; the
// show enters both in turn. Tick: the grave's animation (slot 11).
Stage FinaleStage();
