#include "RegularFileReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

RegularFileReader::~RegularFileReader() { Close(); }

bool RegularFileReader::Open(const QByteArray& nativePath)
{
    Close();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
    // writer that never comes. O_NOATIME: reading the programs through must
    // not even touch their access times where the system lets us avoid it.
    int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOATIME);
    if (fd < 0 && errno == EPERM)
        fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool RegularFileReader::Read(char* buffer, int64_t count)
{
    if (m_fd < 0)
        return false;
    int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_fd, buffer + done, static_cast<size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

void RegularFileReader::Close()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

} // namespace Platform
