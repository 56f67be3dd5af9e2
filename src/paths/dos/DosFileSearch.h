#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace Dos {

// File attributes as the old file search reports them.
namespace DosAttribute {
inline constexpr uint32_t ReadOnly = 0x01;
inline constexpr uint32_t Hidden = 0x02;
inline constexpr uint32_t SysFile = 0x04;
inline constexpr uint32_t VolumeId = 0x08;
inline constexpr uint32_t Directory = 0x10;
inline constexpr uint32_t Archive = 0x20;
// Filters: every kind of entry, and files of any kind but no directories.
inline constexpr uint32_t AnyEntry = 0x3F;
inline constexpr uint32_t AnyFile = ReadOnly | Hidden | SysFile | Archive;
} // namespace DosAttribute

struct DosDirEntry {
    QString name;
    int64_t size = 0;
    uint32_t attributes = 0;

    bool IsDirectory() const { return (attributes & DosAttribute::Directory) != 0; }
};

// A find-first / find-next search for a DOS path or mask, with the old
// attribute filter: hidden entries and directories come only when the filter
// asks for them; read-only and archive files always come.
//
// "*" and "?" may stand in the last component and match regardless of case;
// a mask ending in ".*" also matches names without a dot, so "*.*" matches
// every name. A mask lists the directory in the file system's own order,
// with "." and ".." outside the root as Windows gives them. A path without
// wildcards finds its one entry. Regular files count as files, hidden when
// the name begins with a dot, read-only without write permission for the
// user; symbolic links count as what they point to, dangling ones as
// nothing; devices, FIFOs and sockets are never found.
class DosFileSearch {
public:
    DosFileSearch(const QString& mask, uint32_t attributeFilter);
    ~DosFileSearch();
    DosFileSearch(const DosFileSearch&) = delete;
    DosFileSearch& operator=(const DosFileSearch&) = delete;

    // The next matching entry; false when there is none left. The search is
    // closed when the object goes.
    bool Next(DosDirEntry& entry);

private:
    class State;
    std::unique_ptr<State> state_;
};

// The real directory that the directory part of a DOS search mask names
// ("C:\USR\BIN\", "C:", or empty for the current directory).
std::optional<QByteArray> NativeDirectoryOf(const QString& dosDirectory);

} // namespace Dos
