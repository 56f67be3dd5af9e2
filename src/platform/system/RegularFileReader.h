#pragma once

#include "FileReader.h"

namespace Platform {

// The reader of the real file system. A program file that was replaced by a
// FIFO or a device after the survey must not hang the program: the file is
// opened without blocking and the open descriptor must be a regular file.
class RegularFileReader : public FileReader {
public:
    RegularFileReader() = default;
    ~RegularFileReader() override;
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    bool Open(const QByteArray& nativePath) override;
    bool Read(char* buffer, int64_t count) override;
    void Close() override;

private:
    int m_fd = -1;
};

} // namespace Platform
