/*
 * Plays the finale against one clock and notes what was seen in a FinaleOutcome, which DriveFinale
 * turns into a message about the first failure. The steps depend on each other: the timed pictures
 * come first, then the terminal's window, whose handle receives the typed "exit", then the closing
 * screen. A missing terminal or closing screen ends the run early.
 */
#include "FinaleStage.h"

#include "DesktopSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// Moments of the grave, in ms after it appeared, worth a picture.
struct Moment {
    // Counted from the call of PlayFinale, not from a sighting of the grave, so a late call shifts
    // every picture.
    int atMs;
    const char* name;
};
// Keep these ascending: WaitUntil returns at once for a moment already past.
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
    // The deadline is absolute, so slow screenshots don't add up: if the picture at 1000 ms takes
    // 400 ms, the wait for 4500 ms is only 3100 ms.
    while (clock.elapsed() < atMs)
        QThread::msleep(10);
}

bool TemporaryFilesGone()
{
    const QString directory = QCoreApplication::applicationDirPath() + "/";
    return !QFile::exists(directory + "Temp$$$$.PIF") && !QFile::exists(directory + "Temp$$$$.BAT");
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
    // This wait starts after the last picture, so the terminal has until at least 47 s after the
    // call.
    const QString prompt = session.WaitForWindow(kPromptTitle, 30000);
    outcome.terminalOpened = !prompt.isEmpty();
    if (!outcome.terminalOpened)
        return outcome;
    QThread::msleep(2000); // the banner and the shell's prompt; the grave's 1.5 s are over
    outcome.waitedForTheUser = !TemporaryFilesGone();
    session.SaveScreenshot("prompt");
    outcome.screenshots << "prompt";
    session.Type(prompt, "exit");
    session.Key(prompt, "Return");
    // Generous: under strace on a busy machine the shell and the terminal take
    // their time to end, and the program its time to come back.
    outcome.cameBack = session.WaitForWindowGone(kPromptTitle, 60000);
    const QString closing = session.WaitForWindow(ClosingCaption(), 60000);
    outcome.closingScreenShown = !closing.isEmpty();
    outcome.temporaryFilesGone = TemporaryFilesGone();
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
    // The checks put causes before consequences: without a terminal, the later flags are false too
    // and would mislead.
    const FinaleOutcome outcome = PlayFinale(session);
    if (!outcome.terminalOpened)
        return QStringLiteral("no terminal opened after the grave");
    if (!outcome.waitedForTheUser)
        return QStringLiteral("the grave did not wait while the terminal had the focus");
    if (!outcome.cameBack)
        return QStringLiteral("the terminal did not close on exit");
    if (!outcome.closingScreenShown)
        return QStringLiteral("the closing screen did not show");
    if (!outcome.temporaryFilesGone)
        return QStringLiteral("the temporary files were left behind");
    return {};
}
