/*
 * Plans the pretended installation from the program's and the system's directories, and supplies
 * the figures for free and required space.
 */
#include "paths/InstallState.h"

#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int64_t kLeastClaim = 3141592;

QString ProgramDirectoryAsSource()
{
    const QString file = Dos::DosView::ProgramFilePath();
    // "C:\APP\SETUP.EXE" is cut to "C:\APP\" and then loses its last backslash.
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char(':')));
    const QString directory = UpperCase(Trim(RemoveBackslash(file.left(cut + 1))));
    return IsDirectory(directory) ? directory : QString();
}

} // namespace

Installation PlannedInstallation()
{
    Installation plan;
    plan.targetDrive = DriveOfPathOr(WindowsDirectory(), 0);
    plan.sourceDirectory = ProgramDirectoryAsSource();
    // The bare drive stands for its root: the list turns "C:" into "C:\*.*". It also trims the
    // blanks after the semicolons.
    const QString destinations
        = plan.targetDrive + QStringLiteral("; ") + WindowsDirectory() + QStringLiteral("; ") + SystemDirectory();
    SplitIntoList(destinations, QStringLiteral(";"), plan.destinationDirs);
    return plan;
}

int64_t FreeSpaceOnDrive(const QString& drive)
{
    const int64_t free = DriveFreeBytes(DriveNumber(drive));
    return free < 0 ? 0 : free;
}

int64_t ClaimedRequiredSpace(int64_t freeBytes)
{
    // 5000000 gives 5000001, while 1000 gives 3141592. The upper bound keeps the addition from
    // overflowing.
    if (freeBytes >= kLeastClaim - 1 && freeBytes < std::numeric_limits<int64_t>::max())
        return freeBytes + 1;
    return kLeastClaim;
}
