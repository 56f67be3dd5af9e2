#include "NativeFiles.h"

#include "DosView.h"

#include <QFile>

#include <sys/stat.h>

namespace Platform {

std::optional<QByteArray> NativeDirectoryOf(const QString& dosDirectory)
{
    const std::optional<QString> directory = DosView::NativePath(dosDirectory);
    if (!directory)
        return std::nullopt;
    return QFile::encodeName(*directory);
}

QByteArray NativeEntryPath(const QByteArray& nativeDirectory, const QString& entryName)
{
    QByteArray path = nativeDirectory;
    if (!path.endsWith('/'))
        path += '/';
    return path + QFile::encodeName(entryName);
}

bool IsExecutableFile(const QByteArray& nativePath)
{
    struct stat info { };
    return ::stat(nativePath.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

} // namespace Platform
