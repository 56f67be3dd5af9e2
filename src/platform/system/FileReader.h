#pragma once

#include <QByteArray>
#include <cstdint>

namespace Platform {

// Reading one file through, for reading only, as the infection show reads
// the program files it lists. One file is open at a time. Tests put readers
// of their own in to make files vanish, shrink or fail on the way.
class FileReader {
public:
    virtual ~FileReader() = default;

    // Opens the file at the real path for reading only; false when it cannot
    // be opened or is no regular file (any file open before is closed first).
    virtual bool Open(const QByteArray& nativePath) = 0;
    // Reads exactly `count` bytes into the buffer; a read that yields fewer
    // bytes (the file ended early) or fails is false.
    virtual bool Read(char* buffer, int64_t count) = 0;
    // Closes the open file; nothing when none is open. A failure to close
    // leaves nothing to do, so none is reported.
    virtual void Close() = 0;
};

} // namespace Platform
