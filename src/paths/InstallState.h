#pragma once

#include "paths/DirStringList.h"

#include <QString>
#include <cstdint>

// Where the installation pretends to go, set up once as the show starts.
// The target drive never changes afterwards; the custom installation may
// replace the source directory and add destinations.
struct Installation {
    QString targetDrive;
    QString sourceDirectory;
    // The directories to infect, as search masks.
    TDirStringList destinationDirs;
};

// The target drive (the Windows directory's, else the current one), the
// source directory (the program's own, upper-cased, or empty when it is no
// directory) and as destinations the target root, the Windows and the system
// directory, each only when it holds a file.
Installation PlannedInstallation();

// The free space of a drive ("C:"), 0 when it cannot be read.
int64_t FreeSpaceOnDrive(const QString& drive);
// One byte more than a free space read before, but never below 3141592.
// The disk is read once for both figures: other programs change its free
// space between two reads, and the claim must stay one byte over the figure
// shown beside it.
int64_t ClaimedRequiredSpace(int64_t freeBytes);
