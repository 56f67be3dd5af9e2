// The whole program as a user meets it: on a virtual display with a window
// manager, driven by keyboard, watched through screenshots.
#include "DesktopSession.h"
#include "RequireDesktop.h"
#include "support/Poll.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString kSearch = QStringLiteral("Поиск установленного оборудования...");
const QString kFound = QStringLiteral("Найдено оборудование");
const QString kExit = QStringLiteral("Выход из программы");
const QString kQuit = QStringLiteral("Можно, конечно, просто F10 нажать...");
const QString kBackdrop = QStringLiteral("Installяция вируса Kox v.1.0 rus");
// What moves on a timer moves within seconds, however busy the machine.
constexpr int kBlinkPatienceMs = 20000;

class ProgramE2E : public ::testing::Test {
protected:
    // What the program's environment differs in from the test's.
    virtual QList<std::pair<QString, QString>> ProgramEnvironment() const { return {}; }

    void SetUp() override
    {
        KOX_REQUIRE_DESKTOP(m_session);
        ASSERT_TRUE(m_session.StartProgram(ProgramEnvironment()));
        // The first window waits for the program's start, which a machine
        // building beside the tests can hold up for many seconds.
        m_search = m_session.WaitForWindow(kSearch, 60000);
        if (m_search.isEmpty())
            m_session.SaveScreenshot("no-search");
        ASSERT_FALSE(m_search.isEmpty()) << "the hardware search did not open; the program "
                                         << (m_session.ProgramRunning() ? "runs" : "has ended");
    }

    // Opens the exit question over the search by the window manager's close.
    QString OpenExitQuestion()
    {
        // A second try: on a busy machine the key may reach the search
        // before the window manager has given it the focus.
        for (int attempt = 0; attempt < 2; ++attempt) {
            m_session.Key(m_search, "alt+F4");
            const QString question = m_session.WaitForWindow(kExit, 5000);
            if (!question.isEmpty())
                return question;
        }
        return {};
    }

    DesktopSession m_session;
    QString m_search;
};

bool PanelShown(const QImage& screen)
{
    // The panel's grey face at its left edge, where the gradient is nearly black.
    return screen.pixelColor(20, 60) == QColor(192, 192, 192);
}

TEST_F(ProgramE2E, TheBackdropCoversTheScreenAndBlinks)
{
    const QImage screen = m_session.SaveScreenshot("backdrop");
    ASSERT_EQ(screen.size(), QSize(1024, 768));
    EXPECT_EQ(screen.pixelColor(1000, 0), QColor(0, 0, 0));
    EXPECT_EQ(screen.pixelColor(1000, 767), QColor(255, 0, 0));
    EXPECT_EQ(screen.pixelColor(1000, 384), QColor(127, 0, 0));
    // The panel changes every 700 ms: watch it change three times, however
    // slow the machine, and never faster than that (a slow screenshot may
    // miss a change, never add one).
    int changes = 0;
    bool shown = PanelShown(screen);
    QElapsedTimer clock;
    clock.start();
    const bool blinked = TestSupport::PollUntil(
        [&] {
            const bool now = PanelShown(m_session.Screenshot());
            changes += now != shown;
            shown = now;
            return changes >= 3;
        },
        kBlinkPatienceMs, 50);
    EXPECT_TRUE(blinked) << changes << " changes";
    EXPECT_LE(changes, clock.elapsed() / 700 + 1);
    m_session.SaveScreenshot("backdrop-later");
}

TEST_F(ProgramE2E, RefusingTheExitLeavesTheSearchRunning)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.SaveScreenshot("exit-question");
    m_session.Key(exitQuestion, "Return");
    const QString quit = m_session.WaitForWindow(kQuit, 5000);
    ASSERT_FALSE(quit.isEmpty()) << "Enter presses Да, which opens the quit dialog";
    const QImage first = m_session.SaveScreenshot("quit-dialog");
    const QRect where = m_session.WindowGeometry(quit);
    ASSERT_FALSE(where.isEmpty()) << where.x() << "," << where.y() << " " << where.width() << "x" << where.height();
    EXPECT_TRUE(TestSupport::PollUntil(
        [&] { return m_session.Screenshot().copy(where) != first.copy(where); }, kBlinkPatienceMs, 50))
        << "the error icon moves";
    m_session.SaveScreenshot("quit-dialog-later");
    m_session.Key(quit, "Escape");
    EXPECT_TRUE(m_session.WaitForWindowGone(kQuit, 3000));
    EXPECT_TRUE(m_session.WaitForWindowGone(kExit, 3000)) << "the quit dialog's No closes the question";
    EXPECT_TRUE(m_session.ProgramRunning());
    EXPECT_FALSE(m_session.WaitForWindow(kSearch, 1000).isEmpty());
}

TEST_F(ProgramE2E, F10InTheQuitDialogEndsTheProgram)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.Key(exitQuestion, "shift+ctrl+alt+F4"); // the menu's OK&
    const QString quit = m_session.WaitForWindow(kQuit, 5000);
    ASSERT_FALSE(quit.isEmpty());
    m_session.Key(quit, "F10");
    EXPECT_EQ(m_session.WaitForProgramEnd(5000), 0);
}

TEST_F(ProgramE2E, CtrlBreakEndsTheProgramFromTheExitQuestion)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.Key(exitQuestion, "ctrl+Break");
    EXPECT_EQ(m_session.WaitForProgramEnd(5000), 0);
}

