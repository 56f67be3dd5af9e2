/*
 * Gives a test a desktop of its own: a throwaway home, an X display (Xvfb with openbox, or the
 * XWayland of a Wayland compositor) and a program running on it. The constructors make the folders
 * first, then bring the display up, and leave the outcome in m_ready and a reason in m_error. The
 * addresses found on the way, m_display above all, go into the environment of whatever is started
 * later, so they must be set first. Windows are then found, driven and photographed through
 * short-lived tools such as xdotool, xprop and import, whose printed output is parsed here.
 */
#include "DesktopSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

QString BinDirectory() { return QCoreApplication::applicationDirPath(); }

// Whatever the session starts ends with the process that started it, however
// that one ends, killed outright included: the kernel sends the child SIGTERM
// when the thread that started it ends, here always the main thread (the
// display server takes SIGTERM to remove its lock file). The program's own
// terminal, which it starts detached, ends with the display it draws on.
void EndWithParent(QProcess& process)
{
    // Read before the fork and captured by value: the modifier runs in the child, where getpid
    // would give the child's own number. It takes effect at the next start, so this function has
    // to be called before start().
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before the line above took effect.
        if (::getppid() != parent)
            ::_exit(1);
    });
}

// A window name as a literal in xdotool's POSIX extended expression. Only its
// special characters are escaped: GNU regex reads others after a backslash as
// operators of its own ("\'" ends the text, "\<" begins a word), so that
// QRegularExpression::escape would make "Users' ..." match nothing.
QString ExtendedRegexLiteral(const QString& name)
{
    // For example "Copy (1)?" becomes "Copy \(1\)\?", while quotes, blanks and letters pass
    // unchanged.
    QString literal;
    for (const QChar c : name) {
        if (QStringLiteral(".[]{}()\\*+?^$|").contains(c))
            literal += QLatin1Char('\\');
        literal += c;
    }
    return literal;
}

// Whether display NUMBER's lock file names the server PID. Sessions that
// start side by side may pick the same number at once: the one whose server
// lost the race would otherwise see the winner's socket and take its display.
bool LockedBy(int number, qint64 pid)
{
    // The server pads its number with blanks and ends it with a newline, hence the trim. A lock
    // that is not there yet gives false, and StartDisplay simply asks again until its time is up.
    QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(number));
    return lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed().toLongLong() == pid;
}

} // namespace

// Replaces the whole environment of the process with the surrounding one plus this display, so
// anything a caller wants to add must be added afterwards, and all of it before start().
void DesktopSession::OnThisDisplay(QProcess& process) const
{
    EndWithParent(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    // Set only for mutter, whose XWayland asks for a key. For the other displays a value from the
    // surrounding environment stays as it is.
    if (!m_xauthority.isEmpty())
        environment.insert("XAUTHORITY", m_xauthority);
    process.setProcessEnvironment(environment);
}

// Each constructor calls this before it starts anything: the compositors' scripts and notes, the
// terminal link and the program's home all lie in m_world.
void DesktopSession::MakeWorld()
{
    m_world = std::make_unique<QTemporaryDir>();
    QDir root(m_world->path());
    root.mkpath(QStringLiteral("home"));
    root.mkpath(QStringLiteral("bin"));
    // The files wanted here are mostly dot files, which QDir lists only when Hidden is asked for.
    // Subfolders of /etc/skel are not copied.
    for (const QString& name : QDir(QStringLiteral("/etc/skel")).entryList(QDir::Files | QDir::Hidden))
        QFile::copy(QStringLiteral("/etc/skel/") + name, Home() + QLatin1Char('/') + name);
    QFile bashrc(Home() + QStringLiteral("/.bashrc"));
    // Every prompt appends one empty line to ~/.kox-prompts, which ShellPromptsShown counts. The
    // ${...:+...} part keeps a PROMPT_COMMAND that the copied .bashrc may have set and runs it
    // first; appending to the file, rather than writing it anew, keeps the rest of the user's
    // usual setup.
    if (bashrc.open(QIODevice::Append))
        bashrc.write("\n# The test's own: a note at each prompt.\n"
                     "PROMPT_COMMAND=\"${PROMPT_COMMAND:+$PROMPT_COMMAND; }echo >> ~/.kox-prompts\"\n");
    bashrc.close();
    // fish's first start writes thousands of completions in the background;
    // a fish that has started before does not.
    root.mkpath(QStringLiteral("home/.config/fish"));
    QFile variables(Home() + QStringLiteral("/.config/fish/fish_variables"));
    if (variables.open(QIODevice::WriteOnly))
        variables.write("# VERSION: 3.0\nSETUVAR __fish_initialized:3400\n");
    variables.close();
    // Opened to everyone: some tests run the program as another user.
    for (const QString& path : {m_world->path(), Home(), WorldBin()})
        QFile::setPermissions(path, QFileDevice::Permissions(0x7777));
    UseTerminal(QStringLiteral("xterm"));
    m_programFolder
        = std::make_unique<PrivateProgramFolder>(m_world->filePath(QStringLiteral("program")), BinDirectory());
}

QString DesktopSession::Home() const { return m_world->filePath(QStringLiteral("home")); }

QString DesktopSession::WorldBin() const { return m_world->filePath(QStringLiteral("bin")); }

// Decides what x-terminal-emulator means for the program, by way of the world's own bin folder,
// which comes first in its PATH. A later call replaces the earlier choice. An empty name leaves no
// entry, so that a search goes on through the rest of PATH; a program that is not installed is
// still entered, by its bare name.
void DesktopSession::UseTerminal(const QString& program, const QStringList& arguments)
{
    const QString path = WorldBin() + QStringLiteral("/x-terminal-emulator");
    // QFile::link does not replace an existing file, so the entry of an earlier call has to go
    // first; MakeWorld has already made one for xterm.
    QFile::remove(path);
    if (program.isEmpty())
        return;
    const QString found = QStandardPaths::findExecutable(program);
    if (arguments.isEmpty()) {
        // A link, as the alternatives system makes one: the program reads
        // what it links to.
        QFile::link(found.isEmpty() ? program : found, path);
        return;
    }
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // With fixed arguments a link is not enough. For a program found at /usr/bin/xterm and the
    // argument -sb the script runs: exec /usr/bin/xterm '-sb' "$@", so that the caller's own
    // arguments follow the fixed ones unchanged.
    QByteArray text = "#!/bin/sh\nexec " + QFile::encodeName(found.isEmpty() ? program : found);
    for (const QString& argument : arguments)
        text += " '" + argument.toUtf8() + "'";
    script.write(text + " \"$@\"\n");
    script.close();
    // Qt keeps permissions as hexadecimal digits for owner, user, group and others, so 0x7755 is
    // what chmod calls 755. Without the execute bits the script would not be found as a program.
    script.setPermissions(QFileDevice::Permissions(0x7755));
}

// Hides the terminals installed on the machine by building a folder of links to everything in the
// system's program folders except the known terminals that are not in the given list, and then
// making PATH consist of the world's bin and that folder alone. A program already running keeps
// its old PATH, so this belongs before the start.
void DesktopSession::KeepOnlyTerminals(const QStringList& terminals)
{
    static const QStringList kTerminals {"x-terminal-emulator", "gnome-terminal", "gnome-terminal.wrapper", "kgx",
        "konsole", "xfce4-terminal", "mate-terminal", "lxterminal", "qterminal", "terminator", "tilix", "kitty",
        "alacritty", "foot", "urxvt", "xterm", "lxterm", "uxterm", "koi8rxterm"};
    const QString tools = m_world->filePath(QStringLiteral("tools"));
    QDir().mkpath(tools);
    for (const QString& folder :
        {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")}) {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System)) {
            if (kTerminals.contains(name) && !terminals.contains(name))
                continue;
            // A name already linked is left alone, so the first folder wins as it would in PATH: a
            // tool in /usr/local/bin hides its namesake in /usr/bin.
            QFile::link(folder + QLatin1Char('/') + name, tools + QLatin1Char('/') + name);
        }
    }
    SetWorld(QStringLiteral("PATH"), WorldBin() + QLatin1Char(':') + tools);
}

// Counts over all the bash shells that used this home, and no method here empties the file. For
// the prompts of one step, compare the numbers before and after it. Zero until the first prompt,
// when the file does not exist yet.
int DesktopSession::ShellPromptsShown() const
{
    QFile prompts(Home() + QStringLiteral("/.kox-prompts"));
    return prompts.open(QIODevice::ReadOnly) ? int(prompts.readAll().count('\n')) : 0;
}

QList<std::pair<QString, QString>> DesktopSession::WorldEnvironment() const
{
    // A null value means that Start removes the variable, which keeps the settings of the desktop
    // the tests run on away from the program. Later entries win when they are applied:
    // SDL_SOUNDFONTS is removed here and set again below, and the test's own m_worldVariables come
    // last so that they can override any of these.
    QList<std::pair<QString, QString>> world {{"HOME", Home()}, {"SHELL", "/bin/bash"},
        {"PATH", WorldBin() + QStringLiteral(":/usr/local/bin:/usr/bin:/bin")}, {"LANG", "C.UTF-8"},
        {"LC_ALL", QString()}, {"LANGUAGE", QString()}, {"XDG_CONFIG_HOME", QString()}, {"XDG_DATA_HOME", QString()},
        {"XDG_CACHE_HOME", QString()}, {"XDG_CURRENT_DESKTOP", QString()}, {"XDG_SESSION_DESKTOP", QString()},
        {"DESKTOP_SESSION", QString()}, {"DBUS_SESSION_BUS_ADDRESS", QString()}, {"COMSPEC", QString()},
        {"ENV", QString()}, {"ZDOTDIR", QString()}, {"SDL_SOUNDFONTS", QString()}, {"TERM", QString()}};
    // The small soundfont the CI installs, where it is; no music otherwise.
    const QString soundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    world.append({"SDL_SOUNDFONTS", QFile::exists(soundFont) ? soundFont : QStringLiteral("/nonexistent.sf2")});
    return world + m_worldVariables;
}

DesktopSession::DesktopSession(bool focusNewWindows)
{
    MakeWorld();
    m_ready = StartDesktop(focusNewWindows);
}

DesktopSession::DesktopSession(const ScreenLayout& layout)
    : m_layout(layout)
{
    MakeWorld();
    m_ready = StartDesktop(true);
}

// Both parts are started anew in each round, since a window manager cannot move to another
// display. m_error may keep the reason of a failed round after a later one succeeded, so success
// is told by the result and not by an empty m_error.
bool DesktopSession::StartDesktop(bool focusNewWindows)
{
    // A display or window manager that fails to come up now and then on a
    // loaded machine gets a fresh display rather than failing the test.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            StopProcesses();
        if (StartDisplay() && StartWindowManager(focusNewWindows))
            return true;
    }
    return false;
}

