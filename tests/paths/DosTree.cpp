/*
 * Builds real files, directories, links and special files inside a temporary directory that the
 * fixture's fake environment shows as drive C:. SetUp has to run first, since it points the
 * environment at that directory. The makers then take slash-separated names relative to it, which
 * Native or NativeBytes turns into full paths. The void makers report trouble through assertions,
 * which end only the maker itself, while the makers of special files return false and leave the
 * decision to the test.
 */
#include "DosTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void DosTree::SetUp()
{
    ASSERT_TRUE(directory_.isValid());
    dos.SetRoot(directory_.path());
    dos.currentDirectory = QStringLiteral("C:\\");
}

QString DosTree::Native(const QString& relative) const { return directory_.filePath(relative); }

void DosTree::MakeDirectory(const QString& relative) const
{
    ASSERT_TRUE(QDir().mkpath(Native(relative))) << relative.toStdString();
}

void DosTree::MakeFile(const QString& relative, qint64 size) const
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Native(relative)).path()));
    QFile file(Native(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
    // Growing the empty file sets its length without writing any data, so even a very large size
    // is cheap.
    ASSERT_TRUE(file.resize(size));
}

void DosTree::MakeLink(const QString& target, const QString& relative) const
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Native(relative)).path()));
    ASSERT_TRUE(QFile::link(target, Native(relative))) << relative.toStdString();
}

QByteArray DosTree::NativeBytes(const QByteArray& relative) const
{
    return QFile::encodeName(directory_.path()) + '/' + relative;
}

void DosTree::MakeRawFile(const QByteArray& relative) const
{
    // O_EXCL makes a name that already exists an error instead of quietly reusing the file.
    const int descriptor = ::open(NativeBytes(relative).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(descriptor, 0) << relative.toStdString() << ": " << std::strerror(errno);
    ::close(descriptor);
}

bool DosTree::MakeFifo(const QString& relative) const
{
    return ::mkfifo(QFile::encodeName(Native(relative)).constData(), 0600) == 0;
}

bool DosTree::MakeSocket(const QString& relative) const
{
    const QByteArray path = QFile::encodeName(Native(relative));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // One byte must stay free for the terminating null, which the zeroed address supplies.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0)
        return false;
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    // Closing the descriptor does not remove the entry, so the socket's name stays in the
    // directory for the search to meet.
    return bound;
}

bool DosTree::MakeCharDevice(const QString& relative) const
{
    return ::mknod(QFile::encodeName(Native(relative)).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}
