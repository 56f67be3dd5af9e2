#pragma once

#include "platform/system/NativeFiles.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace Dos {

// What the system says about the space of a drive, in the terms of the old
// disk query: the caller forms the byte counts from these figures.
using DosDiskSpace = Platform::FileSystemSpace;

// The program speaks of drives and backslashed paths. This is the Linux
// machine seen that way: drive C: is the root of the file system and the only
// drive there is; the Windows directory is C:\USR, the system directory
// C:\USR\BIN; DOS paths are found component by component regardless of case.
// A Windows build replaces the DOS view with the real calls.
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
    static std::optional<QString> NativePath(const QString& dosPath);

    // A real absolute path written as a DOS path on drive C:; empty when it
    // lies outside the file system root that drive C: shows.
    static QString DosPathOf(const QString& nativePath);

    // The real directory that drive C: shows, as bytes for the system calls.
    static QByteArray NativeRoot();

    // Tests root drive C: at a directory of their own and choose the answers
    // of the directory queries. ResetForTests undoes all of it.
    static void SetRootForTests(const QString& nativeDirectory);
    static void SetCurrentDirectoryForTests(const QString& dosPath);
    static void SetWindowsDirectoryForTests(const QString& dosPath);
    static void SetSystemDirectoryForTests(const QString& dosPath);
    static void SetProgramFilePathForTests(const QString& dosPath);
    static void SetDiskSpaceForTests(const std::optional<DosDiskSpace>& space);
    static void ResetForTests();
};

} // namespace Dos
