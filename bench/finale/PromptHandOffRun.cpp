// For each terminal named on the command line: the finale on a virtual
// desktop with only that terminal to be found, the time from the hand-off
// (the black window covers the screen) to the terminal's window taking the
// focus, and the program's CPU over 10 s while the prompt is open.
#include "DesktopSession.h"
#include "ProcessCpu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// BlackScreenPid compares window sizes with these for exact equality, so they must match the
// screen size of the session's virtual desktop.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Has to equal the backdrop's window title to the letter, since BlackScreenPid passes that window
// over by comparing titles.
const QString kBackdropTitle = QStringLiteral("Installяция вируса Kox v.1.0 rus");

// A plain reader of the desktop's state, beside the session's own tools.
class Desktop {
public:
    // The display must already accept connections: the root window is read from the connection's
    // setup data at once. The atoms are looked up here a single time because the polling loops use
    // them every few milliseconds.
    explicit Desktop(const QString& display)
        : m_connection(xcb_connect(display.toLatin1().constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_clients = Atom("_NET_CLIENT_LIST");
        m_active = Atom("_NET_ACTIVE_WINDOW");
        m_name = Atom("_NET_WM_NAME");
        m_pid = Atom("_NET_WM_PID");
    }
    ~Desktop() { xcb_disconnect(m_connection); }

    // The black window of the hand-off: the client other than the backdrop
    // that covers the screen, and its process.
    std::optional<qint64> BlackScreenPid()
    {
        // The window manager keeps this list on the root window. A covering window without a
        // process id gives an empty result, the same as no window, so the caller goes on polling.
        for (const xcb_window_t window : Windows(m_root, m_clients)) {
            if (QString::fromUtf8(Bytes(window, m_name)) == kBackdropTitle)
                continue;
            // The reply is null if the window closed after the list was read, hence the check
            // before its size is used. XCB replies are allocated with malloc and belong to the
            // caller.
            auto* geometry = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
            const bool full
                = geometry != nullptr && geometry->width == kScreenWidth && geometry->height == kScreenHeight;
            std::free(geometry);
            if (full)
                return Cardinal(window, m_pid);
        }
        return std::nullopt;
    }

    // The process of the window that has the focus; 0 when none or unknown.
    qint64 ActivePid()
    {
        const QList<xcb_window_t> active = Windows(m_root, m_active);
        // Gives 0 when no window is active and -1 when the active window has no readable process
        // id. Measure takes -1 for a process other than the program, so such a window ends its
        // wait.
        return active.isEmpty() || active.first() == XCB_WINDOW_NONE ? 0 : Cardinal(active.first(), m_pid).value_or(-1);
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        // The 0 asks the server to create a missing atom, so the lookup also works before the
        // window manager has used the name.
        auto* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    // Accepts a property of whatever type, so callers check the format before reading the value.
    // The length limit counts 32-bit units, so at most 16384 bytes come back. The caller frees the
    // reply, which may be null.
    xcb_get_property_reply_t* Property(xcb_window_t window, xcb_atom_t property)
    {
        return xcb_get_property_reply(m_connection,
            xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    }
    QByteArray Bytes(xcb_window_t window, xcb_atom_t property)
    {
        xcb_get_property_reply_t* reply = Property(window, property);
        QByteArray bytes;
        // Format 8 means a string of bytes. They are copied because the value lies inside the
        // reply that is freed below.
        if (reply != nullptr && reply->format == 8)
            bytes = QByteArray(
                static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        return bytes;
    }
    std::optional<qint64> Cardinal(xcb_window_t window, xcb_atom_t property)
    {
        xcb_get_property_reply_t* reply = Property(window, property);
        std::optional<qint64> value;
        // The value length is in bytes, so four of them are one whole number. A property that is
        // not set comes back with format 0 and leaves the result empty.
        if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }
    QList<xcb_window_t> Windows(xcb_window_t window, xcb_atom_t property)
    {
        xcb_get_property_reply_t* reply = Property(window, property);
        QList<xcb_window_t> windows;
        if (reply != nullptr && reply->format == 32) {
            const auto* first = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
            // Bytes divided by four give the number of windows: a length of 12 is three windows.
            windows = QList<xcb_window_t>(first, first + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return windows;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_clients, m_active, m_name, m_pid;
};

// A PATH on which the named terminal is the only one, with what the prompt
// itself runs.
QString PathWithOnly(const QString& terminal, const QString& bin)
{
    QDir().mkpath(bin);
    for (const char* tool : {"sh", "cat", "mktemp", "cp", "mv", "rm", "sleep", "printf", "dbus-daemon"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        // A tool that is not installed is simply left out of the directory.
        if (!path.isEmpty())
            QFile::link(path, bin + QLatin1Char('/') + QString::fromLatin1(tool));
    }
    // The name serves both for the search and as the name of the link, so it has to be a bare
    // command name, not a path.
    QFile::link(QStandardPaths::findExecutable(terminal), bin + QLatin1Char('/') + terminal);
    return bin;
}

// Prints one line for the terminal whatever happens: each failure reports itself and returns, so
// main can go on to the next name.
void Measure(const QString& terminal)
{
    if (QStandardPaths::findExecutable(terminal).isEmpty()) {
        std::printf("%-16s not installed\n", qPrintable(terminal));
        std::fflush(stdout);
        return;
    }
    // Declared before the session so that it is destroyed after it: the directory holds the
    // program's HOME and PATH.
    QTemporaryDir world;
    DesktopSession session;
    if (!session.Ready()) {
        std::printf("%-16s no desktop: %s\n", qPrintable(terminal), qPrintable(session.Error()));
        return;
    }
    const QString bin = PathWithOnly(terminal, world.filePath(QStringLiteral("bin")));
    const QString harness = QCoreApplication::applicationDirPath() + QStringLiteral("/finale-harness");
    // Some terminals reach their server over the session bus: one for the run.
    const QStringList wrapper = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
        ? QStringList()
        : QStringList {QStringLiteral("dbus-run-session"), QStringLiteral("--")};
    // PATH holds just the links made above, so other terminals on the machine stay hidden from a
    // search through it. HOME and the runtime directory point into the temporary directory, away
    // from the user's own settings.
    session.StartProgramFile(harness,
        {{"PATH", bin}, {"SHELL", "/bin/sh"}, {"HOME", world.path()}, {"XDG_RUNTIME_DIR", world.path()},
            {"XDG_CURRENT_DESKTOP", QString()}},
        wrapper);
    Desktop desktop(session.Display());
    QElapsedTimer clock;
    clock.start();
    std::optional<qint64> program;
    // The limit of 90 s has to cover everything the program shows before the hand-off. The short
    // sleep keeps the error in the starting moment to a few milliseconds.
    while (!(program = desktop.BlackScreenPid()) && clock.elapsed() < 90000)
        QThread::msleep(2);
    if (!program) {
        std::printf("%-16s the black screen never came\n", qPrintable(terminal));
        return;
    }
    QElapsedTimer sinceHandOff;
    sinceHandOff.start();
    qint64 active = 0;
    while (sinceHandOff.elapsed() < 30000) {
        active = desktop.ActivePid();
        // The program's own window may hold the focus first, so only a different process ends the
        // wait.
        if (active != 0 && active != *program)
            break;
        QThread::msleep(2);
    }
    const qint64 focusMs = sinceHandOff.elapsed();
    // The last reading tells the two ways out of the loop apart: after a timeout it is still 0 or
    // the program itself.
    if (active == 0 || active == *program) {
        std::printf("%-16s no terminal took the focus within 30 s\n", qPrintable(terminal));
        return;
    }
    // Lets the terminal's start settle, so that its burst of work stays out of the CPU figure.
    QThread::msleep(2000);
    const qint64 before = ProcessCpuMs(*program);
    QThread::msleep(10000);
    // Milliseconds of CPU over a window of 10000 ms, as a percentage, is a division by 100: 250 ms
    // used gives 2.5 %.
    const double cpu = (ProcessCpuMs(*program) - before) / 100.0;
    std::printf("%-16s focus %5lld ms after the hand-off   program CPU in the prompt %.2f %% of a core\n",
        qPrintable(terminal), static_cast<long long>(focusMs), cpu);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
    QStringList terminals = application.arguments().mid(1);
    if (terminals.isEmpty())
        terminals = {"xterm"};
    // The terminals run one after another, each on a fresh desktop made inside Measure, so windows
    // of an earlier one cannot be taken for the next.
    for (const QString& terminal : terminals)
        Measure(terminal);
    return 0;
}
