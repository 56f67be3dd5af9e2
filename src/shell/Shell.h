#pragma once

#include "BackdropScreen.h"
#include "ExitQuestion.h"
#include "IdleScheduler.h"
#include "QuitAdvice.h"
#include "paths/InstallState.h"
#include "platform/app/TickCount.h"

#include <memory>

// What every stage plays in front of, for the whole run: where the
// installation pretends to go, the idle scheduler behind the application's
// idle handler, the Ctrl+Break hook, and the main form and the exit dialogs.
// Made first and alone: until the exit dialogs exist, nothing may close the
// backdrop and Ctrl+Break ends the program without them.
class Shell {
public:
    // Installs the idle handler and the key hook, which the shell takes
    // back when it goes.
    explicit Shell(const Platform::TickClock& clock = Platform::SystemTickClock());
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // The exit question, as the backdrop and every screen of the show ask
    // it: false while the dialogs do not exist yet.
    bool ConfirmExit() const;
    // Ends the program without asking.
    void ForceExit() const;
    // The key hook: the Cancel key (Ctrl+Break) ends the program.
    bool HandleAppMessage(int virtualKey) const;

    // Set up with the main form.
    Installation plan;
    IdleScheduler scheduler;
    // Destroyed in the reverse order: the main form goes last.
    std::unique_ptr<BackdropScreen> MainForm;
    std::unique_ptr<QuitAdvice> QuitForm;
    std::unique_ptr<ExitQuestion> ExitForm;
};
