#include "paths/InstallState.h"

#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <algorithm>
#include <limits>

QString TargetDrive;
QString SourceDirectory;
TDirStringList DestinationDirs;

namespace {

constexpr int64_t kLeastClaim = 3141592;

QString ProgramDirectoryAsSource()
{
    const QString file = Dos::DosView::ProgramFilePath();
    const qsizetype cut = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char(':')));
    const QString directory = UpperCase(Trim(RemoveBackslash(file.left(cut + 1))));
    return IsDirectory(directory) ? directory : QString();
}

} // namespace

void SetUpInstallationState(TDirStringList& destinationDirs)
{
    TargetDrive = DriveOfPathOr(WindowsDirectory(), 0);
    SourceDirectory = ProgramDirectoryAsSource();
    const QString destinations
        = TargetDrive + QStringLiteral("; ") + WindowsDirectory() + QStringLiteral("; ") + SystemDirectory();
    SplitIntoList(destinations, QStringLiteral(";"), destinationDirs);
}

int64_t FreeSpaceOnTargetDrive()
{
    const int64_t free = DriveFreeBytes(DriveNumber(TargetDrive));
    return free < 0 ? 0 : free;
}

int64_t ClaimedRequiredSpace()
{
    const int64_t free = FreeSpaceOnTargetDrive();
    if (free >= kLeastClaim - 1 && free < std::numeric_limits<int64_t>::max())
        return free + 1;
    return kLeastClaim;
}
