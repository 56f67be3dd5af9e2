#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Platform {

// What the survey of program files needs beyond the DOS view's listing: the
// real path of each listed entry, so that the file read later is the very
// one that was listed, and whether Linux would run it.

// The real directory that the directory part of a DOS search mask names
// ("C:\USR\BIN\", "C:", or empty for the current directory).
std::optional<QByteArray> NativeDirectoryOf(const QString& dosDirectory);

// The real path of an entry, by its name as a DosFileSearch gave it, in a
// directory given by NativeDirectoryOf.
QByteArray NativeEntryPath(const QByteArray& nativeDirectory, const QString& entryName);

// Whether the path (links followed) is a regular file with an execute
// permission bit for anyone.
bool IsExecutableFile(const QByteArray& nativePath);

} // namespace Platform
