/*
 * Walks a directory with readdir and works out kind, size and writability of the current entry on
 * demand. Next moves on and drops what was known of the entry before; Kind and Status then speak
 * of the new one and share a single status read. StatusOf gives the same answer for a lone path
 * through the same StatusFrom.
 */
#include "NativeListing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

EntryKind KindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Directory;
    return EntryKind::None;
}

// Whether the user may write the file, from its mode bits; the superuser
// may write any.
class WritePermission {
public:
    // The first class that fits decides alone, as in the kernel's mode check: with mode 0466 the
    // owner is refused, although group and others may write.
    bool Allows(const struct stat& info)
    {
        if (user_ == 0)
            return true;
        if (info.st_uid == user_)
            return (info.st_mode & S_IWUSR) != 0;
        if (InGroup(info.st_gid))
            return (info.st_mode & S_IWGRP) != 0;
        return (info.st_mode & S_IWOTH) != 0;
    }

private:
    bool InGroup(gid_t group)
    {
        if (group == group_)
            return true;
        // The supplementary groups are fetched at the first file that needs them and then kept, so
        // a long listing asks the system once.
        if (!groups_) {
            groups_.emplace();
            const int count = ::getgroups(0, nullptr);
            if (count > 0) {
                groups_->resize(static_cast<size_t>(count));
                // The second call may return fewer groups than the first announced, or -1 on
                // failure, which leaves the list empty.
                groups_->resize(static_cast<size_t>(std::max(0, ::getgroups(count, groups_->data()))));
            }
        }
        return std::find(groups_->begin(), groups_->end(), group) != groups_->end();
    }

    uid_t user_ = ::geteuid();
    gid_t group_ = ::getegid();
    std::optional<std::vector<gid_t>> groups_;
};

// The permission is asked only of files, the one kind whose status carries it.
EntryStatus StatusFrom(const struct stat& info, WritePermission& permission)
{
    EntryStatus status;
    status.kind = KindOf(info);
    if (status.kind == EntryKind::File) {
        status.size = static_cast<int64_t>(info.st_size);
        status.writable = permission.Allows(info);
    }
    return status;
}

} // namespace

std::optional<EntryStatus> StatusOf(const QByteArray& path)
{
    struct stat info { };
    if (::stat(path.constData(), &info) != 0)
        return std::nullopt;
    WritePermission permission;
    return StatusFrom(info, permission);
}

class NativeListing::State {
public:
    // A directory that cannot be opened leaves a null stream, and Next then reports the end at
    // once. Kind and Status need a preceding Next that gave a name, since they read its entry
    // unchecked.
    explicit State(const QByteArray& directory)
        : stream_(::opendir(directory.isEmpty() ? "/" : directory.constData()))
    {
    }

    ~State()
    {
        if (stream_ != nullptr)
            ::closedir(stream_);
    }

    const char* Next()
    {
        // The cached status belongs to the previous entry and would otherwise be reported for this
        // one.
        known_.reset();
        listed_ = stream_ != nullptr ? ::readdir(stream_) : nullptr;
        return listed_ != nullptr ? listed_->d_name : nullptr;
    }

    // Links and file systems that do not tell the kind in the listing cost a
    // status read here, which Status then uses again.
    EntryKind Kind()
    {
        if (listed_->d_type == DT_DIR)
            return EntryKind::Directory;
        if (listed_->d_type == DT_REG)
            return EntryKind::File;
        if (listed_->d_type == DT_LNK || listed_->d_type == DT_UNKNOWN) {
            const std::optional<EntryStatus> status = Status();
            return status ? status->kind : EntryKind::None;
        }
        return EntryKind::None;
    }

    std::optional<EntryStatus> Status()
    {
        if (!known_) {
            struct stat info { };
            // Resolves the name against the open directory, so no path has to be built. The flags
            // of 0 make it follow links. A failure is not cached, so a later call tries again.
            if (::fstatat(::dirfd(stream_), listed_->d_name, &info, 0) != 0)
                return std::nullopt;
            known_ = StatusFrom(info, permission_);
        }
        return known_;
    }

private:
    DIR* stream_;
    const dirent* listed_ = nullptr;
    std::optional<EntryStatus> known_;
    // Shared by all entries of the listing, so its group list is reused.
    WritePermission permission_;
};

NativeListing::NativeListing(const QByteArray& directory)
    : state_(std::make_unique<State>(directory))
{
}

// Defined here because unique_ptr can destroy State only where that class is complete.
NativeListing::~NativeListing() = default;

const char* NativeListing::Next() { return state_->Next(); }

EntryKind NativeListing::Kind() { return state_->Kind(); }

std::optional<EntryStatus> NativeListing::Status() { return state_->Status(); }

} // namespace Platform
