/*
 * Answers the boxes of the infection show one after another, each found by its caption, and stops
 * at the first step that fails. AnswerBox serves the boxes that Return dismisses, while the disk-3
 * prompt is driven step by step because it must survive Return and yield to Escape. Problems
 * travel up as text, an empty string meaning that the step passed.
 */
#include "InfectDriver.h"

#include "DesktopSession.h"
#include "ShownText.h"

#include <QThread>

namespace {

QString CopyCaption() { return Shown("CopyForm", "Установка вируса на диск"); }
const QString kHang = QStringLiteral("System halted error protection failure fatal");
// The support phone's caption depends on the screen's width.
QString DoubleHangWideCaption() { return Shown("CopyForm", "Тел.тех.поддержки пользователей: 01(позвать Вуню)"); }
QString DoubleHangNarrowCaption() { return Shown("CopyForm", "Тел.тех.поддержки польз-лей:01(позвать Вуню)"); }
QString Disk3Caption() { return Shown("Dsk3Form", "Файлы диска 3 не найдены!"); }
const QString kDestroyed = QStringLiteral("Computer Destroyed");

QString AnswerBox(DesktopSession& session, const QString& caption, const QString& shot, int timeoutMs)
{
    const QString box = session.WaitForWindow(caption, timeoutMs);
    if (box.isEmpty())
        return QStringLiteral("the box \"%1\" did not come").arg(caption);
    session.SaveScreenshotOf(box, shot);
    session.Key(box, QStringLiteral("Return"));
    // Closing gets a fixed 3 s; timeoutMs covers only the show's progress up to the box.
    if (!session.WaitForWindowGone(caption, 3000))
        return QStringLiteral("the box \"%1\" did not close").arg(caption);
    return {};
}

} // namespace

// showTimeoutMs applies to three waits separately, so the default of 60000 allows up to 180 s for
// them together.
QString DriveInfectionShow(DesktopSession& session, int showTimeoutMs)
{
    if (session.WaitForWindow(CopyCaption(), 30000).isEmpty())
        return QStringLiteral("the infection screen did not open");
    QThread::msleep(500);
    session.SaveScreenshot(QStringLiteral("30-infecting"));
    if (QString problem = AnswerBox(session, kHang, QStringLiteral("31-hang"), showTimeoutMs); !problem.isEmpty())
        return problem;
    QThread::msleep(300);
    session.SaveScreenshot(QStringLiteral("32-curing"));
    const QString narrow = session.WaitForWindow(DoubleHangNarrowCaption(), 1);
    const QString doubleHang = narrow.isEmpty() ? DoubleHangWideCaption() : DoubleHangNarrowCaption();
    if (QString problem = AnswerBox(session, doubleHang, QStringLiteral("33-double-hang"), showTimeoutMs);
        !problem.isEmpty())
        return problem;

    const QString prompt = session.WaitForWindow(Disk3Caption(), showTimeoutMs);
    if (prompt.isEmpty())
        return QStringLiteral("the disk-3 prompt did not come");
    session.SaveScreenshotOf(prompt, QStringLiteral("34-disk3"));
    session.Key(prompt, QStringLiteral("Return"));
    // Gives the prompt time to react to Return; without the pause, a window about to close could
    // still be found and pass as having stayed.
    QThread::msleep(300);
    if (session.WaitForWindow(Disk3Caption(), 500).isEmpty())
        return QStringLiteral("the disk-3 prompt closed on OK");
    // The handle from the first wait serves again, as the prompt should still be the same window.
    session.Key(prompt, QStringLiteral("Escape"));
    if (!session.WaitForWindowGone(Disk3Caption(), 3000))
        return QStringLiteral("the disk-3 prompt did not close on Esc");

    // A fixed limit, since this box follows the Escape and not further reading.
    if (QString problem = AnswerBox(session, kDestroyed, QStringLiteral("35-destroyed"), 5000); !problem.isEmpty())
        return problem;
    if (!session.WaitForWindowGone(CopyCaption(), 5000))
        return QStringLiteral("the infection screen did not close");
    return {};
}
