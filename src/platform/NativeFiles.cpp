/*
 * Gives the real paths behind DOS directory listings, leaving the directory lookup to DosView, and
 * tests files for execute permission.
 */
#include "NativeFiles.h"

#include "DosView.h"
#include "NativeName.h"

#include <sys/stat.h>

namespace Platform {

std::optional<QByteArray> NativeDirectoryOf(const QString& dosDirectory) { return DosView::NativeFile(dosDirectory); }

QByteArray NativeEntryPath(const QByteArray& nativeDirectory, const QString& entryName)
{
    QByteArray path = nativeDirectory;
    // Avoids a double slash when the directory already ends in one, as "/" does.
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

} // namespace Platform
