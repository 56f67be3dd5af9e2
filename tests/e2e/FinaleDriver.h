#pragma once

#include "ShownText.h"

#include <QString>
#include <QStringList>

class DesktopSession;

// The finale as a user meets it, from the moment the grave of DOS appears to
// the closing screen's OK: the grave plays (screenshots at its stages), a
// terminal opens with the banner, "exit" typed in it brings the program back,
// the temporary files are gone, the closing screen shows and OK is pressed.
// The program's end is the caller's to wait for.
struct FinaleOutcome {
    bool terminalOpened = false;
    // The program waited while the terminal had the focus: its temporary
    // files were still there two seconds after the terminal opened.
    bool waitedForTheUser = false;
    bool shellPrompted = false;
    QString title; // the terminal's, at the shell's prompt
    QString terminalClass;
    int terminalsShown = 0;             // terminal windows at the shell's prompt
    qint64 terminalAfterHandOffMs = -1; // from the temporary files to the terminal's window
    bool cameBack = false;
    bool temporaryFilesGone = false;
    bool closingScreenShown = false;
    QStringList screenshots; // names saved by the session, in order
};

// The terminal's window title, from the program-information file.
inline const QString kPromptTitle = QStringLiteral("MS-DOS Prompt");
// The classes (WM_CLASS) of the terminals' windows, as a regular expression.
inline const QString kTerminalClasses
    = QStringLiteral("^(U?XTerm|xterm|konsole|kgx|Kgx|gnome-terminal-server|Gnome-terminal|foot)$");
// The closing screen's caption.
inline QString ClosingCaption() { return Shown("InfoForm", "Успехов!.."); }

FinaleOutcome PlayFinale(DesktopSession& session);

// The same for the whole show: an empty string on success, otherwise what
// went wrong.
QString DriveFinale(DesktopSession& session);
