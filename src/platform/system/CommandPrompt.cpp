#include "CommandPrompt.h"

#include "FileIo.h"
#include "StartEnvironment.h"
#include "TerminalCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <vector>

namespace Platform {
namespace {

// Run by /bin/sh with the batch file as $1 and the window's title as $2
// (never part of the script text). The shell's start-up text never lies in a
// file of ours where the shell lets us avoid one: bash gets it as its rc file
// through descriptor 3 (after the user's own ~/.bashrc), sh and its kin read
// it through ENV, fish takes it as an init command. zsh reads start-up files
// only from a directory, so it gets a private one that its own .zshrc
// removes at once.
//
// The user's start-up files may set the terminal's title at every prompt
// (Debian's ~/.bashrc does, in PS1): ours is set after theirs at every
// prompt, so the last one written, which the terminal shows, is ours. The
// title reaches the shell as KOX_PROMPT_TITLE, which it takes out of the
// environment at once, and is expanded as a variable, never as prompt text.
const char kPromptScript[] = R"sh(
# The old commands, in capitals as the banner writes them and in lower case.
commands='EXIT() { exit "$@"; }
COPY() { cp -i "$@"; }
copy() { cp -i "$@"; }
RENAME() { mv -i "$@"; }
rename() { mv -i "$@"; }'
bash_title='if [ -n "${KOX_PROMPT_TITLE-}" ]; then
    __kox_title=$KOX_PROMPT_TITLE
    PS1=$PS1'"'"'\[\e]0;${__kox_title}\a\]'"'"'
fi
unset KOX_PROMPT_TITLE'
zsh_title='if [[ -n ${KOX_PROMPT_TITLE-} ]]; then
    typeset -g __kox_title=$KOX_PROMPT_TITLE
    __kox_keep_title() { print -rn -- $'"'"'\e]0;'"'"'"$__kox_title"$'"'"'\a'"'"'; }
    precmd_functions+=(__kox_keep_title)
fi
unset KOX_PROMPT_TITLE'
fish_title='if set -q KOX_PROMPT_TITLE; and test -n "$KOX_PROMPT_TITLE"
    set -g __kox_title $KOX_PROMPT_TITLE
    function fish_title; echo $__kox_title; end
end
set -e KOX_PROMPT_TITLE'
prompt() {
    shell=${KOX_PROMPT_SHELL:-${SHELL:-/bin/sh}}
    unset KOX_PROMPT_SHELL
    if [ -n "$title" ]; then KOX_PROMPT_TITLE=$title; export KOX_PROMPT_TITLE; fi
    case ${shell##*/} in
    bash)
        exec 3<<RC
if [ -f ~/.bashrc ]; then . ~/.bashrc; fi
$commands
$bash_title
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
        printf '%s\n' "$commands" "$zsh_title" >> "$KOX_ZSH_DIR/.zshrc"
        ZDOTDIR=$KOX_ZSH_DIR
        export ZDOTDIR
        exec "$shell" -i
        ;;
    fish)
        exec "$shell" -i -C 'function EXIT; exit $argv; end
function COPY; cp -i $argv; end; function copy; cp -i $argv; end
function RENAME; mv -i $argv; end; function rename; mv -i $argv; end
'"$fish_title"
        ;;
    *)
        unset KOX_PROMPT_TITLE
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
title=$2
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

// The program as the environment's PATH finds it, or the path as given.
QString ProgramOnPath(const QString& program, const QProcessEnvironment& environment)
{
    if (program.contains(QLatin1Char('/')))
        return program;
    return QStandardPaths::findExecutable(
        program, environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

std::vector<QByteArray> Encoded(const QStringList& words)
{
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(words.size()));
    for (const QString& word : words)
        bytes.push_back(QFile::encodeName(word));
    return bytes;
}

std::vector<char*> Pointers(std::vector<QByteArray>& words)
{
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (QByteArray& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Started as our own child in a session of its own, its input from
// /dev/null, its signals as the system sets them: its exit status tells us
// at once when it could not show its window. Returns its process id, or 0.
qint64 SpawnInNewSession(
    const QString& program, const QStringList& arguments, const QString& directory, const QProcessEnvironment& env)
{
    std::vector<QByteArray> argumentBytes = Encoded(QStringList(program) + arguments);
    std::vector<QByteArray> environmentBytes = Encoded(env.toStringList());
    const QByteArray programBytes = QFile::encodeName(program);
    const QByteArray directoryBytes = QFile::encodeName(directory);
    std::vector<char*> argv = Pointers(argumentBytes);
    std::vector<char*> envp = Pointers(environmentBytes);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!directory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, directoryBytes.constData());
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, programBytes.constData(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? qint64(pid) : 0;
}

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

QStringList PromptShellCommand(const QString& batchFile, const QString& title)
{
    return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QString::fromLatin1(kPromptScript),
        QString::fromLatin1(kPromptName), batchFile, title};
}

StartedProgram StartDetached(const QStringList& command, const QString& directory)
{
    StartedProgram started;
    if (command.isEmpty())
        return started;
    QProcessEnvironment environment = StartEnvironment();
    const QString program = ProgramOnPath(command.first(), environment);
    if (program.isEmpty())
        return started;
    // Some terminals (foot) set SHELL to the shell they run, which is our
    // /bin/sh: the user's own goes beside it.
    if (environment.contains(QStringLiteral("SHELL")))
        environment.insert(QStringLiteral("KOX_PROMPT_SHELL"), environment.value(QStringLiteral("SHELL")));
    started.startupId = TerminalWatch::NewStartupId();
    if (!started.startupId.isEmpty()) {
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QString::fromLatin1(started.startupId));
        // A Wayland terminal asks its compositor to activate it with this
        // token; mutter and KWin take our startup id for one.
        if (environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
            environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString::fromLatin1(started.startupId));
    }
    started.pid = SpawnInNewSession(program, command.mid(1), directory, environment);
    started.started = started.pid > 0;
    started.child = started.started;
    return started;
}

StartedProgram StartInTerminal(const TerminalCommand& terminal, const PromptCommand& prompt)
{
    StartedProgram started = StartDetached(terminal.command, prompt.directory);
    started.title = prompt.title;
    started.foreground = terminal.foreground;
    return started;
}

std::optional<PromptCommand> ReadProgramInformationFile(const QString& path, const QString& directory)
{
    QByteArray text;
    try {
        // Read by the bytes of its name: the program's folder may be named in
        // an old code page.
        text = ReadSmallFile(path, kLargestInformationFile);
    } catch (const IoError&) {
        return std::nullopt;
    }
    const ProgramInformation information = ParseProgramInformation(text);
    // Exec names a batch file beside the information file, nothing else.
    if (!information.terminal || information.exec.isEmpty() || information.exec.contains(QLatin1Char('/')))
        return std::nullopt;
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
    return PromptCommand {PromptShellCommand(batch, information.name), information.name,
        information.path.isEmpty() ? directory : information.path};
}

PromptCommand ShellPrompt(const QString& directory) { return {PromptShellCommand(QString()), QString(), directory}; }

} // namespace Platform
