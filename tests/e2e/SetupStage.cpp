#include "SetupStage.h"

#include "DesktopSession.h"

#include "support/Poll.h"

#include <QImage>
#include <QRect>
#include <QThread>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kWizard = QStringLiteral("Virus Wizard");
const QString kProblem = QStringLiteral("Типичная проблема при типичной установке");
const QString kResult = QStringLiteral("Типичный результат");
const QString kPortable = QStringLiteral("Выбирай - или проиграешь!");
const QString kWarning = QStringLiteral("Warning!!!");
const QString kCompact = QStringLiteral("Сверхкомпактная установка");
const QString kExit = QStringLiteral("Выход из программы");

constexpr int kOpenMs = 5000;
// An access key clicks its radio button 100 ms after the key press; a busy
// machine may take longer.
constexpr int kClickSettlesMs = 600;
// The compact run takes ten ticks of 55 ms; OK is pressed well after.
constexpr int kCompactRunMs = 1500;
// The no-space banner blinks every 700 ms; a busy machine may take seconds.
constexpr int kBlinkPatienceMs = 20000;

void ChooseAndGoNext(DesktopSession& session, const QString& wizard, const QString& accessKey)
{
    session.Key(wizard, accessKey);
    QThread::msleep(kClickSettlesMs);
    session.Key(wizard, QStringLiteral("Return"));
}

// Waits for a dialog, saves its screenshot if named, presses keys in it and
// waits until it and only it has gone: the wizard is open again.
QString Answer(DesktopSession& session, const QString& caption, const QString& keys, const QString& screenshot = {},
    int pauseMs = 0)
{
    const QString dialog = session.WaitForWindow(caption, kOpenMs);
    if (dialog.isEmpty())
        return QStringLiteral("\"%1\" did not open").arg(caption);
    QThread::msleep(pauseMs);
    if (!screenshot.isEmpty())
        session.SaveScreenshot(screenshot);
    session.Key(dialog, keys);
    if (!session.WaitForWindowGone(caption, kOpenMs))
        return QStringLiteral("\"%1\" did not close").arg(caption);
    if (session.WaitForWindow(kWizard, kOpenMs).isEmpty())
        return QStringLiteral("the wizard is gone after \"%1\"").arg(caption);
    return {};
}

// The alarm sounds each time the banner comes back after a blink, and the
// banner's first state depends on when the dialog opened between two
// blinks. Two changes of the dialog's picture include one return of the
// banner, so the alarm has been played, however slow the machine.
bool WaitForBannerToBlink(DesktopSession& session, const QRect& area, const QImage& opened)
{
    bool changed = false;
    return TestSupport::PollUntil(
        [&] {
            const QImage dialog = session.Screenshot().copy(area);
            if (!changed && dialog != opened) {
                changed = true;
                session.SaveScreenshot(QStringLiteral("08-typical-result-blinked"));
                return false;
            }
            return changed && dialog == opened;
        },
        kBlinkPatienceMs, 50);
}

QString TypicalProblem(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, QStringLiteral("alt+y"));
    return Answer(session, kProblem, QStringLiteral("Return"), QStringLiteral("06-typical-problem"));
}

QString TypicalResult(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, QStringLiteral("alt+y"));
    const QString dialog = session.WaitForWindow(kResult, kOpenMs);
    if (dialog.isEmpty())
        return QStringLiteral("the typical result did not open the second time");
    const QRect area = session.WindowGeometry(dialog);
    const QImage opened = session.SaveScreenshotOf(dialog, QStringLiteral("07-typical-result")).copy(area);
    if (!WaitForBannerToBlink(session, area, opened))
        return QStringLiteral("the no-space banner did not blink");
    return Answer(session, kResult, QStringLiteral("Escape"));
}

QString PortableCancelled(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, QStringLiteral("alt+e"));
    return Answer(session, kPortable, QStringLiteral("Escape"), QStringLiteral("09-portable"));
}

QString PortableWarnedThreeTimes(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, QStringLiteral("alt+e"));
    const QString list = session.WaitForWindow(kPortable, kOpenMs);
    if (list.isEmpty())
        return QStringLiteral("the portable list did not open");
    session.Key(list, QStringLiteral("Return"));
    // Each OK brings the warning back; Cancel ends the loop.
    for (int warning = 1; warning <= 3; ++warning) {
        const QString dialog = session.WaitForWindow(kWarning, kOpenMs);
        if (dialog.isEmpty())
            return QStringLiteral("warning %1 did not open").arg(warning);
        if (warning == 1)
            session.SaveScreenshot(QStringLiteral("10-portable-warning"));
        session.Key(dialog, warning < 3 ? QStringLiteral("Return") : QStringLiteral("Escape"));
        QThread::msleep(300);
    }
    if (!session.WaitForWindowGone(kWarning, kOpenMs))
        return QStringLiteral("the warning stayed after Cancel");
    return session.WaitForWindow(kWizard, kOpenMs).isEmpty() ? QStringLiteral("the wizard is gone after the warning")
                                                             : QString();
}

QString Compact(DesktopSession& session, const QString& wizard, const QString& screenshot)
{
    ChooseAndGoNext(session, wizard, QStringLiteral("alt+m"));
    return Answer(session, kCompact, QStringLiteral("Return"), screenshot, kCompactRunMs);
}

QString RefusedExit(DesktopSession& session, const QString& wizard)
{
    session.Key(wizard, QStringLiteral("alt+F4"));
    return Answer(session, kExit, QStringLiteral("Escape"));
}

QString Custom(DesktopSession& session, const QString& wizard)
{
    // Custom has no access key of its own: from compact, the arrow key moves
    // the choice down to it.
    session.Key(wizard, QStringLiteral("alt+m"));
    QThread::msleep(kClickSettlesMs);
    session.Key(wizard, QStringLiteral("Down"));
    session.SaveScreenshot(QStringLiteral("13-custom-chosen"));
    session.Key(wizard, QStringLiteral("Return"));
    if (!session.WaitForWindowGone(kWizard, kOpenMs))
        return QStringLiteral("the custom choice did not close the wizard");
    return {};
}

} // namespace

QString DriveSetupWizard(DesktopSession& session)
{
    const QString wizard = session.WaitForWindow(kWizard, 15000);
    if (wizard.isEmpty())
        return QStringLiteral("the wizard did not open");
    session.SaveScreenshot(QStringLiteral("05-wizard"));
    const std::vector<std::pair<const char*, std::function<QString()>>> steps = {
        {"typical, first", [&] { return TypicalProblem(session, wizard); }},
        {"typical, again", [&] { return TypicalResult(session, wizard); }},
        {"portable, cancelled", [&] { return PortableCancelled(session, wizard); }},
        {"portable, warned", [&] { return PortableWarnedThreeTimes(session, wizard); }},
        {"compact, first", [&] { return Compact(session, wizard, QStringLiteral("11-compact")); }},
        {"compact, repeat", [&] { return Compact(session, wizard, QStringLiteral("12-compact-repeat")); }},
        {"exit refused", [&] { return RefusedExit(session, wizard); }},
        {"custom", [&] { return Custom(session, wizard); }},
    };
    for (const auto& [name, step] : steps) {
        if (const QString error = step(); !error.isEmpty())
            return QString::fromLatin1(name) + QStringLiteral(": ") + error;
    }
    return {};
}
