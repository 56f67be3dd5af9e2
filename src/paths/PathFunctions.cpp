/*
 * Handles DOS-style paths as text and asks the DOS view and its file search what really exists.
 * Drives travel as numbers, 1 for A and 0 for the current drive, and are turned into "X:" strings
 * for the disk queries. The directory test builds on these pieces, and the mask functions build on
 * it in turn.
 */
#include "paths/PathFunctions.h"

#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"

using Dos::DosDirEntry;
using Dos::DosFileSearch;
using Dos::DosView;
using Dos::DosAttribute::AnyEntry;
using Dos::DosAttribute::AnyFile;
using Dos::DosAttribute::VolumeId;

namespace {

const QChar kBackslash = QLatin1Char('\\');
const QChar kColon = QLatin1Char(':');

// Covers tabs, line ends and other control characters as well as the blank.
bool IsControlOrBlank(QChar c) { return c.unicode() <= 32; }

bool HasWildcards(const QString& path) { return path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?')); }

// The byte count of a number of units, formed in wrapping 64-bit arithmetic
// as the system's figures come.
int64_t Bytes(uint64_t bytesPerUnit, uint64_t units) { return static_cast<int64_t>(bytesPerUnit * units); }

std::optional<Dos::DosDiskSpace> DiskSpaceOf(uint8_t drive)
{
    // Asks about the drive's root. Drive 0 becomes the current drive in DriveString.
    return DosView::DiskSpace(DriveString(drive) + kBackslash);
}

} // namespace

QString Trim(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    // Text made only of blanks moves the start up to the end, so the second loop does nothing and
    // the result is empty.
    while (first < end && IsControlOrBlank(text[first]))
        ++first;
    while (end > first && IsControlOrBlank(text[end - 1]))
        --end;
    return text.mid(first, end - first);
}

QString UpperCase(const QString& text)
{
    // Letter by letter, as the old upper-casing did: "ß" stays one letter
    // instead of becoming "SS", so the upper-cased path still names the
    // directory it was made from. A lone surrogate (a byte of a name that is
    // not UTF-8) stays as it is.
    QString upper;
    upper.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The halves of a surrogate pair have no case of their own, so they are joined to one code
        // point, upper-cased and split again. The extra step of the index skips the second half.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t upperPoint = QChar::toUpper(QChar::surrogateToUcs4(c, text[i + 1]));
            upper += QChar::highSurrogate(upperPoint);
            upper += QChar::lowSurrogate(upperPoint);
            ++i;
        } else {
            upper += c.toUpper();
        }
    }
    return upper;
}

QString CurrentDirectory() { return Trim(DosView::CurrentDirectory()); }

QString WindowsDirectory() { return Trim(DosView::WindowsDirectory()); }

QString SystemDirectory() { return Trim(DosView::SystemDirectory()); }

QString EnvVarValue(const QString& name) { return DosView::EnvironmentVariable(name); }

QString DriveOfPath(const QString& path)
{
    // Only the colon in second place is tested, so "C:\WIN" gives "C:" and a path without a drive
    // gives an empty string.
    if (path.size() >= 2 && path[1] == kColon)
        return path.left(2);
    return {};
}

QString CurrentDrive()
{
    const QString drive = DriveOfPath(CurrentDirectory());
    return drive.size() < 2 ? QStringLiteral("C:") : drive;
}

QString DriveString(uint8_t drive)
{
    if (drive == 0)
        return CurrentDrive();
    // 3 gives 67, the code of "C".
    return QString(QChar(static_cast<uint8_t>(drive + 64))) + kColon;
}

uint8_t DriveNumber(const QString& driveString)
{
    // Text that is not exactly a character and a colon yields 0, which the other functions take as
    // the current drive. "c:" is upper-cased first and yields 67 - 64 = 3.
    if (driveString.size() != 2 || driveString[1] != kColon)
        return 0;
    // Letters outside the 8-bit range name no drive that could exist.
    const auto code = static_cast<uint8_t>(UpperCase(driveString.left(1))[0].toLatin1());
    return static_cast<uint8_t>(code - 64);
}

QString DriveOfPathOr(const QString& path, uint8_t drive)
{
    const QString ofPath = DriveOfPath(path);
    return ofPath.size() < 2 ? DriveString(drive) : ofPath;
}

QString AddBackslash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(kBackslash))
        return path;
    return path + kBackslash;
}

QString RemoveBackslash(const QString& path)
{
    // A root keeps its backslash, because "C:" without it would no longer spell the root
    // directory.
    const bool driveRoot = path.size() == 3 && path[1] == kColon && path[2] == kBackslash;
    if (path.isEmpty() || path == kBackslash || driveRoot || !path.endsWith(kBackslash))
        return path;
    return path.chopped(1);
}

int64_t DriveFreeBytes(uint8_t drive)
{
    const auto space = DiskSpaceOf(drive);
    // -1 marks a drive that cannot be read and keeps it apart from a full one with 0 bytes free.
    // Callers must handle it before using the figure.
    return space ? Bytes(space->bytesPerUnit, space->freeUnits) : -1;
}

int64_t DriveTotalBytes(uint8_t drive)
{
    const auto space = DiskSpaceOf(drive);
    return space ? Bytes(space->bytesPerUnit, space->totalUnits) : -1;
}

bool DriveExists(uint8_t drive) { return DriveTotalBytes(drive) != -1; }

bool IsDirectory(const QString& path)
{
    const uint8_t drive = DriveNumber(DriveOfPath(path));
    // A root is "\" without a drive and "X:\" with one, hence 1 or 3 characters. "C:" and "C:\"
    // are answered by the drive's existence, while "C:A" has the root's length but no backslash
    // there and goes on to the search.
    const qsizetype rootLength = drive == 0 ? 1 : 3;
    if (path.size() <= rootLength) {
        // Only the drive or its root: a bare drive, "X:\", "\" or nothing.
        if (path.size() < rootLength || path[rootLength - 1] == kBackslash)
            return DriveExists(drive);
    }
    // A mask would be judged by whichever entry it matched first, so it never counts as a
    // directory.
    if (HasWildcards(path))
        return false;
    // Without its last backslash the path names the directory's own entry, which is what the
    // search has to find.
    DosFileSearch search(RemoveBackslash(path), AnyEntry);
    DosDirEntry first;
    return search.Next(first) && first.IsDirectory();
}

QString DirectoryMask(const QString& path)
{
    // A path that is no directory comes back unchanged, and TDirStringList::Add compares the two
    // to tell the cases apart. "C:\WIN" becomes "C:\WIN\*.*".
    return IsDirectory(path) ? AddBackslash(path) + QStringLiteral("*.*") : path;
}

bool MatchingFileExists(const QString& pathOrMask)
{
    DosFileSearch search(pathOrMask, AnyFile);
    DosDirEntry entry;
    while (search.Next(entry)) {
        // Directories and volume labels don't count, so the mask of a directory that holds only
        // subdirectories matches nothing and is not taken as a destination.
        if (!entry.IsDirectory() && (entry.attributes & VolumeId) == 0)
            return true;
    }
    return false;
}
