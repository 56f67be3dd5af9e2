// The prompt that opens in the terminal: its banner, then the user's shell,
// which EXIT leaves in capitals as well; and the terminals' ways of taking it.
#include "PromptSandbox.h"
#include "finale/CommandPromptHandOff.h"
#include "platform/CommandPrompt.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace {

const QByteArray kBanner = "Type EXIT to exit, COPY to copy, RENAME to rename...\n";

struct ShellCase {
    const char* shell;
    const char* input;
    int exitCode;
};

const ShellCase kShells[] = {
    {"/bin/bash", "EXIT 7\necho still-here\n", 7},
    {"/bin/sh", "EXIT 5\necho still-here\n", 5},
    {"/bin/bash", "exit 3\necho still-here\n", 3},
    {"/bin/sh", "COPY from to\nRENAME to renamed\ntest -f renamed && EXIT 9\necho still-here\n", 9},
    {"/bin/bash", "COPY from to\nRENAME to renamed\ntest -f renamed && EXIT 9\necho still-here\n", 9},
};

TEST(PromptShell, TheBannerComesFirstAndExitInCapitalsLeaves)
{
    for (const ShellCase& c : kShells) {
        SCOPED_TRACE(testing::Message() << c.shell << ": " << c.input);
        QTemporaryDir home;
        const QString batch = home.filePath(QStringLiteral("Temp$$$$.BAT"));
        QFile file(batch);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CommandPromptHandOff::PromptBatchText());
        file.close();
        QFile from(home.filePath(QStringLiteral("from")));
        ASSERT_TRUE(from.open(QIODevice::WriteOnly));
        from.close();

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path()); // no rc files of the user
        environment.insert(QStringLiteral("SHELL"), QString::fromLatin1(c.shell));
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        QProcess prompt;
        prompt.setProcessEnvironment(environment);
        prompt.setWorkingDirectory(home.path());
        const QStringList command = Platform::PromptShellCommand(batch);
        prompt.start(command.first(), command.mid(1));
        ASSERT_TRUE(prompt.waitForStarted());
        prompt.write(c.input);
        prompt.closeWriteChannel();
        ASSERT_TRUE(prompt.waitForFinished(10000));
        const QByteArray output = prompt.readAllStandardOutput();
        EXPECT_TRUE(output.startsWith(kBanner)) << output.toStdString();
        EXPECT_FALSE(output.contains("still-here")) << output.toStdString();
        EXPECT_EQ(prompt.exitCode(), c.exitCode) << prompt.readAllStandardError().toStdString();
    }
}

struct TerminalCase {
    const char* installed;
    QStringList expectedBeforeCommand;
};

TEST(PromptShell, EachTerminalGetsTheCommandItsOwnWay)
{
    const TerminalCase cases[] = {
        {"x-terminal-emulator", {"-T", "Prompt", "-e"}},
        {"xterm", {"-T", "Prompt", "-e"}},
        {"gnome-terminal", {"--"}},
        {"konsole", {"-e"}},
        {"xfce4-terminal", {"-x"}},
        {"mate-terminal", {"-x"}},
    };
    for (const TerminalCase& c : cases) {
        SCOPED_TRACE(c.installed);
        PromptSandbox sandbox(QStringLiteral("kox"));
        sandbox.InstallTerminal(QString::fromLatin1(c.installed));
        const QStringList command {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("a b")};
        const auto terminal = Platform::TerminalCommand(command, QStringLiteral("Prompt"));
        ASSERT_TRUE(terminal.has_value());
        EXPECT_TRUE(terminal->first().endsWith(QLatin1Char('/') + QString::fromLatin1(c.installed)));
        EXPECT_EQ(terminal->mid(1), c.expectedBeforeCommand + command);
    }
    PromptSandbox empty(QStringLiteral("kox"));
    EXPECT_FALSE(Platform::TerminalCommand({QStringLiteral("/bin/sh")}, QString()).has_value());
}

TEST(PromptShell, TheSystemTerminalComesBeforeTheOthers)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("gnome-terminal"));
    sandbox.InstallTerminal(QStringLiteral("x-terminal-emulator"));
    const auto terminal = Platform::TerminalCommand({QStringLiteral("/bin/sh")}, QString());
    ASSERT_TRUE(terminal.has_value());
    EXPECT_TRUE(terminal->first().endsWith(QStringLiteral("/x-terminal-emulator")));
}

TEST(PromptShell, TheInformationFileIsReadLikeADesktopEntry)
{
    const Platform::ProgramInformation information = Platform::ParseProgramInformation(
        "# comment\n[Program Information]\nName = MS-DOS Prompt\nExec=Temp$$$$.BAT\nPath=\nTerminal=true\n");
    EXPECT_EQ(information.name, QStringLiteral("MS-DOS Prompt"));
    EXPECT_EQ(information.exec, QStringLiteral("Temp$$$$.BAT"));
    EXPECT_TRUE(information.path.isEmpty());
    EXPECT_TRUE(information.terminal);
    EXPECT_FALSE(Platform::ParseProgramInformation("Exec=x\nTerminal=false\n").terminal);
}

} // namespace