QString NameOf(WaylandCompositor compositor)
{
    // No default case, so that the compiler can warn when a compositor is added to the enumeration
    // but not here. The names double as the binaries that the constructor below looks up.
    switch (compositor) {
    case WaylandCompositor::Weston:
        return QStringLiteral("weston");
    case WaylandCompositor::Mutter:
        return QStringLiteral("mutter");
    case WaylandCompositor::Sway:
        return QStringLiteral("sway");
    case WaylandCompositor::KWin:
        return QStringLiteral("kwin_wayland");
    }
    return {};
}

DesktopSession::DesktopSession(WaylandCompositor compositor)
    : m_wayland(compositor)
{
    MakeWorld();
    const QString binary = NameOf(compositor);
    // Checked before any attempt, since a second try cannot help against a missing program. The
    // session then stays not ready, with the reason in m_error.
    if (QStandardPaths::findExecutable(binary).isEmpty() || QStandardPaths::findExecutable("Xwayland").isEmpty()) {
        m_error = binary + " or Xwayland is not installed";
        return;
    }
    // Ends with the first success. What a failed attempt left running is stopped first, because
    // the next one replaces the runtime folder and the process objects.
    for (int attempt = 0; attempt < 2 && !m_ready; ++attempt) {
        if (attempt > 0)
            StopProcesses();
        switch (compositor) {
        case WaylandCompositor::Weston:
            m_ready = StartWeston();
            break;
        case WaylandCompositor::Mutter:
            m_ready = StartMutter();
            break;
        case WaylandCompositor::Sway:
            m_ready = StartSway();
            break;
        case WaylandCompositor::KWin:
            m_ready = StartKWin();
            break;
        }
    }
}

// The environment is taken by value because each compositor's needs are added to a copy of the
// caller's. On success the process has only been launched; the caller still has to wait for its X
// display.
bool DesktopSession::StartCompositor(
    const QString& program, const QStringList& arguments, QProcessEnvironment environment)
{
    // A runtime folder of the session's own: the compositor's sockets, its
    // log and XWayland's key are there, and nothing of another session.
    m_runtimeDirectory = std::make_unique<QTemporaryDir>();
    if (!m_runtimeDirectory->isValid()) {
        m_error = "no runtime folder for the compositor";
        return false;
    }
    environment.insert("XDG_RUNTIME_DIR", m_runtimeDirectory->path());
    // Otherwise a compositor started from within a Wayland desktop could take that desktop for the
    // place to draw on.
    environment.remove("WAYLAND_DISPLAY");
    m_compositor = std::make_unique<QProcess>();
    EndWithParent(*m_compositor);
    m_compositor->setProcessEnvironment(environment);
    // A file rather than a pipe: nobody has to keep reading it for the compositor to go on, and
    // WaitForLogLine can read it from the start as often as it likes.
    m_compositor->setStandardOutputFile(m_runtimeDirectory->filePath("compositor.log"));
    m_compositor->setStandardErrorFile(m_runtimeDirectory->filePath("compositor.log"), QIODevice::Append);
    m_compositor->start(program, arguments);
    if (!m_compositor->waitForStarted(5000)) {
        m_error = program + " did not start";
        return false;
    }
    return true;
}

