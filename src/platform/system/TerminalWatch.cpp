#include "TerminalWatch.h"

#include "StartEnvironment.h"
#include "X11Connection.h"

#include <QFile>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QGuiApplication>
#include <QWindow>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr qint64 kLookEveryMs = 100;

struct Atoms {
    xcb_atom_t clientList = X11Atom("_NET_CLIENT_LIST");
    xcb_atom_t pid = X11Atom("_NET_WM_PID");
    xcb_atom_t startupId = X11Atom("_NET_STARTUP_ID");
    xcb_atom_t name = X11Atom("_NET_WM_NAME");
    xcb_atom_t utf8 = X11Atom("UTF8_STRING");
    xcb_atom_t activeWindow = X11Atom("_NET_ACTIVE_WINDOW");
    xcb_atom_t userTime = X11Atom("_NET_WM_USER_TIME");
};

const Atoms& TheAtoms()
{
    static const Atoms atoms;
    return atoms;
}

QList<xcb_window_t> Children(xcb_window_t window)
{
    xcb_connection_t* connection = X11Connection();
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
    if (tree == nullptr)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

// The top-level windows: the window manager's list of its clients, or
// without that list the root's children and their children. A window
// manager that keeps no list may still put each window into a frame of its
// own (weston's, through XWayland): the terminal's window is then a root's
// child only for the moment before it is framed.
QList<xcb_window_t> TopLevelWindows()
{
    if (const auto clients = X11Windows(X11Root(), TheAtoms().clientList))
        return *clients;
    QList<xcb_window_t> windows = Children(X11Root());
    for (const xcb_window_t frame : QList<xcb_window_t>(windows))
        windows += Children(frame);
    return windows;
}

QString TitleOf(xcb_window_t window)
{
    const QByteArray name = X11Bytes(window, TheAtoms().name, TheAtoms().utf8);
    return QString::fromUtf8(name.isEmpty() ? X11Bytes(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY) : name);
}

bool IsTheProgramsWindow(xcb_window_t window, const StartedProgram& program)
{
    const Atoms& atoms = TheAtoms();
    const std::optional<quint32> pid = X11Cardinal(window, atoms.pid);
    if (pid && qint64(*pid) == qint64(::getpid()))
        return false; // one of ours
    if (pid && program.pid != 0 && qint64(*pid) == program.pid)
        return true;
    if (!program.startupId.isEmpty() && X11Bytes(window, atoms.startupId, atoms.utf8) == program.startupId)
        return true;
    return !program.title.isEmpty() && TitleOf(window) == program.title;
}

bool ProcessAlive(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

// Whether to give up on a program that ended without a window.
bool EndedInFailure(const StartedProgram& program, bool succeeded) { return program.foreground || !succeeded; }

// _NET_ACTIVE_WINDOW with source 2, as a pager or taskbar sends it when the
// user picks a window: window managers grant it even where they keep new
// windows from taking the focus.
void Activate(xcb_window_t window)
{
    xcb_connection_t* connection = X11Connection();
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = TheAtoms().activeWindow;
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, X11Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The time of the user's last input to one of our windows, as the toolkit
// records it on the window; 0 when unknown.
quint32 LastUserTime()
{
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (const auto time = X11Cardinal(xcb_window_t(window->winId()), TheAtoms().userTime); time && *time != 0)
            return *time;
    }
    return 0;
}

// sway keeps X windows that ask for a size of their own (ours) floating
// above its tiled windows, the terminal among them: the black window would
// hide the prompt the keyboard types into. Asked through sway's own socket,
// the terminal's window goes full screen, which is above the floating ones
// and, tiled alone, as large as it was.
bool AskSwayForFullScreen(const QString& socketPath, qint64 pid)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address {};
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const QByteArray command = "[pid=" + QByteArray::number(pid) + "] fullscreen enable";
    QByteArray message("i3-ipc");
    const quint32 header[2] = {quint32(command.size()), 0}; // 0: RUN_COMMAND
    message.append(reinterpret_cast<const char*>(header), sizeof(header));
    message.append(command);
    QByteArray reply;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
        && ::send(socket, message.constData(), size_t(message.size()), MSG_NOSIGNAL) == message.size()) {
        pollfd readable {socket, POLLIN, 0};
        char buffer[512];
        while (::poll(&readable, 1, 200) > 0) {
            const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            reply.append(buffer, got);
            if (reply.contains(']'))
                break;
        }
    }
    ::close(socket);
    // The reply's text after its 14-byte header: [{"success": true}] once a
    // window of that process is there.
    return reply.contains("\"success\": true");
}

