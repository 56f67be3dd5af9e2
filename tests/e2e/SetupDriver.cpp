#include "SetupDriver.h"

#include "DesktopSession.h"
#include "ShownText.h"

#include "support/Poll.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kWizard = QStringLiteral("Virus Wizard");
QString ProblemCaption() { return Shown("MaxForm", "Типичная проблема при типичной установке"); }
QString ResultCaption() { return Shown("MxWrForm", "Типичный результат"); }
QString PortableCaption() { return Shown("PortForm", "Выбирай - или проиграешь!"); }
const QString kWarning = QStringLiteral("Warning!!!");
QString CompactCaption() { return Shown("CmpForm", "Сверхкомпактная установка"); }
QString ExitCaption() { return Shown("ExitForm", "Выход из программы"); }

constexpr int kOpenMs = 5000;
// An access key clicks its radio button 100 ms after the key press, and a
// busy machine may take seconds: Next goes only once the dot is drawn.
constexpr int kChoicePatienceMs = 20000;
// The compact run takes ten ticks of 55 ms; a busy machine may take seconds.
constexpr int kCompactRunPatienceMs = 20000;
// The line above the compact run's gauge, in the form.
const QRect kCompactLine {16, 16, 385, 24};
// The no-space banner blinks every 700 ms; a busy machine may take seconds.
constexpr int kBlinkPatienceMs = 20000;

// The wizard's choices: access key and the top of the radio button in the
// form, whose round box is 13 pixels wide at the button's left.
struct Choice {
    QString accessKey;
    int top;
};
const Choice kTypicalChoice {QStringLiteral("alt+y"), 120};
const Choice kPortableChoice {QStringLiteral("alt+e"), 168};
const Choice kCompactChoice {QStringLiteral("alt+m"), 216};
constexpr int kCustomTop = 280;
constexpr int kRadioLeft = 224;
// The program draws its own frame: 3 pixels, and an 18-pixel caption with a
// line below it, before the form begins.
const QPoint kFormInWindow {3, 22};

// Whether the radio button at `top` shows its dot: near the middle of its
// box, only the dot is this dark (the box's ring is lighter).
// A point of the form on a screen at `scale` (2 at 200 %).
QPoint InWindow(const QRect& window, const QPoint& point, qreal scale)
{
    return window.topLeft() + ((kFormInWindow + point) * scale);
}

bool ShowsDot(const QImage& screen, const QRect& wizard, int top, qreal scale)
{
    const QPoint middle = InWindow(wizard, QPoint(kRadioLeft + 6, top + 8), scale);
    int dark = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (screen.valid(middle + QPoint(dx, dy)) && qGray(screen.pixel(middle + QPoint(dx, dy))) < 40)
                ++dark;
    return dark >= 4;
}

bool HasRed(const QImage& screen, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (screen.valid(x, y) && qRed(screen.pixel(x, y)) > 200 && qGreen(screen.pixel(x, y)) < 60
                && qBlue(screen.pixel(x, y)) < 60)
                return true;
    return false;
}

bool WaitForDot(DesktopSession& session, const QString& wizard, int top)
{
    const QRect area = session.WindowGeometry(wizard);
    return TestSupport::PollUntil(
        [&] { return ShowsDot(session.Screenshot(), area, top, session.Layout().Scale()); }, kChoicePatienceMs, 50);
}

bool ChooseAndGoNext(DesktopSession& session, const QString& wizard, const Choice& choice)
{
    session.Key(wizard, choice.accessKey);
    if (!WaitForDot(session, wizard, choice.top))
        return false;
    session.Key(wizard, QStringLiteral("Return"));
    return true;
}

QString NotChosen(const Choice& choice) { return QStringLiteral("%1 did not check its choice").arg(choice.accessKey); }

// Waits for a dialog, saves its screenshot if named, presses keys in it and
// waits until it and only it has gone: the wizard is open again.
QString Answer(DesktopSession& session, const QString& caption, const QString& keys, const QString& screenshot = {},
    const std::function<bool(const QString& dialog)>& ready = {})
{
    const QString dialog = session.WaitForWindow(caption, kOpenMs);
    if (dialog.isEmpty())
        return QStringLiteral("\"%1\" did not open").arg(caption);
    if (ready && !ready(dialog))
        return QStringLiteral("\"%1\" did not get ready for the keys").arg(caption);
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
    if (!ChooseAndGoNext(session, wizard, kTypicalChoice))
        return NotChosen(kTypicalChoice);
    return Answer(session, ProblemCaption(), QStringLiteral("Return"), QStringLiteral("06-typical-problem"));
}

