#pragma once

#include "platform/app/Screen.h"

class ExitQuestion;

// A screen of the show's sequence. It closes without asking when its result
// is OK; any other close (Cancel, Alt+F4, the close box) is the exit
// question's answer, and the screen stays when the user says no.
class ShowScreen : public Platform::Screen {
public:
    explicit ShowScreen(ExitQuestion& exitQuestion, QWidget* parent = nullptr);

protected:
    void FormCloseQuery(bool& canClose) override;
    ExitQuestion& Exit() const { return m_exitQuestion; }

private:
    ExitQuestion& m_exitQuestion;
};
