#pragma once

#include <QApplication>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

namespace Platform {

class BreakKeyFilter;

// The application object. Besides Qt's own work it catches every error that
// escapes an event handler and shows it in the general error report, so that
// nothing is ever thrown through Qt's event loop. It also sees Ctrl+Break
// in windows that a modal screen blocks, and brings back a modal screen that
// the window manager minimizes, so the user is never left without a way out.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;
    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::unique_ptr<BreakKeyFilter> m_breakKeyFilter;
};

// Picks the windowing platform before the application object exists: on a
// Wayland session XWayland is preferred, because only X11 lets the program
// place its windows. Each display is tried for real, so that a dead one
// gives our own message rather than the toolkit's abort. Returns false,
// after telling the user what was tried and how to go on, when no display
// can be reached; the program then ends with code 1. It also keeps the
// toolkit from starting a D-Bus session bus where there is none.
// What the user is told when no display can be reached: a heading above
// the list of what was tried, and the way to go on below it, in the show's
// language and with the program's path as the user started it.
struct NoDisplayAdvice {
    QString heading = QStringLiteral("no display can be reached. Tried:");
    QString way = QStringLiteral("Run it on a virtual display, for example:\n"
                                 "  xvfb-run -a -s '-screen 0 1024x768x24' inst-kox");
};
bool PrepareDisplay(const NoDisplayAdvice& advice = {});

void SetTitle(const QString& title);
QString Title();

// Asks every event loop to end. Running modal screens end with Cancel at their
// next turn, and the program ends when the outermost loop has ended.
void Terminate();
bool Terminated();

// The program's outermost event loop: runs until the application terminates.
void RunMainLoop();
// A nested event loop that runs until `finished` says so or the application
// terminates (every modal screen and message box runs one).
void RunModalLoop(const std::function<bool()>& finished);

// One run of the event loops, the span that Terminate() ends: from then on
// every loop returns and later ones do not start, until the run is over. A
// run begins unterminated and leaves the loops unterminated behind it. The
// program plays its show as one run; a test that ends the show plays its own,
// so that the next test finds the loops running.
class ApplicationRun {
public:
    ApplicationRun();
    ~ApplicationRun();
    ApplicationRun(const ApplicationRun&) = delete;
    ApplicationRun& operator=(const ApplicationRun&) = delete;
};

// The general error report: a message box with the application title as its
// caption and the error's message as its text. The program goes on.
void ReportError(const QString& message);

// The directory of the program's file, with its trailing separator, and a
// file beside the program. A folder name that is not UTF-8 comes as text
// through DecodeNativeName (NativeName.h): the platform's file functions
// open it by its bytes again, QFile does not.
QString ProgramDirectory();
QString ProgramFile(const QString& name);

// Sends what has been painted to the display server now, instead of when the
// event loop next waits, and waits until the server has taken it: for a paint
// that must show before a long piece of work on the same thread.
void FlushToDisplay();

// Paints at once what of the window is still to be painted, and nothing that
// is already painted, then hands the picture to the display server
// (FlushToDisplay): for a window that must be seen before a long piece of
// work, without the cost of painting it twice.
void ShowPaintedNow(QWidget& window);

// Whether one of the program's windows holds the desktop's input focus: false
// while another program's window (a terminal, say) has it, true again once the
// user comes back.
bool IsActiveApplication();

enum class Cursor { Default, HourGlass };
void SetScreenCursor(Cursor cursor);

// The application's message hook for key presses: it sees every key press
// once, for any window, before the window does. The key comes as the
// old virtual-key code (3 is Cancel, which is what Ctrl+Break produces). When
// the hook returns true the key goes no further.
inline constexpr int kVirtualKeyCancel = 3;
using KeyDownHook = std::function<bool(int virtualKey)>;
void SetKeyDownHook(KeyDownHook hook);

} // namespace Platform
