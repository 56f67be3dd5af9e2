#pragma once

#include "PrivateProgramFolder.h"
#include "ScreenLayout.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <utility>

// The Wayland compositors a session can run the program under, through the
// XWayland server each starts.
enum class WaylandCompositor {
    // weston with its desktop shell, drawing into a window on an Xvfb display
    // of its own: its headless backend has no seat, so no window there ever
    // gets the focus, and a dialog never comes above a full-screen window.
    Weston,
    // mutter headless on a virtual monitor, with a D-Bus session of its own.
    Mutter,
    // sway headless, as an unprivileged user (it refuses to run as root):
    // the user nobody when the test runs as root. It keeps X windows that
    // want a size of their own floating above its tiled windows.
    Sway,
    // KWin on a virtual output, with a D-Bus session of its own; run from a
    // copy without the file capability that a container may refuse to grant.
    KWin,
};

// The compositor's name, as its program is called.
QString NameOf(WaylandCompositor compositor);

// A virtual desktop for whole-program tests: its own Xvfb display with the
// openbox window manager, the program started on it, and the user's hands
// (xdotool) and eyes (screenshots). Everything it starts ends with the
// process it belongs to, even when that process is killed outright.
class DesktopSession {
public:
    // With openbox as it comes, or told not to give new windows the focus
    // (as desktops with focus-stealing prevention behave).
    explicit DesktopSession(bool focusNewWindows = true);
    // A Wayland session instead, 1024 x 768 as well: the display is the
    // compositor's XWayland server, and the program gets the session's
    // Wayland variables too. Not ready, with the reason, when the
    // compositor is not installed or does not come up.
    explicit DesktopSession(WaylandCompositor compositor);
    // Xvfb and openbox on a display of these screens (RandR monitors) at
    // this scale (Xft.dpi), as a laptop at 200 % or a desk of two monitors.
    explicit DesktopSession(const ScreenLayout& layout);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool Ready() const { return m_ready; }
    const ScreenLayout& Layout() const { return m_layout; }

    // The world every program started here lives in, never the machine's
    // defaults: its own HOME with the distribution's default startup files
    // (Debian's ~/.bashrc, which sets the terminal's title in its prompt),
    // SHELL bash, a folder of its own first on the PATH whose
    // x-terminal-emulator is the terminal the test chose (xterm unless told
    // otherwise), the soundfont the test chose, the C.UTF-8 locale, and no
    // desktop name or session bus of the machine's. The bash of that HOME
    // leaves a note at each prompt it shows (ShellPromptsShown), so that a
    // driver types only once the shell listens.
    QString Home() const;
    QString WorldBin() const;
    // x-terminal-emulator becomes this program (found on the machine's PATH)
    // with these arguments first; an empty program takes it away.
    void UseTerminal(const QString& program, const QStringList& arguments = {});
    void SetWorld(const QString& name, const QString& value) { m_worldVariables.append({name, value}); }
    // The machine's programs without its terminals but these: the PATH then
    // leads only to the terminals the test chose.
    void KeepOnlyTerminals(const QStringList& terminals);
    int ShellPromptsShown() const;
    QString Error() const { return m_error; }

    // The path of the program `name` of build/bin in the session's own
    // folder (a PrivateProgramFolder in its world), placed there on the
    // first call: sessions side by side each have their own temporary files
    // of the command prompt.
    QString ProgramPath(const QString& name);
    // The folder that the program last started here runs from, its links
    // resolved: where it writes its temporary files.
    QString RunningFrom() const { return m_runningFrom; }

    // Starts build/bin/inst-kox on the display, from the session's own
    // folder, with these variables added to (or, with a null value, taken
    // from) the environment; under the command in KOX_PROGRAM_WRAPPER when
    // that is set.
    bool StartProgram(const QList<std::pair<QString, QString>>& environment = {});
    // Starts the program from another file, by its path (a copy of the
    // program elsewhere, or a link to one), the same way.
    bool StartProgramAt(const QString& path, const QList<std::pair<QString, QString>>& environment = {});
    // Starts another program of build/bin (a harness of one stage) from the
    // session's own folder.
    bool StartHarness(const QString& name);
    // Starts the program file at `path`, under the command `runAs` (for
    // example setpriv, to run it as another user) when that is not empty.
    bool StartProgramFile(
        const QString& path, const QList<std::pair<QString, QString>>& environment, const QStringList& runAs = {});
    QString Display() const { return m_display; }
    // The root window in this colour (#rrggbb): Xvfb's own is black, and a
    // screen that nothing covers could not be told from a darkened one.
    bool PaintRoot(const QString& colour);
    // The process ids of the display server, the window manager and the
    // program, for measuring what they cost.
    qint64 DisplayServerPid() const;
    qint64 WindowManagerPid() const;
    qint64 ProgramPid() const;
    bool ProgramRunning() const;
    // Waits for the program to end; its exit code, or -1 on a time-out.
    int WaitForProgramEnd(int timeoutMs);

