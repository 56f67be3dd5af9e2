#pragma once

#include <QString>

class DesktopSession;

// The setup wizard as a user goes through it, for the whole-show test: each
// function starts with the wizard open and ends with it open again (or
// closed, for the custom choice), answers every dialog on the way with the
// keyboard, and says whether everything came as expected. Windows are
// found by their captions; screenshots of each dialog are saved under the
// given prefix.
namespace SetupStage {

extern const QString kWizardCaption;

// Waits for the wizard to open; its window id, empty when it did not.
QString WaitForWizard(DesktopSession& session, int timeoutMs);

// Typical, the first time: the typical problem with its two figures.
bool TypicalProblem(DesktopSession& session, const QString& wizard);
// Typical, every later time: the blinking no-space sign.
bool TypicalResult(DesktopSession& session, const QString& wizard);
// Portable: the list of computers, then the warning `warnings` times (OK
// each time but the last, which is Cancel). 0 cancels the list itself.
bool Portable(DesktopSession& session, const QString& wizard, int warnings);
// Compact: the super-compact installation, left with OK once it is done.
bool Compact(DesktopSession& session, const QString& wizard);
// The window manager's close: the exit question, answered No.
bool RefuseExit(DesktopSession& session, const QString& wizard);
// Custom: the wizard closes with OK and the show goes on.
bool Custom(DesktopSession& session, const QString& wizard);

// The whole stage from the wizard's opening: every outcome once, the
// refused exit, and on with the custom choice.
bool RunSetupStage(DesktopSession& session);

} // namespace SetupStage
