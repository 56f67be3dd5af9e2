#include "CustomDriver.h"

#include "DesktopSession.h"
#include "ShownText.h"

namespace {

QString MandatoryCaption() { return Shown("CustForm", "См. ниже"); }
constexpr int kWindowTimeoutMs = 15000;
constexpr int kMessageTimeoutMs = 5000;

// Tab presses from check box 1 to check box 9.
constexpr int kTabsToDocumentation = 8;

} // namespace

QString CustomDialogCaption() { return Shown("CustForm", "Выборочная установка"); }

QString DriveCustomStage(DesktopSession& session, const QString& destination)
{
    const QString dialog = session.WaitForWindow(CustomDialogCaption(), kWindowTimeoutMs);
    if (dialog.isEmpty())
        return QStringLiteral("the custom installation dialog did not open");
    session.SaveScreenshot(QStringLiteral("20-custom-dialog"));

    // The focus starts on component 1, which cannot be unchecked.
    session.Key(dialog, QStringLiteral("space"));
    const QString mandatory = session.WaitForWindow(MandatoryCaption(), kMessageTimeoutMs);
    if (mandatory.isEmpty())
        return QStringLiteral("unchecking component 1 brought no message");
    session.SaveScreenshot(QStringLiteral("21-custom-mandatory"));
    session.Key(mandatory, QStringLiteral("Return"));
    if (!session.WaitForWindowGone(MandatoryCaption(), kMessageTimeoutMs))
        return QStringLiteral("the mandatory message did not close");

    for (int tab = 0; tab < kTabsToDocumentation; ++tab)
        session.Key(dialog, QStringLiteral("Tab"));
    session.Key(dialog, QStringLiteral("space"));

    // On to the destination edit past the source edit; the focus selects the
    // edit's text, End keeps it, and the typed directory is added.
    session.Key(dialog, QStringLiteral("Tab"));
    session.Key(dialog, QStringLiteral("Tab"));
    session.Key(dialog, QStringLiteral("End"));
    session.Type(dialog, QStringLiteral("; ") + destination);
    session.SaveScreenshot(QStringLiteral("22-custom-destination-typed"));
    // Enter leaves the edit for OK, the next Enter presses it.
    session.Key(dialog, QStringLiteral("Return"));
    session.SaveScreenshot(QStringLiteral("23-custom-before-ok"));
    session.Key(dialog, QStringLiteral("Return"));
    if (!session.WaitForWindowGone(CustomDialogCaption(), kMessageTimeoutMs))
        return QStringLiteral("OK did not close the custom installation dialog");
    return {};
}
