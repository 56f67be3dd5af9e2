#include "paths/DirStringList.h"

#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <algorithm>

namespace {

// The directory part of a "*.*" mask, with its backslash.
QString DirectoryOfMask(const QString& mask) { return mask.chopped(3); }

// The upper-cased mask must search the directory that passed the directory
// test: where "abc" and "ABC" are both directories, "ABC\*.*" cannot stand
// for "abc", and that destination is left out like one that does not exist.
bool SearchesTheTestedDirectory(const QString& directoryMask, const QString& upperMask)
{
    using Dos::DosView;
    const auto tested = DosView::NativeFile(DirectoryOfMask(Trim(directoryMask)));
    const auto searched = DosView::NativeFile(DirectoryOfMask(upperMask));
    return tested && searched && *tested == *searched;
}

} // namespace

void TDirStringList::Add(const QString& path)
{
    const QString directoryMask = DirectoryMask(path);
    const bool directory = directoryMask != path; // only a directory becomes a mask
    const QString mask = UpperCase(Trim(directoryMask));
    if (directory && !SearchesTheTestedDirectory(directoryMask, mask))
        return;
    if (!MatchingFileExists(mask) || IndexOf(mask) >= 0)
        return;
    m_items.append(mask);
}

void TDirStringList::Sort()
{
    std::sort(m_items.begin(), m_items.end(),
        [](const QString& left, const QString& right) { return Compare(left, right) < 0; });
}

int TDirStringList::IndexOf(const QString& entry) const
{
    const auto found = std::find_if(
        m_items.cbegin(), m_items.cend(), [&entry](const QString& item) { return Compare(item, entry) == 0; });
    return found == m_items.cend() ? -1 : static_cast<int>(found - m_items.cbegin());
}

QString TDirStringList::JoinSorted(const QString& separator)
{
    Sort();
    return m_items.join(separator);
}

int TDirStringList::Compare(const QString& left, const QString& right)
{
    return QString::compare(left, right, Qt::CaseInsensitive);
}

void SplitIntoList(const QString& text, const QString& separator, TDirStringList& list)
{
    QString rest = text;
    qsizetype found = separator.isEmpty() ? -1 : rest.indexOf(separator);
    while (found >= 0) {
        list.Add(Trim(rest.left(found)));
        rest.remove(0, found + separator.size());
        found = rest.indexOf(separator);
    }
    if (!rest.isEmpty())
        list.Add(Trim(rest));
}
