/*
 * Answers the DOS view's questions from the running Linux system. Native paths are turned into DOS
 * ones by DosView::DosPathOf(), which asks the environment in use for its root.
 */
#include "paths/dos/DosEnvironment.h"

#include "paths/dos/DosView.h"
#include "platform/system/NativeName.h"
#include "platform/system/NativeProgramPath.h"

#include <QDir>

namespace Dos {
namespace {

class SystemEnvironment final : public DosEnvironment {
public:
    // Empty rather than "/", because callers put "/" and a name after it: "" and "usr" give
    // "/usr".
    QByteArray Root() const override { return {}; }
    QString CurrentDirectory() const override { return DosView::DosPathOf(QDir::currentPath()); }
    QString WindowsDirectory() const override { return QStringLiteral("C:\\USR"); }
    QString SystemDirectory() const override { return QStringLiteral("C:\\USR\\BIN"); }
    QString ProgramFilePath() const override
    {
        return DosView::DosPathOf(Platform::DecodeNativeName(Platform::NativeProgramPath()));
    }
    std::optional<DosDiskSpace> SpaceOfDriveC() const override { return Platform::FileSystemSpaceOf(Root()); }
};

} // namespace

const DosEnvironment& SystemDosEnvironment()
{
    // Built on the first call and kept until exit, so DosView can hold its address.
    static const SystemEnvironment environment;
    return environment;
}

} // namespace Dos
