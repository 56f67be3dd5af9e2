#pragma once

#include <QString>

class DesktopSession;

// Drives the setup wizard as a user would, from the moment the hardware
// search has closed: typical twice (the problem, then the blinking result),
// portable cancelled and then warned three times, compact twice (first and
// repeat texts), a refused exit, and on with the custom choice, which closes
// the wizard. Only the keyboard is used; windows are found by caption.
// Saves a screenshot of every dialog. Returns an empty string on success,
// otherwise what went wrong.
QString DriveSetupWizard(DesktopSession& session);
