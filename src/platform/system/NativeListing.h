#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// What an entry is, links followed: devices, FIFOs, sockets and dangling
// links are neither files nor directories.
enum class EntryKind { None, File, Directory };

struct EntryStatus {
    EntryKind kind = EntryKind::None;
    int64_t size = 0;
    // Only for a file: whether the user may write it, from its mode bits; the
    // superuser may write any.
    bool writable = false;
};

// The status of the entry at a real path, links followed; nothing when it
// cannot be read.
std::optional<EntryStatus> StatusOf(const QByteArray& path);

// The entries of one real directory (empty: the root) in the file system's
// own order, "." and ".." among them. What an entry is comes from the
// listing where it says so, and its status is read only when asked for, so
// that a search stopping at its first match stays cheap.
class NativeListing {
public:
    explicit NativeListing(const QByteArray& directory);
    ~NativeListing();
    NativeListing(const NativeListing&) = delete;
    NativeListing& operator=(const NativeListing&) = delete;

    // The next entry's name as the file system keeps it, valid until the
    // next call; nullptr when none is left or the directory cannot be read.
    const char* Next();
    // What the entry last given is; None also when its status cannot be read.
    EntryKind Kind();
    std::optional<EntryStatus> Status();

private:
    class State;
    std::unique_ptr<State> state_;
};

} // namespace Platform
