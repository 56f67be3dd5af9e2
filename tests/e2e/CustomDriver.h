#pragma once

#include <QString>

class DesktopSession;

// The custom installation as a user goes through it, from the moment its
// dialog appears to its close with OK: tries to uncheck a mandatory component
// and answers the message, unchecks the documentation, types a destination
// into the destination edit and presses OK. The tree seen as C: must hold
// `destination` with a file in it. Returns an empty string on success,
// otherwise what went wrong.
QString DriveCustomStage(DesktopSession& session, const QString& destination = QStringLiteral("C:\\ETC"));

// The caption of the custom installation dialog.
QString CustomDialogCaption();
