#include "Application.h"

#include "BreakKeyFilter.h"
#include "Cursors.h"
#include "Desktop.h"
#include "IdleDriver.h"
#include "KeyCodes.h"
#include "MessageBox.h"
#include "ModalWindowKeeper.h"
#include "Screen.h"
#include "platform/system/Error.h"
#include "platform/system/NativeName.h"
#include "platform/system/NativeProgramPath.h"
#include "platform/system/StartEnvironment.h"
#include "platform/system/X11WindowTitles.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QScreen>
#include <QWindow>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace Platform {
namespace {

struct ApplicationState {
    QString title;
    bool terminated = false;
    Cursor cursor = Cursor::Default;
    KeyDownHook keyDownHook;
    // A key press reaches notify() twice: for the window, then for the focus
    // widget the window forwards it to. The hook must see it only once.
    const QEvent* lastKeyEvent = nullptr;
    quint64 lastKeyTimestamp = 0;
    int lastKey = 0;
    bool lastKeyWentToWindow = false;
};

ApplicationState& State()
{
    static ApplicationState state;
    return state;
}

bool IsRepeatOfLastKey(QObject* receiver, const QKeyEvent* key)
{
    auto& state = State();
    const bool repeat = state.lastKeyWentToWindow && state.lastKeyEvent == key
        && state.lastKeyTimestamp == key->timestamp() && state.lastKey == key->key();
    state.lastKeyEvent = key;
    state.lastKeyTimestamp = key->timestamp();
    state.lastKey = key->key();
    state.lastKeyWentToWindow = receiver->isWindowType();
    return repeat;
}

bool PassToKeyDownHook(QObject* receiver, QEvent* event)
{
    auto& state = State();
    if (!state.keyDownHook)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // A key that a shortcut takes never arrives as a key press; only
        // Ctrl+Break matters to the hook, so only it is looked at here.
        if (VirtualKeyOf(*key) != kVirtualKeyCancel)
            return false;
        key->accept();
        return true; // the key press that follows is seen below
    }
    if (IsRepeatOfLastKey(receiver, key))
        return false;
    return state.keyDownHook(VirtualKeyOf(*key));
}

// Ctrl+Break from below the toolkit, for windows that a modal screen
// blocks: the same hook, and the same error report, as any key press.
bool PassBreakToKeyDownHook()
{
    auto& state = State();
    if (!state.keyDownHook)
        return false;
    try {
        return state.keyDownHook(kVirtualKeyCancel);
    } catch (const Error& error) {
        ReportError(error.Message());
    } catch (const std::exception& error) {
        ReportError(QString::fromStdString(error.what()));
    }
    return true;
}

bool IsPrivateFolderOfOurs(const QByteArray& path)
{
    struct stat info { };
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 0777) == 0700;
}

QByteArray UserName()
{
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return found->pw_name;
}

bool g_runtimeDirectoryLent = false;

// The toolkit, as it starts, looks for a file in the user's runtime folder
// (XDG_RUNTIME_DIR). Where the variable is not set (a bare X server, su,
// ssh) it makes a folder /tmp/runtime-$USER for the look, which the program
// would leave behind; any folder that is the user's alone does as well, and
// the toolkit only looks into it. So the user's runtime folder of the login
// manager, the home folder, or the toolkit's folder from an earlier program
// is lent for the start, when one of them is private, and the variable is
// unset again at once: what the program starts later, the user's terminal
// above all, gets the environment as the program got it. Without any such
// folder the toolkit makes its own, as before.
int& LendTheToolkitARuntimeDirectory(int& argc)
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return argc;
    // The user's name only when the others fail: looking it up reads the
    // system's user database, over the network on some machines, and it
    // stands before the first picture.
    const std::function<QByteArray()> candidates[] {
        [] { return "/run/user/" + QByteArray::number(::geteuid()); },
        [] { return qgetenv("HOME"); },
        [] { return QFile::encodeName(QDir::tempPath()) + "/runtime-" + UserName(); },
    };
    for (const auto& candidate : candidates) {
        const QByteArray folder = candidate();
        if (IsPrivateFolderOfOurs(folder)) {
            qputenv("XDG_RUNTIME_DIR", folder);
            g_runtimeDirectoryLent = true;
            break;
        }
    }
    return argc;
}

