#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace Platform {

// The file system beneath the DOS view: real paths and names as bytes, an
// empty directory standing for the root, links followed unless said
// otherwise. What a DOS path means is the DOS view's to decide; these are
// the system calls it is made of.

// What the survey of program files needs beyond the DOS view's listing: the
// real path of each listed entry, so that the file read later is the very
// one that was listed, and whether Linux would run it.

// The real path of an entry, by its name as the DOS view's file search gave
// it, in the real directory that the search listed.
QByteArray NativeEntryPath(const QByteArray& nativeDirectory, const QString& entryName);

// Whether the path (links followed) is a regular file with an execute
// permission bit for anyone.
bool IsExecutableFile(const QByteArray& nativePath);

bool IsDirectoryOrLinkToOne(const QByteArray& path);

// Whether the path (links followed) is a regular file or a directory.
bool IsFileOrDirectory(const QByteArray& path);

// Whether anything of that name exists, a dangling link included.
bool EntryExists(const QByteArray& path);

// The entries of a directory that equal the component ignoring case, the
// first in name order first; `accept` decides which of them count.
std::optional<QByteArray> FirstMatchIgnoringCase(
    const QByteArray& directory, const QString& component, const std::function<bool(const QByteArray&)>& accept);

// The size of the file system that holds the directory, in its own units.
struct FileSystemSpace {
    uint64_t bytesPerUnit = 0;
    uint64_t freeUnits = 0; // available to the user, not to the superuser
    uint64_t totalUnits = 0;
};

std::optional<FileSystemSpace> FileSystemSpaceOf(const QByteArray& directory);

} // namespace Platform
