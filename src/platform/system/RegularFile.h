#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Platform {

// Reading the program's media files without trusting what stands at their
// names: a FIFO would block the program for good, a device such as /dev/zero
// never ends. Only regular files are read, and only up to a size cap; the
// file is opened without blocking and checked on the open descriptor, so
// nothing can swap it between the check and the read.
class RegularFile {
public:
    // The whole file, or nothing with the reason in `problem`, a phrase such
    // as "the file does not exist".
    static std::optional<QByteArray> Read(const QString& path, qint64 maxBytes, QString& problem);

    // The first bytes of a regular file (fewer when it is shorter); empty
    // when it is no regular file or cannot be read.
    static QByteArray Head(const QString& path, qint64 count);
};

} // namespace Platform
