#include "CommandPrompt.h"

#include "FileIo.h"
#include "StartEnvironment.h"
#include "TerminalCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace Platform {
namespace {

// Run by /bin/sh with the batch file as $1 (never part of the script text).
// The shell's start-up text never lies in a file of ours where the shell
// lets us avoid one: bash gets it as its rc file through descriptor 3 (after
// the user's own ~/.bashrc), sh and its kin read it through ENV, fish takes
// it as an init command. zsh reads start-up files only from a directory, so
// it gets a private one that its own .zshrc removes at once.
const char kPromptScript[] = R"sh(
# The old commands, in capitals as the banner writes them and in lower case.
commands='EXIT() { exit "$@"; }
COPY() { cp -i "$@"; }
copy() { cp -i "$@"; }
RENAME() { mv -i "$@"; }
rename() { mv -i "$@"; }'
prompt() {
    shell=${SHELL:-/bin/sh}
    case ${shell##*/} in
    bash)
        exec 3<<RC
if [ -f ~/.bashrc ]; then . ~/.bashrc; fi
$commands
exec 3<&-
RC
        exec "$shell" --rcfile /dev/fd/3 -i
        ;;
    zsh)
        KOX_ZSH_DIR=$(umask 077; mktemp -d "${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}}/inst-kox-zsh.XXXXXX") \
            || exec "$shell" -i
        export KOX_ZSH_DIR
        if [ -n "${ZDOTDIR+set}" ]; then KOX_USER_ZDOTDIR=$ZDOTDIR; export KOX_USER_ZDOTDIR; fi
        cat > "$KOX_ZSH_DIR/.zshenv" <<'RC'
if [[ -n ${KOX_USER_ZDOTDIR+set} ]]; then ZDOTDIR=$KOX_USER_ZDOTDIR; else unset ZDOTDIR; fi
[[ -f ${ZDOTDIR:-$HOME}/.zshenv ]] && . "${ZDOTDIR:-$HOME}/.zshenv"
if [[ -n ${ZDOTDIR+set} ]]; then KOX_USER_ZDOTDIR=$ZDOTDIR; else unset KOX_USER_ZDOTDIR; fi
ZDOTDIR=$KOX_ZSH_DIR
RC
        cat > "$KOX_ZSH_DIR/.zshrc" <<'RC'
rm -rf -- "$KOX_ZSH_DIR"
if [[ -n ${KOX_USER_ZDOTDIR+set} ]]; then ZDOTDIR=$KOX_USER_ZDOTDIR; else unset ZDOTDIR; fi
unset KOX_ZSH_DIR KOX_USER_ZDOTDIR
[[ -f ${ZDOTDIR:-$HOME}/.zshrc ]] && . "${ZDOTDIR:-$HOME}/.zshrc"
RC
        printf '%s\n' "$commands" >> "$KOX_ZSH_DIR/.zshrc"
        ZDOTDIR=$KOX_ZSH_DIR
        export ZDOTDIR
        exec "$shell" -i
        ;;
    fish)
        exec "$shell" -i -C 'function EXIT; exit $argv; end
function COPY; cp -i $argv; end; function copy; cp -i $argv; end
function RENAME; mv -i $argv; end; function rename; mv -i $argv; end'
        ;;
    *)
        exec 3<<RC
unset ENV
$commands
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

// More than any program-information file needs; a larger one is refused.
constexpr qint64 kLargestInformationFile = 64 * 1024;

// The name the script runs under, as $0 in its messages.
const char kPromptName[] = "inst-kox-prompt";

// Everything after the first "=", blanks around it dropped.
QString ValueOf(const QString& line) { return line.section(QLatin1Char('='), 1).trimmed(); }

} // namespace

ProgramInformation ParseProgramInformation(const QByteArray& text)
{
    ProgramInformation information;
    for (const QString& raw : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('[')))
            continue;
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

QStringList PromptShellCommand(const QString& batchFile)
{
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromLatin1(kPromptScript),
        QString::fromLatin1(kPromptName), batchFile};
}

StartedProgram StartDetached(const QStringList& command, const QString& directory)
{
    StartedProgram started;
    if (command.isEmpty())
        return started;
    started.startupId = TerminalWatch::NewStartupId();
    QProcessEnvironment environment = StartEnvironment();
    if (!started.startupId.isEmpty())
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromLatin1(started.startupId));
    QProcess process;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    if (!directory.isEmpty())
        process.setWorkingDirectory(directory);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    // Qt reports a program that could not be executed as a failed start.
    started.started = process.startDetached(&started.pid);
    return started;
}

namespace {

StartedProgram StartInTerminal(const QStringList& command, const QString& title, const QString& directory)
{
    const auto terminal = FindTerminal(command, title);
    if (!terminal)
        return {};
    StartedProgram started = StartDetached(terminal->command, directory);
    started.title = title;
    started.foreground = terminal->foreground;
    return started;
}

} // namespace

StartedProgram StartProgramInformationFile(const QString& path, const QString& directory)
{
    QByteArray text;
    try {
        // Read by the bytes of its name: the program's folder may be named in
        // an old code page.
        text = ReadSmallFile(path, kLargestInformationFile);
    } catch (const IoError&) {
        return {};
    }
    const ProgramInformation information = ParseProgramInformation(text);
    // Exec names a batch file beside the information file, nothing else.
    if (!information.terminal || information.exec.isEmpty() || information.exec.contains(QLatin1Char('/')))
        return {};
    // Arguments and a working directory reach the terminal as UTF-8; a batch
    // file in the current directory goes by its bare name instead, so that
    // a folder whose name is not UTF-8 never has to be spelt.
    const QString home = QFileInfo(path).absolutePath();
    QString current;
    try {
        current = CurrentDirectory();
    } catch (const IoError&) {
    }
    const QString batch = home == current ? information.exec : QDir(home).filePath(information.exec);
    return StartInTerminal(
        PromptShellCommand(batch), information.name, information.path.isEmpty() ? directory : information.path);
}

StartedProgram StartCommandInterpreter(const QString& comspec, const QString& directory)
{
    if (!comspec.isEmpty())
        return StartDetached({comspec}, directory);
    return StartInTerminal(PromptShellCommand(QString()), QString(), directory);
}

} // namespace Platform
