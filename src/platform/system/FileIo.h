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

// Which file a name stood for when this program made it: a later check that
// the name still is that file keeps us from deleting what somebody else put
// in its place. The file is held open meanwhile (`holder`, a descriptor
// closed on exec), so that its inode number cannot pass to a new file; the
// holder goes to RememberCreatedFile, which closes it when the file goes.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    int holder = -1;
    bool valid = false;
};

// Copies `source` byte for byte to a new file `target`, in pieces of bounded
// size whatever the source's size. The source is opened for reading only.
// The target is created exclusively (see CreateOwnFile); `made` names the
// file as soon as it exists, also when copying into it then fails, so that
// the caller can delete it.
void CopyFileBytes(const QString& source, const QString& target, FileIdentity& made);

// Creates `path` exclusively and writes exactly `bytes` to it.
void WriteNewFile(const QString& path, const QByteArray& bytes, FileIdentity& made);

// Creates a new, empty regular file for writing that nobody else holds: the
// name is taken with O_EXCL, never through a symbolic link. A leftover of an
// earlier run (a plain file of our own user with a single link) is removed
// and made anew; anything else at the name (a hard link, a symbolic link, a
// FIFO, a directory, another user's file) is left alone and is an IoError.
// Returns the descriptor (closed on exec) and sets `made` to the new file.
int CreateOwnFile(const QString& path, FileIdentity& made);

// Whether this user may create files in `directory`.
bool DirectoryWritable(const QString& directory);

// A new directory that only this user can enter, inside `parent`, named
// from `prefix` and random letters; empty when it cannot be made.
QString MakePrivateDirectory(const QString& parent, const QString& prefix);

// The bytes of a file of at most `limit` bytes, read by the bytes of its
// name; a larger or unreadable file is an IoError.
QByteArray ReadSmallFile(const QString& path, qint64 limit);

// The process's current directory.
QString CurrentDirectory();
void ChangeDirectory(const QString& path);

} // namespace Platform
