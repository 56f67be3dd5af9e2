/*
 * Loads a file, whole or just its start, through one descriptor that is opened, checked with fstat
 * and then read. Descriptor closes it on every return, and ReadUpTo gathers the bytes for both
 * public methods. Read explains a refusal in words, while Head answers with an empty array.
 */
#include "RegularFile.h"

#include "NativeName.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

class Descriptor {
public:
    explicit Descriptor(const QString& path)
        : m_fd(::open(EncodeNativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
        , m_error(errno)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Fd() const { return m_fd; }
    int OpenError() const { return m_error; }

private:
    // Must stay declared before m_error: members are initialized in this order, and errno tells of
    // the open only after it ran.
    int m_fd;
    int m_error;
};

QString OpenProblem(int error)
{
    // ENOTDIR means that a folder in the path is really a file, so nothing can exist below it.
    if (error == ENOENT || error == ENOTDIR)
        return QStringLiteral("the file does not exist");
    return QStringLiteral("the file cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Reads up to `count` bytes; a short count only at the file's end.
std::optional<QByteArray> ReadUpTo(int fd, qint64 count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes.data() + done, static_cast<size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

// On success `problem` keeps whatever it held before.
std::optional<QByteArray> RegularFile::Read(const QString& path, qint64 maxBytes, QString& problem)
{
    if (path.isEmpty()) {
        problem = QStringLiteral("no file name was given");
        return std::nullopt;
    }
    const Descriptor file(path);
    if (file.Fd() < 0) {
        problem = OpenProblem(file.OpenError());
        return std::nullopt;
    }
    struct stat info { };
    if (::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    // A file of exactly maxBytes still passes.
    if (info.st_size > maxBytes) {
        problem = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
        return std::nullopt;
    }
    // One byte more than its size tells a file that grew meanwhile.
    std::optional<QByteArray> bytes = ReadUpTo(file.Fd(), info.st_size + 1);
    if (!bytes) {
        problem = OpenProblem(errno);
        return std::nullopt;
    }
    // With a size of 1000, 1001 bytes are asked for: getting all 1001 means growth. A file that
    // shrank passes with the fewer bytes it gave.
    if (bytes->size() > info.st_size) {
        problem = QStringLiteral("it changed while it was read");
        return std::nullopt;
    }
    return bytes;
}

QByteArray RegularFile::Head(const QString& path, qint64 count)
{
    const Descriptor file(path);
    struct stat info { };
    if (file.Fd() < 0 || ::fstat(file.Fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    // A read error gives an empty array too, even after some bytes had arrived.
    return ReadUpTo(file.Fd(), count).value_or(QByteArray());
}

} // namespace Platform
