#pragma once

#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"
#include "platform/system/NativeName.h"

#include <QList>
#include <optional>

// How the tests read the DOS view: every entry a search finds, in the order
// of the search, and the real path a DOS path names as text.
inline QList<Dos::DosDirEntry> Listed(const QString& mask, uint32_t attributeFilter)
{
    QList<Dos::DosDirEntry> entries;
    Dos::DosFileSearch search(mask, attributeFilter);
    Dos::DosDirEntry entry;
    while (search.Next(entry))
        entries.append(entry);
    return entries;
}

inline std::optional<QString> NativePathOf(const QString& dosPath)
{
    const std::optional<QByteArray> native = Dos::DosView::NativeFile(dosPath);
    if (!native)
        return std::nullopt;
    return Platform::DecodeNativeName(*native);
}
