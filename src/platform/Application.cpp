#include "Application.h"

#include "Error.h"
#include "IdleDriver.h"
#include "KeyCodes.h"
#include "MessageBox.h"
#include "Screen.h"

#include <QAbstractEventDispatcher>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>
#include <cstdio>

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

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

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

bool PrepareDisplay()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    const bool x11 = qEnvironmentVariableIsSet("DISPLAY");
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (x11) {
        // Under Wayland this is XWayland: clients of the Wayland protocol
        // cannot place their windows, X11 clients can.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    if (wayland)
        return true;
    std::fputs("inst-kox: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
               "Run it on a virtual display, for example:\n"
               "  xvfb-run -a -s '-screen 0 1024x768x24' build/bin/inst-kox\n",
        stderr);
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

void ClearTerminatedForTests() { State().terminated = false; }

void ReportError(const QString& message) { ShowMessageBox(Title(), message, MessageIcon::Error); }

QString ProgramDirectory()
{
    QString directory = QCoreApplication::applicationDirPath();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory;
}

QString ProgramFile(const QString& name) { return ProgramDirectory() + name; }

QSize ScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->size() : QSize(640, 480);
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
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    state.cursor = cursor;
}

Cursor ScreenCursor() { return State().cursor; }

void SetKeyDownHook(KeyDownHook hook) { State().keyDownHook = std::move(hook); }

} // namespace Platform