    // The id of the first window whose name matches exactly, waiting up to
    // timeoutMs for it to appear; empty when none appeared.
    QString WaitForWindow(const QString& name, int timeoutMs);
    bool WaitForWindowGone(const QString& name, int timeoutMs);
    // The same by a regular expression for the window's class (WM_CLASS),
    // for windows whose program changes their title.
    QString WaitForWindowOfClass(const QString& pattern, int timeoutMs);
    QRect WindowGeometry(const QString& windowId);
    // The visible windows whose class (WM_CLASS) matches the regular
    // expression, and a window's title.
    QStringList WindowsOfClass(const QString& pattern);
    QString WindowName(const QString& windowId);
    // sway's tree of windows (swaymsg -t get_tree), as JSON; empty elsewhere.
    QByteArray SwayTree();
    // The class part of its WM_CLASS.
    QString ClassOf(const QString& windowId);
    // Where the X server has the window, in root coordinates, whatever frame
    // the window manager put around it; empty while it is not viewable.
    QRect WindowOnScreen(const QString& windowId);
    // The windows of the window manager's stacking order, bottom to top;
    // empty where it keeps none (weston).
    QStringList StackingOrder();

    // A modal screen shown once more keeps its window, so its name cannot
    // tell the old showing from the new one. WatchMapping starts listening to
    // the window (and returns once the listener hears it); WaitForShownAgain
    // then waits until the window has been hidden and shown again.
    bool WatchMapping(const QString& windowId, int timeoutMs = 10000);
    bool WaitForShownAgain(int timeoutMs);

    // Keys in xdotool's notation ("Return", "alt+F4", "ctrl+Break").
    void Key(const QString& windowId, const QString& keys);
    // Keys sent to the window itself, whether or not it has the focus: the
    // way to reach a window that a modal screen blocks.
    void KeyToWindow(const QString& windowId, const QString& keys);
    // As the window manager's minimize button does.
    void Minimize(const QString& windowId);
    // Iconic (minimized) by the window's WM_STATE.
    bool IsMinimized(const QString& windowId);
    QString ActiveWindow();
    // A text property of a window as stored: its type's name and its bytes.
    std::pair<QString, QByteArray> TextProperty(const QString& windowId, const QString& property);
    void Type(const QString& windowId, const QString& text);
    // Types into whatever window has the focus, as a user does, followed by
    // Return.
    void TypeLineHere(const QString& text);

    // What the screen shows. Under weston, its own screenshot, panel and
    // all (XWayland's root window shows nothing); under mutter, the X
    // windows drawn in their stacking order.
    QImage Screenshot();
    // Saves a screenshot for people to look at, as NAME.png in the screenshot
    // directory (under the build tree unless set).
    QImage SaveScreenshot(const QString& name);
    // The same, once the window shows on the screen with its active caption
    // drawn (a window is found mapped before it has painted), or when
    // timeoutMs are over.
    QImage SaveScreenshotOf(const QString& windowId, const QString& name, int timeoutMs = 5000);
    void SetScreenshotDirectory(const QString& directory) { m_screenshots = directory; }
    // The files saved so far, in order.
    const QStringList& SavedScreenshots() const { return m_saved; }

private:
    // A helper process that draws on or reads this display and ends with
    // the session. The program itself is started apart: its own variables
    // may stand for another display.
    void OnThisDisplay(QProcess& process) const;
    QImage Save(const QImage& image, const QString& name);
    QString WaitForWindowBy(const QString& option, const QString& pattern, int timeoutMs);
    bool StartBinary(const QString& program, const QList<std::pair<QString, QString>>& extra);
    bool Start(const QString& program, const QList<std::pair<QString, QString>>& extra, QStringList wrapper);
    QString Run(const QString& program, const QStringList& arguments, int timeoutMs = 10000);
    // Xvfb and openbox, tried afresh a few times.
    bool StartDesktop(bool focusNewWindows);
    bool StartDisplay();
    bool ApplyScreenLayout();
    bool StartWindowManager(bool focusNewWindows);
    bool StartWeston();
    bool StartMutter();
    bool StartSway();
    bool StartKWin();
    bool StartSessionBus();
    bool StartCompositor(const QString& program, const QStringList& arguments, QProcessEnvironment environment);
    // The compositor's log line that names its X display, its number.
    QString WaitForLogLine(const QString& marker, int timeoutMs);
    bool WaitForXWayland(const QString& name);
    // The displays that a compositor's start-up command wrote to `notes`,
    // once it has; empty, with the end of its `log`, when it never did.
    QString WaitForNotes(const QString& notes, const QString& log, const QString& name);
    QImage CompositorScreenshot();
    QImage ComposedScreenshot();
    QImage GrimScreenshot();
    void StopProcesses();
    void MakeWorld();
    QList<std::pair<QString, QString>> WorldEnvironment() const;

    QString m_display;
    ScreenLayout m_layout;
    QString m_openboxConfig;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_program;
    std::unique_ptr<QProcess> m_mappingWatch;
    std::unique_ptr<QProcess> m_compositor;
    std::unique_ptr<QProcess> m_sessionBus;
    std::unique_ptr<QTemporaryDir> m_runtimeDirectory; // the Wayland session's XDG_RUNTIME_DIR
    std::optional<WaylandCompositor> m_wayland;
    QString m_xauthority;
    QString m_sessionBusAddress;
    QString m_waylandDisplay = QStringLiteral("kox-wayland");
    QString m_swaySocket;
    QByteArray m_mappingEvents;
    bool m_ready = false;
    QString m_error;
    QString m_screenshots;
    std::unique_ptr<QTemporaryDir> m_world;
    std::unique_ptr<PrivateProgramFolder> m_programFolder;
    QString m_runningFrom;
    QList<std::pair<QString, QString>> m_worldVariables;
    QStringList m_saved;
};
