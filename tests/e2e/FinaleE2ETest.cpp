// The finale on a virtual display with a window manager and a real terminal,
// reached through its harness (the backdrop, the grave, the closing screen).
#include "DesktopSession.h"
#include "FinaleDriver.h"
#include "ProcessCpu.h"
#include "RequireDesktop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(FinaleE2E, TheGravePlaysThePromptOpensAndTheProgramEnds)
{
    if (QStandardPaths::findExecutable("xterm").isEmpty())
        GTEST_SKIP() << "xterm is not installed";
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    QThread::msleep(300);
    const FinaleOutcome outcome = PlayFinale(session);
    EXPECT_TRUE(outcome.terminalOpened);
    EXPECT_TRUE(outcome.shellPrompted);
    EXPECT_EQ(outcome.title, kPromptTitle) << "Debian's ~/.bashrc sets its own title at each prompt";
    EXPECT_TRUE(outcome.waitedForTheUser);
    EXPECT_TRUE(outcome.cameBack);
    EXPECT_TRUE(outcome.temporaryFilesGone);
    EXPECT_TRUE(outcome.closingScreenShown);
    EXPECT_EQ(session.WaitForProgramEnd(10000), 0);
}

// gnome-terminal as the system's terminal on a session without a session
// bus: it ends at once, and the next terminal of the list (xterm, the only
// other one here) comes instead, once and at once.
TEST(FinaleE2E, AFailingDefaultTerminalMakesWayForTheNextAtOnce)
{
    for (const char* needed : {"gnome-terminal.wrapper", "gnome-terminal", "xterm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(needed)).isEmpty())
            GTEST_SKIP() << needed << " is not installed";
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    session.UseTerminal(QStringLiteral("gnome-terminal.wrapper"));
    session.KeepOnlyTerminals({QStringLiteral("gnome-terminal"), QStringLiteral("xterm")});
    session.SetWorld(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/no-bus"));
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    const FinaleOutcome outcome = PlayFinale(session);
    ASSERT_TRUE(outcome.terminalOpened);
    std::printf("after the failing gnome-terminal, %s came %lld ms after the hand-off\n",
        qPrintable(outcome.terminalClass), static_cast<long long>(outcome.terminalAfterHandOffMs));
    RecordProperty("terminal_after_hand_off_ms", static_cast<int>(outcome.terminalAfterHandOffMs));
    EXPECT_EQ(outcome.terminalClass, QStringLiteral("XTerm"));
    EXPECT_EQ(outcome.terminalsShown, 1);
    // gnome-terminal's failure within a second or two, xterm's start, and
    // room for a busy machine; the old wait was 30 s.
    EXPECT_GE(outcome.terminalAfterHandOffMs, 0);
    EXPECT_LT(outcome.terminalAfterHandOffMs, 12000);
    EXPECT_TRUE(outcome.shellPrompted);
    EXPECT_EQ(outcome.title, kPromptTitle);
    EXPECT_TRUE(outcome.waitedForTheUser);
    EXPECT_TRUE(outcome.cameBack);
    EXPECT_TRUE(outcome.temporaryFilesGone);
    EXPECT_TRUE(outcome.closingScreenShown);
    EXPECT_EQ(session.WaitForProgramEnd(10000), 0);
}

// Where no terminal can show the prompt, the black screen lasts no longer
// than the last one's start and 3 s.
TEST(FinaleE2E, WhenEveryTerminalFailsTheClosingScreenComesAtOnce)
{
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    session.UseTerminal(QStringLiteral("false"));
    session.KeepOnlyTerminals({});
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    const QString bat = session.RunningFrom() + QStringLiteral("/Temp$$$$.BAT");
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(bat) && clock.elapsed() < 90000)
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(bat)) << "no hand-off";
    clock.restart();
    const QString closing = session.WaitForWindow(ClosingCaption(), 30000);
    ASSERT_FALSE(closing.isEmpty());
    std::printf(
        "every terminal failed: \"- The END -\" %lld ms after the hand-off\n", static_cast<long long>(clock.elapsed()));
    RecordProperty("closing_after_hand_off_ms", static_cast<int>(clock.elapsed()));
    EXPECT_LT(clock.elapsed(), 6000) << "1.5 s of the grave's own wait, 3 s at most beyond it, a busy machine";
    EXPECT_FALSE(QFile::exists(bat));
    session.Key(closing, "Return");
    EXPECT_EQ(session.WaitForProgramEnd(10000), 0);
}

// What the shaking and the growing cost the X server and the window manager:
// the window's geometry reaches them at most once per frame.
TEST(FinaleE2E, TheMovingWindowDoesNotFloodTheDesktop)
{
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    // Limits with room for a busy machine; handing every one of the many
    // geometries of an idle pass to the window system cost about 20 % of
    // both here, once per frame about 2 %. Growing also repaints a large
    // window every frame, which is the X server's work either way.
    const struct {
        const char* phase;
        int fromMs;
        int toMs;
        double xServerLimit;
        double windowManagerLimit;
    } phases[] = {{"quiet", 500, 2500, 10, 10}, {"shaking", 3300, 5500, 10, 10}, {"growing", 15800, 18200, 50, 10}};
    QElapsedTimer clock;
    clock.start();
    for (const auto& phase : phases) {
        while (clock.elapsed() < phase.fromMs)
            QThread::msleep(10);
        const qint64 x0 = ProcessCpuMs(session.DisplayServerPid());
        const qint64 wm0 = ProcessCpuMs(session.WindowManagerPid());
        const qint64 program0 = ProcessCpuMs(session.ProgramPid());
        while (clock.elapsed() < phase.toMs)
            QThread::msleep(10);
        const double seconds = (phase.toMs - phase.fromMs) / 1000.0;
        const double x = (ProcessCpuMs(session.DisplayServerPid()) - x0) / 10.0 / seconds;
        const double wm = (ProcessCpuMs(session.WindowManagerPid()) - wm0) / 10.0 / seconds;
        const double program = (ProcessCpuMs(session.ProgramPid()) - program0) / 10.0 / seconds;
        std::printf("%-8s X server %5.1f %%  window manager %5.1f %%  program %5.1f %%\n", phase.phase, x, wm, program);
        RecordProperty(std::string(phase.phase) + "_xserver_percent", static_cast<int>(x));
        RecordProperty(std::string(phase.phase) + "_wm_percent", static_cast<int>(wm));
        EXPECT_LT(x, phase.xServerLimit) << phase.phase;
        EXPECT_LT(wm, phase.windowManagerLimit) << phase.phase;
    }
}

} // namespace
