#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <optional>

namespace Platform {

// What a started terminal (or any program with a window) has done so far, as
// far as the window system lets us see.
enum class PromptWindow {
    Unwatched, // nothing can be seen here (no X11): only the focus tells
    Awaited,   // started, no window yet
    Shown,     // its window is on the screen
    Closed,    // its window has gone, or its foreground process has ended
    // It ended before any window appeared: a foreground process at all, any
    // other with a failing exit status. Told also where no window can be
    // seen.
    Failed,
};

// A program started for the user, as the watch needs to know it.
struct StartedProgram {
    bool started = false;
    qint64 pid = 0;
    QByteArray startupId; // DESKTOP_STARTUP_ID given to it, if any
    QString title;        // the title its window was asked to take, if any
    bool foreground = false;
    bool child = false; // our own child: its exit status can be read
};

// Watches for the window of a program we start: the one whose process id,
// startup id or title is the program's, among the windows that appear after
// the watch began. When it appears, it is activated and raised through the
// window manager, as a pager would ask, so that a window manager that does
// not focus new windows still puts it in front of our full-screen window.
// Under sway, which keeps our windows floating above its tiled ones, a
// terminal's window that X11 does not show (a Wayland one) is put full
// screen, in front of them, through sway's command socket.
class TerminalWatch {
public:
    // Notes the windows that already exist: none of them is the program's.
    TerminalWatch();

    void Follow(const StartedProgram& program);
    // Looks again, at most every 100 ms; in between the last answer stands.
    PromptWindow Poll();

    // A fresh startup-notification id for the next program, carrying the
    // time of the user's last input to our windows, so that the window
    // manager's focus-stealing prevention lets its window take the focus;
    // announced to the window manager at once (startup notification), so
    // that it knows the id also as a Wayland window's activation token.
    // Empty where there is no X11.
    static QByteArray NewStartupId();

private:
    PromptWindow Look();
    // Whether the program has ended, and how, as far as can be told.
    enum class Process { Running, Succeeded, Failed };
    Process ProcessState();

    bool m_x11 = false;
    QSet<quint32> m_before;
    StartedProgram m_program;
    quint32 m_window = 0;
    PromptWindow m_last = PromptWindow::Awaited;
    std::optional<Process> m_ended;
    QString m_swaySocket;   // sway's command socket, in a sway session
    bool m_inFront = false; // sway put the terminal in front of our windows
    QElapsedTimer m_sinceLook;
};

} // namespace Platform
