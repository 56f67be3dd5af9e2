/*
 * Plays the user's part through three dialogs in a fixed order, stopping at the first step that
 * fails with a message naming it. The dialogs share one caption, so each must be seen gone before
 * the next is awaited; otherwise the old window would be taken for the new one.
 */
#include "DetectDriver.h"

#include "DesktopSession.h"
#include "ShownText.h"

#include <QThread>

namespace {

QString SearchCaption() { return Shown("DetcForm", "Поиск установленного оборудования..."); }
QString FoundCaption() { return Shown("MontForm", "Найдено оборудование"); }

} // namespace

QString DriveHardwareSearch(DesktopSession& session)
{
    // The search gets no key: it is awaited and pictured, and the first dialog must then come by
    // itself.
    if (session.WaitForWindow(SearchCaption(), 60000).isEmpty())
        return QStringLiteral("the hardware search did not open");
    session.SaveScreenshot(QStringLiteral("01-search"));

    const QString monitor = session.WaitForWindow(FoundCaption(), 13000);
    if (monitor.isEmpty())
        return QStringLiteral("the monitor dialog did not come");
    session.SaveScreenshot(QStringLiteral("02-found-monitor"));
    session.Key(monitor, QStringLiteral("Return"));
    if (!session.WaitForWindowGone(FoundCaption(), 3000))
        return QStringLiteral("the monitor dialog did not close");

    const QString keyboard = session.WaitForWindow(FoundCaption(), 13000);
    if (keyboard.isEmpty())
        return QStringLiteral("the keyboard dialog did not come");
    session.Type(keyboard, QStringLiteral("0"));
    session.Key(keyboard, QStringLiteral("Return"));
    // Gives a dialog that accepted the 0 time to close; checked at once, it could still be found
    // and pass for one that stayed.
    QThread::msleep(300);
    if (session.WaitForWindow(FoundCaption(), 500).isEmpty())
        return QStringLiteral("the keyboard dialog took 0 white keys");
    // Takes back the typed 0, so that 104 does not land behind it as 0104.
    session.Key(keyboard, QStringLiteral("BackSpace"));
    session.Type(keyboard, QStringLiteral("104"));
    session.SaveScreenshot(QStringLiteral("03-found-keyboard"));
    session.Key(keyboard, QStringLiteral("Return"));
    if (!session.WaitForWindowGone(FoundCaption(), 3000))
        return QStringLiteral("the keyboard dialog did not take 104");

    const QString processor = session.WaitForWindow(FoundCaption(), 13000);
    if (processor.isEmpty())
        return QStringLiteral("the processor dialog did not come");
    session.SaveScreenshot(QStringLiteral("04-found-processor"));
    session.Key(processor, QStringLiteral("Escape")); // Enter would go into the memo
    if (!session.WaitForWindowGone(FoundCaption(), 3000))
        return QStringLiteral("the processor dialog did not close");
    return {};
}
