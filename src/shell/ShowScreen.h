#pragma once

#include "platform/app/Screen.h"

// A screen of the show's sequence. It closes without asking when its result
// is OK; any other close (Cancel, Alt+F4, the close box) is the exit
// question's answer, and the screen stays when the user says no.
class ShowScreen : public Platform::Screen {
public:
    using Platform::Screen::Screen;

protected:
    void FormCloseQuery(bool& canClose) override;
};
