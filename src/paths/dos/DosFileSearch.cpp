/*
 * Runs a find-first / find-next search over a real directory. The constructor resolves the mask
 * once and leaves one of three states: an open listing when the last component has wildcards, a
 * single name when it has none, or neither when the path does not resolve, and then Next() returns
 * false from the start. Both the listing and the single name end in Take(), which applies the
 * attribute filter and fills the caller's entry.
 */
#include "paths/dos/DosFileSearch.h"

#include "paths/dos/DosPathResolver.h"
#include "paths/dos/DosView.h"
#include "paths/dos/DosWildcard.h"
#include "platform/system/NativeListing.h"
#include "platform/system/NativeName.h"

#include <cstring>
#include <utility>

namespace Dos {

using Platform::DecodeNativeName;
using Platform::EntryKind;
using Platform::EntryStatus;
using Platform::NativeListing;
using Platform::StatusOf;

namespace {

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// The filter of the old search: entries with an attribute that the filter
// leaves out among hidden, system, volume label and directory are skipped.
bool PassesFilter(uint32_t attributes, uint32_t filter)
{
    // The filter AnyFile is 0x27, which makes excluded 0x18: a directory (0x10) is dropped, a
    // hidden file (0x22) passes. Read-only and archive are not in the tested set, so Take() may
    // add ReadOnly after this test.
    const uint32_t excluded
        = ~filter & (DosAttribute::Hidden | DosAttribute::SysFile | DosAttribute::VolumeId | DosAttribute::Directory);
    return (attributes & excluded) == 0;
}

uint32_t AttributesOf(const char* name, EntryKind kind)
{
    uint32_t attributes = kind == EntryKind::Directory ? DosAttribute::Directory : DosAttribute::Archive;
    // The dot entries begin with a dot too, but must not count as hidden, or a filter without
    // Hidden would lose them.
    if (name[0] == '.' && !IsDotEntry(name))
        attributes |= DosAttribute::Hidden;
    return attributes;
}

} // namespace

class DosFileSearch::State {
public:
    State(const QString& mask, uint32_t filter)
        : filter_(filter)
    {
        const std::optional<DosAbsolutePath> path = DosPathResolver::Absolute(mask);
        // "C:\USR\" finds nothing, as on Windows; "/usr/" is the directory.
        if (!path || path->components.isEmpty() || (path->trailingSeparator && !path->linuxForm))
            return;
        directoryOnly_ = path->trailingSeparator;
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

    bool Next(DosDirEntry& entry)
    {
        if (listing_)
            return NextListed(entry);
        if (!single_)
            return false;
        // Taken out before the status is read, so the one entry is tried once and later calls
        // return false, even if this one fails.
        const QByteArray name = *single_;
        single_.reset();
        const std::optional<EntryStatus> status = StatusOf(DosPathResolver::Join(directory_, name));
        if (!status)
            return false;
        // Set here only for a path typed in the Linux form: "/etc/passwd/" resolves to an existing
        // file, yet must find nothing.
        if (directoryOnly_ && status->kind != EntryKind::Directory)
            return false;
        return Take(name.constData(), DecodeNativeName(name), status->kind, status, entry);
    }

private:
    void OpenListing(const QString& mask)
    {
        wildcard_.emplace(mask);
        // DosPathResolver::Directory() starts at the root and appends a slash and a name for each
        // parent, so the two are equal only when the mask has no parents.
        withDotEntries_ = directory_ != DosView::NativeRoot();
        listing_.emplace(directory_);
    }

    bool NextListed(DosDirEntry& entry)
    {
        while (const char* name = listing_->Next()) {
            if (IsDotEntry(name) && !withDotEntries_)
                continue;
            QString decoded = DecodeNativeName(name);
            if (!DosPathResolver::IsDosName(decoded) || !wildcard_->Matches(decoded))
                continue;
            const EntryKind kind = IsDotEntry(name) ? EntryKind::Directory : listing_->Kind();
            if (Take(name, std::move(decoded), kind, std::nullopt, entry))
                return true;
        }
        return false;
    }

    // Fills the entry when the filter lets it through; the file's status is
    // read only then, so that a search stopping at its first match stays cheap.
    bool Take(const char* name, QString decoded, EntryKind kind, std::optional<EntryStatus> known, DosDirEntry& entry)
    {
        if (kind == EntryKind::None)
            return false;
        uint32_t attributes = AttributesOf(name, kind);
        if (!PassesFilter(attributes, filter_))
            return false;
        entry.size = 0;
        if (kind == EntryKind::File) {
            if (!known) {
                // The listing gave only a kind. A file that has gone or changed its kind since
                // then is skipped, not returned with a size of 0.
                known = listing_->Status();
                if (!known || known->kind != EntryKind::File)
                    return false;
            }
            entry.size = known->size;
            if (!known->writable)
                attributes |= DosAttribute::ReadOnly;
        }
        entry.name = std::move(decoded);
        entry.attributes = attributes;
        return true;
    }

    uint32_t filter_;
    QByteArray directory_;
    std::optional<QByteArray> single_;
    bool directoryOnly_ = false;
    std::optional<DosWildcard> wildcard_;
    bool withDotEntries_ = false;
    std::optional<NativeListing> listing_;
};

DosFileSearch::DosFileSearch(const QString& mask, uint32_t attributeFilter)
    : state_(std::make_unique<State>(mask, attributeFilter))
{
}

// Defined here because State is complete only in this file, and unique_ptr needs the complete type
// to delete it.
DosFileSearch::~DosFileSearch() = default;

bool DosFileSearch::Next(DosDirEntry& entry) { return state_->Next(entry); }

std::optional<QByteArray> NativeDirectoryOf(const QString& dosDirectory) { return DosView::NativeFile(dosDirectory); }

} // namespace Dos
