#pragma once

#include "paths/dos/DosEnvironment.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Dos {

// The program speaks of drives and backslashed paths. This is a machine seen
// that way (the Linux one unless told otherwise, SystemDosEnvironment): drive
// C: is one real directory and the only drive there is; DOS paths are found
// component by component regardless of case. A Windows build replaces the
// DOS view with the real calls.
class DosView {
public:
    // The directory queries of the system, each a DOS path; empty on failure.
    static QString CurrentDirectory();
    static QString WindowsDirectory();
    static QString SystemDirectory();
    static QString ProgramFilePath();
    static QString EnvironmentVariable(const QString& name);

    // The space of the drive whose root is given as "C:\"; nothing when the
    // drive does not exist or cannot be asked.
    static std::optional<DosDiskSpace> DiskSpace(const QString& driveRoot);

    // The real path of the file or directory that a DOS path (or a Linux path
    // typed by the user) names; nothing when it names nothing. The path's
    // bytes are what opens it: a name that is not UTF-8 comes as text only
    // through DecodeNativeName (NativeName.h), which QFile cannot open.
    static std::optional<QByteArray> NativeFile(const QString& dosPath);

    // A real absolute path written as a DOS path on drive C:; empty when it
    // lies outside the file system root that drive C: shows.
    static QString DosPathOf(const QString& nativePath);

    // The real directory that drive C: shows, as bytes for the system calls.
    static QByteArray NativeRoot();

    // The machine the view shows from now on; it must outlive its use.
    static void UseEnvironment(const DosEnvironment& environment);
};

} // namespace Dos