// The startup-notification "new:" message, on the root window in pieces of
// 20 bytes, the size a client message carries: the window manager learns the id
// before the program starts, and mutter and KWin take an id they know for
// the XDG activation token of a Wayland window.
void SendStartupMessage(QByteArray message)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr)
        return;
    message.append('\0');
    // A window of our own sends it, so that the window manager can tell the
    // pieces of one message from another program's.
    const xcb_window_t sender = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, X11Root(), -100, -100, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t begin = X11Atom("_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = X11Atom("_NET_STARTUP_INFO");
    for (qsizetype at = 0; at < message.size(); at += 20) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = at == 0 ? begin : more;
        const QByteArray piece = message.mid(at, 20);
        std::memcpy(event.data.data8, piece.constData(), size_t(piece.size()));
        xcb_send_event(connection, 0, X11Root(), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(connection, sender);
    xcb_flush(connection);
}

void AnnounceStartup(const QByteArray& id, quint32 time)
{
    QByteArray message = "new: ID=\"" + id + "\" NAME=\"MS-DOS Prompt\" SCREEN=0";
    if (time != 0)
        message += " TIMESTAMP=" + QByteArray::number(time);
    SendStartupMessage(message);
}

// The start is over (its window came, or it failed): the window manager
// stops showing it as starting.
void EndStartup(const QByteArray& id)
{
    if (!id.isEmpty())
        SendStartupMessage("remove: ID=\"" + id + "\"");
}

} // namespace

TerminalWatch::TerminalWatch()
    : m_x11(X11Connection() != nullptr)
    , m_swaySocket(StartEnvironment().value(QStringLiteral("SWAYSOCK")))
{
    if (!m_x11)
        return;
    for (const xcb_window_t window : TopLevelWindows())
        m_before.insert(window);
}

void TerminalWatch::Follow(const StartedProgram& program)
{
    m_program = program;
    m_window = 0;
    m_last = program.started ? PromptWindow::Awaited : PromptWindow::Failed;
    m_ended.reset();
    m_inFront = false;
    m_sinceLook.invalidate();
}

PromptWindow TerminalWatch::Poll()
{
    if (m_last == PromptWindow::Closed || m_last == PromptWindow::Failed)
        return m_last;
    if (m_sinceLook.isValid() && m_sinceLook.elapsed() < kLookEveryMs)
        return m_last;
    m_sinceLook.start();
    if (!m_x11) {
        // A terminal that failed is told by its exit alone.
        const Process process = ProcessState();
        m_last = process != Process::Running && EndedInFailure(m_program, process == Process::Succeeded)
            ? PromptWindow::Failed
            : PromptWindow::Unwatched;
        return m_last;
    }
    m_last = Look();
    return m_last;
}

TerminalWatch::Process TerminalWatch::ProcessState()
{
    if (m_ended)
        return *m_ended;
    if (!m_program.child)
        return m_program.foreground && !ProcessAlive(m_program.pid) ? Process::Succeeded : Process::Running;
    int status = 0;
    const pid_t reaped = ::waitpid(pid_t(m_program.pid), &status, WNOHANG);
    if (reaped == 0)
        return Process::Running;
    // Reaped elsewhere (reaped < 0): gone, how is not known.
    m_ended = reaped > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ? Process::Failed : Process::Succeeded;
    return *m_ended;
}

PromptWindow TerminalWatch::Look()
{
    const Process process = ProcessState();
    const bool processEnded = process != Process::Running && m_program.foreground;
    const QList<xcb_window_t> windows = TopLevelWindows();
    if (m_window != 0)
        return windows.contains(m_window) && !processEnded ? PromptWindow::Shown : PromptWindow::Closed;
    for (const xcb_window_t window : windows) {
        if (m_before.contains(window) || !IsTheProgramsWindow(window, m_program))
            continue;
        m_window = window;
        Activate(window);
        EndStartup(m_program.startupId);
        return PromptWindow::Shown;
    }
    if (process != Process::Running && EndedInFailure(m_program, process == Process::Succeeded)) {
        EndStartup(m_program.startupId);
        return PromptWindow::Failed;
    }
    // Not an X window: a Wayland terminal's, perhaps.
    if (!m_inFront && !m_swaySocket.isEmpty() && process == Process::Running)
        m_inFront = AskSwayForFullScreen(m_swaySocket, m_program.pid);
    return PromptWindow::Awaited;
}

QByteArray TerminalWatch::NewStartupId()
{
    if (X11Connection() == nullptr)
        return {};
    static std::atomic<int> sequence {0};
    QByteArray id = "inst-kox-" + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++sequence);
    const quint32 time = LastUserTime();
    if (time != 0)
        id += "_TIME" + QByteArray::number(time);
    AnnounceStartup(id, time);
    return id;
}

} // namespace Platform
