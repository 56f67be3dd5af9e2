#pragma once

#include "Error.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// An input/output error of the file operations below. Callers catch it next
// to the operation and turn it into a fallback.
class IoError : public Error {
public:
    using Error::Error;
};

// Copies `source` byte for byte to `target`: the source opened for reading
// only, the target created or truncated. The target is never written through
// a symbolic link, nor is anything but a regular file truncated: a link or a
// special file in its place is an IoError and stays as it was.
void CopyFileBytes(const QString& source, const QString& target);

// Creates or truncates `path` (with the same refusal of links and special
// files) and writes exactly `bytes` to it.
void WriteNewFile(const QString& path, const QByteArray& bytes);

// Deletes a file; one that is missing or cannot be deleted is passed over.
// A symbolic link is removed itself, never what it points to.
void DeleteFileQuietly(const QString& path);

// The process's current directory.
QString CurrentDirectory();
void ChangeDirectory(const QString& path);

} // namespace Platform