// Returns the display as ":N", built from the digits that follow the marker, or an empty string
// with the log in m_error. The marker has to end just before the number: with "... on display :"
// and a log saying "... on display :1" the result is ":1".
QString DesktopSession::WaitForLogLine(const QString& marker, int timeoutMs)
{
    // The compositor picks its X display itself, the first free one, and
    // says which in its log.
    const QString log = m_runtimeDirectory->filePath("compositor.log");
    QElapsedTimer clock;
    clock.start();
    // The log is read before the process state is looked at, so the last words of a compositor
    // that has just ended are still searched once.
    do {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = QString::fromUtf8(file.readAll());
            const qsizetype at = text.indexOf(marker);
            if (at >= 0) {
                const qsizetype start = at + marker.size();
                qsizetype end = start;
                while (end < text.size() && text[end].isDigit())
                    ++end;
                // The marker without a digit behind it may be a line still being written, so it is
                // read again in the next round.
                if (end > start)
                    return ":" + text.mid(start, end - start);
            }
        }
        if (m_compositor->state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    m_error = QStringLiteral("the compositor named no X display; its log:\n") + QString::fromUtf8(file.readAll());
    return {};
}

bool DesktopSession::WaitForXWayland(const QString& name)
{
    // The first client starts XWayland (weston starts it on demand), and the
    // window manager is ready once it has announced itself on the root window.
    QElapsedTimer clock;
    clock.start();
    // xprop prints "window id # ..." once the property is set, and another message or nothing
    // before that. It is itself the client that makes weston start XWayland, and it connects to
    // m_display, which must therefore be known by now.
    while (!Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")) {
        if (m_compositor->state() == QProcess::NotRunning || clock.elapsed() > 30000) {
            m_error = QStringLiteral("%1's XWayland did not come up on display %2").arg(name, m_display);
            return false;
        }
        QThread::msleep(200);
    }
    return true;
}

// Weston draws into a window on an Xvfb display, so this session has two X displays: the outer
// one, which only weston uses, and the one of its XWayland, where the program and the tools go.
bool DesktopSession::StartWeston()
{
    if (!StartDisplay())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    // --debug lets weston-screenshooter take the screenshots.
    if (!StartCompositor("weston",
            {"--backend=x11-backend.so", "--use-pixman", "--xwayland", "--debug", "--no-config", "--idle-time=0",
                "--width=1024", "--height=768", "--socket=kox-wayland"},
            environment))
        return false;
    // From here on m_display means XWayland's display and no longer the outer Xvfb. Weston got the
    // outer one through its environment above, so the change does not touch it.
    m_display = WaitForLogLine(QStringLiteral("xserver listening on display :"), 30000);
    return !m_display.isEmpty() && WaitForXWayland("weston");
}

bool DesktopSession::StartMutter()
{
    // mutter insists on a session bus; one of the session's own.
    if (!StartSessionBus())
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBusAddress);
    environment.remove("DISPLAY");
    if (!StartCompositor("mutter",
            {"--headless", "--wayland", "--virtual-monitor", "1024x768", "--wayland-display=kox-wayland"}, environment))
        return false;
    m_display = WaitForLogLine(QStringLiteral("Using public X11 display :"), 30000);
    if (m_display.isEmpty())
        return false;
    // Its XWayland lets in only who holds the key it left in the runtime folder.
    QElapsedTimer clock;
    clock.start();
    // The key has to be known before WaitForXWayland, whose xprop would be refused without it. The
    // file name has a random part, hence the pattern. When no key turns up in 10 seconds the wait
    // below fails and reports it.
    while (m_xauthority.isEmpty() && clock.elapsed() < 10000) {
        const QStringList keys
            = QDir(m_runtimeDirectory->path()).entryList({".mutter-Xwaylandauth.*"}, QDir::Files | QDir::Hidden);
        if (!keys.isEmpty())
            m_xauthority = m_runtimeDirectory->filePath(keys.first());
        else
            QThread::msleep(100);
    }
    if (!WaitForXWayland("mutter"))
        return false;
    // Programs the bus starts (gnome-terminal's server) find the session's
    // displays, as a GNOME session tells its bus.
    QProcess update;
    // The bus started before the displays existed, so it could not inherit their addresses. The
    // tool finds the bus by this variable and hands it the values for the programs it will start
    // later.
    QProcessEnvironment busEnvironment = QProcessEnvironment::systemEnvironment();
    busEnvironment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBusAddress);
    update.setProcessEnvironment(busEnvironment);
    update.start("dbus-update-activation-environment",
        {"WAYLAND_DISPLAY=" + m_waylandDisplay, "XDG_RUNTIME_DIR=" + m_runtimeDirectory->path(), "DISPLAY=" + m_display,
            "XAUTHORITY=" + m_xauthority, "HOME=" + Home(), "SHELL=/bin/bash", "PATH=" + WorldBin() + ":/usr/bin:/bin",
            "LANG=C.UTF-8"});
    update.waitForFinished(10000);
    return true;
}

