/*
 * Answers questions about real paths with single system calls, and searches a directory for a name
 * regardless of case. A failed call gives false or no value, never an exception, so a caller
 * cannot tell a missing entry from an unreadable one.
 */
#include "NativeFiles.h"

#include "NativeName.h"

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace Platform {

QByteArray NativeEntryPath(const QByteArray& nativeDirectory, const QString& entryName)
{
    QByteArray path = nativeDirectory;
    // Keeps the root from getting a second slash; an empty directory with "bin" gives "/bin".
    if (!path.endsWith('/'))
        path += '/';
    return path + EncodeNativeName(entryName);
}

bool IsExecutableFile(const QByteArray& nativePath)
{
    struct stat info { };
    return ::stat(nativePath.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

bool IsDirectoryOrLinkToOne(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFileOrDirectory(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}

bool EntryExists(const QByteArray& path)
{
    // lstat looks at the link itself, so one whose target is gone still counts.
    struct stat info { };
    return ::lstat(path.constData(), &info) == 0;
}

std::optional<QByteArray> FirstMatchIgnoringCase(
    const QByteArray& directory, const QString& component, const std::function<bool(const QByteArray&)>& accept)
{
    DIR* stream = ::opendir(directory.isEmpty() ? "/" : directory.constData());
    if (stream == nullptr)
        return std::nullopt;
    std::optional<QByteArray> first;
    while (const dirent* entry = ::readdir(stream)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // Directory order is arbitrary, so the bytewise smallest match is kept: of "readme" and
        // "README" the latter wins, as "R" sorts before "r". Testing this first spares later names
        // the decoding and the call to accept.
        if (first && std::strcmp(name, first->constData()) >= 0)
            continue;
        if (DecodeNativeName(name).compare(component, Qt::CaseInsensitive) == 0 && accept(QByteArray(name)))
            first = QByteArray(name);
    }
    ::closedir(stream);
    return first;
}

std::optional<FileSystemSpace> FileSystemSpaceOf(const QByteArray& directory)
{
    struct statvfs info { };
    if (::statvfs(directory.isEmpty() ? "/" : directory.constData(), &info) != 0)
        return std::nullopt;
    FileSystemSpace space;
    // The block counts below are in units of f_frsize; f_bsize stands in when that is zero.
    space.bytesPerUnit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    space.freeUnits = info.f_bavail;
    space.totalUnits = info.f_blocks;
    return space;
}

} // namespace Platform
