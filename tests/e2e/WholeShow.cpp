#include "WholeShow.h"

#include "DesktopSession.h"
#include "DetectStage.h"
#include "SetupStage.h"

QString DriveWholeShow(DesktopSession& session)
{
    if (const QString error = DriveHardwareSearch(session); !error.isEmpty())
        return QStringLiteral("hardware search: ") + error;
    if (const QString error = DriveSetupWizard(session); !error.isEmpty())
        return QStringLiteral("setup wizard: ") + error;
    const int code = session.WaitForProgramEnd(15000);
    if (code != 0)
        return QStringLiteral("the program did not end well after the show (exit code %1)").arg(code);
    return {};
}
