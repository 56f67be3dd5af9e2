// Fuzz target of the path services: any text as a path, a mask, a drive
// string or a destination list, on a small tree shown as drive C:. Besides
// crashes it stops at a broken rule: a path leading out of the tree, a list
// entry that matches no file or stands twice, a directory without its mask.
#include "paths/DirStringList.h"
#include "paths/DosListing.h"
#include "paths/FakeDosEnvironment.h"
#include "paths/PathFunctions.h"
#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

using Dos::DosView;

namespace {

QTemporaryDir* tree = nullptr;

void Make(const QString& relative)
{
    const QString path = tree->filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write("MZ");
}

void Require(bool rule)
{
    if (!rule)
        std::abort();
}

void BuildTree()
{
    static QTemporaryDir directory; // removed again when the fuzzer exits
    tree = &directory;
    Require(tree->isValid());
    for (const char* file : {"README", "IO.SYS", "WINDOWS/WIN.INI", "WINDOWS/SYSTEM/USER.EXE", "Dos/command.com",
             "Dos/.hidden", "Mixed/a.exe", "mixed/b.exe"})
        Make(QString::fromLatin1(file));
    Make(QString::fromUtf8("Папка/файл.exe"));
    QDir().mkpath(tree->filePath("ONLYDIRS/SUB"));
    QFile::link(tree->filePath("WINDOWS"), tree->filePath("LINKDIR"));
    QFile::link(tree->filePath("gone"), tree->filePath("DANGLING"));
    ::mkfifo(QFile::encodeName(tree->filePath("Dos/PIPE")).constData(), 0600);

    static FakeDosEnvironment dos; // shown for the fuzzer's whole run
    dos.SetRoot(tree->path());
    dos.currentDirectory = QStringLiteral("C:\\Dos");
    dos.windowsDirectory = QStringLiteral("C:\\WINDOWS");
    dos.systemDirectory = QStringLiteral("C:\\WINDOWS\\SYSTEM");
}

void CheckStrings(const QString& text, uint8_t drive)
{
    DriveOfPath(text);
    DriveNumber(text.left(2));
    DriveOfPathOr(text, drive);
    Require(DriveString(drive).size() == 2);
    const QString added = AddBackslash(text);
    Require(text.isEmpty() ? added.isEmpty() : added.endsWith(QLatin1Char('\\')));
    const QString removed = RemoveBackslash(text);
    Require(removed.size() + 1 >= text.size());
    const QString trimmed = Trim(text);
    Require(Trim(trimmed) == trimmed);
    UpperCase(text);
    EnvVarValue(text);
}

void CheckFileSystem(const QString& text, uint8_t drive)
{
    DriveExists(drive);
    DriveFreeBytes(drive);
    const bool directory = IsDirectory(text);
    const QString mask = DirectoryMask(text);
    Require(!directory || mask.endsWith(QLatin1String("*.*")));
    MatchingFileExists(text);
    const std::optional<QString> native = NativePathOf(text);
    Require(!native || *native == tree->path() || native->startsWith(tree->path() + QLatin1Char('/')));
    const auto entries = Listed(text, Dos::DosAttribute::AnyEntry);
    Require(entries.size() < 100);
}

void CheckList(const QString& text)
{
    TDirStringList list;
    list.Add(text);
    SplitIntoList(text, QStringLiteral(";"), list);
    SplitIntoList(text, text.left(2), list);
    for (int i = 0; i < list.Count(); ++i) {
        Require(MatchingFileExists(list[i]));
        Require(list[i] == UpperCase(Trim(list[i])));
        for (int j = 0; j < i; ++j)
            Require(TDirStringList::Compare(list[i], list[j]) != 0);
    }
    const int count = list.Count();
    list.JoinSorted(QStringLiteral("; "));
    Require(list.Count() == count);
    for (int i = 1; i < count; ++i)
        Require(TDirStringList::Compare(list[i - 1], list[i]) < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (tree == nullptr)
        BuildTree();
    if (size < 1)
        return 0;
    // The first byte picks a drive number and how the rest is read: as UTF-8,
    // or byte for byte, so that every 8-bit character turns up.
    const uint8_t drive = data[0];
    const auto* rest = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    const QString text = (drive & 1) != 0 ? QString::fromLatin1(rest, length) : QString::fromUtf8(rest, length);
    CheckStrings(text, drive);
    CheckFileSystem(text, drive);
    CheckList(text);
    return 0;
}
