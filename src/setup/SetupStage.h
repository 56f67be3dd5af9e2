#pragma once

#include "shell/Stage.h"

// The setup wizard and the dialogs of its typical, portable and compact
// choices; the show enters it by the wizard. Ticks: the picture's blend into
// the skull, the no-space banner's blink (slots 4 and 5).
Stage SetupStage();
