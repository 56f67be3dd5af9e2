#include "SetupStage.h"

#include "DesktopSession.h"

#include <QThread>
#include <functional>
#include <utility>
#include <vector>

namespace SetupStage {

const QString kWizardCaption = QStringLiteral("Virus Wizard");

namespace {

const QString kProblem = QStringLiteral("Типичная проблема при типичной установке");
const QString kResult = QStringLiteral("Типичный результат");
const QString kPortable = QStringLiteral("Выбирай - или проиграешь!");
const QString kWarning = QStringLiteral("Warning!!!");
const QString kCompact = QStringLiteral("Сверхкомпактная установка");
const QString kExit = QStringLiteral("Выход из программы");

constexpr int kOpenMs = 5000;
constexpr int kClickSettlesMs = 400;
// The compact run takes ten ticks of 55 ms; OK is pressed well after.
constexpr int kCompactRunMs = 1500;

// Presses keys in a dialog that must open, then waits for it to close.
bool Answer(DesktopSession& session, const QString& caption, const QString& keys, const QString& screenshot)
{
    const QString dialog = session.WaitForWindow(caption, kOpenMs);
    if (dialog.isEmpty())
        return false;
    if (!screenshot.isEmpty())
        session.SaveScreenshot(screenshot);
    session.Key(dialog, keys);
    return session.WaitForWindowGone(caption, kOpenMs);
}

// An access key clicks its radio button a moment after the key press, so
// Next waits for it.
void ChooseAndGoNext(DesktopSession& session, const QString& wizard, const QString& keys)
{
    session.Key(wizard, keys);
    QThread::msleep(kClickSettlesMs);
    session.Key(wizard, "Return");
}

bool BackInTheWizard(DesktopSession& session) { return !session.WaitForWindow(kWizardCaption, kOpenMs).isEmpty(); }

} // namespace

QString WaitForWizard(DesktopSession& session, int timeoutMs)
{
    return session.WaitForWindow(kWizardCaption, timeoutMs);
}

bool TypicalProblem(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, "alt+y");
    return Answer(session, kProblem, "Return", "setup-typical-problem") && BackInTheWizard(session);
}

bool TypicalResult(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, "alt+y");
    const QString dialog = session.WaitForWindow(kResult, kOpenMs);
    if (dialog.isEmpty())
        return false;
    session.SaveScreenshot("setup-typical-result");
    QThread::msleep(800); // one blink later
    session.SaveScreenshot("setup-typical-result-blink");
    session.Key(dialog, "Escape");
    return session.WaitForWindowGone(kResult, kOpenMs) && BackInTheWizard(session);
}

bool Portable(DesktopSession& session, const QString& wizard, int warnings)
{
    ChooseAndGoNext(session, wizard, "alt+e");
    if (warnings == 0)
        return Answer(session, kPortable, "Escape", {}) && BackInTheWizard(session);
    if (!Answer(session, kPortable, "Return", "setup-portable"))
        return false;
    for (int warning = 1; warning <= warnings; ++warning) {
        const bool last = warning == warnings;
        // Each OK brings the warning back; a moment passes between the two.
        const QString dialog = session.WaitForWindow(kWarning, kOpenMs);
        if (dialog.isEmpty())
            return false;
        if (warning == 1)
            session.SaveScreenshot("setup-portable-warning");
        session.Key(dialog, last ? "Escape" : "Return");
        QThread::msleep(300);
    }
    return session.WaitForWindowGone(kWarning, kOpenMs) && BackInTheWizard(session);
}

bool Compact(DesktopSession& session, const QString& wizard)
{
    ChooseAndGoNext(session, wizard, "alt+m");
    const QString dialog = session.WaitForWindow(kCompact, kOpenMs);
    if (dialog.isEmpty())
        return false;
    QThread::msleep(kCompactRunMs);
    session.SaveScreenshot("setup-compact-done");
    session.Key(dialog, "Return");
    return session.WaitForWindowGone(kCompact, kOpenMs) && BackInTheWizard(session);
}

bool RefuseExit(DesktopSession& session, const QString& wizard)
{
    session.Key(wizard, "alt+F4");
    return Answer(session, kExit, "Escape", {}) && BackInTheWizard(session);
}

bool Custom(DesktopSession& session, const QString& wizard)
{
    // Custom has no access key: from compact, the arrow key moves the choice
    // down to it.
    session.Key(wizard, "alt+m");
    QThread::msleep(kClickSettlesMs);
    session.Key(wizard, "Down");
    session.SaveScreenshot("setup-custom-chosen");
    session.Key(wizard, "Return");
    return session.WaitForWindowGone(kWizardCaption, kOpenMs);
}

bool RunSetupStage(DesktopSession& session)
{
    const QString wizard = WaitForWizard(session, 15000);
    if (wizard.isEmpty()) {
        qWarning("setup stage: the wizard did not open");
        return false;
    }
    session.SaveScreenshot("setup-wizard");
    const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
        {"typical problem", [&] { return TypicalProblem(session, wizard); }},
        {"typical result", [&] { return TypicalResult(session, wizard); }},
        {"portable cancelled", [&] { return Portable(session, wizard, 0); }},
        {"portable warned three times", [&] { return Portable(session, wizard, 3); }},
        {"compact", [&] { return Compact(session, wizard); }},
        {"compact again", [&] { return Compact(session, wizard); }},
        {"refused exit", [&] { return RefuseExit(session, wizard); }},
        {"custom", [&] { return Custom(session, wizard); }},
    };
    for (const auto& [name, step] : steps) {
        if (!step()) {
            qWarning("setup stage: %s went wrong", name);
            return false;
        }
    }
    return true;
}

} // namespace SetupStage