// Does not go through StartCompositor: sway may have to run as another user, with an environment
// built from nothing and its log in m_world. It reports its displays through a notes file that its
// config writes.
bool DesktopSession::StartSway()
{
    if (QStandardPaths::findExecutable("xhost").isEmpty()) {
        m_error = "xhost is not installed";
        return false;
    }
    m_runtimeDirectory = std::make_unique<QTemporaryDir>();
    const QString runtime = m_runtimeDirectory->path();
    QStringList runAs;
    QString user = qEnvironmentVariable("USER");
    if (::geteuid() == 0) {
        // sway will not run as root; its runtime folder, config and notes
        // are the user's.
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr) {
            m_error = "no user nobody to run sway as";
            return false;
        }
        ::chown(QFile::encodeName(runtime).constData(), nobody->pw_uid, nobody->pw_gid);
        // setpriv changes the user and group, drops the additional groups and then becomes the
        // command after "--", so the process that m_compositor holds is sway itself and not a
        // wrapper around it.
        runAs = {"setpriv", "--reuid=nobody", "--regid=" + QString::fromLocal8Bit(::getgrgid(nobody->pw_gid)->gr_name),
            "--clear-groups", "--"};
        // The user that xhost has to let in is the one these tools run as, which is root here, and
        // not the one sway runs as.
        user = QStringLiteral("root");
    }
    // Its XWayland lets in only its own user; sway's first command lets us
    // in too and says where the displays are.
    const QString notes = m_world->filePath(QStringLiteral("sway-displays"));
    QFile config(m_world->filePath(QStringLiteral("sway-config")));
    config.open(QIODevice::WriteOnly);
    // "force" starts XWayland at once instead of with the first X client. The loop repeats xhost
    // until XWayland answers. The displays are written to a ".new" file that is then renamed, so
    // that WaitForNotes, which waits for the name to exist, can never read half a line.
    config.write("xwayland force\noutput HEADLESS-1 resolution 1024x768 position 0 0\ndefault_border none\n"
                 "exec sh -c 'until xhost +si:localuser:"
        + user.toUtf8() + " >/dev/null 2>&1; do sleep 0.1; done; echo \"$DISPLAY $WAYLAND_DISPLAY\" > "
        + QFile::encodeName(notes) + ".new && mv " + QFile::encodeName(notes) + ".new " + QFile::encodeName(notes)
        + "'\n");
    config.close();
    // Sway as nobody has to read its config from this folder and create its notes in it, so others
    // need write access to the folder and read access to the file.
    QFile::setPermissions(m_world->path(), QFileDevice::Permissions(0x7777));
    QFile::setPermissions(config.fileName(), QFileDevice::Permissions(0x6644));
    // Starts empty instead of from the system's, so no DISPLAY or WAYLAND_DISPLAY of a surrounding
    // desktop reaches sway.
    QProcessEnvironment environment;
    environment.insert("HOME", Home());
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("WLR_BACKENDS", "headless");
    environment.insert("WLR_LIBINPUT_NO_DEVICES", "1");
    environment.insert("WLR_RENDERER", "pixman");
    m_compositor = std::make_unique<QProcess>();
    EndWithParent(*m_compositor);
    m_compositor->setProcessEnvironment(environment);
    m_compositor->setStandardOutputFile(m_world->filePath(QStringLiteral("compositor.log")));
    m_compositor->setStandardErrorFile(m_world->filePath(QStringLiteral("compositor.log")), QIODevice::Append);
    const QStringList sway {"sway", "-c", config.fileName()};
    runAs.isEmpty() ? m_compositor->start(sway.first(), sway.mid(1))
                    : m_compositor->start(runAs.first(), runAs.mid(1) + sway);
    if (!m_compositor->waitForStarted(5000)) {
        m_error = "sway did not start";
        return false;
    }
    // A notes line ":1 wayland-1" splits into the X display and the Wayland display. After a
    // failure the text is empty, and value() then gives empty strings instead of reading past the
    // end.
    const QStringList names
        = WaitForNotes(notes, m_world->filePath(QStringLiteral("compositor.log")), QStringLiteral("sway")).split(' ');
    m_display = names.value(0);
    m_waylandDisplay = names.value(1);
    // Sway puts numbers of its own into the socket's name, so it is looked up by pattern.
    // QDir::System is needed because a socket is not a regular file and would not be listed
    // otherwise.
    const QStringList sockets = QDir(runtime).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    m_swaySocket = sockets.isEmpty() ? QString() : runtime + "/" + sockets.first();
    return !m_display.isEmpty() && !m_swaySocket.isEmpty();
}

bool DesktopSession::StartSessionBus()
{
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) {
        m_error = "dbus-daemon is not installed";
        return false;
    }
    m_sessionBus = std::make_unique<QProcess>();
    EndWithParent(*m_sessionBus);
    // --nofork keeps the daemon our direct child, so that StopProcesses and the parent's death
    // reach it; in the background it would outlive the session.
    m_sessionBus->start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    QByteArray address;
    // The address may arrive in pieces, and only the newline shows that it is complete. The wait
    // gives false after 10 silent seconds or when the daemon ends, which also ends the loop.
    while (!address.contains('\n') && m_sessionBus->waitForReadyRead(10000))
        address += m_sessionBus->readAllStandardOutput();
    if (!address.contains('\n')) {
        m_error = "the session bus did not come up";
        return false;
    }
    m_sessionBusAddress = QString::fromUtf8(address.trimmed());
    return true;
}

bool DesktopSession::StartKWin()
{
    if (!StartSessionBus())
        return false;
    m_runtimeDirectory = std::make_unique<QTemporaryDir>();
    const QString kwin = m_world->filePath(QStringLiteral("kwin_wayland"));
    // A second attempt finds the copy of the first one here, and QFile::copy does not overwrite.
    QFile::remove(kwin);
    // The copy carries no file capabilities, which an installed kwin_wayland may have. The kernel
    // clears the signal set by EndWithParent when a file with capabilities is executed, so the
    // installed binary could outlive the tests.
    if (!QFile::copy(QStandardPaths::findExecutable("kwin_wayland"), kwin)) {
        m_error = "kwin_wayland could not be copied";
        return false;
    }
    // KWin starts the programs it is given once its XWayland is up, with
    // DISPLAY set: this one notes where that is.
    const QString notes = m_world->filePath(QStringLiteral("kwin-displays"));
    const QString script = m_world->filePath(QStringLiteral("kwin-notes.sh"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // Written under another name and renamed, as for sway, so that the notes appear only when they
    // are complete.
    file.write("#!/bin/sh\necho \"$DISPLAY\" > '" + QFile::encodeName(notes) + ".new' && mv '"
        + QFile::encodeName(notes) + ".new' '" + QFile::encodeName(notes) + "'\n");
    file.close();
    file.setPermissions(QFileDevice::Permissions(0x7755));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBusAddress);
    environment.remove("DISPLAY");
    environment.insert("HOME", Home());
    if (!StartCompositor(kwin,
            {"--virtual", "--xwayland", "--socket", m_waylandDisplay, "--width", "1024", "--height", "768", script},
            environment))
        return false;
    m_display = WaitForNotes(notes, m_runtimeDirectory->filePath("compositor.log"), QStringLiteral("KWin"));
    return !m_display.isEmpty() && WaitForXWayland("KWin");
}

// Returns the notes as one line without the final newline, so that callers can split it at blanks.
// It stops early when the compositor has ended, and then puts the end of the log into m_error.
QString DesktopSession::WaitForNotes(const QString& notes, const QString& log, const QString& name)
{
    // The file comes whole (moved into place) once the displays are up.
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(notes) && clock.elapsed() < 30000 && m_compositor->state() == QProcess::Running)
        QThread::msleep(100);
    QFile displays(notes);
    if (displays.open(QIODevice::ReadOnly))
        return QString::fromUtf8(displays.readAll()).simplified();
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    m_error = name + "'s XWayland did not come up; its log ends:\n" + QString::fromUtf8(file.readAll().right(2000));
    return {};
}

