#include "NativeProgramPath.h"

#include <QCoreApplication>
#include <QFile>
#include <unistd.h>

namespace Platform {

QByteArray NativeProgramPath()
{
    // The kernel's link names the very file that runs, whatever its bytes
    // and however it was started (through a link on the PATH, say).
    QByteArray path(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), static_cast<size_t>(path.size()));
        if (length < 0)
            break;
        if (length < path.size()) {
            path.truncate(length);
            return path;
        }
        path.resize(path.size() * 2); // cut short: try again with room to spare
    }
    // No /proc: Qt's guess from the command line, which only fails on the
    // names that the kernel would have given us.
    if (QCoreApplication::instance() == nullptr)
        return {};
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

QByteArray NativeDirectoryPart(const QByteArray& path) { return path.left(path.lastIndexOf('/') + 1); }

} // namespace Platform