QString TypicalResult(DesktopSession& session, const QString& wizard)
{
    if (!ChooseAndGoNext(session, wizard, kTypicalChoice))
        return NotChosen(kTypicalChoice);
    const QString dialog = session.WaitForWindow(ResultCaption(), kOpenMs);
    if (dialog.isEmpty())
        return QStringLiteral("the typical result did not open the second time");
    const QRect area = session.WindowGeometry(dialog);
    const QImage opened = session.SaveScreenshotOf(dialog, QStringLiteral("07-typical-result")).copy(area);
    if (!WaitForBannerToBlink(session, area, opened))
        return QStringLiteral("the no-space banner did not blink");
    return Answer(session, ResultCaption(), QStringLiteral("Escape"));
}

QString PortableCancelled(DesktopSession& session, const QString& wizard)
{
    if (!ChooseAndGoNext(session, wizard, kPortableChoice))
        return NotChosen(kPortableChoice);
    return Answer(session, PortableCaption(), QStringLiteral("Escape"), QStringLiteral("09-portable"));
}

QString PortableWarnedThreeTimes(DesktopSession& session, const QString& wizard)
{
    if (!ChooseAndGoNext(session, wizard, kPortableChoice))
        return NotChosen(kPortableChoice);
    const QString list = session.WaitForWindow(PortableCaption(), kOpenMs);
    if (list.isEmpty())
        return QStringLiteral("the portable list did not open");
    session.Key(list, QStringLiteral("Return"));
    // Each OK brings the same warning window back; Cancel ends the loop.
    const QString warning = session.WaitForWindow(kWarning, kOpenMs);
    if (warning.isEmpty())
        return QStringLiteral("the warning did not open");
    session.SaveScreenshot(QStringLiteral("10-portable-warning"));
    for (int ok = 1; ok <= 2; ++ok) {
        if (!session.WatchMapping(warning))
            return QStringLiteral("could not watch the warning");
        session.Key(warning, QStringLiteral("Return"));
        if (!session.WaitForShownAgain(kOpenMs))
            return QStringLiteral("OK number %1 did not bring the warning back").arg(ok);
    }
    session.Key(warning, QStringLiteral("Escape"));
    if (!session.WaitForWindowGone(kWarning, kOpenMs))
        return QStringLiteral("the warning stayed after Cancel");
    return session.WaitForWindow(kWizard, kOpenMs).isEmpty() ? QStringLiteral("the wizard is gone after the warning")
                                                             : QString();
}

QString Compact(DesktopSession& session, const QString& wizard, const QString& screenshot)
{
    if (!ChooseAndGoNext(session, wizard, kCompactChoice))
        return NotChosen(kCompactChoice);
    // OK is enabled in the step that writes the compact run's last line in red.
    const auto runEnded = [&](const QString& dialog) {
        const QRect window = session.WindowGeometry(dialog);
        const qreal scale = session.Layout().Scale();
        const QRect line(InWindow(window, kCompactLine.topLeft(), scale), kCompactLine.size() * scale);
        return TestSupport::PollUntil([&] { return HasRed(session.Screenshot(), line); }, kCompactRunPatienceMs, 50);
    };
    return Answer(session, CompactCaption(), QStringLiteral("Return"), screenshot, runEnded);
}

QString RefusedExit(DesktopSession& session, const QString& wizard)
{
    session.Key(wizard, QStringLiteral("alt+F4"));
    return Answer(session, ExitCaption(), QStringLiteral("Escape"));
}

QString Custom(DesktopSession& session, const QString& wizard)
{
    // Custom has no access key of its own: from compact, the arrow key moves
    // the choice down to it.
    session.Key(wizard, kCompactChoice.accessKey);
    if (!WaitForDot(session, wizard, kCompactChoice.top))
        return NotChosen(kCompactChoice);
    session.Key(wizard, QStringLiteral("Down"));
    if (!WaitForDot(session, wizard, kCustomTop))
        return QStringLiteral("the arrow key did not move the choice to custom");
    session.SaveScreenshot(QStringLiteral("13-custom-chosen"));
    session.Key(wizard, QStringLiteral("Return"));
    if (!session.WaitForWindowGone(kWizard, kOpenMs))
        return QStringLiteral("the custom choice did not close the wizard");
    return {};
}

} // namespace

QString DriveSetupWizard(DesktopSession& session)
{
    const QString wizard = session.WaitForWindow(kWizard, 30000);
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
