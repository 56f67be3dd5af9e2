// The program on Wayland desktops, through the XWayland server of each
// compositor: the backdrop covers the screen from its corner, the first
// dialog opens above it with the focus, and the grave grows until it covers
// the screen. Under weston that takes the full-screen state, for weston
// places X windows itself and ignores their moves; mutter lets the program
// place its windows as any X11 window manager does.
#include "DesktopSession.h"
#include "RequireDesktop.h"
#include "support/Poll.h"

#include "ShownText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <sys/ioctl.h>
#include <unistd.h>

// The compositor by name in the test's title, not as the bytes of its value.
void PrintTo(WaylandCompositor compositor, std::ostream* out) { *out << NameOf(compositor).toStdString(); }

namespace {

const QString kSearch = QStringLiteral("Поиск установленного оборудования...");
const QString kBackdrop = QStringLiteral("Installяция вируса Kox v.1.0 rus");
const QRect kScreen(0, 0, 1024, 768);
const QSize kGraveAtFirst(600, 450);
// Generous: a compositor, its XWayland and the program share a busy machine.
constexpr int kPatienceMs = 30000;

QString Shown(const QRect& rect)
{
    return QStringLiteral("%1x%2+%3+%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

class WaylandE2E : public ::testing::TestWithParam<WaylandCompositor> {
protected:
    void SetUp() override
    {
        const QString binary = NameOf(GetParam());
        for (const QString& needed : {binary, QStringLiteral("Xwayland")})
            if (QStandardPaths::findExecutable(needed).isEmpty())
                GTEST_SKIP() << needed.toStdString() << " is not installed";
        m_session = std::make_unique<DesktopSession>(GetParam());
        m_session->SetScreenshotDirectory(
            QCoreApplication::applicationDirPath() + "/../e2e-screenshots/" + NameOf(GetParam()));
        KOX_REQUIRE_DESKTOP(*m_session);
    }

    std::unique_ptr<DesktopSession> m_session;
};

TEST_P(WaylandE2E, TheBackdropCoversTheScreenAndTheSearchOpensAboveItWithTheFocus)
{
    DesktopSession& session = *m_session;
    ASSERT_TRUE(session.StartProgram());
    const QString search = session.WaitForWindow(kSearch, kPatienceMs);
    ASSERT_FALSE(search.isEmpty()) << "the hardware search did not open";
    const QString backdrop = session.WaitForWindow(kBackdrop, kPatienceMs);
    ASSERT_FALSE(backdrop.isEmpty());

    // As the X server has them, not as the program believes.
    QRect where;
    EXPECT_TRUE(TestSupport::PollUntil(
        [&] {
            where = session.WindowOnScreen(backdrop);
            return where == kScreen;
        },
        kPatienceMs, 100))
        << "the backdrop stands at " << Shown(where).toStdString();
    EXPECT_TRUE(TestSupport::PollUntil([&] { return session.ActiveWindow() == search; }, kPatienceMs, 100))
        << "the focus is on " << session.ActiveWindow().toStdString();

    // Above the backdrop: its caption shows drawn active where the server has
    // it, and the backdrop's gradient reaches the screen's last row.
    const QImage screen = session.SaveScreenshotOf(search, "backdrop-and-search", kPatienceMs);
    ASSERT_EQ(screen.size(), kScreen.size());
    const QRect searchWhere = session.WindowOnScreen(search);
    EXPECT_EQ(screen.pixelColor(searchWhere.topLeft() + QPoint(4, 4)), QColor(0, 0, 128))
        << Shown(searchWhere).toStdString();
    EXPECT_EQ(screen.pixelColor(1000, 767), QColor(255, 0, 0));
    EXPECT_EQ(screen.pixelColor(1000, 384), QColor(127, 0, 0));
    if (GetParam() == WaylandCompositor::Mutter) {
        const QStringList stacking = session.StackingOrder();
        EXPECT_TRUE(!stacking.isEmpty() && stacking.last() == search) << stacking.join(' ').toStdString();
    }
}

TEST_P(WaylandE2E, TheGraveGrowsUntilItCoversTheScreen)
{
    DesktopSession& session = *m_session;
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    // The grave's window is the harness's other one: it has no title of its
    // own (the toolkit names it after the program).
    QString grave;
    ASSERT_TRUE(TestSupport::PollUntil(
        [&] {
            for (const QString& id : session.WindowsOfClass("finale-harness"))
                if (session.WindowName(id) != kBackdrop && session.WindowOnScreen(id).size() == kGraveAtFirst)
                    grave = id;
            return !grave.isEmpty();
        },
        kPatienceMs, 100))
        << "the grave did not open";
    const QRect first = session.WindowOnScreen(grave);
    EXPECT_EQ(first.size(), kGraveAtFirst) << Shown(first).toStdString();
    session.SaveScreenshot("grave-at-first");

    // The pit swallows the window some 16 s in; it then grows for 2 s.
    QList<QSize> sizes;
    QRect where;
    const bool covered = TestSupport::PollUntil(
        [&] {
            where = session.WindowOnScreen(grave);
            if (!where.isEmpty() && (sizes.isEmpty() || sizes.last() != where.size()))
                sizes << where.size();
            return where == kScreen;
        },
        90000, 20);
    EXPECT_TRUE(covered) << "the grave stands at " << Shown(where).toStdString();
    const bool grewInSteps = std::any_of(sizes.begin(), sizes.end(),
        [](const QSize& size) { return size.width() > kGraveAtFirst.width() && size.width() < kScreen.width(); });
    EXPECT_TRUE(grewInSteps) << sizes.size() << " sizes seen";
    // Black to the screen's bottom corners (the prompt opens near the top),
    // and still there after the screenshot: the program waits while the
    // user is in the prompt.
    const QImage screen = session.SaveScreenshot("grave-covers-the-screen");
    ASSERT_EQ(screen.size(), kScreen.size());
    EXPECT_EQ(screen.pixelColor(1023, 767), QColor(0, 0, 0));
    EXPECT_EQ(screen.pixelColor(0, 767), QColor(0, 0, 0));
    EXPECT_EQ(session.WindowOnScreen(grave), kScreen) << "the program did not wait while the prompt was open";
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandE2E,
    ::testing::Values(WaylandCompositor::Weston, WaylandCompositor::Mutter),
    [](const ::testing::TestParamInfo<WaylandCompositor>& info) {
        return NameOf(info.param) == "weston" ? std::string("Weston") : std::string("Mutter");
    });

} // namespace

// The finale with the terminal a Wayland client, as a Wayland desktop's own
// terminal is: one terminal, in front of the black window, with its banner
// and its title; EXIT in it brings the closing screen.
namespace {

struct SwayWindow {
    QString appId;
    QString name;
    qint64 pid = 0;
    bool focused = false;
    bool visible = false;
    bool fullScreen = false;
    bool floating = false;
};

void CollectWindows(const QJsonObject& node, bool floating, QList<SwayWindow>& windows)
{
    if (node.contains(QStringLiteral("pid")) && node.value(QStringLiteral("pid")).toInteger() > 0) {
        windows.append({node.value(QStringLiteral("app_id")).toString(), node.value(QStringLiteral("name")).toString(),
            node.value(QStringLiteral("pid")).toInteger(), node.value(QStringLiteral("focused")).toBool(),
            node.value(QStringLiteral("visible")).toBool(), node.value(QStringLiteral("fullscreen_mode")).toInt() != 0,
            floating});
    }
    for (const QJsonValue child : node.value(QStringLiteral("nodes")).toArray())
        CollectWindows(child.toObject(), floating, windows);
    for (const QJsonValue child : node.value(QStringLiteral("floating_nodes")).toArray())
        CollectWindows(child.toObject(), true, windows);
}

QList<SwayWindow> SwayWindows(DesktopSession& session)
{
    QList<SwayWindow> windows;
    CollectWindows(QJsonDocument::fromJson(session.SwayTree()).object(), false, windows);
    return windows;
}

QList<qint64> ChildrenOf(qint64 pid)
{
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> pids;
    if (children.open(QIODevice::ReadOnly))
        for (const QByteArray& child : children.readAll().split(' '))
            if (child.toLongLong() > 0)
                pids << child.toLongLong();
    return pids;
}

// Typed into the terminal as its keyboard would: into the input of the
// shell it runs, which no X11 tool reaches.
bool TypeIntoShellOf(qint64 terminalPid, const QByteArray& text)
{
    const QList<qint64> shells = ChildrenOf(terminalPid);
    if (shells.isEmpty())
        return false;
    const QByteArray tty = QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/0").arg(shells.first())));
    const int fd = ::open(tty.constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return false;
    bool typed = true;
    for (const char c : text)
        typed = typed && ::ioctl(fd, TIOCSTI, &c) == 0;
    ::close(fd);
    return typed;
}

// The banner's line: ink across the top text row of the terminal.
bool BannerAtTheTop(const QImage& screen)
{
    int rightmost = -1;
    const QRgb background = screen.pixel(screen.width() - 2, screen.height() - 2);
    for (int y = 0; y < 20 && y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (screen.pixel(x, y) != background)
                rightmost = std::max(rightmost, x);
    return rightmost > 250;
}

TEST(WaylandTerminalE2E, UnderSwayFootOpensInFrontOfTheBlackWindowAndExitEndsTheShow)
{
    for (const char* needed : {"sway", "foot", "grim", "swaymsg", "xhost", "Xwayland"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(needed)).isEmpty())
            GTEST_SKIP() << needed << " is not installed";
    DesktopSession session(WaylandCompositor::Sway);
    session.SetScreenshotDirectory(QCoreApplication::applicationDirPath() + "/../e2e-screenshots/sway");
    KOX_REQUIRE_DESKTOP(session);
    session.UseTerminal(QStringLiteral("foot"));
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));

    QSet<qint64> terminals;
    SwayWindow terminal;
    const auto inFront = [&] {
        bool blackAbove = false;
        for (const SwayWindow& window : SwayWindows(session)) {
            if (window.appId == QLatin1String("foot")) {
                terminals.insert(window.pid);
                terminal = window;
            } else if (window.floating && window.visible) {
                blackAbove = true;
            }
        }
        return terminal.pid != 0 && terminal.focused && terminal.visible && !blackAbove;
    };
    EXPECT_TRUE(TestSupport::PollUntil(inFront, 90000, 100)) << "the terminal is not in front of the black window";
    ASSERT_NE(terminal.pid, 0) << "no terminal opened";
    EXPECT_EQ(terminal.name, QStringLiteral("MS-DOS Prompt"));
    EXPECT_TRUE(TestSupport::PollUntil([&] { return session.ShellPromptsShown() >= 1; }, 30000, 50));
    QImage screen;
    EXPECT_TRUE(TestSupport::PollUntil(
        [&] {
            screen = session.Screenshot();
            return !screen.isNull() && BannerAtTheTop(screen);
        },
        10000, 200))
        << "no banner on the screen";
    session.SaveScreenshot("sway-foot-prompt");

    QThread::msleep(3000); // no second terminal comes while the user is in the first
    inFront();
    EXPECT_EQ(terminals.size(), 1);
    ASSERT_TRUE(TypeIntoShellOf(terminal.pid, "EXIT\n"));
    const QString closing = session.WaitForWindow(::Shown("InfoForm", "Успехов!.."), 30000);
    ASSERT_FALSE(closing.isEmpty()) << "no closing screen after EXIT";
    session.SaveScreenshot("sway-the-end");
    session.Key(closing, "Return");
    EXPECT_EQ(session.WaitForProgramEnd(15000), 0);
    EXPECT_EQ(terminals.size(), 1);
}

} // namespace

namespace {

// The processes whose command line begins with these words and whose HOME
// is `home`.
QList<qint64> ProcessesOf(const QString& home, const QByteArray& words)
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const qint64 pid = entry.toLongLong();
        if (pid <= 0)
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!commandLine.open(QIODevice::ReadOnly) || !environment.open(QIODevice::ReadOnly))
            continue;
        if (commandLine.readAll().startsWith(words)
            && environment.readAll().split('\0').contains("HOME=" + QFile::encodeName(home)))
            found << pid;
    }
    return found;
}

