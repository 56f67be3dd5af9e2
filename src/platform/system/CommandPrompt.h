#pragma once

#include "TerminalCatalog.h"
#include "TerminalWatch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform {

// The command prompt of the show's end, on a desktop without program-
// information files: a terminal window that runs a small batch file and then
// the user's own shell. Every process is started from an argument list,
// never through a shell command line built from paths, so a directory named
// with blanks, quotes or "$(...)" is only ever a name.

// Our program-information file: desktop-entry-like "Key=Value" lines (blank
// lines, "#" comments and "[...]" group lines are passed over).
//   Name      the prompt window's title
//   Exec      the batch file to run, a bare name beside the file
//   Path      the directory to run in; empty means the file's own directory
//   Terminal  must be "true": the prompt needs a terminal window
struct ProgramInformation {
    QString name;
    QString exec;
    QString path;
    bool terminal = false;
};
ProgramInformation ParseProgramInformation(const QByteArray& text);

// The command that runs a prompt batch file in the terminal: "@Echo" lines
// print their text, "@Command" starts the user's shell ($SHELL, else /bin/sh).
// In bash, sh and its kin, zsh and fish the shell knows EXIT (leaves it, as
// in DOS), COPY and RENAME, in capitals and in lower case. An empty batch
// path starts the shell at once. The shell keeps `title` (when not empty) as
// its terminal's title, whatever the user's start-up files set at each
// prompt; the user's aliases and functions are all there.
QStringList PromptShellCommand(const QString& batchFile, const QString& title = QString());

// What a terminal is to run for the prompt: the command, its window's title
// (empty: the terminal's own) and the directory to run in (empty: the
// current one).
struct PromptCommand {
    QStringList command;
    QString title;
    QString directory;
};

// The prompt a program-information file describes, run in the directory its
// Path names or else in `directory`; none for a file that cannot be read or
// does not ask for a terminal with a batch file beside it.
std::optional<PromptCommand> ReadProgramInformationFile(const QString& path, const QString& directory);
// The user's shell alone.
PromptCommand ShellPrompt(const QString& directory);

// Starts the prompt in one terminal of FindTerminals(prompt.command,
// prompt.title), detached, returning at once.
StartedProgram StartInTerminal(const TerminalCommand& terminal, const PromptCommand& prompt);

// Starts a program detached, in `directory` (empty: the current one), with
// the environment the program was started with and a startup-notification
// id of its own (also its XDG activation token on a Wayland desktop). It is
// our child all the same, in a session of its own, so that its exit status
// can tell a terminal that failed.
StartedProgram StartDetached(const QStringList& command, const QString& directory);

} // namespace Platform
