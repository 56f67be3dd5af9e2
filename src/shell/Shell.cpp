/*
 * Connects one object to the application's idle and key-down handlers for as long as it lives, and
 * passes closing decisions on to ExitForm.
 */
#include "Shell.h"

#include "platform/app/Application.h"
#include "platform/app/IdleDriver.h"

Shell::Shell(const Platform::TickClock& clock)
    : scheduler(clock)
{
    Platform::SetIdleHandler([this](bool& done) { scheduler.RunIdleTasks(done); });
    Platform::SetKeyDownHook([this](int virtualKey) { return HandleAppMessage(virtualKey); });
}

Shell::~Shell()
{
    // Both handlers hold this object's address, so they are removed before the members they use
    // are destroyed.
    Platform::SetIdleHandler(nullptr);
    Platform::SetKeyDownHook(nullptr);
}

bool Shell::ConfirmExit() const { return ExitForm != nullptr && ExitForm->ConfirmExit(); }

void Shell::ForceExit() const
{
    if (ExitForm != nullptr)
        ExitForm->ForceExit(true);
    else
        Platform::Terminate();
}

bool Shell::HandleAppMessage(int virtualKey) const
{
    if (virtualKey != Platform::kVirtualKeyCancel)
        return false;
    ForceExit();
    return true;
}