// The tree is sway's own JSON, which lists native Wayland windows as well as X ones; xdotool sees
// only the latter. Empty in a session without sway.
QByteArray DesktopSession::SwayTree()
{
    if (m_swaySocket.isEmpty())
        return {};
    QProcess process;
    process.start("swaymsg", {"-s", m_swaySocket, "-t", "get_tree"});
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

bool DesktopSession::StartWindowManager(bool focusNewWindows)
{
    m_windowManager = std::make_unique<QProcess>();
    OnThisDisplay(*m_windowManager);
    m_windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments;
    // The file is named after this process, so that test programs running side by side do not
    // overwrite each other's. It has to stay while openbox runs, and the destructor removes it.
    if (!focusNewWindows) {
        // openbox takes what its file leaves out from its defaults.
        m_openboxConfig
            = QDir::temp().filePath(QStringLiteral("kox-openbox-%1.xml").arg(QCoreApplication::applicationPid()));
        QFile config(m_openboxConfig);
        if (config.open(QIODevice::WriteOnly))
            config.write("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                         "<focus><focusNew>no</focusNew></focus>\n</openbox_config>\n");
        arguments << "--config-file" << m_openboxConfig;
    }
    m_windowManager->start("openbox", arguments);
    if (!m_windowManager->waitForStarted(5000)) {
        m_error = "openbox did not start";
        return false;
    }
    // Ready once it has announced itself on the root window: a program that
    // maps its windows while the window manager is still starting may see
    // them never mapped, and on a busy machine that takes longer than any
    // fixed wait.
    QElapsedTimer clock;
    clock.start();
    while (!Run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")) {
        // Tells a crash apart from slowness: an openbox that has ended will never announce itself,
        // so there is no point in waiting out the 15 seconds.
        if (m_windowManager->state() == QProcess::NotRunning) {
            m_error = QStringLiteral("openbox ended at once (exit code %1) on display %2")
                          .arg(m_windowManager->exitCode())
                          .arg(m_display);
            return false;
        }
        if (clock.elapsed() > 15000) {
            m_error = QStringLiteral("openbox did not come up on display %1").arg(m_display);
            return false;
        }
        QThread::msleep(100);
    }
    QThread::msleep(200); // it announces itself before it takes over the windows
    return true;
}

DesktopSession::~DesktopSession()
{
    // Comes first because the temporary folders go with the members after this body, and the
    // processes may still be writing into them.
    StopProcesses();
    if (!m_openboxConfig.isEmpty())
        QFile::remove(m_openboxConfig);
}

// Goes from the clients to the servers, the program first and Xvfb last, so that nothing loses its
// display or bus while it is still closing. The stopped process objects stay where they are until
// the next start replaces them, so calling this twice does no harm.
void DesktopSession::StopProcesses()
{
    // The compositor takes its XWayland with it.
    for (auto* process : {m_mappingWatch.get(), m_program.get(), m_windowManager.get(), m_compositor.get(),
             m_sessionBus.get(), m_xvfb.get()}) {
        if (process == nullptr || process->state() == QProcess::NotRunning)
            continue;
        // A polite end first, as it lets Xvfb remove its lock file, which a killed server leaves
        // in /tmp. A process that ignores it for 3 seconds is killed.
        process->terminate();
        if (!process->waitForFinished(3000))
            process->kill();
        process->waitForFinished(1000);
    }
}

// Tries random numbers until a server of our own answers on one of them. Success means that both
// the socket exists and the lock names our process; then the screens are laid out before the
// window manager or any program can see the display.
bool DesktopSession::StartDisplay()
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        // From 100 to 899, well above the low numbers that ordinary desktops take. A number
        // already locked costs one of the 20 attempts.
        const int number = 100 + QRandomGenerator::global()->bounded(800);
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        m_display = QStringLiteral(":%1").arg(number);
        m_xvfb = std::make_unique<QProcess>();
        EndWithParent(*m_xvfb);
        // -noreset: the screens' layout and the resources stay when the
        // last client has gone (the tools that set them are such clients).
        const QSize size = m_layout.DisplaySize();
        m_xvfb->start("Xvfb",
            {m_display, "-screen", "0", QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), "-nolisten",
                "tcp", "-noreset"});
        if (!m_xvfb->waitForStarted(5000)) {
            m_error = "Xvfb did not start";
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000 && m_xvfb->state() == QProcess::Running) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
                && LockedBy(number, m_xvfb->processId()))
                return ApplyScreenLayout();
            QThread::msleep(50);
        }
        // Either the server has ended, as it does when another one took the number first, or it
        // did not answer in 5 seconds. Both lead to another number.
        m_xvfb->kill();
        m_xvfb->waitForFinished();
    }
    m_error = "no free X display";
    return false;
}

bool DesktopSession::ApplyScreenLayout()
{
    // Each screen a RandR monitor of its own; the first takes over the one
    // output Xvfb has, so that no monitor of the whole display remains.
    const bool oneScreen = m_layout.screens.size() == 1 && m_layout.screens.first().topLeft() == QPoint(0, 0);
    // A single screen at the origin is already what Xvfb offers, so xrandr is needed only for
    // several screens or for one that is set off from the corner.
    for (int i = 0; !oneScreen && i < m_layout.screens.size(); ++i) {
        const QRect screen = m_layout.screens[i];
        // A leading "*" makes xrandr mark the monitor as the primary one, so with primary 1 the
        // names are "kox0" and "*kox1". When no index matches, none is marked.
        const QString name = QStringLiteral("%1kox%2").arg(i == m_layout.primary ? "*" : "").arg(i);
        // xrandr wants width/mm x height/mm + x + y. 254 / 960 is 25.4 mm per 96 pixels in whole
        // numbers, multiplied first to keep the precision: 1920x1080 at 1280,0 becomes
        // "1920/508x1080/285+1280+0".
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                     .arg(screen.width())
                                     .arg(screen.width() * 254 / 960)
                                     .arg(screen.height())
                                     .arg(screen.height() * 254 / 960)
                                     .arg(screen.x())
                                     .arg(screen.y());
        QProcess xrandr;
        OnThisDisplay(xrandr);
        xrandr.start("xrandr", {"--setmonitor", name, geometry, i == 0 ? "screen" : "none"});
        if (!xrandr.waitForFinished(10000) || xrandr.exitCode() != 0) {
            m_error = "xrandr could not lay out the screens (is x11-xserver-utils installed?)";
            return false;
        }
    }
    // 96 is the customary resolution at 100 %, so nothing has to be announced for it.
    if (m_layout.dpi == 96)
        return true;
    QProcess xrdb;
    OnThisDisplay(xrdb);
    xrdb.start("xrdb", {"-merge"});
    xrdb.write(QStringLiteral("Xft.dpi: %1\n").arg(m_layout.dpi).toLatin1());
    // xrdb reads its input to the end before it sets anything; with the channel left open it would
    // wait until the time-out.
    xrdb.closeWriteChannel();
    if (!xrdb.waitForFinished(10000) || xrdb.exitCode() != 0) {
        m_error = "xrdb could not set Xft.dpi";
        return false;
    }
    return true;
}

