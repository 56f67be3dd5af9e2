#pragma once

#include "platform/system/NativeFiles.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Dos {

// What the system says about the space of a drive, in the terms of the old
// disk query: the caller forms the byte counts from these figures.
using DosDiskSpace = Platform::FileSystemSpace;

// The machine the DOS view shows: the real directory that is drive C:, the
// answers of the directory queries and the space of drive C:. The program
// sees the system's (SystemDosEnvironment); a test shows a machine of its
// own, as it runs on a clock of its own.
class DosEnvironment {
public:
    virtual ~DosEnvironment() = default;

    // The real directory of drive C:, without its trailing slash: empty for
    // the file system's root.
    virtual QByteArray Root() const = 0;
    // The directory queries of the system, each a DOS path; empty on failure.
    virtual QString CurrentDirectory() const = 0;
    virtual QString WindowsDirectory() const = 0;
    virtual QString SystemDirectory() const = 0;
    virtual QString ProgramFilePath() const = 0;
    // Nothing when it cannot be asked.
    virtual std::optional<DosDiskSpace> SpaceOfDriveC() const = 0;
};

// The Linux machine: drive C: is the root of the file system, the Windows
// directory is C:\USR, the system directory C:\USR\BIN.
const DosEnvironment& SystemDosEnvironment();

} // namespace Dos
