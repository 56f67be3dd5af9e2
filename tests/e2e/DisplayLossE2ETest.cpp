// The display goes away (the user logs out, the X server dies) at each stage
// of the show: the program ends at once through the toolkit's exit(), and
// ends cleanly, whatever its sounds and music were doing. Built with the
// sanitizers (KOX_SANITIZE), the program's own report of a use after free
// or a corrupted heap fails the test too.
#include "DesktopSession.h"
#include "FinaleDriver.h"
#include "RequireDesktop.h"
#include "ShownText.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A moment of the show: how to reach it once the program has started, and
// how long to wait there before the display goes.
struct LossCase {
    const char* name;
    const char* program; // of build/bin, run from the session's own folder
    std::function<bool(DesktopSession&)> reach;
    int afterMs;
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

bool ReachPromptClosed(DesktopSession& session)
{
    const QString prompt = session.WaitForWindow(kPromptTitle, 60000);
    if (prompt.isEmpty())
        return false;
    QThread::msleep(1500); // the shell's prompt is up
    session.Type(prompt, "exit");
    session.Key(prompt, "Return");
    return session.WaitForWindowGone(kPromptTitle, 60000);
}

const LossCase kCases[] = {
    {"HardwareSearchWithItsLoopingSound", "inst-kox",
        [](DesktopSession& session) {
            return !session.WaitForWindow(Shown("DetcForm", "Поиск установленного оборудования..."), 30000).isEmpty();
        },
        500},
    {"GraveShakingWithItsSounds", "finale-harness", [](DesktopSession&) { return true; }, 4500},
    {"PromptOpen", "finale-harness",
        [](DesktopSession& session) { return !session.WaitForWindow(kPromptTitle, 60000).isEmpty(); }, 500},
    // The closing screen opens its music as the terminal closes.
    {"TerminalJustClosed50ms", "finale-harness", ReachPromptClosed, 50},
    {"TerminalJustClosed300ms", "finale-harness", ReachPromptClosed, 300},
    {"ClosingScreenWithItsMusic", "finale-harness",
        [](DesktopSession& session) {
            return ReachPromptClosed(session) && !session.WaitForWindow(ClosingCaption(), 60000).isEmpty();
        },
        1000},
};

class DisplayLoss : public testing::TestWithParam<LossCase> { };

TEST_P(DisplayLoss, TheProgramEndsCleanly)
{
    const LossCase& c = GetParam();
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    QTemporaryDir logs;
    const QString errors = logs.filePath(QStringLiteral("stderr"));
    // The program's own error output, to read what a sanitizer or the C
    // library says on the way out.
    const QString program = session.ProgramPath(QString::fromLatin1(c.program));
    ASSERT_FALSE(program.isEmpty()) << session.Error().toStdString();
    ASSERT_TRUE(session.StartProgramFile(program, {{QStringLiteral("KOX_TEST_STDERR"), errors}},
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exec \"$0\" 2>>\"$KOX_TEST_STDERR\"")}));
    ASSERT_TRUE(c.reach(session)) << "the moment is not reached";
    QThread::msleep(static_cast<unsigned long>(c.afterMs));
    ASSERT_EQ(::kill(static_cast<pid_t>(session.DisplayServerPid()), SIGKILL), 0);

    QElapsedTimer sinceLoss;
    sinceLoss.start();
    const int code = session.WaitForProgramEnd(60000);
    const qint64 endMs = sinceLoss.elapsed();
    QFile file(errors);
    file.open(QIODevice::ReadOnly);
    const QString said = QString::fromLocal8Bit(file.readAll());
    ASSERT_FALSE(session.ProgramRunning()) << "still running a minute after the display went";
    EXPECT_GT(code, 0) << "no clean exit (a signal or a crash); it said:\\n" << said.toStdString();
    for (const char* fault : {"Sanitizer", "runtime error", "corrupted", "double free", "free(): "})
        EXPECT_FALSE(said.contains(QLatin1String(fault))) << said.toStdString();
    std::printf("[ figures  ] %s: ended %lld ms after the display went, exit code %d\n", c.name,
        static_cast<long long>(endMs), code);
}

INSTANTIATE_TEST_SUITE_P(AtEachStage, DisplayLoss, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

} // namespace
