// The prompt that opens in the terminal: its banner, then the user's shell,
// which EXIT leaves in capitals as well; and the terminals' ways of taking it.
#include "PromptSandbox.h"
#include "finale/CommandPromptHandOff.h"
#include "platform/system/CommandPrompt.h"
#include "platform/system/TerminalCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <optional>
#include <vector>

namespace {

// Checks the command prompt from both ends: real shells run the batch text on typed input, and
// fake terminals on a sandboxed PATH show which terminal is chosen and with which arguments. The
// terminal tests start no terminal; they compare the commands that FindTerminals returns, of which
// FirstTerminal gives the front one. PromptSandbox replaces PATH for as long as it lives, so
// installing or linking a fake decides what can be found.
const QByteArray kBanner = "Type EXIT to exit, COPY to copy, RENAME to rename...\n";

// The terminal the hand-off tries first.
std::optional<Platform::TerminalCommand> FirstTerminal(const QStringList& command, const QString& title)
{
    std::vector<Platform::TerminalCommand> found = Platform::FindTerminals(command, title);
    // An empty list is a normal answer when no terminal is installed, and front() on an empty
    // vector is undefined.
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// A shell, the lines typed into it and the exit code that proves the right line ended it. The
// codes are not 0, so a shell that merely ran out of input after its last echo is told apart.
struct ShellCase {
    const char* shell;
    const char* input;
    int exitCode;
};

// Code 9 needs each step to work: COPY makes "to" from "from", RENAME turns it into "renamed", and
// only then does the test let EXIT run. If one fails, the shell goes on to print still-here.
constexpr const char* kCapitals = "COPY from to\nRENAME to renamed\ntest -f renamed && EXIT 9\necho still-here\n";
constexpr const char* kLowerCase = "copy from to\nrename to renamed\ntest -f renamed && exit 9\necho still-here\n";

// The shells people use, each with the old commands in both cases.
const ShellCase kShells[] = {
    {"/bin/bash", "EXIT 7\necho still-here\n", 7},
    {"/bin/sh", "EXIT 5\necho still-here\n", 5},
    {"/bin/bash", "exit 3\necho still-here\n", 3},
    {"/bin/sh", kCapitals, 9},
    {"/bin/sh", kLowerCase, 9},
    {"/bin/bash", kCapitals, 9},
    {"/bin/bash", kLowerCase, 9},
    {"/usr/bin/zsh", "EXIT 6\necho still-here\n", 6},
    {"/usr/bin/zsh", kCapitals, 9},
    {"/usr/bin/zsh", kLowerCase, 9},
    {"/usr/bin/fish", "EXIT 4\necho still-here\n", 4},
    {"/usr/bin/fish", kCapitals, 9},
    {"/usr/bin/fish", kLowerCase, 9},
};

// Feeds each shell its lines through a pipe, in a home directory of its own, and looks at the
// output, the exit code and the files left behind.
TEST(PromptShell, TheBannerComesFirstAndExitInCapitalsLeaves)
{
    for (const ShellCase& c : kShells) {
        SCOPED_TRACE(testing::Message() << c.shell << ": " << c.input);
        ASSERT_TRUE(QFileInfo(QString::fromLatin1(c.shell)).isExecutable())
            << c.shell << " is missing: scripts/install-deps.sh installs it";
        QTemporaryDir home;
        QTemporaryDir temporary;
        const QString batch = home.filePath(QStringLiteral("Temp$$$$.BAT"));
        QFile file(batch);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CommandPromptHandOff::PromptBatchText());
        file.close();
        // The empty source file for the COPY line; the shell starts in the same directory, so the
        // plain name finds it.
        QFile from(home.filePath(QStringLiteral("from")));
        ASSERT_TRUE(from.open(QIODevice::WriteOnly));
        from.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path()); // no rc files of the user
        environment.insert(QStringLiteral("SHELL"), QString::fromLatin1(c.shell));
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        // Leaves TMPDIR as the place for temporary files, so that the check for leftovers at the
        // end looks into the right directory.
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        QProcess prompt;
        prompt.setProcessEnvironment(environment);
        prompt.setWorkingDirectory(home.path());
        const QStringList command = Platform::PromptShellCommand(batch);
        prompt.start(command.first(), command.mid(1));
        ASSERT_TRUE(prompt.waitForStarted());
        prompt.write(c.input);
        // The end of the input also ends a shell that did not understand EXIT, so such a case
        // fails on its output and code instead of running into the timeout.
        prompt.closeWriteChannel();
        ASSERT_TRUE(prompt.waitForFinished(10000));
        const QByteArray output = prompt.readAllStandardOutput();
        EXPECT_TRUE(output.startsWith(kBanner)) << output.toStdString();
        EXPECT_FALSE(output.contains("still-here")) << output.toStdString();
        EXPECT_EQ(prompt.exitCode(), c.exitCode) << prompt.readAllStandardError().toStdString();
        EXPECT_TRUE(QDir(temporary.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << "the shell's start-up files are gone";
    }
}

struct TerminalCase {
    const char* installed;
    QStringList expectedBeforeCommand;
    bool foreground;
};

// Each round has a sandbox of its own with a single terminal in it. The sandbox goes at the end of
// the round and gives PATH back, so no terminal is left over to be found in the next.
TEST(PromptShell, EachTerminalGetsTheCommandItsOwnWay)
{
    const TerminalCase cases[] = {
        {"x-terminal-emulator", {"-T", "Prompt", "-e"}, false},
        {"gnome-terminal", {"--wait", "--title", "Prompt", "--"}, true},
        {"kgx", {"--title", "Prompt", "--"}, false},
        {"konsole", {"--separate", "-p", "tabtitle=Prompt", "-e"}, true},
        {"xfce4-terminal", {"--disable-server", "-T", "Prompt", "-x"}, true},
        {"mate-terminal", {"-t", "Prompt", "-x"}, false},
        {"terminator", {"-u", "-T", "Prompt", "-x"}, true},
        {"kitty", {"-T", "Prompt"}, true},
        {"alacritty", {"-t", "Prompt", "-e"}, true},
        {"foot", {"-T", "Prompt"}, true},
        {"urxvt", {"-title", "Prompt", "-e"}, true},
        {"xterm", {"-T", "Prompt", "-e"}, true},
    };
    // The blank in the last word shows whether the command is passed on as separate arguments: it
    // must come out as one element, neither split nor quoted.
    const QStringList command {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("a b")};
    for (const TerminalCase& c : cases) {
        SCOPED_TRACE(c.installed);
        PromptSandbox sandbox(QStringLiteral("kox"));
        sandbox.InstallTerminal(QString::fromLatin1(c.installed));
        const auto terminal = FirstTerminal(command, QStringLiteral("Prompt"));
        ASSERT_TRUE(terminal.has_value());
        EXPECT_TRUE(terminal->command.first().endsWith(QLatin1Char('/') + QString::fromLatin1(c.installed)));
        // The first element is the terminal's path, checked above; what follows must be its
        // options and then the untouched command.
        EXPECT_EQ(terminal->command.mid(1), c.expectedBeforeCommand + command);
        EXPECT_EQ(terminal->foreground, c.foreground);
    }
    PromptSandbox empty(QStringLiteral("kox"));
    EXPECT_FALSE(FirstTerminal({QStringLiteral("/bin/sh")}, QString()).has_value());
}

// Terminals that split one command line themselves get every word quoted, so
// that a blank or a quote in a path stays inside its word.
TEST(PromptShell, ATerminalThatTakesOneCommandLineGetsEveryWordQuoted)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("lxterminal"));
    const auto terminal
        = FirstTerminal({QStringLiteral("/bin/sh"), QStringLiteral("a b's $(x)")}, QStringLiteral("Prompt"));
    ASSERT_TRUE(terminal.has_value());
    // Inside single quotes a quote cannot be escaped, so the word is closed, an escaped quote
    // added and the word opened again: b's becomes b'\''s. The blank and $(x) stay plain text.
    EXPECT_EQ(
        terminal->command.mid(1), QStringList({"-t", "Prompt", "-e", QStringLiteral("'/bin/sh' 'a b'\\''s $(x)'")}));
    // Lets a real shell split the line again. printf repeats its format for each argument, so
    // exactly two bars mean two words, and $(x) in the output means that it was not run.
    QProcess shell;
    shell.start(
        QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s|' ") + terminal->command.last()});
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(shell.readAllStandardOutput(), QByteArray("/bin/sh|a b's $(x)|"));
}

TEST(PromptShell, TheSystemTerminalComesFirstThenTheDesktopsOwn)
{
    // PromptSandbox does not look after this variable, so the test has to keep its value itself.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("xterm"));
    sandbox.InstallTerminal(QStringLiteral("xfce4-terminal"));
    sandbox.InstallTerminal(QStringLiteral("konsole"));
    // The variable is a list separated by colons, and a match in the second entry must count too.
    // With it empty, the terminals' fixed order decides and konsole comes first, although xterm
    // was installed before it.
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:XFCE");
    auto terminal = FirstTerminal({QStringLiteral("/bin/sh")}, QString());
    ASSERT_TRUE(terminal.has_value());
    EXPECT_TRUE(terminal->command.first().endsWith(QStringLiteral("/xfce4-terminal")));
    qputenv("XDG_CURRENT_DESKTOP", "");
    terminal = FirstTerminal({QStringLiteral("/bin/sh")}, QString());
    EXPECT_TRUE(terminal->command.first().endsWith(QStringLiteral("/konsole"))) << "in the order of the list";
    // Added last and with a desktop set that has its own terminal here, so coming first cannot be
    // due to either.
    sandbox.InstallTerminal(QStringLiteral("x-terminal-emulator"));
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    terminal = FirstTerminal({QStringLiteral("/bin/sh")}, QString());
    EXPECT_TRUE(terminal->command.first().endsWith(QStringLiteral("/x-terminal-emulator")));
    qputenv("XDG_CURRENT_DESKTOP", desktop);
}

// Each real terminal is offered once: the one x-terminal-emulator links to is
// not offered again under its own name, and Debian's gnome-terminal wrapper
// waits for its command as gnome-terminal --wait does.
TEST(PromptShell, EveryTerminalIsOfferedOnceInOrder)
{
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "");
    PromptSandbox sandbox(QStringLiteral("kox"));
    for (const char* terminal : {"gnome-terminal", "kgx", "xterm", "foot"})
        sandbox.InstallTerminal(QString::fromLatin1(terminal));
    // The sandbox does not give out its bin directory. Log with an empty name yields the log
    // directory, and bin lies next to it.
    const QString bin = QFileInfo(sandbox.Log(QString())).dir().absoluteFilePath(QStringLiteral("../bin"));
    sandbox.WriteFile(bin + QStringLiteral("/gnome-terminal.wrapper"), "#!/bin/sh\n", true);
    ASSERT_TRUE(
        QFile::link(bin + QStringLiteral("/gnome-terminal.wrapper"), bin + QStringLiteral("/x-terminal-emulator")));
    const std::vector<Platform::TerminalCommand> found
        = Platform::FindTerminals({QStringLiteral("/bin/sh")}, QStringLiteral("Prompt"));
    QStringList names;
    for (const Platform::TerminalCommand& terminal : found)
        names << terminal.name;
    // gnome-terminal is on the PATH by its own name and through the link but appears once. foot
    // comes before xterm although it was installed after it, so the order is not that of
    // installation.
    EXPECT_EQ(names, QStringList({"gnome-terminal", "kgx", "foot", "xterm"}));
    ASSERT_FALSE(found.empty());
    // The entry has the name of the real terminal but is started through the link.
    EXPECT_TRUE(found.front().command.first().endsWith(QStringLiteral("/x-terminal-emulator")));
    EXPECT_TRUE(found.front().foreground) << "the wrapper runs gnome-terminal --wait";
    qputenv("XDG_CURRENT_DESKTOP", desktop);
}

