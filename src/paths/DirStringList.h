#pragma once

#include <QString>
#include <QStringList>

// The destination directories of the installation: a list of search masks,
// each upper-cased, each matching at least one file when it came in, none
// twice. Additions are appended; order comes only from Sort.
class TDirStringList {
public:
    // Adds the "*.*" mask of a directory, or a file path or mask as it is,
    // upper-cased and trimmed, when it matches a file and is not yet listed.
    void Add(const QString& path);

    int Count() const { return static_cast<int>(m_items.size()); }
    const QString& Strings(int index) const { return m_items.at(index); }
    const QString& operator[](int index) const { return m_items.at(index); }
    QStringList::const_iterator begin() const { return m_items.cbegin(); }
    QStringList::const_iterator end() const { return m_items.cend(); }

    void Clear() { m_items.clear(); }

    // Ascending, case ignored.
    void Sort();
    // Wherever it stands; -1 when absent.
    int IndexOf(const QString& entry) const;

    // Sorts the list and joins the entries with the separator.
    QString JoinSorted(const QString& separator);

    static int Compare(const QString& left, const QString& right);

private:
    QStringList m_items;
};

// Cuts the text at every separator and adds the trimmed pieces to the list;
// an empty piece between separators is added too, an empty end is not.
void SplitIntoList(const QString& text, const QString& separator, TDirStringList& list);