void TakeBackTheRuntimeDirectory()
{
    if (g_runtimeDirectoryLent)
        qunsetenv("XDG_RUNTIME_DIR");
    g_runtimeDirectoryLent = false;
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(LendTheToolkitARuntimeDirectory(argc), argv)
    , m_breakKeyFilter(std::make_unique<BreakKeyFilter>(PassBreakToKeyDownHook))
{
    TakeBackTheRuntimeDirectory();
    installNativeEventFilter(m_breakKeyFilter.get());
    installEventFilter(new ModalWindowKeeper(this));
    if (platformName() == QLatin1String("xcb"))
        installEventFilter(new X11WindowTitles(this));
}

Application::~Application() { removeNativeEventFilter(m_breakKeyFilter.get()); }

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        const auto type = event->type();
        if (type == QEvent::KeyRelease)
            State().lastKeyEvent = nullptr; // the next press is a new one
        if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && PassToKeyDownHook(receiver, event))
            return true;
        if (type == QEvent::KeyPress)
            Screen::PreviewKey(receiver, static_cast<QKeyEvent*>(event));
        return QApplication::notify(receiver, event);
    } catch (const Error& error) {
        ReportError(error.Message());
    } catch (const std::exception& error) {
        ReportError(QString::fromStdString(error.what()));
    }
    return false;
}

namespace {

// Why the X display cannot be reached, or empty when it can.
QString X11Problem(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    switch (error) {
    case 0:
        return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
        return QStringLiteral("the display name cannot be read");
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return QStringLiteral("it has no such screen");
    default:
        return QStringLiteral("no X server answers there, or it refuses us");
    }
}

QByteArray WaylandSocketPath(const QByteArray& name)
{
    if (name.startsWith('/'))
        return name;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QByteArray() : runtime + '/' + name;
}

// Why the Wayland compositor cannot be reached, or empty when it can.
QString WaylandProblem(const QByteArray& name)
{
    const QByteArray path = WaylandSocketPath(name);
    if (path.isEmpty())
        return QStringLiteral("XDG_RUNTIME_DIR is not set, so its socket cannot be found");
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return QStringLiteral("its socket path is too long");
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answered = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (answered)
        return {};
    return QStringLiteral("nothing answers at %1 (%2)")
        .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(error)));
}

bool IsSocket(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Without a session bus, libdbus (which Qt asks for one, for accessibility
// and the desktop's settings) runs "dbus-launch --autolaunch", and the bus
// it starts outlives the program. An address that connects nowhere makes
// it give up at once instead.
void AvoidStartingASessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray userBus = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && IsSocket(userBus))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + userBus);
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/inst-kox/no-session-bus");
}

// Qt aborts when the Wayland plugin it is told to use is missing.
bool HasQtPlugin(const QString& pattern)
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({pattern}, QDir::Files).isEmpty();
}

void ReportNoDisplay(const QStringList& tried, const NoDisplayAdvice& advice)
{
    QString text = QStringLiteral("inst-kox: %1\n").arg(advice.heading);
    for (const QString& attempt : tried)
        text += QStringLiteral("  - %1\n").arg(attempt);
    text += advice.way + QLatin1Char('\n');
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

} // namespace

