#pragma once

#include "platform/ScreenList.h"

// Every screen of the program, main form first, in the order of the show.
const Platform::ScreenList& ProgramScreens();

// Creates the main form and its exit dialogs and hands the main form its idle
// table; the screens of the show itself are created on the main form's first
// activation, once the backdrop is on the screen, and then given to it as its
// sequence.
void CreateScreens();
// Destroys every screen that exists at the end of the program, main form last.
void DestroyScreens();
