// The climax as users meet it on their desktops: the program installed where
// they cannot write, a slow terminal, a window manager that keeps new windows
// from the focus, the shells people use, and the ways out at the prompt. Each
// test runs the finale (the grave, the prompt, the closing screen) from a
// copy of the program in a folder of its own.
#include "DesktopSession.h"
#include "FinaleDriver.h"
#include "ProcessCpu.h"
#include "RequireDesktop.h"

#include "support/Poll.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kGraveAndPromptMs = 120000; // the grave's 18 s, with room for a busy machine
const QString kBackdropTitle = QStringLiteral("Installяция вируса Kox v.1.0 rus");

// Another process's windows: looked at ten times a second.
template <typename Condition> bool WaitUntil(Condition condition, int timeoutMs)
{
    return TestSupport::PollUntil(condition, timeoutMs, 100);
}

QStringList EntriesUnder(const QString& directory)
{
    QStringList entries;
    const QString prefix = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    QDirIterator it(
        directory, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next().mid(prefix.size());
    entries.sort();
    return entries;
}

// A world for one run: the finale's program and its files copied into a
// folder of their own, a runtime folder, a folder of fake programs put
// first on the PATH, and a log folder.
class PromptWorld {
public:
    PromptWorld()
    {
        QDir root(m_root.path());
        for (const char* folder : {"program", "runtime", "bin", "log"})
            root.mkpath(QString::fromLatin1(folder));
        const QDir build(QCoreApplication::applicationDirPath());
        QFile::copy(build.filePath(QStringLiteral("finale-harness")), Program());
        for (const QString& name : build.entryList({QStringLiteral("Inst_Kox.*")}, QDir::Files))
            QFile::copy(build.filePath(name), ProgramDirectory() + name);
        QFile(Runtime()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The distribution's default startup files, and xterm as the
        // system's terminal, whatever this machine has.
        for (const QString& name : QDir(QStringLiteral("/etc/skel")).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(QStringLiteral("/etc/skel/") + name, m_root.filePath(QStringLiteral("log/") + name));
        QFile::link(
            QStandardPaths::findExecutable(QStringLiteral("xterm")), Bin() + QStringLiteral("/x-terminal-emulator"));
        // fish's first start writes thousands of completions in the
        // background; a fish that has started before does not.
        root.mkpath(QStringLiteral("log/.config/fish"));
        QFile variables(m_root.filePath(QStringLiteral("log/.config/fish/fish_variables")));
        if (variables.open(QIODevice::WriteOnly))
            variables.write("# VERSION: 3.0\nSETUVAR __fish_initialized:3400\n");
    }

    QString ProgramDirectory() const { return m_root.filePath(QStringLiteral("program")) + QLatin1Char('/'); }
    QString Program() const { return ProgramDirectory() + QStringLiteral("finale-harness"); }
    QString Runtime() const { return m_root.filePath(QStringLiteral("runtime")); }
    QString Bin() const { return m_root.filePath(QStringLiteral("bin")); }
    QString Log(const QString& name) const { return m_root.filePath(QStringLiteral("log/") + name); }

    // The environment of a user of this world, with SHELL as given.
    QList<std::pair<QString, QString>> Environment(const QString& shell) const
    {
        return {{"XDG_RUNTIME_DIR", Runtime()}, {"SHELL", shell}, {"HOME", m_root.filePath(QStringLiteral("log"))},
            {"PATH", Bin() + QStringLiteral(":/usr/bin:/bin")}, {"COMSPEC", QString()}};
    }

    // A terminal that comes up `delaySeconds` late: xterm behind a sleep,
    // as the system's x-terminal-emulator.
    void InstallLateTerminal(int delaySeconds) const
    {
        // The link goes first: writing through it would change xterm itself.
        QFile::remove(Bin() + QStringLiteral("/x-terminal-emulator"));
        QFile script(Bin() + QStringLiteral("/x-terminal-emulator"));
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\nsleep %1\nexec xterm \"$@\"\n").arg(delaySeconds).toLatin1());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }

    // The program folder read-only and the whole world open to `user`.
    void HandTo(const passwd& user) const
    {
        for (const QString& path : {m_root.path(), Bin(), m_root.filePath(QStringLiteral("log"))})
            ::chmod(QFile::encodeName(path).constData(), 0777);
        ::chown(QFile::encodeName(Runtime()).constData(), user.pw_uid, user.pw_gid);
        ::chmod(QFile::encodeName(ProgramDirectory()).constData(), 0555);
    }

    // Nothing of the run is left: no temporary file beside the program,
    // nothing of ours in the runtime folder (the user's shell may keep its
    // own things there).
    bool NothingLeft() const
    {
        if (QFile::exists(ProgramDirectory() + "Temp$$$$.PIF") || QFile::exists(ProgramDirectory() + "Temp$$$$.BAT"))
            return false;
        for (const QString& entry : EntriesUnder(Runtime())) {
            if (entry.startsWith(QLatin1String("inst-kox")) || entry.contains(QLatin1String("Temp$$$$")))
                return false;
        }
        return true;
    }

    std::string Describe() const
    {
        return (EntriesUnder(m_root.filePath(QStringLiteral("program"))) + EntriesUnder(Runtime()))
            .join(QLatin1Char(' '))
            .toStdString();
    }

    bool TemporaryFilesExist() const
    {
        if (QFile::exists(ProgramDirectory() + "Temp$$$$.BAT"))
            return true;
        for (const QString& entry : EntriesUnder(Runtime())) {
            if (entry.endsWith(QLatin1String("Temp$$$$.BAT")))
                return true;
        }
        return false;
    }

    ~PromptWorld() { ::chmod(QFile::encodeName(ProgramDirectory()).constData(), 0755); }

private:
    QTemporaryDir m_root;
};

// The banner is the prompt's first line, some fifty letters long; a bare
// shell's first line is its short prompt. Measured as the ink of the
// terminal's first text row.
bool BannerShown(DesktopSession& session, const QString& window)
{
    const QRect area = session.WindowGeometry(window);
    const QImage screen = session.Screenshot();
    if (area.isEmpty() || screen.isNull())
        return false;
    const QRgb background = screen.pixel(area.left() + area.width() - 3, area.top() + area.height() - 3);
    int rightmostInk = -1;
    for (int y = area.top() + 2; y < area.top() + 16 && y < screen.height(); ++y) {
        for (int x = area.left(); x < area.right() && x < screen.width(); ++x) {
            if (screen.pixel(x, y) != background)
                rightmostInk = std::max(rightmostInk, x - area.left());
        }
    }
    return rightmostInk > 250;
}

struct PromptShown {
    QString prompt;
    bool banner = false;
};

// The terminal by its title, or by its class for shells that retitle it
// (fish does at once): xterm's, as Debian's lxterm gives it in any locale.
PromptShown WaitForThePrompt(DesktopSession& session, bool byClass = false)
{
    PromptShown run;
    run.prompt = byClass ? session.WaitForWindowOfClass(QStringLiteral("^U?XTerm$"), kGraveAndPromptMs)
                         : session.WaitForWindow(kPromptTitle, kGraveAndPromptMs);
    if (run.prompt.isEmpty()) {
        session.SaveScreenshot(QStringLiteral("prompt-missing"));
        return run;
    }
    WaitUntil([&] { return BannerShown(session, run.prompt); }, 10000);
    run.banner = BannerShown(session, run.prompt);
    return run;
}

// Leaves the prompt and answers the closing screen; true when it showed.
bool LeaveAndEnd(DesktopSession& session, const QString& prompt, const QString& exitCommand = QStringLiteral("EXIT"))
{
    session.Type(prompt, exitCommand);
    session.Key(prompt, "Return");
    const QString closing = session.WaitForWindow(ClosingCaption(), 30000);
    if (closing.isEmpty())
        return false;
    session.Key(closing, "Return");
    return session.WaitForProgramEnd(15000) == 0;
}

TEST(PromptE2E, InstalledWhereTheUserCannotWriteTheBannerStillShows)
{
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    PromptWorld world;
    QStringList runAs;
    if (::geteuid() == 0) {
        // Root writes anywhere: the program runs as the user nobody.
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        world.HandTo(*nobody);
        runAs = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    } else {
        ::chmod(QFile::encodeName(world.ProgramDirectory()).constData(), 0555);
    }
    const QStringList before = EntriesUnder(world.ProgramDirectory());
    ASSERT_TRUE(session.StartProgramFile(world.Program(), world.Environment("/bin/sh"), runAs));
    const PromptShown run = WaitForThePrompt(session);
    ASSERT_FALSE(run.prompt.isEmpty()) << "no terminal opened";
    session.SaveScreenshot("prompt-read-only-program-folder");
    EXPECT_TRUE(run.banner);
    EXPECT_TRUE(world.TemporaryFilesExist()) << "the files wait in the runtime folder while the prompt is open";

    // While the user sits in the prompt, the program sleeps.
    const qint64 cpu0 = ProcessCpuMs(session.ProgramPid());
    QThread::msleep(10000);
    const qint64 cpuMs = ProcessCpuMs(session.ProgramPid()) - cpu0;
    std::printf("program CPU while the prompt is open: %.2f %% of a core\n", cpuMs / 100.0);
    RecordProperty("waiting_cpu_ms_per_10s", int(cpuMs));
    EXPECT_LT(cpuMs, 100) << "below 1 % of a core over 10 s";

    EXPECT_TRUE(LeaveAndEnd(session, run.prompt, QStringLiteral("exit")));
    EXPECT_TRUE(world.NothingLeft()) << world.Describe();
    EXPECT_EQ(EntriesUnder(world.ProgramDirectory()), before) << "nothing written beside the program";
}

TEST(PromptE2E, ATerminalThatComesThreeSecondsLateStillGetsItsUser)
{
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    PromptWorld world;
    world.InstallLateTerminal(3);
    ASSERT_TRUE(session.StartProgramFile(world.Program(), world.Environment("/bin/sh")));
    const PromptShown run = WaitForThePrompt(session);
    ASSERT_FALSE(run.prompt.isEmpty()) << "no terminal opened";
    EXPECT_TRUE(run.banner);
    QThread::msleep(2000);
    EXPECT_TRUE(session.WaitForWindow(ClosingCaption(), 1).isEmpty()) << "\"- The END -\" waits for the user";
    EXPECT_TRUE(world.TemporaryFilesExist());
    EXPECT_TRUE(LeaveAndEnd(session, run.prompt));
    EXPECT_TRUE(world.NothingLeft()) << world.Describe();
}

TEST(PromptE2E, AWindowManagerThatDoesNotFocusNewWindowsStillShowsThePromptOnTop)
{
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    DesktopSession session(/*focusNewWindows=*/false);
    KOX_REQUIRE_DESKTOP(session);
    PromptWorld world;
    ASSERT_TRUE(session.StartProgramFile(world.Program(), world.Environment("/bin/sh")));
    const PromptShown run = WaitForThePrompt(session);
    ASSERT_FALSE(run.prompt.isEmpty()) << "no terminal opened";
    EXPECT_TRUE(run.banner) << "the terminal is on top of the black screen";
    EXPECT_TRUE(WaitUntil([&] { return session.ActiveWindow() == run.prompt; }, 10000)) << "and has the focus";
    session.SaveScreenshot("prompt-no-focus-for-new-windows");
    // Typed where the focus is, as the user would.
    session.TypeLineHere(QStringLiteral("EXIT"));
    const QString closing = session.WaitForWindow(ClosingCaption(), 30000);
    ASSERT_FALSE(closing.isEmpty());
    session.Key(closing, "Return");
    EXPECT_EQ(session.WaitForProgramEnd(15000), 0);
    EXPECT_TRUE(world.NothingLeft()) << world.Describe();
}

// zsh and fish know the banner's commands too, in capitals and lower case.
TEST(PromptE2E, TheOldCommandsWorkInZshAndFish)
{
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    for (const char* shell : {"/usr/bin/zsh", "/usr/bin/fish"}) {
        SCOPED_TRACE(shell);
        ASSERT_TRUE(QFileInfo(QString::fromLatin1(shell)).isExecutable()) << "scripts/install-deps.sh installs it";
        DesktopSession session;
        KOX_REQUIRE_DESKTOP(session);
        PromptWorld world;
        ASSERT_TRUE(session.StartProgramFile(world.Program(), world.Environment(QString::fromLatin1(shell))));
        const PromptShown run = WaitForThePrompt(session, /*byClass=*/true);
        ASSERT_FALSE(run.prompt.isEmpty()) << "no terminal opened";
        EXPECT_TRUE(run.banner);
        // The prompt runs in the program's folder.
        for (const char* line :
            {"COPY Inst_Kox.Da7 a.txt", "copy Inst_Kox.Da7 b.txt", "RENAME a.txt c.txt", "rename b.txt d.txt"}) {
            session.Type(run.prompt, QString::fromLatin1(line));
            session.Key(run.prompt, "Return");
        }
        EXPECT_TRUE(WaitUntil(
            [&] {
                return QFile::exists(world.ProgramDirectory() + "c.txt")
                    && QFile::exists(world.ProgramDirectory() + "d.txt");
            },
            10000));
        session.SaveScreenshot(QStringLiteral("prompt-%1").arg(QFileInfo(QString::fromLatin1(shell)).fileName()));
        EXPECT_TRUE(LeaveAndEnd(session, run.prompt, QStringLiteral("EXIT")));
        EXPECT_TRUE(world.NothingLeft()) << world.Describe();
    }
}

// Every way out at the prompt takes the temporary files along.
TEST(PromptE2E, EndedAtThePromptTheProgramLeavesNothingBehind)
{
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    const struct {
        const char* way;
        int signal; // 0: Ctrl+Break in the black window
    } ways[] = {{"Ctrl+Break", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        DesktopSession session;
        KOX_REQUIRE_DESKTOP(session);
        PromptWorld world;
        ASSERT_TRUE(session.StartProgramFile(world.Program(), world.Environment("/bin/sh")));
        const PromptShown run = WaitForThePrompt(session);
        ASSERT_FALSE(run.prompt.isEmpty()) << "no terminal opened";
        ASSERT_TRUE(world.TemporaryFilesExist());
        if (way.signal == 0) {
            // Sent to the backdrop behind the black screen, which the grave blocks.
            const QString backdrop = session.WaitForWindow(kBackdropTitle, 5000);
            ASSERT_FALSE(backdrop.isEmpty());
            session.KeyToWindow(backdrop, "ctrl+Break");
        } else {
            ::kill(pid_t(session.ProgramPid()), way.signal);
        }
        session.WaitForProgramEnd(15000);
        EXPECT_FALSE(session.ProgramRunning());
        EXPECT_TRUE(world.NothingLeft()) << world.Describe();
    }
}

} // namespace