bool PrepareDisplay(const NoDisplayAdvice& advice)
{
    RememberStartEnvironment();
    AvoidStartingASessionBus();
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    const bool x11Allowed = chosen.isEmpty() || chosen.startsWith("xcb");
    const bool waylandAllowed = chosen.isEmpty() || chosen.startsWith("wayland");
    if (!x11Allowed && !waylandAllowed)
        return true; // offscreen and the like need no display
    QStringList tried;
    if (x11Allowed) {
        // Under Wayland this is XWayland, which we prefer: clients of the
        // Wayland protocol cannot place their windows, X11 clients can.
        const QByteArray display = qgetenv("DISPLAY");
        const QString problem = display.isEmpty() ? QStringLiteral("DISPLAY is not set") : X11Problem(display);
        if (problem.isEmpty()) {
            if (chosen.isEmpty())
                qputenv("QT_QPA_PLATFORM", "xcb");
            return true;
        }
        tried << QStringLiteral("X11 display \"%1\": %2").arg(QString::fromLocal8Bit(display), problem);
    }
    if (waylandAllowed) {
        const QByteArray name = qgetenv("WAYLAND_DISPLAY");
        QString problem = name.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY is not set") : WaylandProblem(name);
        if (problem.isEmpty() && !HasQtPlugin(QStringLiteral("libqwayland*")))
            problem = QStringLiteral("it answers, but Qt's Wayland platform plugin is not installed");
        if (problem.isEmpty()) {
            if (chosen.isEmpty())
                qputenv("QT_QPA_PLATFORM", "wayland");
            return true;
        }
        tried << QStringLiteral("Wayland display \"%1\": %2").arg(QString::fromLocal8Bit(name), problem);
    }
    ReportNoDisplay(tried, advice);
    return false;
}

void SetTitle(const QString& title)
{
    // Not Qt's application display name: Qt would append it to the caption
    // of every window.
    State().title = title;
}

QString Title() { return State().title; }

void Terminate()
{
    // No QCoreApplication::exit(): it would also make every later
    // QEventLoop::exec() return at once. Our loops watch the flag instead.
    State().terminated = true;
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

void RunMainLoop()
{
    while (!Terminated()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void RunModalLoop(const std::function<bool()>& finished)
{
    QEventLoop loop;
    while (!finished() && !Terminated())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

bool Terminated() { return State().terminated; }

ApplicationRun::ApplicationRun() { State().terminated = false; }

ApplicationRun::~ApplicationRun() { State().terminated = false; }

void ReportError(const QString& message) { ShowMessageBox(Title(), message, MessageIcon::Error); }

QString ProgramDirectory()
{
    // As text that goes back to the very same bytes (NativeName.h), so that
    // a folder whose name is not UTF-8 is still the folder the files are
    // opened, written and deleted in.
    return DecodeNativeName(NativeDirectoryPart(NativeProgramPath()));
}

QString ProgramFile(const QString& name) { return ProgramDirectory() + name; }

void FlushToDisplay()
{
    // Qt hands its drawing to the X server only when its event loop next
    // waits; until then the picture sits in the connection's buffer. A round
    // trip after it makes sure the server has drawn it before the work that
    // follows competes with the server for the processor.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void ShowPaintedNow(QWidget& window)
{
    // The toolkit paints what changed in answer to an update request posted
    // to the top-level window; answered now, it paints that and no more. A
    // full repaint would cost the whole window again, most of a frame at 4K.
    QCoreApplication::sendPostedEvents(window.window(), QEvent::UpdateRequest);
    FlushToDisplay();
}

bool IsActiveApplication()
{
    // Qt follows the window manager's focus: the state turns inactive when
    // another client's window takes the focus, active when one of ours gets it.
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void SetScreenCursor(Cursor cursor)
{
    auto& state = State();
    if (cursor == state.cursor)
        return;
    if (state.cursor != Cursor::Default)
        QGuiApplication::restoreOverrideCursor();
    if (cursor == Cursor::HourGlass)
        QGuiApplication::setOverrideCursor(HourGlassCursor());
    state.cursor = cursor;
}

void SetKeyDownHook(KeyDownHook hook) { State().keyDownHook = std::move(hook); }

} // namespace Platform