// x-terminal-emulator linked straight to konsole is konsole, with its title
// option; a wrapper named after a terminal takes the system's -T and -e.
TEST(PromptShell, TheSystemTerminalLinkedToAKnownOneTakesItsWays)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("konsole"));
    const QString bin = QFileInfo(sandbox.Log(QString())).dir().absoluteFilePath(QStringLiteral("../bin"));
    ASSERT_TRUE(QFile::link(bin + QStringLiteral("/konsole"), bin + QStringLiteral("/x-terminal-emulator")));
    auto terminal = FirstTerminal({QStringLiteral("/bin/sh")}, QStringLiteral("Prompt"));
    ASSERT_TRUE(terminal.has_value());
    EXPECT_TRUE(terminal->command.first().endsWith(QStringLiteral("/x-terminal-emulator")));
    // The same options as konsole has in the table above, although the program is called by the
    // link's name.
    EXPECT_EQ(terminal->command.mid(1), QStringList({"--separate", "-p", "tabtitle=Prompt", "-e", "/bin/sh"}));
    EXPECT_TRUE(terminal->foreground);
}

TEST(PromptShell, TheInformationFileIsReadLikeADesktopEntry)
{
    // The text has a comment, a section line, blanks around one equals sign and an empty value;
    // none of them may end up in a field.
    const Platform::ProgramInformation information = Platform::ParseProgramInformation(
        "# comment\n[Program Information]\nName = MS-DOS Prompt\nExec=Temp$$$$.BAT\nPath=\nTerminal=true\n");
    EXPECT_EQ(information.name, QStringLiteral("MS-DOS Prompt"));
    EXPECT_EQ(information.exec, QStringLiteral("Temp$$$$.BAT"));
    EXPECT_TRUE(information.path.isEmpty());
    EXPECT_TRUE(information.terminal);
    EXPECT_FALSE(Platform::ParseProgramInformation("Exec=x\nTerminal=false\n").terminal);
}

} // namespace
