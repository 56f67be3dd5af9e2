#include "paths/dos/DosView.h"

#include "paths/dos/DosPathResolver.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/NativeName.h"
#include "platform/system/NativeProgramPath.h"

#include <QDir>

namespace Dos {

using Platform::DecodeNativeName;
using Platform::EncodeNativeName;
using Platform::FileSystemSpaceOf;
using Platform::IsFileOrDirectory;
using Platform::NativeProgramPath;

namespace {

struct ViewState {
    // The real directory of drive C:, without its trailing slash: empty for "/".
    QByteArray root;
    std::optional<QString> currentDirectory;
    std::optional<QString> windowsDirectory;
    std::optional<QString> systemDirectory;
    std::optional<QString> programFilePath;
    std::optional<DosDiskSpace> diskSpace;
};

ViewState& State()
{
    static ViewState state;
    return state;
}

bool IsRootOfDriveC(const QString& driveRoot)
{
    return driveRoot.size() == 3 && driveRoot[0].toUpper() == QLatin1Char('C') && driveRoot[1] == QLatin1Char(':')
        && driveRoot[2] == QLatin1Char('\\');
}

} // namespace

QString DosView::CurrentDirectory()
{
    if (State().currentDirectory)
        return *State().currentDirectory;
    return DosPathOf(QDir::currentPath());
}

QString DosView::WindowsDirectory() { return State().windowsDirectory.value_or(QStringLiteral("C:\\USR")); }

QString DosView::SystemDirectory() { return State().systemDirectory.value_or(QStringLiteral("C:\\USR\\BIN")); }

QString DosView::ProgramFilePath()
{
    if (State().programFilePath)
        return *State().programFilePath;
    return DosPathOf(DecodeNativeName(NativeProgramPath()));
}

QString DosView::EnvironmentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

std::optional<DosDiskSpace> DosView::DiskSpace(const QString& driveRoot)
{
    if (!IsRootOfDriveC(driveRoot))
        return std::nullopt;
    if (State().diskSpace)
        return State().diskSpace;
    return FileSystemSpaceOf(State().root);
}

std::optional<QString> DosView::NativePath(const QString& dosPath)
{
    const std::optional<QByteArray> native = NativeFile(dosPath);
    if (!native)
        return std::nullopt;
    return DecodeNativeName(*native);
}

std::optional<QByteArray> DosView::NativeFile(const QString& dosPath)
{
    const std::optional<DosAbsolutePath> path = DosPathResolver::Absolute(dosPath);
    if (!path)
        return std::nullopt;
    QStringList parents = path->components;
    if (parents.isEmpty())
        return State().root.isEmpty() ? QByteArray("/") : State().root;
    if (path->trailingSeparator) // only a directory can be meant
        return DosPathResolver::Directory(parents);
    const QString last = parents.takeLast();
    const std::optional<QByteArray> directory = DosPathResolver::Directory(parents);
    if (!directory)
        return std::nullopt;
    const std::optional<QByteArray> name = DosPathResolver::EntryName(*directory, last);
    if (!name)
        return std::nullopt;
    const QByteArray native = DosPathResolver::Join(*directory, *name);
    if (!IsFileOrDirectory(native))
        return std::nullopt;
    return native;
}

QString DosView::DosPathOf(const QString& nativePath)
{
    if (!nativePath.startsWith(QLatin1Char('/')))
        return {};
    const QString path = QDir::cleanPath(nativePath);
    const QString root = DecodeNativeName(State().root);
    QString relative;
    if (path == root || (root.isEmpty() && path == QLatin1String("/")))
        relative.clear();
    else if (path.startsWith(root + QLatin1Char('/')))
        relative = path.mid(root.size() + 1);
    else
        return {};
    return QStringLiteral("C:\\") + relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QByteArray DosView::NativeRoot() { return State().root; }

void DosView::SetRootForTests(const QString& nativeDirectory)
{
    QString root = QDir::cleanPath(QDir(nativeDirectory).absolutePath());
    if (root == QLatin1String("/"))
        root.clear();
    State().root = EncodeNativeName(root);
}

void DosView::SetCurrentDirectoryForTests(const QString& dosPath) { State().currentDirectory = dosPath; }

void DosView::SetWindowsDirectoryForTests(const QString& dosPath) { State().windowsDirectory = dosPath; }

void DosView::SetSystemDirectoryForTests(const QString& dosPath) { State().systemDirectory = dosPath; }

void DosView::SetProgramFilePathForTests(const QString& dosPath) { State().programFilePath = dosPath; }

void DosView::SetDiskSpaceForTests(const std::optional<DosDiskSpace>& space) { State().diskSpace = space; }

void DosView::ResetForTests() { State() = ViewState(); }

} // namespace Dos
