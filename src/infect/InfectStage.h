#pragma once

#include "shell/Stage.h"

// The infection screen and its disk-3 prompt. Ticks: the music kept
// playing, the two spinning gauges, the infection's step (slots 7 to 10).
Stage InfectStage();
