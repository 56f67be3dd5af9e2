/*
 * Wraps the POSIX file calls and turns their failures into IoError, with DeleteFileQuietly as the
 * exception that reports nothing. A Descriptor owns each open file, so a throw in the middle of a
 * copy or write still closes it. The writing functions open the target, write everything and then
 * call Close, where a late error can still be reported.
 */
#include "FileIo.h"

#include "NativeName.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// The error number comes in as an argument because building the message may itself change errno.
[[noreturn]] void Fail(const QString& what, const QString& path, int error)
{
    throw IoError(QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(error))));
}

// A file descriptor that is closed on every way out; a failing close is an
// input/output error like any other, unless one is already on its way.
class Descriptor {
public:
    Descriptor(int fd, QString path)
        : m_fd(fd)
        , m_path(std::move(path))
    {
    }
    // The result of close is ignored here: the destructor may run while an IoError is under way,
    // and a second exception would end the program. A negative descriptor marks one that was
    // closed or moved from.
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The source is left with -1, so just one of the two objects closes the file.
    Descriptor(Descriptor&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
        , m_path(std::move(other.m_path))
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    int Get() const { return m_fd; }
    void Close()
    {
        const int fd = m_fd;
        // Given up before the close, so that the destructor does not close the same number again
        // when Fail throws. By then the number could belong to another file.
        m_fd = -1;
        if (::close(fd) != 0)
            Fail(QStringLiteral("cannot close"), m_path, errno);
    }

private:
    int m_fd;
    QString m_path;
};

Descriptor OpenForReading(const QString& path)
{
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one. ReadAll refuses
    // such a file afterwards.
    const int fd = ::open(EncodeNativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        Fail(QStringLiteral("cannot open"), path, errno);
    return Descriptor(fd, path);
}

// O_NOFOLLOW refuses a link in the last place of the path; O_NONBLOCK keeps a
// FIFO from holding the program up, and the check after opening refuses any
// file that is not a regular one before it is truncated.
Descriptor CreateForWriting(const QString& path)
{
    const QByteArray name = EncodeNativeName(path);
    // O_TRUNC is left out on purpose of the check below: the file is emptied by ftruncate once it
    // is known to be regular. The mode applies only to a newly created file and is narrowed by the
    // umask.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        Fail(QStringLiteral("cannot create"), path, errno);
    Descriptor file(fd, path);
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        Fail(QStringLiteral("cannot examine"), path, errno);
    if (!S_ISREG(status.st_mode))
        Fail(QStringLiteral("not a regular file:"), path, EINVAL);
    if (::ftruncate(fd, 0) != 0)
        Fail(QStringLiteral("cannot truncate"), path, errno);
    return file;
}

void WriteAll(const Descriptor& file, const QString& path, const char* bytes, size_t size)
{
    size_t written = 0;
    // write may take less than it was given: if 600 of 1000 bytes go out, the next turn offers the
    // 400 from offset 600. A call interrupted by a signal is repeated.
    while (written < size) {
        const ssize_t now = ::write(file.Get(), bytes + written, size - written);
        if (now < 0 && errno == EINTR)
            continue;
        // A result of zero sets no errno and could repeat forever, so it is reported as EIO.
        if (now <= 0)
            Fail(QStringLiteral("cannot write"), path, now < 0 ? errno : EIO);
        written += static_cast<size_t>(now);
    }
}

std::vector<char> ReadAll(const Descriptor& file, const QString& path)
{
    struct stat status { };
    if (::fstat(file.Get(), &status) != 0)
        Fail(QStringLiteral("cannot examine"), path, errno);
    if (!S_ISREG(status.st_mode))
        Fail(QStringLiteral("not a regular file:"), path, EINVAL);
    // The size is fixed here, so bytes appended later are not read. An empty file gives an empty
    // vector and skips the loop.
    std::vector<char> bytes(static_cast<size_t>(status.st_size));
    size_t read = 0;
    while (read < bytes.size()) {
        const ssize_t now = ::read(file.Get(), bytes.data() + read, bytes.size() - read);
        if (now < 0 && errno == EINTR)
            continue;
        // Fewer bytes than the size promised is an error, as a short block read was.
        if (now <= 0)
            Fail(QStringLiteral("cannot read"), path, now < 0 ? errno : EIO);
        read += static_cast<size_t>(now);
    }
    return bytes;
}

} // namespace

void CopyFileBytes(const QString& source, const QString& target)
{
    // The source is opened first, so that one that cannot be opened leaves the target untouched.
    Descriptor from = OpenForReading(source);
    Descriptor to = CreateForWriting(target);
    const std::vector<char> bytes = ReadAll(from, source);
    WriteAll(to, target, bytes.data(), bytes.size());
    // Closed explicitly because some write errors show up only at close, and the destructor would
    // drop them.
    to.Close();
    from.Close();
}

void WriteNewFile(const QString& path, const QByteArray& bytes)
{
    Descriptor file = CreateForWriting(path);
    WriteAll(file, path, bytes.constData(), static_cast<size_t>(bytes.size()));
    file.Close();
}

void DeleteFileQuietly(const QString& path) { ::unlink(EncodeNativeName(path).constData()); }

QString CurrentDirectory()
{
    std::vector<char> buffer(4096);
    // ERANGE means that the path did not fit, so the buffer doubles from 4096 to 8192 and so on;
    // other errors are final.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            Fail(QStringLiteral("cannot read"), QStringLiteral("the current directory"), errno);
        buffer.resize(buffer.size() * 2);
    }
    return DecodeNativeName(buffer.data());
}

// This moves the whole process, so relative paths given to the functions above mean something else
// afterwards.
void ChangeDirectory(const QString& path)
{
    if (::chdir(EncodeNativeName(path).constData()) != 0)
        Fail(QStringLiteral("cannot change to"), path, errno);
}

} // namespace Platform