TEST_F(ProgramE2E, TheSearchWearsTheProgramsOwnFrame)
{
    const QRect where = m_session.WindowGeometry(m_search);
    EXPECT_EQ(where.size(), QSize(427, 91)) << "the client area of 421 x 66 in a 3-pixel frame with an 18 + 1 caption";
    EXPECT_EQ(where.topLeft(), QPoint((1024 - 427) / 2, (768 - 91) / 2)) << "centred frame and all";
    const QImage screen = m_session.SaveScreenshotOf(m_search, "search-frame");
    EXPECT_EQ(screen.pixelColor(where.left() + 1, where.top() + 40), QColor(255, 255, 255)) << "the raised border";
    EXPECT_EQ(screen.pixelColor(where.right(), where.top() + 40), QColor(0, 0, 0));
    EXPECT_EQ(screen.pixelColor(where.right() - 5, where.top() + 10), QColor(0, 0, 128)) << "the active caption";
    // No decoration of the window manager's own around it: the backdrop,
    // pure red of some shade, shows right above the caption.
    const QColor above = screen.pixelColor(where.left() + 100, where.top() - 1);
    EXPECT_EQ(above.green() + above.blue(), 0) << above.name().toStdString();
}

// Waits for the window manager and the program to have settled the window.
bool ComesBack(DesktopSession& session, const QString& window, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (!session.IsMinimized(window) && session.ActiveWindow() == window)
            return true;
        QThread::msleep(100);
    }
    return false;
}

TEST_F(ProgramE2E, MinimizedModalScreensComeBackByThemselves)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.Minimize(exitQuestion);
    m_session.Minimize(m_search);
    EXPECT_TRUE(ComesBack(m_session, exitQuestion, 3000)) << "the innermost screen is back and has the focus";
    EXPECT_FALSE(m_session.IsMinimized(m_search));
    m_session.SaveScreenshot("minimized-came-back");
    // It takes keys again: Enter presses Да, which opens the quit dialog.
    m_session.Key(exitQuestion, "Return");
    EXPECT_FALSE(m_session.WaitForWindow(kQuit, 5000).isEmpty());
}

TEST_F(ProgramE2E, CtrlBreakInAWindowThatAModalScreenBlocksEndsTheProgram)
{
    const QString exitQuestion = OpenExitQuestion();
    ASSERT_FALSE(exitQuestion.isEmpty());
    m_session.Minimize(exitQuestion);
    m_session.Minimize(m_search);
    const QString backdrop = m_session.WaitForWindow(kBackdrop, 1000);
    ASSERT_FALSE(backdrop.isEmpty());
    m_session.KeyToWindow(backdrop, "ctrl+Break");
    EXPECT_EQ(m_session.WaitForProgramEnd(1000), 0) << "within a second";
}

// Under the C locale the titles still reach the window manager in full,
// in both title properties.
class ProgramE2EInCLocale : public ProgramE2E {
protected:
    QList<std::pair<QString, QString>> ProgramEnvironment() const override
    {
        return {{"LANG", "C"}, {"LC_ALL", "POSIX"}, {"LANGUAGE", QString()}};
    }
};

TEST_F(ProgramE2EInCLocale, WindowsAreFoundByTheirRussianTitles)
{
    // SetUp found the search by its title.
    const QString backdrop = m_session.WaitForWindow(kBackdrop, 3000);
    ASSERT_FALSE(backdrop.isEmpty());
    for (const auto& [window, title] : {std::pair(m_search, kSearch), std::pair(backdrop, kBackdrop)}) {
        for (const char* property : {"WM_NAME", "_NET_WM_NAME"}) {
            const auto [type, bytes] = m_session.TextProperty(window, QLatin1String(property));
            EXPECT_EQ(type, "UTF8_STRING") << property;
            EXPECT_EQ(QString::fromUtf8(bytes), title) << property;
        }
    }
    const QString exitQuestion = OpenExitQuestion();
    EXPECT_FALSE(exitQuestion.isEmpty());
    m_session.Key(exitQuestion, "ctrl+Break");
    EXPECT_EQ(m_session.WaitForProgramEnd(5000), 0);
}

// A display that cannot be reached: our own message, what was tried, the
// xvfb-run hint and exit code 1, never the toolkit's abort.
TEST(ProgramWithoutADisplay, SaysSoAndEndsWithCodeOne)
{
    QTemporaryDir runtime;
    const QByteArray socketPath = QFile::encodeName(runtime.filePath("wayland-dead"));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd); // nobody answers there any more

    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> environment;
        const char* named;
    };
    const Case cases[] = {
        {"a dead X display", {{"DISPLAY", ":9876"}}, ":9876"},
        {"an empty DISPLAY", {{"DISPLAY", ""}}, "DISPLAY is not set"},
        {"a Wayland socket that does not answer, without XWayland",
            {{"WAYLAND_DISPLAY", "wayland-dead"}, {"XDG_RUNTIME_DIR", runtime.path()}}, "wayland-dead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        environment.insert("SDL_AUDIODRIVER", "dummy");
        for (const auto& [name, value] : c.environment)
            environment.insert(name, value);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationDirPath() + "/inst-kox", {});
        ASSERT_TRUE(program.waitForFinished(10000));
        const QString told = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String(c.named))) << told.toStdString();
        EXPECT_TRUE(told.contains("xvfb-run")) << told.toStdString();
        EXPECT_FALSE(told.contains("reinstalling")) << told.toStdString();
    }
}

} // namespace
