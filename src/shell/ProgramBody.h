#pragma once

// Creates every screen of the program once, main form first, in the order
// of the show, and gives the main form its sequence of screens.
void CreateScreens();
// Destroys them again at the end of the program, main form last.
void DestroyScreens();
