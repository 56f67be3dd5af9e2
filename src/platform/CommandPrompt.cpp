/*
 * Opens terminal windows and other programs as detached processes. A command grows from the inside
 * out as a list of strings: PromptShellCommand wraps a batch path in a shell call, TerminalCommand
 * puts an installed terminal in front of it, and StartDetached splits the result into program and
 * arguments. StartProgramInformationFile feeds this chain from a parsed file.
 * StartCommandInterpreter uses it with an empty batch path, unless it is given a program to start
 * directly.
 */
#include "CommandPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Platform {
namespace {

// Run by /bin/sh with the batch file as $1 (never part of the script text).
// The shell's start-up text comes through file descriptor 3 from a here-
// document: no file is written for it. bash gets it as its rc file (after
// the user's own ~/.bashrc); sh and its kin read it through ENV.
const char kPromptScript[] = R"sh(
prompt() {
    shell=${SHELL:-/bin/sh}
    case ${shell##*/} in
    bash)
        exec 3<<'RC'
if [ -f ~/.bashrc ]; then . ~/.bashrc; fi
EXIT() { exit "$@"; }
COPY() { cp -i "$@"; }
RENAME() { mv -i "$@"; }
exec 3<&-
RC
        exec "$shell" --rcfile /dev/fd/3 -i
        ;;
    *)
        exec 3<<'RC'
unset ENV
EXIT() { exit "$@"; }
COPY() { cp -i "$@"; }
RENAME() { mv -i "$@"; }
exec 3<&-
RC
        ENV=/dev/fd/3
        export ENV
        exec "$shell" -i
        ;;
    esac
}
if [ -z "$1" ] || [ ! -r "$1" ]; then
    prompt
    exit 127
fi
cr=$(printf '\r')
# The batch is read through descriptor 4: the shell keeps the terminal as
# its input.
while IFS= read -r line <&4 || [ -n "$line" ]; do
    line=${line%"$cr"}
    line=${line#@}
    case $line in
    [Ee][Cc][Hh][Oo]\ *) printf '%s\n' "${line#?????}" ;;
    [Cc][Oo][Mm][Mm][Aa][Nn][Dd]) exec 4<&-; prompt ;;
    esac
done 4< "$1"
)sh";

// The name the script runs under, as $0 in its messages.
const char kPromptName[] = "inst-kox-prompt";

// The command has to come last, since the terminal takes what follows the marker as the program
// and its arguments. With the title "Demo", a DashETitled terminal gets: program, -T, Demo, -e,
// command. The other conventions drop the title.
QStringList WithConvention(
    const QString& program, CommandConvention convention, const QStringList& command, const QString& title)
{
    QStringList full {program};
    switch (convention) {
    case CommandConvention::DashETitled:
        // Without a title the option is left out too, so that the terminal picks its own.
        if (!title.isEmpty())
            full << QStringLiteral("-T") << title;
        full << QStringLiteral("-e");
        break;
    case CommandConvention::DashE:
        full << QStringLiteral("-e");
        break;
    case CommandConvention::DoubleDash:
        full << QStringLiteral("--");
        break;
    case CommandConvention::DashX:
        full << QStringLiteral("-x");
        break;
    }
    return full + command;
}

// Everything after the first "=", blanks around it dropped.
QString ValueOf(const QString& line) { return line.section(QLatin1Char('='), 1).trimmed(); }

} // namespace

// Unknown keys are ignored, a missing key leaves its field at the default, and the last of several
// equal keys wins. Keys and the value "true" are matched with their case.
ProgramInformation ParseProgramInformation(const QByteArray& text)
{
    ProgramInformation information;
    for (const QString& raw : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of a file with DOS line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('[')))
            continue;
        // Only the first "=" separates: "Name=a=b" gives the key "Name" and the value "a=b". A
        // line without "=" is all key, with an empty value.
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (key == QLatin1String("Name"))
            information.name = ValueOf(line);
        else if (key == QLatin1String("Exec"))
            information.exec = ValueOf(line);
        else if (key == QLatin1String("Path"))
            information.path = ValueOf(line);
        else if (key == QLatin1String("Terminal"))
            information.terminal = ValueOf(line) == QLatin1String("true");
    }
    return information;
}

const std::vector<TerminalEmulator>& KnownTerminals()
{
    // Built on the first call and kept until the process ends, so callers may hold on to the
    // reference.
    static const std::vector<TerminalEmulator> terminals {
        {"x-terminal-emulator", CommandConvention::DashETitled}, // Debian's policy: -T and -e
        {"xterm", CommandConvention::DashETitled},
        {"gnome-terminal", CommandConvention::DoubleDash},
        {"konsole", CommandConvention::DashE},
        {"xfce4-terminal", CommandConvention::DashX},
        {"mate-terminal", CommandConvention::DashX},
        {"alacritty", CommandConvention::DashE},
        {"urxvt", CommandConvention::DashE},
    };
    return terminals;
}

std::optional<QStringList> TerminalCommand(const QStringList& command, const QString& title)
{
    for (const TerminalEmulator& terminal : KnownTerminals()) {
        // The order of the table decides, not the order of directories on the PATH. The result is
        // an absolute path, so the start needs no second search.
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(terminal.program));
        if (!program.isEmpty())
            return WithConvention(program, terminal.convention, command, title);
    }
    return std::nullopt;
}

QStringList PromptShellCommand(const QString& batchFile)
{
    // After -c and its script, sh takes the next argument as $0 and the one after it as $1.
    // Without the name in between, the batch path would become $0 and the script would see an
    // empty $1.
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromLatin1(kPromptScript),
        QString::fromLatin1(kPromptName), batchFile};
}

bool StartDetached(const QStringList& command, const QString& directory)
{
    // An empty list has no first element to take as the program.
    if (command.isEmpty())
        return false;
    // A detached process does not depend on this object, which is destroyed on return while the
    // program runs on.
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setWorkingDirectory(directory);
    // Keeps the new process from reading the input of the terminal this program may have been
    // started from. A shell in a terminal window gets that window's own input.
    process.setStandardInputFile(QProcess::nullDevice());
    // Qt reports a program that could not be executed as a failed start.
    return process.startDetached();
}

bool StartProgramInformationFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const ProgramInformation information = ParseProgramInformation(file.readAll());
    // Exec names a batch file beside the information file, nothing else.
    if (!information.terminal || information.exec.isEmpty() || information.exec.contains(QLatin1Char('/')))
        return false;
    // Absolute, because the prompt may run in another directory, where a relative path to the
    // batch file would no longer lead to it.
    const QString home = QFileInfo(path).absolutePath();
    const QString directory = information.path.isEmpty() ? home : information.path;
    const auto terminal = TerminalCommand(PromptShellCommand(QDir(home).filePath(information.exec)), information.name);
    return terminal && StartDetached(*terminal, directory);
}

bool StartCommandInterpreter(const QString& comspec)
{
    // The whole string is the program's name: it is not split at blanks, so it cannot carry
    // arguments.
    if (!comspec.isEmpty())
        return StartDetached({comspec}, QDir::currentPath());
    // The empty batch path makes the script go straight to the shell.
    const auto terminal = TerminalCommand(PromptShellCommand(QString()), QString());
    return terminal && StartDetached(*terminal, QDir::currentPath());
}

} // namespace Platform
