/*
 * Answers the DOS queries from the environment in use and translates paths both ways. One pointer
 * shared by the whole process holds that environment, so UseEnvironment() changes every later
 * query and also path resolution, which starts at NativeRoot(). NativeFile() goes from DOS to real
 * names through DosPathResolver and looks at the disk; DosPathOf() goes back by text alone and
 * does not check that the path exists.
 */
#include "paths/dos/DosView.h"

#include "paths/dos/DosPathResolver.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/NativeName.h"

#include <QDir>

namespace Dos {

using Platform::DecodeNativeName;
using Platform::IsFileOrDirectory;

namespace {

// Returns a reference to the pointer itself, so that UseEnvironment() can assign through it.
const DosEnvironment*& Environment()
{
    static const DosEnvironment* environment = &SystemDosEnvironment();
    return environment;
}

bool IsRootOfDriveC(const QString& driveRoot)
{
    return driveRoot.size() == 3 && driveRoot[0].toUpper() == QLatin1Char('C') && driveRoot[1] == QLatin1Char(':')
        && driveRoot[2] == QLatin1Char('\\');
}

} // namespace

QString DosView::CurrentDirectory() { return Environment()->CurrentDirectory(); }

QString DosView::WindowsDirectory() { return Environment()->WindowsDirectory(); }

QString DosView::SystemDirectory() { return Environment()->SystemDirectory(); }

QString DosView::ProgramFilePath() { return Environment()->ProgramFilePath(); }

QString DosView::EnvironmentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

std::optional<DosDiskSpace> DosView::DiskSpace(const QString& driveRoot)
{
    if (!IsRootOfDriveC(driveRoot))
        return std::nullopt;
    return Environment()->SpaceOfDriveC();
}

std::optional<QByteArray> DosView::NativeFile(const QString& dosPath)
{
    const std::optional<DosAbsolutePath> path = DosPathResolver::Absolute(dosPath);
    if (!path)
        return std::nullopt;
    QStringList parents = path->components;
    // An empty root works as a prefix for joining, but alone it names no directory, so it is
    // written out as "/".
    if (parents.isEmpty())
        return NativeRoot().isEmpty() ? QByteArray("/") : NativeRoot();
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
    // EntryName() takes an entry of any kind, so the kind is checked here.
    if (!IsFileOrDirectory(native))
        return std::nullopt;
    return native;
}

QString DosView::DosPathOf(const QString& nativePath)
{
    if (!nativePath.startsWith(QLatin1Char('/')))
        return {};
    const QString path = QDir::cleanPath(nativePath);
    const QString root = DecodeNativeName(NativeRoot());
    QString relative;
    if (path == root || (root.isEmpty() && path == QLatin1String("/")))
        relative.clear();
    else if (path.startsWith(root + QLatin1Char('/')))
        relative = path.mid(root.size() + 1);
    else
        return {};
    return QStringLiteral("C:\\") + relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QByteArray DosView::NativeRoot() { return Environment()->Root(); }

void DosView::UseEnvironment(const DosEnvironment& environment) { Environment() = &environment; }

} // namespace Dos
