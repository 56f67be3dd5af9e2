#pragma once

#include "paths/DirStringList.h"

#include <QString>
#include <cstdint>

// Where the installation pretends to go: empty until the set-up runs.
// TargetDrive never changes afterwards; the custom installation may replace
// SourceDirectory.
extern QString TargetDrive;
extern QString SourceDirectory;
// The directories to infect, as search masks.
extern TDirStringList DestinationDirs;

// Sets the target drive (the Windows directory's, else the current one), the
// source directory (the program's own, upper-cased, or empty when it is no
// directory) and adds the target root, the Windows and the system directory
// to the destinations, each only when it holds a file.
void SetUpInstallationState(TDirStringList& destinationDirs);

// The free space of the target drive, 0 when it cannot be read.
int64_t FreeSpaceOnTargetDrive();
// One byte more than the free space, but never below 3141592.
int64_t ClaimedRequiredSpace();
