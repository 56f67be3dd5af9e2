/*
 * Runs the stage drivers in turn on one session, each taking the program where the last left it.
 * The first error ends the run and comes back with its stage's name in front; only the infection
 * show is given the caller's patience.
 */
#include "WholeShow.h"

#include "CustomDriver.h"
#include "DesktopSession.h"
#include "DetectDriver.h"
#include "FinaleDriver.h"
#include "InfectDriver.h"
#include "SetupDriver.h"

QString DriveWholeShow(DesktopSession& session, int patienceMs)
{
    if (const QString error = DriveHardwareSearch(session); !error.isEmpty())
        return QStringLiteral("hardware search: ") + error;
    if (const QString error = DriveSetupWizard(session); !error.isEmpty())
        return QStringLiteral("setup wizard: ") + error;
    if (const QString error = DriveCustomStage(session); !error.isEmpty())
        return QStringLiteral("custom installation: ") + error;
    if (const QString error = DriveInfectionShow(session, patienceMs); !error.isEmpty())
        return QStringLiteral("infection show: ") + error;
    if (const QString error = DriveFinale(session); !error.isEmpty())
        return QStringLiteral("finale: ") + error;
    // Finished screens are not enough: the process must also end by itself with code 0.
    const int code = session.WaitForProgramEnd(15000);
    if (code != 0)
        return QStringLiteral("the program did not end well after the show (exit code %1)").arg(code);
    return {};
}
