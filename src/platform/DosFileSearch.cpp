/*
 * Finds directory entries that match a DOS mask and hands them out one for each call of Next. The
 * State constructor chooses the mode: a mask with wildcards opens a directory stream, while a
 * plain name is resolved to a single native name. A mask that leads nowhere sets up neither, and
 * Next then returns false. Both modes end in Take, which applies the attribute filter and fills
 * the caller's entry. The stream stays open until the search object is destroyed.
 */
#include "platform/DosFileSearch.h"

#include "platform/DosPathResolver.h"
#include "platform/DosView.h"
#include "platform/DosWildcard.h"
#include "platform/NativeName.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {

namespace {

// None stands for devices, sockets, pipes and the like, which Take leaves out of the results.
enum class EntryKind { None, File, Directory };

EntryKind KindOf(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return EntryKind::File;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Directory;
    return EntryKind::None;
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// The filter of the old search: entries with an attribute that the filter
// leaves out among hidden, system, volume label and directory are skipped.
bool PassesFilter(uint32_t attributes, uint32_t filter)
{
    // Archive is not among the tested bits, so a plain file passes even a filter of zero. A dot
    // file needs Hidden in the filter, and a hidden directory needs both Hidden and Directory.
    const uint32_t excluded
        = ~filter & (DosAttribute::Hidden | DosAttribute::SysFile | DosAttribute::VolumeId | DosAttribute::Directory);
    return (attributes & excluded) == 0;
}

uint32_t AttributesOf(const char* name, EntryKind kind)
{
    uint32_t attributes = kind == EntryKind::Directory ? DosAttribute::Directory : DosAttribute::Archive;
    // A leading dot means hidden, as is the custom on Linux; "." and ".." are exempt and count as
    // plain directories.
    if (name[0] == '.' && !IsDotEntry(name))
        attributes |= DosAttribute::Hidden;
    return attributes;
}

// Whether the user may write the file, from its mode bits; the superuser
// may write any.
class WritePermission {
public:
    // The first class that fits decides alone, as in the kernel: with mode 0466 the owner may not
    // write, although everyone else may.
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
        // The supplementary groups are read once, when a file first needs them. Creating the list
        // before the call means that a failure leaves it empty and is not retried.
        if (!groups_) {
            groups_.emplace();
            const int count = ::getgroups(0, nullptr);
            if (count > 0) {
                groups_->resize(static_cast<size_t>(count));
                // The second call returns -1 on failure, for instance when the list has grown
                // since it was counted. Without the clamp, the conversion to size_t would turn
                // that into an enormous size.
                groups_->resize(static_cast<size_t>(std::max(0, ::getgroups(count, groups_->data()))));
            }
        }
        return std::find(groups_->begin(), groups_->end(), group) != groups_->end();
    }

    // The effective ids, since those govern access to files.
    uid_t user_ = ::geteuid();
    gid_t group_ = ::getegid();
    std::optional<std::vector<gid_t>> groups_;
};

} // namespace

// At most one of stream_ and single_ is set. With neither, the search has nothing to return.
class DosFileSearch::State {
public:
    State(const QString& mask, uint32_t filter)
        : filter_(filter)
    {
        const std::optional<DosAbsolutePath> path = DosPathResolver::Absolute(mask);
        // "C:\USR\" finds nothing, as on Windows; "/usr/" is the directory.
        if (!path || path->components.isEmpty() || (path->trailingSeparator && !path->linuxForm))
            return;
        // A separator that gets this far belongs to a Linux-form path, so the name must turn out
        // to be a directory.
        directoryOnly_ = path->trailingSeparator;
        // Only the last component may be a mask; those before it must lead to a directory.
        QStringList parents = path->components;
        const QString last = parents.takeLast();
        const std::optional<QByteArray> directory = DosPathResolver::Directory(parents);
        if (!directory)
            return;
        directory_ = *directory;
        if (DosPathResolver::HasWildcards(last))
            OpenListing(last);
        else
            single_ = DosPathResolver::EntryName(directory_, last);
    }

    ~State()
    {
        if (stream_ != nullptr)
            ::closedir(stream_);
    }