QString DesktopSession::ProgramPath(const QString& name)
{
    const QString path = m_programFolder->Place(name);
    if (path.isEmpty())
        m_error = m_programFolder->Error();
    return path;
}

// Runs the program from the session's own folder, so that files it writes beside itself stay
// there. StartProgramAt runs a file where it stands instead, and both go through StartBinary and
// its wrapper.
bool DesktopSession::StartProgram(const QList<std::pair<QString, QString>>& extra)
{
    const QString program = ProgramPath(QStringLiteral("inst-kox"));
    return !program.isEmpty() && StartBinary(program, extra);
}

bool DesktopSession::StartProgramAt(const QString& path, const QList<std::pair<QString, QString>>& extra)
{
    return StartBinary(path, extra);
}

bool DesktopSession::StartHarness(const QString& name)
{
    const QString harness = ProgramPath(name);
    return !harness.isEmpty() && StartBinary(harness, {});
}

bool DesktopSession::StartBinary(const QString& program, const QList<std::pair<QString, QString>>& extra)
{
    // A command to run the program under, for checks of the whole show
    // (scripts/strace-show.sh runs it under strace).
    return Start(program, extra, QProcess::splitCommand(qEnvironmentVariable("KOX_PROGRAM_WRAPPER")));
}

// Here runAs takes the place of the wrapper, so KOX_PROGRAM_WRAPPER has no effect on a program
// started this way.
bool DesktopSession::StartProgramFile(
    const QString& path, const QList<std::pair<QString, QString>>& environment, const QStringList& runAs)
{
    return Start(path, environment, runAs);
}

bool DesktopSession::Start(const QString& program, const QList<std::pair<QString, QString>>& extra, QStringList wrapper)
{
    // Follows links, so that m_runningFrom is the folder of the real file even when a link to it
    // is started. The canonical path is empty for a file that does not exist; the path as given is
    // used then.
    const QString resolved = QFileInfo(program).canonicalFilePath();
    m_runningFrom = QFileInfo(resolved.isEmpty() ? program : resolved).absolutePath();
    m_program = std::make_unique<QProcess>();
    EndWithParent(*m_program);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", m_display);
    // A caller may draw offscreen itself, as kox-autopilot does by setting this variable.
    // Inherited, it would keep the program's windows off the display, and no tool would find them.
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("WAYLAND_DISPLAY");
    if (m_wayland) {
        // As a Wayland desktop starts its programs: both displays named, and
        // the program picks XWayland itself.
        environment.insert("WAYLAND_DISPLAY", m_waylandDisplay);
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("XDG_RUNTIME_DIR", m_runtimeDirectory->path());
        if (!m_swaySocket.isEmpty())
            environment.insert("SWAYSOCK", m_swaySocket);
        if (!m_xauthority.isEmpty())
            environment.insert("XAUTHORITY", m_xauthority);
    }
    environment.insert("SDL_AUDIODRIVER", "dummy");
    // The steps from here on rely on their order, as each one overrides those before it: the
    // surrounding environment, the world, the session's bus, and last what the test passes. A null
    // value removes a variable, while an empty one sets it to nothing.
    for (const auto& [name, value] : WorldEnvironment())
        value.isNull() ? environment.remove(name) : environment.insert(name, value);
    // Has to follow the world's variables, which remove the address of any surrounding bus.
    if (!m_sessionBusAddress.isEmpty())
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_sessionBusAddress);
    for (const auto& [name, value] : extra)
        value.isNull() ? environment.remove(name) : environment.insert(name, value);
    m_program->setProcessEnvironment(environment);
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The wrapper's first word is the command, and the program becomes its last argument: "strace
    // -f" runs strace with -f and the program's path.
    if (wrapper.isEmpty())
        m_program->start(program, {});
    else
        m_program->start(wrapper.first(), wrapper.mid(1) << program);
    // Says only that the process was launched. Its windows come later, so a test goes on with
    // WaitForWindow.
    return m_program->waitForStarted(5000);
}

bool DesktopSession::PaintRoot(const QString& colour)
{
    QProcess xsetroot;
    OnThisDisplay(xsetroot);
    xsetroot.start("xsetroot", {"-solid", colour});
    return xsetroot.waitForFinished(10000) && xsetroot.exitStatus() == QProcess::NormalExit && xsetroot.exitCode() == 0;
}

qint64 DesktopSession::DisplayServerPid() const { return m_xvfb != nullptr ? m_xvfb->processId() : 0; }

qint64 DesktopSession::WindowManagerPid() const
{
    return m_windowManager != nullptr ? m_windowManager->processId() : 0;
}

// Under a wrapper that stays in between, such as strace, this is the wrapper's number and not the
// program's. It is 0 when nothing runs.
qint64 DesktopSession::ProgramPid() const { return m_program != nullptr ? m_program->processId() : 0; }

bool DesktopSession::ProgramRunning() const { return m_program != nullptr && m_program->state() == QProcess::Running; }

// -1 covers a program never started, one that outlasts the time-out and one ended by a signal, so
// it cannot be mistaken for an exit code.
int DesktopSession::WaitForProgramEnd(int timeoutMs)
{
    if (m_program == nullptr)
        return -1;
    if (!m_program->waitForFinished(timeoutMs))
        return -1;
    return m_program->exitStatus() == QProcess::NormalExit ? m_program->exitCode() : -1;
}