// A desktop's own terminal as a Wayland client, which X11 cannot see: the
// focus leaving the program tells that it came, and its shell, found by its
// process, takes the EXIT.
struct WaylandTerminalCase {
    WaylandCompositor compositor;
    const char* terminal;    // x-terminal-emulator's target
    const char* windowClass; // its class, were it an X11 client
};

void PrintTo(const WaylandTerminalCase& c, std::ostream* out)
{
    *out << NameOf(c.compositor).toStdString() << " with " << c.terminal;
}

bool Qt5WaylandPluginInstalled()
{
    for (const QString& triplet :
        QDir(QStringLiteral("/usr/lib")).entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs))
        if (QFile::exists(QStringLiteral("/usr/lib/%1/qt5/plugins/platforms/libqwayland-generic.so").arg(triplet)))
            return true;
    return false;
}

class WaylandTerminalOfTheDesktopE2E : public ::testing::TestWithParam<WaylandTerminalCase> { };

TEST_P(WaylandTerminalOfTheDesktopE2E, TakesTheFocusOnceAndExitEndsTheShow)
{
    const WaylandTerminalCase c = GetParam();
    for (const QString& needed : {NameOf(c.compositor), QString::fromLatin1(c.terminal), QStringLiteral("Xwayland"),
             QStringLiteral("dbus-update-activation-environment")})
        if (QStandardPaths::findExecutable(needed).isEmpty())
            GTEST_SKIP() << needed.toStdString() << " is not installed";
    // konsole is a Qt 5 program: a Wayland client only with Qt 5's plugin.
    if (c.compositor == WaylandCompositor::KWin && !Qt5WaylandPluginInstalled())
        GTEST_SKIP() << "Qt 5's Wayland plugin (qtwayland5) is not installed";
    DesktopSession session(c.compositor);
    session.SetScreenshotDirectory(
        QCoreApplication::applicationDirPath() + "/../e2e-screenshots/" + NameOf(c.compositor));
    KOX_REQUIRE_DESKTOP(session);
    session.UseTerminal(QString::fromLatin1(c.terminal));
    ASSERT_TRUE(session.StartHarness(QStringLiteral("finale-harness")));
    // Our prompt's shell, by the rc file it reads from its descriptor 3.
    const QByteArray kShell("/bin/bash\0--rcfile\0/dev/fd/3", 27);
    QList<qint64> shells;
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(TestSupport::PollUntil(
        [&] {
            shells = ProcessesOf(session.Home(), kShell);
            return !shells.isEmpty() && session.ShellPromptsShown() >= 1;
        },
        90000, 200))
        << "no shell prompted in a terminal";
    ASSERT_FALSE(shells.isEmpty());
    std::printf("%s: the shell prompted %.1f s after the program's start\n", c.terminal, clock.elapsed() / 1000.0);
    EXPECT_TRUE(TestSupport::PollUntil(
        [&] {
            const QString active = session.ActiveWindow();
            return active.isEmpty() || !session.WindowsOfClass("finale-harness").contains(active);
        },
        10000, 100))
        << "the program kept the focus";
    EXPECT_TRUE(session.WindowsOfClass(QString::fromLatin1(c.windowClass)).isEmpty()) << "its window is a Wayland one";
    // No second terminal comes while the user is in the first: the watch of
    // X11 never sees this window, and once gave up on it after 30 s.
    QThread::msleep(32000);
    EXPECT_EQ(ProcessesOf(session.Home(), kShell).size(), 1);
    EXPECT_EQ(ChildrenOf(session.ProgramPid()).size(), 1) << "one terminal started";
    session.SaveScreenshot(QStringLiteral("%1-prompt").arg(QString::fromLatin1(c.terminal)));
    const QByteArray tty = QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/0").arg(shells.first())));
    const int fd = ::open(tty.constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    for (const char ch : QByteArray("EXIT\n"))
        ::ioctl(fd, TIOCSTI, &ch);
    ::close(fd);
    clock.restart();
    const QString closing = session.WaitForWindow(::Shown("InfoForm", "Успехов!.."), 30000);
    ASSERT_FALSE(closing.isEmpty()) << "no closing screen after EXIT";
    std::printf("%s: \"- The END -\" %.1f s after EXIT\n", c.terminal, clock.elapsed() / 1000.0);
    session.SaveScreenshot(QStringLiteral("%1-the-end").arg(QString::fromLatin1(c.terminal)));
    session.Key(closing, "Return");
    EXPECT_EQ(session.WaitForProgramEnd(15000), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, WaylandTerminalOfTheDesktopE2E,
    ::testing::Values(WaylandTerminalCase {WaylandCompositor::Mutter, "gnome-terminal.wrapper", "[Gg]nome-terminal"},
        WaylandTerminalCase {WaylandCompositor::KWin, "konsole", "konsole"}),
    [](const ::testing::TestParamInfo<WaylandTerminalCase>& info) {
        return info.param.compositor == WaylandCompositor::Mutter ? std::string("MutterGnomeTerminal")
                                                                  : std::string("KWinKonsole");
    });

} // namespace
