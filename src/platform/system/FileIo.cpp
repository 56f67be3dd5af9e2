/*
 * Wraps the POSIX file calls so that most failures become an IoError carrying the path and the
 * system's reason; DirectoryWritable and MakePrivateDirectory answer through their result instead.
 * Names are encoded to native bytes just before each call. Both writing functions get their target
 * from CreateOwnFile, which fills in the identity before any content is written, so a caller can
 * still delete a partial file. Descriptor closes what was opened when an error is thrown midway.
 */
#include "FileIo.h"

#include "NativeName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {
namespace {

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
    // Ignores the result of close, because throwing from a destructor while another error unwinds
    // would end the program.
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Leaves -1 in the source, so that only one of the two objects closes the descriptor.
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
        // The number is given up before closing: when Fail throws, the destructor then sees -1 and
        // does not close it a second time.
        const int fd = m_fd;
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
    // Without O_NONBLOCK, opening a FIFO would wait for a writer. With it the open returns at
    // once, and RegularFileSize can refuse the file.
    const int fd = ::open(EncodeNativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        Fail(QStringLiteral("cannot open"), path, errno);
    return Descriptor(fd, path);
}

// Pieces of this size keep the memory of a copy bounded whatever the source.
constexpr size_t kCopyPiece = 64 * 1024;

FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino), -1, true};
}

// A file of ours from an earlier run that may be replaced: a plain file of
// this user that no other name shares.
bool IsOwnLeftover(const QByteArray& name)
{
    // Uses lstat so that a symbolic link is judged as itself and refused, not as the file it leads
    // to.
    struct stat status { };
    return ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
        && status.st_nlink == 1;
}

void WriteAll(const Descriptor& file, const QString& path, const char* bytes, size_t size)
{
    // A write may take only part of the bytes: if 40000 of 65536 are taken, the next round starts
    // at 40000 and offers 25536.
    size_t written = 0;
    while (written < size) {
        const ssize_t now = ::write(file.Get(), bytes + written, size - written);
        if (now < 0 && errno == EINTR)
            continue;
        // A result of zero sets no errno and would keep the loop going forever, so it is reported
        // as EIO.
        if (now <= 0)
            Fail(QStringLiteral("cannot write"), path, now < 0 ? errno : EIO);
        written += static_cast<size_t>(now);
    }
}

// Reads up to `size` bytes; fewer only at the end of the file.
size_t ReadPiece(const Descriptor& file, const QString& path, char* bytes, size_t size)
{
    size_t read = 0;
    while (read < size) {
        const ssize_t now = ::read(file.Get(), bytes + read, size - read);
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            Fail(QStringLiteral("cannot read"), path, errno);
        if (now == 0)
            break;
        read += static_cast<size_t>(now);
    }
    return read;
}

// Examines the open descriptor, not the name, so the answer is about the very file that will be
// read even if the name is replaced meanwhile.
off_t RegularFileSize(const Descriptor& file, const QString& path)
{
    struct stat status { };
    if (::fstat(file.Get(), &status) != 0)
        Fail(QStringLiteral("cannot examine"), path, errno);
    if (!S_ISREG(status.st_mode))
        Fail(QStringLiteral("not a regular file:"), path, EINVAL);
    return status.st_size;
}

} // namespace

int CreateOwnFile(const QString& path, FileIdentity& made)
{
    const QByteArray name = EncodeNativeName(path);
    // O_EXCL with O_CREAT never follows a link and never opens what exists.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(name.constData(), kFlags, 0644);
    // Tried again only once. If somebody takes the name between the unlink and this open, O_EXCL
    // makes the open fail and the function throws.
    if (fd < 0 && errno == EEXIST && IsOwnLeftover(name) && ::unlink(name.constData()) == 0)
        fd = ::open(name.constData(), kFlags, 0644);
    if (fd < 0)
        Fail(QStringLiteral("cannot create"), path, errno);
    struct stat status { };
    if (::fstat(fd, &status) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        Fail(QStringLiteral("cannot examine"), path, error);
    }
    made = IdentityOf(status);
    // The duplicate stays open after the caller closes the returned descriptor. If duplicating
    // fails it is -1, which RemoveAll takes as no holder to close.
    made.holder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    return fd;
}

void CopyFileBytes(const QString& source, const QString& target, FileIdentity& made)
{
    Descriptor from = OpenForReading(source);
    const off_t size = RegularFileSize(from, source);
    // Created only after the source has been opened and checked, so an unusable source leaves no
    // target behind.
    Descriptor to(CreateOwnFile(target, made), target);
    std::vector<char> piece(kCopyPiece);
    off_t copied = 0;
    // Runs to the end of the source rather than to the size read earlier, so bytes appended
    // meanwhile are copied too. A source of 150000 bytes gives pieces of 65536, 65536 and 18928,
    // then 0 ends the loop.
    for (;;) {
        const size_t read = ReadPiece(from, source, piece.data(), piece.size());
        if (read == 0)
            break;
        WriteAll(to, target, piece.data(), read);
        copied += static_cast<off_t>(read);
    }
    // Fewer bytes than the size promised is an error, as a short block read was.
    if (copied < size)
        Fail(QStringLiteral("cannot read"), source, EIO);
    // Closed explicitly because some write errors show up only at close, and the destructor would
    // swallow them.
    to.Close();
    from.Close();
}

void WriteNewFile(const QString& path, const QByteArray& bytes, FileIdentity& made)
{
    Descriptor file(CreateOwnFile(path, made), path);
    WriteAll(file, path, bytes.constData(), static_cast<size_t>(bytes.size()));
    file.Close();
}

bool DirectoryWritable(const QString& directory)
{
    // Making an entry needs both write and search permission on the directory. access checks them
    // for the real user id, not the effective one.
    return ::access(EncodeNativeName(directory).constData(), W_OK | X_OK) == 0;
}

QString MakePrivateDirectory(const QString& parent, const QString& prefix)
{
    QByteArray pattern = EncodeNativeName(parent);
    if (!pattern.endsWith('/'))
        pattern += '/';
    // mkdtemp replaces the six X in place, so afterwards the pattern itself is the new directory's
    // name.
    pattern += EncodeNativeName(prefix) + "XXXXXX";
    // mkdtemp makes it with mode 0700: nobody else can look in or add.
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return DecodeNativeName(pattern);
}

QByteArray ReadSmallFile(const QString& path, qint64 limit)
{
    Descriptor file = OpenForReading(path);
    const off_t size = RegularFileSize(file, path);
    // Checked before the buffer is allocated, so the limit also bounds the memory used.
    if (size > limit)
        Fail(QStringLiteral("too large:"), path, EFBIG);
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    // Cuts the buffer to what was read, in case the file shrank after its size was taken. Growth
    // is not followed, so the result stays within the limit.
    bytes.resize(qsizetype(ReadPiece(file, path, bytes.data(), size_t(size))));
    file.Close();
    return bytes;
}

QString CurrentDirectory()
{
    std::vector<char> buffer(4096);
    // ERANGE means the buffer is too small, so it doubles from 4096 to 8192 and so on; other
    // errors are thrown.
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            Fail(QStringLiteral("cannot read"), QStringLiteral("the current directory"), errno);
        buffer.resize(buffer.size() * 2);
    }
    return DecodeNativeName(buffer.data());
}

void ChangeDirectory(const QString& path)
{
    if (::chdir(EncodeNativeName(path).constData()) != 0)
        Fail(QStringLiteral("cannot change to"), path, errno);
}

} // namespace Platform
