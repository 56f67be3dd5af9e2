#pragma once

#include "shell/Stage.h"

// The hardware search and its three found-hardware dialogs; the show enters
// it by the search. It has no ticks of its own.
Stage DetectStage();