    bool Next(DosDirEntry& entry)
    {
        if (stream_ != nullptr)
            return NextListed(entry);
        if (!single_)
            return false;
        const QByteArray name = *single_;
        // Cleared before the checks, so the name is tried once and the next call returns false
        // whatever happens here.
        single_.reset();
        struct stat info { };
        if (::stat(DosPathResolver::Join(directory_, name).constData(), &info) != 0)
            return false;
        if (directoryOnly_ && KindOf(info) != EntryKind::Directory)
            return false;
        return Take(name.constData(), DecodeNativeName(name), KindOf(info), &info, entry);
    }

private:
    void OpenListing(const QString& mask)
    {
        wildcard_.emplace(mask);
        // As in DOS, the root directory lists no "." and "..", but the directories below it do.
        withDotEntries_ = directory_ != DosView::NativeRoot();
        // An empty path stands for the root of the file system. If opening fails, stream_ stays
        // null and the search finds nothing.
        stream_ = ::opendir(directory_.isEmpty() ? "/" : directory_.constData());
    }

    bool NextListed(DosDirEntry& entry)
    {
        while (const dirent* listed = ::readdir(stream_)) {
            const char* name = listed->d_name;
            if (IsDotEntry(name) && !withDotEntries_)
                continue;
            QString decoded = DecodeNativeName(name);
            // The name is tested first because that needs no system call.
            if (!DosPathResolver::IsDosName(decoded) || !wildcard_->Matches(decoded))
                continue;
            struct stat info { };
            const struct stat* known = nullptr;
            EntryKind kind = EntryKind::None;
            if (IsDotEntry(name) || listed->d_type == DT_DIR) {
                kind = EntryKind::Directory;
            } else if (listed->d_type == DT_REG) {
                kind = EntryKind::File;
            } else if (listed->d_type == DT_LNK || listed->d_type == DT_UNKNOWN) {
                // Reached for links and for file systems that do not report a type. The flag 0
                // follows links, so a link counts as its target and a dangling one is skipped.
                if (::fstatat(::dirfd(stream_), name, &info, 0) != 0)
                    continue;
                kind = KindOf(info);
                // Handed on so that Take need not read the status a second time.
                known = &info;
            }
            if (Take(name, std::move(decoded), kind, known, entry))
                return true;
        }
        return false;
    }

    // Fills the entry when the filter lets it through; the file's status is
    // read only then, so that a search stopping at its first match stays cheap.
    bool Take(const char* name, QString decoded, EntryKind kind, const struct stat* known, DosDirEntry& entry)
    {
        if (kind == EntryKind::None)
            return false;
        uint32_t attributes = AttributesOf(name, kind);
        if (!PassesFilter(attributes, filter_))
            return false;
        // Directories report size 0. The size may be overwritten even when the result is false;
        // name and attributes change only on success.
        entry.size = 0;
        struct stat info { };
        if (kind == EntryKind::File) {
            if (known == nullptr) {
                // The file may have vanished or been replaced since it was listed.
                if (!StatusOf(name, info) || KindOf(info) != EntryKind::File)
                    return false;
                known = &info;
            }
            entry.size = static_cast<int64_t>(known->st_size);
            // Added after the filter has run, so write protection never keeps a file out of the
            // results.
            if (!permission_.Allows(*known))
                attributes |= DosAttribute::ReadOnly;
        }
        entry.name = std::move(decoded);
        entry.attributes = attributes;
        return true;
    }

    bool StatusOf(const char* name, struct stat& info) const
    {
        if (stream_ != nullptr)
            return ::fstatat(::dirfd(stream_), name, &info, 0) == 0;
        return ::stat(DosPathResolver::Join(directory_, name).constData(), &info) == 0;
    }

    uint32_t filter_;
    QByteArray directory_;
    std::optional<QByteArray> single_;
    bool directoryOnly_ = false;
    // Set together with the attempt to open stream_; NextListed relies on that and does not check
    // it.
    std::optional<DosWildcard> wildcard_;
    bool withDotEntries_ = false;
    DIR* stream_ = nullptr;
    WritePermission permission_;
};

DosFileSearch::DosFileSearch(const QString& mask, uint32_t attributeFilter)
    : state_(std::make_unique<State>(mask, attributeFilter))
{
}

// Defined here because the unique_ptr can delete State only where its definition is known.
DosFileSearch::~DosFileSearch() = default;

bool DosFileSearch::Next(DosDirEntry& entry) { return state_->Next(entry); }

QList<DosDirEntry> DosFileSearch::List(const QString& mask, uint32_t attributeFilter)
{
    // Stays empty both when nothing matches and when the mask cannot be resolved.
    QList<DosDirEntry> entries;
    DosFileSearch search(mask, attributeFilter);
    DosDirEntry entry;
    while (search.Next(entry))
        entries.append(entry);
    return entries;
}

} // namespace Platform