// The way most questions and key strokes reach the display. It blocks until the tool ends or the
// time is up and gives back only what was printed; a tool that failed looks like one that found
// nothing, which is why the waiting methods ask again.
QString DesktopSession::Run(const QString& program, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    OnThisDisplay(process);
    process.start(program, arguments);
    process.waitForFinished(timeoutMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString DesktopSession::WaitForWindow(const QString& name, int timeoutMs)
{
    // Anchored at both ends because xdotool accepts a match anywhere in the name: "Setup" alone
    // would also find "Setup help".
    return WaitForWindowBy(QStringLiteral("--name"), "^" + ExtendedRegexLiteral(name) + "$", timeoutMs);
}

QString DesktopSession::WaitForWindowOfClass(const QString& pattern, int timeoutMs)
{
    // Unlike a caption, the class is handed on as an expression, neither escaped nor anchored, so
    // "term" finds "XTerm" too.
    return WaitForWindowBy(QStringLiteral("--class"), pattern, timeoutMs);
}

QString DesktopSession::WaitForWindowBy(const QString& option, const QString& pattern, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // Looks at least once, even with a time-out of 0. The result is the window's number in decimal
    // as xdotool prints it, the first one listed when several match, or an empty string.
    do {
        const QStringList ids
            = Run("xdotool", {"search", "--onlyvisible", option, pattern}).split('\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty())
            return ids.first();
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return {};
}

QStringList DesktopSession::WindowsOfClass(const QString& pattern)
{
    return Run("xdotool", {"search", "--onlyvisible", "--class", pattern}).split('\n', Qt::SkipEmptyParts);
}

QString DesktopSession::WindowName(const QString& windowId)
{
    QString name = Run("xdotool", {"getwindowname", windowId});
    // Cuts only the newline that xdotool adds. Trimming would also eat blanks that belong to the
    // caption.
    if (name.endsWith('\n'))
        name.chop(1);
    return name;
}

QString DesktopSession::ClassOf(const QString& windowId)
{
    const QString line = Run("xprop", {"-id", windowId, "WM_CLASS"});
    // A line such as WM_CLASS(STRING) = "xterm", "XTerm" splits at the quotes into five parts:
    // part 1 is the instance, part 3 the class. A window without the property gives fewer parts
    // and so an empty result.
    const QStringList parts = line.split('"');
    return parts.size() >= 4 ? parts[3] : QString();
}

// Gone means not visible: a hidden window counts, and so does one that has not appeared yet. Wait
// for the window to open before waiting for its end.
bool DesktopSession::WaitForWindowGone(const QString& name, int timeoutMs)
{
    const QString pattern = "^" + ExtendedRegexLiteral(name) + "$";
    QElapsedTimer clock;
    clock.start();
    do {
        if (Run("xdotool", {"search", "--onlyvisible", "--name", pattern}).trimmed().isEmpty())
            return true;
        QThread::msleep(100);
    } while (clock.elapsed() < timeoutMs);
    return false;
}

QRect DesktopSession::WindowGeometry(const QString& windowId)
{
    const QStringList lines = Run("xdotool", {"getwindowgeometry", "--shell", windowId}).split('\n');
    // Filled from lines such as "WIDTH=640". A missing key reads as 0, so an unknown window gives
    // an empty rectangle at the origin.
    QHash<QString, int> values;
    for (const QString& line : lines) {
        const auto parts = line.split('=');
        if (parts.size() == 2)
            values[parts[0]] = parts[1].toInt();
    }
    return {values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]};
}

QRect DesktopSession::WindowOnScreen(const QString& windowId)
{
    const QString info = Run("xwininfo", {"-id", windowId});
    // A window that is minimized or otherwise not mapped gives an empty rectangle, by which
    // ComposedScreenshot knows to leave it out.
    if (!info.contains("Map State: IsViewable"))
        return {};
    const auto value = [&](const QString& label) {
        // Takes the rest of the line behind the label, so "Width: 640" gives 640. The search minds
        // upper and lower case, which keeps "Width:" apart from "Border width:".
        const qsizetype at = info.indexOf(label);
        return at < 0 ? 0 : info.mid(at + label.size()).section('\n', 0, 0).trimmed().toInt();
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")};
}

// Lists the windows that the window manager looks after, from the bottom to the top.
QStringList DesktopSession::StackingOrder()
{
    const QString line = Run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    const qsizetype at = line.indexOf('#');
    if (at < 0)
        return {};
    QStringList ids;
    // xprop prints hexadecimal and xdotool decimal numbers. Converted, 0x1400007 becomes 20971527
    // and can be compared with the ids from WaitForWindow.
    for (const QString& id : line.mid(at + 1).split(',', Qt::SkipEmptyParts))
        ids << QString::number(id.trimmed().toULong(nullptr, 16));
    return ids;
}

// To be called before the step that hides the window, with WaitForShownAgain after it. Returning
// only when xev is known to listen makes sure that no event of that step is missed.
bool DesktopSession::WatchMapping(const QString& windowId, int timeoutMs)
{
    m_mappingWatch = std::make_unique<QProcess>();
    OnThisDisplay(*m_mappingWatch);
    // Line-buffered, or the events would sit in xev's pipe buffer.
    m_mappingWatch->start("stdbuf", {"-oL", "xev", "-id", windowId, "-event", "structure", "-event", "property"});
    m_mappingEvents.clear();
    // A property of our own set on the window tells when xev listens.
    const auto heard = [&] {
        m_mappingWatch->waitForReadyRead(100);
        m_mappingEvents += m_mappingWatch->readAllStandardOutput();
        return m_mappingEvents.contains("KOX_TEST_LISTENING");
    };
    QElapsedTimer clock;
    clock.start();
    // The property is set again in each round, since a change made before xev was connected is
    // never reported to it.
    do {
        Run("xprop", {"-id", windowId, "-f", "KOX_TEST_LISTENING", "8s", "-set", "KOX_TEST_LISTENING", "1"});
        if (heard())
            return true;
    } while (clock.elapsed() < timeoutMs && m_mappingWatch->state() == QProcess::Running);
    return false;
}

bool DesktopSession::WaitForShownAgain(int timeoutMs)
{
    if (!m_mappingWatch)
        return false;
    QElapsedTimer clock;
    clock.start();
    do {
        m_mappingWatch->waitForReadyRead(100);
        m_mappingEvents += m_mappingWatch->readAllStandardOutput();
        // The window has to be hidden first and shown after that, so the search for the mapping
        // begins at the unmapping; an earlier MapNotify does not count.
        const qsizetype hidden = m_mappingEvents.indexOf("UnmapNotify");
        if (hidden >= 0 && m_mappingEvents.indexOf("\nMapNotify", hidden) >= 0) {
            m_mappingWatch->kill();
            m_mappingWatch->waitForFinished(1000);
            // One watch serves one successful wait. After a time-out it stays, and a further call
            // goes on with the events collected so far.
            m_mappingWatch.reset();
            return true;
        }
    } while (clock.elapsed() < timeoutMs);
    return false;
}

// The keys go to whatever window has the focus, so the window is activated first, and --sync waits
// until that has happened. Without it the first key could land in the window that was active
// before.
void DesktopSession::Key(const QString& windowId, const QString& keys)
{
    Run("xdotool", {"windowactivate", "--sync", windowId});
    Run("xdotool", {"key", "--clearmodifiers", keys});
}

// Sends the event straight to the window and leaves the focus where it is. X marks such events as
// sent by a client, and some programs ignore them, so Key is closer to a real user.
void DesktopSession::KeyToWindow(const QString& windowId, const QString& keys)
{
    Run("xdotool", {"key", "--window", windowId, keys});
}

void DesktopSession::Minimize(const QString& windowId) { Run("xdotool", {"windowminimize", windowId}); }

bool DesktopSession::IsMinimized(const QString& windowId)
{
    return Run("xprop", {"-id", windowId, "WM_STATE"}).contains("window state: Iconic");
}

QString DesktopSession::ActiveWindow() { return Run("xdotool", {"getactivewindow"}).trimmed(); }

// Asks the server directly, because xprop formats a text for reading, while here the type's name
// and the exact bytes are wanted. Both stay empty when the display, the window or the property is
// missing.
std::pair<QString, QByteArray> DesktopSession::TextProperty(const QString& windowId, const QString& property)
{
    xcb_connection_t* connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    std::pair<QString, QByteArray> result;
    if (xcb_connection_has_error(connection) == 0) {
        const QByteArray name = property.toLatin1();
        // The 1 asks only for a name the server already knows. An unknown one yields atom 0, the
        // property request then fails, and the result stays empty.
        auto* atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()), nullptr);
        // The length counts units of four bytes, so up to 4096 * 4 = 16384 bytes are read and a
        // longer text is cut.
        auto* reply = atom == nullptr ? nullptr
                                      : xcb_get_property_reply(connection,
                                          xcb_get_property(connection, 0, xcb_window_t(windowId.toULong()), atom->atom,
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                          nullptr);
        if (reply != nullptr) {
            auto* type = xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, reply->type), nullptr);
            if (type != nullptr)
                result.first = QString::fromLatin1(xcb_get_atom_name_name(type), xcb_get_atom_name_name_length(type));
            result.second = QByteArray(
                static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
            std::free(type);
        }
        std::free(reply);
        std::free(atom);
    }
    // Needed after a failed connection too, as xcb returns an object even then.
    xcb_disconnect(connection);
    return result;
}

void DesktopSession::Type(const QString& windowId, const QString& text)
{
    Run("xdotool", {"windowactivate", "--sync", windowId});
    Run("xdotool", {"type", "--delay", "50", text});
}

// Activates no window, unlike Type: the line goes to the one that has the focus, so the caller has
// to see to that first.
void DesktopSession::TypeLineHere(const QString& text)
{
    Run("xdotool", {"type", "--delay", "30", text});
    Run("xdotool", {"key", "Return"});
}

// Each compositor needs its own way to a picture; plain X sessions and KWin use import on the root
// window. A tool that fails gives a null image, not an error.
QImage DesktopSession::Screenshot()
{
    if (m_wayland == WaylandCompositor::Weston)
        return CompositorScreenshot();
    if (m_wayland == WaylandCompositor::Mutter)
        return ComposedScreenshot();
    if (m_wayland == WaylandCompositor::Sway)
        return GrimScreenshot();
    // ImageMagick's import composes every window in its own visual; a plain
    // dump of the root window shows Qt's dialogs black.
    QProcess process;
    OnThisDisplay(process);
    process.start("import", {"-silent", "-window", "root", "png:-"});
    QByteArray png;
    // Drains the pipe while import writes, as a large picture would fill it and block the tool.
    // The wait gives false when import ends or is silent for 5 seconds; the read after the loop
    // picks up what came last.
    while (process.waitForReadyRead(5000) || process.bytesAvailable() > 0)
        png += process.readAllStandardOutput();
    process.waitForFinished(5000);
    png += process.readAllStandardOutput();
    return QImage::fromData(png, "PNG");
}

QImage DesktopSession::CompositorScreenshot()
{
    // weston-screenshooter writes its file into the folder it runs in.
    QTemporaryDir folder;
    QProcess process;
    EndWithParent(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", m_runtimeDirectory->path());
    // The same name as in the --socket option of StartWeston; the two have to change together.
    environment.insert("WAYLAND_DISPLAY", "kox-wayland");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.path());
    process.start("weston-screenshooter", {});
    process.waitForFinished(10000);
    const QStringList files = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
    return files.isEmpty() ? QImage() : QImage(folder.filePath(files.first())).convertToFormat(QImage::Format_RGB32);
}

QImage DesktopSession::GrimScreenshot()
{
    // sway's own picture of its output, Wayland windows and all.
    QProcess process;
    EndWithParent(process);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", m_runtimeDirectory->path());
    environment.insert("WAYLAND_DISPLAY", m_waylandDisplay);
    process.setProcessEnvironment(environment);
    process.start("grim", {"-"});
    process.waitForFinished(10000);
    return QImage::fromData(process.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

QImage DesktopSession::ComposedScreenshot()
{
    // XWayland's windows each keep their own picture, which import reads;
    // laid over each other in the window manager's order they make the screen.
    QImage screen(1024, 768, QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    // From the bottom up, so that higher windows cover lower ones. Windows the manager does not
    // list, such as open menus, are not in the picture.
    for (const QString& id : StackingOrder()) {
        const QRect where = WindowOnScreen(id);
        if (where.isEmpty())
            continue;
        QProcess process;
        OnThisDisplay(process);
        process.start("import", {"-silent", "-window", id, "png:-"});
        process.waitForFinished(10000);
        painter.drawImage(where.topLeft(), QImage::fromData(process.readAllStandardOutput(), "PNG"));
    }
    return screen;
}

QImage DesktopSession::SaveScreenshotOf(const QString& windowId, const QString& name, int timeoutMs)
{
    // The program draws its own frames: the caption bar begins three pixels
    // inside the window's corner, navy while the window is active.
    const QRect where = m_wayland ? WindowOnScreen(windowId) : WindowGeometry(windowId);
    // For a window at 100,50 this is the pixel 104,54, one inside the caption bar.
    const QPoint caption = where.topLeft() + QPoint(4, 4);
    QElapsedTimer clock;
    clock.start();
    QImage image = Screenshot();
    // Waits for the active caption's colour, so that the picture shows the window painted and in
    // front. After the time-out the last picture is saved all the same, and the caller gets no
    // sign of it but the image.
    while (image.pixelColor(caption) != QColor(0, 0, 128) && clock.elapsed() < timeoutMs) {
        QThread::msleep(50);
        image = Screenshot();
    }
    return Save(image, name);
}

QImage DesktopSession::SaveScreenshot(const QString& name) { return Save(Screenshot(), name); }

QImage DesktopSession::Save(const QImage& image, const QString& name)
{
    const QString directory = m_screenshots.isEmpty() ? BinDirectory() + "/../e2e-screenshots" : m_screenshots;
    QDir().mkpath(directory);
    const QString file = directory + "/" + name + ".png";
    // Only files really written are listed, in the order they were taken. The image goes back to
    // the caller either way, so that a test can look at its pixels.
    if (image.save(file))
        m_saved.append(file);
    return image;
}
