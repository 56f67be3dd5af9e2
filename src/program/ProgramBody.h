#pragma once

#include "platform/ScreenList.h"

// Every screen of the program, main form first, in the order of the show.
const Platform::ScreenList& ProgramScreens();

// Creates every screen once and hands the main form its sequence of screens
// and its idle table.
void CreateScreens();
// Destroys them again at the end of the program, main form last.
void DestroyScreens();
