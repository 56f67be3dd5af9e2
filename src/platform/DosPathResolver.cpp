/*
 * Turns DOS-style paths into component lists and finds the real directories they name on a
 * case-sensitive file system. Absolute works on text, with the current directory from DosView
 * filling in what a relative path leaves out. Directory then walks such components down from
 * DosView::NativeRoot, asking EntryName at each step for the spelling that exists on disk. An
 * empty optional means that the path cannot be expressed or found.
 */
#include "platform/DosPathResolver.h"

#include "platform/DosView.h"

#include <QFile>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace Platform {

namespace {

const QChar kBackslash = QLatin1Char('\\');

bool IsOnDriveC(QChar letter) { return letter.toUpper() == QLatin1Char('C'); }

// Applies the components of a relative piece of path to what lies before it.
void Append(QStringList& components, const QString& relative)
{
    for (const QString& piece : relative.split(kBackslash, Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("."))
            continue;
        // At the root ".." has nothing to remove and is dropped: "..\..\..\LIB" applied to USR,
        // BIN leaves just LIB.
        if (piece == QLatin1String("..")) {
            if (!components.isEmpty())
                components.removeLast();
            continue;
        }
        components.append(piece);
    }
}

// The current directory as components, when it lies on drive C:.
std::optional<QStringList> CurrentComponents()
{
    const QString current = QString(DosView::CurrentDirectory()).replace(QLatin1Char('/'), kBackslash);
    // The shortest directory accepted is "C:\", three characters. The size test has to come first,
    // since the tests after it index into the string.
    if (current.size() < 3 || current[1] != QLatin1Char(':') || current[2] != kBackslash || !IsOnDriveC(current[0]))
        return std::nullopt;
    QStringList components;
    Append(components, current.mid(3));
    return components;
}

bool IsDirectoryOrLinkToOne(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::optional<DosAbsolutePath> DosPathResolver::Absolute(const QString& dosPath)
{
    // A NUL inside the name would cut it short once it reaches a system call as a C string.
    if (dosPath.contains(QChar(0)))
        return std::nullopt;
    const bool linuxRooted = dosPath.startsWith(QLatin1Char('/'));
    QString path = dosPath;
    path.replace(QLatin1Char('/'), kBackslash);
    // Network names have no place on drive C:. Since the slashes are already converted, "//server"
    // is refused here as well.
    if (path.startsWith(QLatin1String("\\\\")))
        return std::nullopt;

    QStringList components;
    QString rest = path;
    if (path.size() >= 2 && path[1] == QLatin1Char(':')) {
        if (!IsOnDriveC(path[0]))
            return std::nullopt;
        rest = path.mid(2);
        // "C:BIN" is relative to the current directory: in C:\USR it gives USR, BIN, while
        // "C:\BIN" gives BIN alone. When the current directory is not on C:, the root takes its
        // place.
        if (!rest.startsWith(kBackslash))
            components = CurrentComponents().value_or(QStringList());
    } else if (path.startsWith(kBackslash)) {
        const QString current = DosView::CurrentDirectory();
        const bool currentOnOtherDrive
            = current.size() >= 2 && current[1] == QLatin1Char(':') && !IsOnDriveC(current[0]);
        // "\FOO" means the root of the current drive, so it is refused while another drive is
        // current. A path that began with "/" is taken from the root of C: whatever the current
        // drive is.
        if (currentOnOtherDrive && !linuxRooted)
            return std::nullopt;
    } else {
        const std::optional<QStringList> current = CurrentComponents();
        if (!current)
            return std::nullopt;
        components = *current;
    }
    Append(components, rest);
    DosAbsolutePath result;
    result.components = components;
    // The root itself never carries the flag: "C:\USR\" sets it, "C:\" has no components and does
    // not.
    result.trailingSeparator = rest.endsWith(kBackslash) && !components.isEmpty();
    return result;
}

std::optional<QByteArray> DosPathResolver::Directory(const QStringList& components)
{
    QByteArray directory = DosView::NativeRoot();
    for (const QString& component : components) {
        if (HasWildcards(component))
            return std::nullopt;
        const std::optional<QByteArray> name = EntryName(directory, component);
        if (!name)
            return std::nullopt;
        // Continues with the name as spelled on disk, not as asked for, so the next lookup
        // searches a directory that exists.
        directory = Join(directory, *name);
        if (!IsDirectoryOrLinkToOne(directory))
            return std::nullopt;
    }
    return directory;
}

std::optional<QByteArray> DosPathResolver::EntryName(const QByteArray& directory, const QString& component)
{
    const QByteArray exact = QFile::encodeName(component);
    struct stat info { };
    // The exact spelling wins over names that differ in case and saves the scan. lstat counts a
    // dangling link as an existing entry.
    if (::lstat(Join(directory, exact).constData(), &info) == 0)
        return exact;

    // An empty directory stands for the root, so that Join gives "/name" with a single slash;
    // opendir needs it written out.
    DIR* stream = ::opendir(directory.isEmpty() ? "/" : directory.constData());
    if (stream == nullptr)
        return std::nullopt;
    std::optional<QByteArray> first;
    while (const dirent* entry = ::readdir(stream)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // readdir promises no order, so the smallest name in byte order is kept and the answer
        // does not vary: of "Readme" and "README" it is "README". Testing this first also spares
        // decoding names that could not win.
        if (first && std::strcmp(name, first->constData()) >= 0)
            continue;
        if (QFile::decodeName(name).compare(component, Qt::CaseInsensitive) == 0)
            first = QByteArray(name);
    }
    ::closedir(stream);
    return first;
}

QByteArray DosPathResolver::Join(const QByteArray& directory, const QByteArray& name) { return directory + '/' + name; }

bool DosPathResolver::HasWildcards(const QString& component)
{
    return component.contains(QLatin1Char('*')) || component.contains(QLatin1Char('?'));
}

} // namespace Platform
