#include "FinaleDriver.h"

#include "DesktopSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// Moments of the grave, in ms after it appeared, worth a picture.
struct Moment {
    int atMs;
    const char* name;
};
const Moment kMoments[] = {
    {1000, "grave-1-closed"},
    {4500, "grave-2-shaking"},
    {6300, "grave-3-cross-rising"},
    {10000, "grave-4-lid-sliding"},
    {12900, "grave-5-pit-straightening"},
    {15000, "grave-6-pit-swelling"},
    {17000, "grave-7-window-growing"},
};

void WaitUntil(const QElapsedTimer& clock, int atMs)
{
    while (clock.elapsed() < atMs)
        QThread::msleep(10);
}

// Where the program writes them: beside itself, or where its folder is not
// writable in a folder of its own under the runtime or temporary folder.
bool TemporaryFilesGone(const DesktopSession& session)
{
    const QString directory = session.RunningFrom() + "/";
    if (QFile::exists(directory + "Temp$$$$.PIF") || QFile::exists(directory + "Temp$$$$.BAT"))
        return false;
    for (const QString& parent : {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()}) {
        if (parent.isEmpty())
            continue;
        for (const QString& own : QDir(parent).entryList({QStringLiteral("inst-kox-*")}, QDir::Dirs)) {
            if (QFile::exists(parent + "/" + own + "/Temp$$$$.BAT"))
                return false;
        }
    }
    return true;
}

} // namespace

FinaleOutcome PlayFinale(DesktopSession& session)
{
    FinaleOutcome outcome;
    QElapsedTimer clock;
    clock.start();
    for (const Moment& moment : kMoments) {
        WaitUntil(clock, moment.atMs);
        session.SaveScreenshot(moment.name);
        outcome.screenshots << moment.name;
    }
    // By its class: the shell may retitle it. The hand-off is when the
    // temporary files appear.
    QElapsedTimer sinceHandOff;
    QString prompt;
    for (QElapsedTimer waiting; !waiting.isValid() || waiting.elapsed() < 60000;) {
        if (!waiting.isValid())
            waiting.start();
        if (!sinceHandOff.isValid() && !TemporaryFilesGone(session))
            sinceHandOff.start();
        const QStringList terminals = session.WindowsOfClass(kTerminalClasses);
        if (!terminals.isEmpty()) {
            prompt = terminals.first();
            break;
        }
        QThread::msleep(50);
    }
    outcome.terminalAfterHandOffMs = sinceHandOff.isValid() ? sinceHandOff.elapsed() : -1;
    outcome.terminalOpened = !prompt.isEmpty();
    if (!outcome.terminalOpened)
        return outcome;
    // Typed once the shell shows its prompt, never before.
    QElapsedTimer waiting;
    waiting.start();
    while (session.ShellPromptsShown() < 1 && waiting.elapsed() < 30000)
        QThread::msleep(50);
    outcome.shellPrompted = session.ShellPromptsShown() >= 1;
    outcome.title = session.WindowName(prompt);
    outcome.terminalClass = session.ClassOf(prompt);
    outcome.terminalsShown = int(session.WindowsOfClass(kTerminalClasses).size());
    QThread::msleep(300); // the prompt drawn; the grave's 1.5 s are long over
    outcome.waitedForTheUser = !TemporaryFilesGone(session);
    session.SaveScreenshot("prompt");
    outcome.screenshots << "prompt";
    session.Type(prompt, "exit");
    session.Key(prompt, "Return");
    // A terminal closes within a second or two of its shell, also under
    // strace on a busy machine; one that never closes fails here.
    QElapsedTimer closing0;
    closing0.start();
    while (!session.WindowsOfClass(kTerminalClasses).isEmpty() && closing0.elapsed() < 20000)
        QThread::msleep(100);
    outcome.cameBack = session.WindowsOfClass(kTerminalClasses).isEmpty();
    const QString closing = session.WaitForWindow(ClosingCaption(), 30000);
    outcome.closingScreenShown = !closing.isEmpty();
    outcome.temporaryFilesGone = TemporaryFilesGone(session);
    if (!outcome.closingScreenShown)
        return outcome;
    QThread::msleep(500);
    session.SaveScreenshot("the-end");
    outcome.screenshots << "the-end";
    session.Key(closing, "Return");
    return outcome;
}

QString DriveFinale(DesktopSession& session)
{
    const FinaleOutcome outcome = PlayFinale(session);
    if (!outcome.terminalOpened)
        return QStringLiteral("no terminal opened after the grave");
    if (!outcome.waitedForTheUser)
        return QStringLiteral("the grave did not wait while the terminal had the focus");
    if (!outcome.shellPrompted)
        return QStringLiteral("the shell in the terminal never showed its prompt");
    if (outcome.title != kPromptTitle)
        return QStringLiteral("the terminal's title read \"%1\"").arg(outcome.title);
    if (!outcome.cameBack)
        return QStringLiteral("the terminal did not close on exit");
    if (!outcome.closingScreenShown)
        return QStringLiteral("the closing screen did not show");
    if (!outcome.temporaryFilesGone)
        return QStringLiteral("the temporary files were left behind");
    return {};
}
