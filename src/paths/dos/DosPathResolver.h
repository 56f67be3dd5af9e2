#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace Dos {

// A DOS path reduced to the components below the root of drive C:, as the old
// system would see it after making it absolute: "." and ".." are worked out in
// the text, repeated separators count once.
struct DosAbsolutePath {
    QStringList components;         // empty for the root itself
    bool trailingSeparator = false; // "C:\USR\" names no entry of its own
    bool linuxForm = false;         // typed as "/usr/": the separator at its end changes nothing
};

// Turns DOS paths into real ones. Names are found without regard to case: an
// entry of exactly the given name wins, otherwise the first one in name order
// that equals it ignoring case. "*" and "?" in a component are taken
// literally here: a name on disk may hold them.
class DosPathResolver {
public:
    // Nothing for a path on a drive other than C:, a network path, or one that
    // holds a character no file name can hold. Slashes count as backslashes,
    // and a path beginning with one is on drive C:. Components are trimmed as
    // Windows trims them ("C:\USR." and "C:\USR " are C:\USR).
    static std::optional<DosAbsolutePath> Absolute(const QString& dosPath);

    // The real directory named by the components, each of which must be a
    // directory or a link to one. Where a file and a directory differ only in
    // case, the directory is the one meant.
    static std::optional<QByteArray> Directory(const QStringList& components);

    // The real name of the entry of the directory that the component names,
    // or nothing. The entry may be of any kind.
    static std::optional<QByteArray> EntryName(const QByteArray& directory, const QString& component);

    static QByteArray Join(const QByteArray& directory, const QByteArray& name);
    static bool HasWildcards(const QString& component);

    // Whether a DOS path can name the entry: no backslash in it (it would
    // split the name), no character below 32, which no old file system let a
    // name hold (a line break would split the name's line in every list that
    // shows it), and no dot or blank at its end unless it is all dots (the
    // trimming above would make it another name). Entries it cannot name
    // are not listed.
    static bool IsDosName(const QString& name);
};

} // namespace Dos
