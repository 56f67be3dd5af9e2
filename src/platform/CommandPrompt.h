#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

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

// How a terminal emulator takes the command it runs.
enum class CommandConvention {
    DashE,       // -e program arguments... (xterm and most)
    DashETitled, // the same, with -T title first
    DoubleDash,  // -- program arguments... (gnome-terminal)
    DashX,       // -x program arguments... (xfce4-terminal, mate-terminal)
};
struct TerminalEmulator {
    const char* program;
    CommandConvention convention;
};
// The terminals looked for on the PATH, in this order: the system's
// x-terminal-emulator first.
const std::vector<TerminalEmulator>& KnownTerminals();

// The full command (program first) that opens the first known terminal found
// on the PATH with `command` running in it; none when no terminal is found.
std::optional<QStringList> TerminalCommand(const QStringList& command, const QString& title);

// The command that runs a prompt batch file in the terminal: "@Echo" lines
// print their text, "@Command" starts the user's shell ($SHELL, else /bin/sh).
// In bash and sh the shell knows EXIT (leaves it, as in DOS), COPY and
// RENAME. An empty batch path starts the shell at once.
QStringList PromptShellCommand(const QString& batchFile);

// Starts a program-information file; returns at once, without waiting for
// the prompt. False when nothing could be started (a bad file, no terminal,
// a failing start).
bool StartProgramInformationFile(const QString& path);

// The fallback interpreter: the program that `comspec` names, started
// without arguments, or when it is empty a terminal with the user's shell.
bool StartCommandInterpreter(const QString& comspec);

// Starts a program detached, in `directory`; false when it could not start.
bool StartDetached(const QStringList& command, const QString& directory);

} // namespace Platform
