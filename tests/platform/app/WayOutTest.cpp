// The ways out that must never fail: Ctrl+Break recognised at the X level,
// a minimized modal window that comes back, and a display that cannot be
// reached, told in our own words.
#include "platform/app/Application.h"
#include "platform/app/BreakKeyFilter.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Platform::BreakKeyFilter;

namespace {

// The symbols alone do not decide: {kPause, kBreak} is a break with Control and none without it,
// while a key that carries just kBreak is one with no modifier at all.
TEST(BreakKey, IsBreakOrControlOnThePauseKey)
{
    constexpr uint32_t kPause = BreakKeyFilter::kPauseKeysym;
    constexpr uint32_t kBreak = BreakKeyFilter::kBreakKeysym;
    constexpr uint16_t kControl = BreakKeyFilter::kControlMask;
    // Shift neither makes a break nor spoils one: the table has it with Control, true, and alone,
    // false.
    constexpr uint16_t kShift = 0x01;
    struct Case {
        const char* what;
        // The symbols of one pressed key, not a sequence of keys; the list may be empty.
        std::vector<uint32_t> keysyms;
        uint16_t state;
        bool isBreak;
    };
    const Case cases[] = {
        {"Ctrl+Pause on a PC keyboard", {kPause, kBreak, kPause, kBreak}, kControl, true},
        {"Ctrl+Shift+Pause, as xdotool sends Break", {kPause, kBreak}, kControl | kShift, true},
        {"Pause alone", {kPause, kBreak, kPause, kBreak}, 0, false},
        {"Shift+Pause", {kPause, kBreak}, kShift, false},
        {"a key of its own for Break", {kBreak}, 0, true},
        {"Ctrl+Pause where the key has no Break", {kPause}, kControl, true},
        {"Ctrl+C", {'c', 'C'}, kControl, false},
        {"a key without symbols", {}, kControl, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakKeyFilter::IsBreak(c.keysyms, c.state), c.isBreak) << c.what;
}

// A modal window shown as the modal screens show theirs.
struct ModalWindow {
    ModalWindow()
    {
        // Set before show(), since that is when Qt begins to block the other windows.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.resize(200, 100);
        dialog.show();
        QCoreApplication::processEvents();
    }
    QDialog dialog;
};

// Tells whether the window is still minimized once the application has had its chance to bring it
// back. The other state flags are kept.
bool StaysMinimized(QWidget& window)
{
    window.setWindowState(window.windowState() | Qt::WindowMinimized);
    // The state change and the answer to it may each arrive as events of their own, so one round
    // could look too early.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return window.isMinimized();
}

TEST(ModalWindows, ComeBackWhenMinimized)
{
    ModalWindow modal;
    // Nothing in this test restores the window; a minimized modal window would go on blocking the
    // others while out of sight, so the application has to bring it back.
    EXPECT_FALSE(StaysMinimized(modal.dialog));
    EXPECT_TRUE(modal.dialog.isVisible());

    QWidget plain;
    plain.show();
    EXPECT_TRUE(StaysMinimized(plain)) << "a window that blocks nothing may stay minimized";

    modal.dialog.setWindowModality(Qt::NonModal); // its modal loop has ended
    // Starts from the normal state, so that the next call really minimizes the window again.
    modal.dialog.showNormal();
    EXPECT_TRUE(StaysMinimized(modal.dialog));
}

// The environment of one start of the program, put back afterwards.
class DisplayEnvironment {
public:
    DisplayEnvironment()
    {
        // The flag is saved beside the value because qgetenv gives an empty array for an unset
        // variable as well as for an empty one; the destructor needs to know which it was.
        for (const char* name : kNames)
            m_saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
    }
    ~DisplayEnvironment()
    {
        for (const auto& [name, value, set] : m_saved)
            set ? qputenv(name, value) : qunsetenv(name);
    }
    // A null array unsets the variable, an empty one sets it to nothing: {} and "" are different
    // cases in the tables below.
    void Set(const char* name, const QByteArray& value) const
    {
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

private:
    // Set does not check its name against this list, so a variable that a test changes must be
    // added here to be put back. The bus address is listed also because PrepareDisplay itself
    // writes it.
    static constexpr const char* kNames[]
        = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"};
    std::vector<std::tuple<const char*, QByteArray, bool>> m_saved;
};

// A socket file that nobody listens on any more, as a crashed compositor
// leaves behind.
QByteArray StaleSocket(const QTemporaryDir& directory, const char* name)
{
    const QByteArray path = QFile::encodeName(directory.filePath(QString::fromLatin1(name)));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path has to be shorter than sun_path; the zeroed structure supplies the ending null.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // bind creates the file and close leaves it in place. As listen is never called, a later
    // connect finds the file and is refused.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    return path;
}

TEST(Displays, ThatCannotBeReachedAreToldInOurOwnWords)
{
    // Holds the socket file, so it must live until the last case has run.
    QTemporaryDir runtime;
    StaleSocket(runtime, "wayland-dead");
    const QByteArray runtimePath = QFile::encodeName(runtime.path());
    struct Case {
        const char* what;
        QByteArray platform, display, wayland, xdgRuntime; // null: not set
        bool reached;
        std::vector<const char*> told;
    };
    // In the xcb case the Wayland variables are set too, but the platform asked for by name
    // decides which display the message is about.
    const Case cases[] = {
        {"a dead X display", {}, ":9876", {}, {}, false, {"\":9876\"", "no X server answers"}},
        {"an empty DISPLAY", {}, "", {}, {}, false, {"DISPLAY is not set", "WAYLAND_DISPLAY is not set"}},
        {"an X display name that cannot be read", {}, "no display here", {}, {}, false, {"cannot be read"}},
        {"a Wayland socket that does not answer", {}, {}, "wayland-dead", runtimePath, false,
            {"\"wayland-dead\"", "nothing answers", "Connection refused"}},
        {"a Wayland name without a runtime directory", {}, {}, "wayland-0", {}, false, {"XDG_RUNTIME_DIR"}},
        {"xcb asked for by name on a dead display", "xcb", ":9876", "wayland-dead", runtimePath, false, {"\":9876\""}},
        {"the offscreen platform needs no display", "offscreen", ":9876", {}, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so that one case's variables are put back before the next case
        // sets its own.
        const DisplayEnvironment environment;
        environment.Set("QT_QPA_PLATFORM", c.platform);
        environment.Set("DISPLAY", c.display);
        environment.Set("WAYLAND_DISPLAY", c.wayland);
        environment.Set("XDG_RUNTIME_DIR", c.xdgRuntime);
        // Capturing has to start before PrepareDisplay, which reports its failure on stderr and
        // not through its return value.
        testing::internal::CaptureStderr();
        const bool reached = Platform::PrepareDisplay();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reached, c.reached);
        for (const char* words : c.told)
            EXPECT_NE(told.find(words), std::string::npos) << told;
        // A failure must also name xvfb-run as a way on; a success must print nothing.
        if (!reached)
            EXPECT_NE(told.find("xvfb-run"), std::string::npos) << told;
        else
            EXPECT_EQ(told, "");
    }
}

TEST(Displays, NoSessionBusIsStarted)
{
    const DisplayEnvironment environment;
    QTemporaryDir runtime;
    environment.Set("QT_QPA_PLATFORM", "offscreen");
    environment.Set("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // The null array unsets the variable, which is the state in which PrepareDisplay has to step
    // in.
    environment.Set("DBUS_SESSION_BUS_ADDRESS", {});
    Platform::PrepareDisplay();
    // Unset or "autolaunch:", libdbus would run dbus-launch.
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // An address that is set but leads nowhere makes a connection fail instead of starting a bus.
    EXPECT_TRUE(address.startsWith("unix:path=/nonexistent/")) << address.toStdString();

    environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    Platform::PrepareDisplay();
    EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1000/bus") << "a bus of the user's stays";
}

} // namespace
