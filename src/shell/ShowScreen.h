#pragma once

#include "platform/app/Screen.h"

class ShellStage;

// A screen of the show's sequence. It closes without asking when its result
// is OK; any other close (Cancel, Alt+F4, the close box) is the exit
// question's answer, and the screen stays when the user says no.
class ShowScreen : public Platform::Screen {
public:
    explicit ShowScreen(const ShellStage& shell, QWidget* parent = nullptr);

protected:
    void FormCloseQuery(bool& canClose) override;
    // The main form and the exit dialogs the screen plays in front of.
    const ShellStage& Shell() const { return m_shell; }

private:
    const ShellStage& m_shell;
};
