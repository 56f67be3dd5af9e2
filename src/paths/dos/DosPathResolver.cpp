/*
 * Turns DOS path text into real names in two stages. Absolute() works on the text: it unifies the
 * separators, starts from the root or the current directory and lets Append() apply the rest.
 * Directory() and EntryName() then look the components up on disk, Directory() walking down from
 * DosView::NativeRoot(), and both try the exact name before searching without regard to case. No
 * result is kept, so each call sees the disk and the environment as they are at that moment.
 */
#include "paths/dos/DosPathResolver.h"

#include "paths/dos/DosView.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/NativeName.h"

#include <algorithm>

namespace Dos {

using Platform::EncodeNativeName;
using Platform::EntryExists;
using Platform::FirstMatchIgnoringCase;
using Platform::IsDirectoryOrLinkToOne;

namespace {

const QChar kBackslash = QLatin1Char('\\');

bool IsOnDriveC(QChar letter) { return letter.toUpper() == QLatin1Char('C'); }

bool IsDotOrBlank(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); }

bool IsAllDots(const QString& piece)
{
    // True for an empty piece as well. IsDosName() relies on this: an empty name leaves it early
    // and never reaches back().
    return std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c == QLatin1Char('.'); });
}

// Windows trims components as it makes a path whole: a component ending in
// a dot loses that dot, and the last one, when no separator follows it,
// loses every dot and blank at its end ("C:\USR." and "C:\USR " are
// C:\USR). Runs of dots alone are names, and a mask keeps its dot, since
// "*." means the names without an extension.
QString Trimmed(const QString& piece, bool last)
{
    if (IsAllDots(piece) || DosPathResolver::HasWildcards(piece))
        return piece;
    // As the last piece "A. ." shrinks to "A"; before a separator "A.." loses a single dot and
    // becomes "A.".
    qsizetype end = piece.size();
    if (last) {
        while (end > 0 && IsDotOrBlank(piece[end - 1]))
            --end;
    } else if (piece.endsWith(QLatin1Char('.'))) {
        --end;
    }
    return piece.left(end);
}

// Applies the components of a relative piece of path to what lies before it.
void Append(QStringList& components, const QString& relative)
{
    const QStringList pieces = relative.split(kBackslash, Qt::SkipEmptyParts);
    const bool endsInName = !relative.endsWith(kBackslash);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString& piece = pieces[i];
        if (piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            // ".." at the root stays at the root, so "\..\USR" gives USR.
            if (!components.isEmpty())
                components.removeLast();
            continue;
        }
        const QString trimmed = Trimmed(piece, endsInName && i == pieces.size() - 1);
        // A last piece of blanks alone trims to nothing and adds no component.
        if (!trimmed.isEmpty())
            components.append(trimmed);
    }
}

// The current directory as components, when it lies on drive C:.
std::optional<QStringList> CurrentComponents()
{
    const QString current = QString(DosView::CurrentDirectory()).replace(QLatin1Char('/'), kBackslash);
    // The size is tested first, so an empty answer from a failed query ends here and is not
    // indexed.
    if (current.size() < 3 || current[1] != QLatin1Char(':') || current[2] != kBackslash || !IsOnDriveC(current[0]))
        return std::nullopt;
    QStringList components;
    // For "C:\" nothing is left after the third character: the result is an empty list, the root,
    // which differs from nothing at all.
    Append(components, current.mid(3));
    return components;
}

} // namespace

std::optional<DosAbsolutePath> DosPathResolver::Absolute(const QString& dosPath)
{
    if (dosPath.contains(QChar(0)))
        return std::nullopt;
    const bool linuxRooted = dosPath.startsWith(QLatin1Char('/'));
    QString path = dosPath;
    path.replace(QLatin1Char('/'), kBackslash);
    // Tested after the replacement, so "//host/share" is refused like "\\host\share".
    if (path.startsWith(QLatin1String("\\\\")))
        return std::nullopt;

    QStringList components;
    QString rest = path;
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
        if (!IsOnDriveC(path[0]))
            return std::nullopt;
        rest = path.mid(2);
        // "C:USR" counts from the current directory: in C:\HOME it gives HOME, USR. When the
        // current directory is not on drive C:, it counts from the root.
        if (!rest.startsWith(kBackslash))
            components = CurrentComponents().value_or(QStringList());
    } else if (path.startsWith(kBackslash)) {
        const QString current = DosView::CurrentDirectory();
        const bool currentOnOtherDrive
            = current.size() >= 2 && current[1] == QLatin1Char(':') && !IsOnDriveC(current[0]);
        // A leading backslash means the root of the current drive, so it fails when that is
        // another drive. A leading slash is a Linux path and holds wherever the current directory
        // is.
        if (currentOnOtherDrive && !linuxRooted)
            return std::nullopt;
    } else {
        // Without a drive or a leading separator there is no root to fall back on, so an unusable
        // current directory makes the path fail. An empty path comes here too and gives the
        // current directory itself.
        const std::optional<QStringList> current = CurrentComponents();
        if (!current)
            return std::nullopt;
        components = *current;
    }
    Append(components, rest);
    DosAbsolutePath result;
    result.components = components;
    // False for the root, although "C:\" ends in a backslash, since no component stands before it.
    result.trailingSeparator = rest.endsWith(kBackslash) && !components.isEmpty();
    result.linuxForm = linuxRooted;
    return result;
}

std::optional<QByteArray> DosPathResolver::Directory(const QStringList& components)
{
    QByteArray directory = DosView::NativeRoot();
    for (const QString& component : components) {
        const QByteArray exact = Join(directory, EncodeNativeName(component));
        if (IsDirectoryOrLinkToOne(exact)) {
            directory = exact;
            continue;
        }
        // Also reached when the exact name exists but is not a directory; the condition makes the
        // search pass over such entries.
        const auto name = FirstMatchIgnoringCase(directory, component,
            [&](const QByteArray& found) { return IsDirectoryOrLinkToOne(Join(directory, found)); });
        if (!name)
            return std::nullopt;
        directory = Join(directory, *name);
    }
    return directory;
}

std::optional<QByteArray> DosPathResolver::EntryName(const QByteArray& directory, const QString& component)
{
    const QByteArray exact = EncodeNativeName(component);
    if (EntryExists(Join(directory, exact)))
        return exact;
    // Accepts an entry of any kind, so callers check the kind themselves.
    return FirstMatchIgnoringCase(directory, component, [](const QByteArray&) { return true; });
}

// The directory must come without a trailing slash: "" and "usr" give "/usr", whereas "/" would
// give "//usr".
QByteArray DosPathResolver::Join(const QByteArray& directory, const QByteArray& name) { return directory + '/' + name; }

bool DosPathResolver::HasWildcards(const QString& component)
{
    return component.contains(QLatin1Char('*')) || component.contains(QLatin1Char('?'));
}

bool DosPathResolver::IsDosName(const QString& name)
{
    if (IsAllDots(name))
        return !name.isEmpty();
    const bool control = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
    return !control && !name.contains(kBackslash) && !IsDotOrBlank(name.back());
}

} // namespace Dos
