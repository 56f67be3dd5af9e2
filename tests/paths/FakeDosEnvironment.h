#pragma once

#include "paths/dos/DosEnvironment.h"
#include "paths/dos/DosView.h"
#include "platform/system/NativeName.h"

#include <QDir>
#include <optional>

// A machine of the test's own for the DOS view, shown from its making to its
// end, as a fake clock is. What it is not told it answers as the system
// does, over its own drive C:.
class FakeDosEnvironment final : public Dos::DosEnvironment {
public:
    FakeDosEnvironment() { Dos::DosView::UseEnvironment(*this); }
    ~FakeDosEnvironment() override { Dos::DosView::UseEnvironment(Dos::SystemDosEnvironment()); }
    FakeDosEnvironment(const FakeDosEnvironment&) = delete;
    FakeDosEnvironment& operator=(const FakeDosEnvironment&) = delete;

    // Drive C: becomes the real directory given.
    void SetRoot(const QString& nativeDirectory)
    {
        QString path = QDir::cleanPath(QDir(nativeDirectory).absolutePath());
        if (path == QLatin1String("/"))
            path.clear();
        root = Platform::EncodeNativeName(path);
    }

    QByteArray Root() const override { return root; }
    QString CurrentDirectory() const override
    {
        return currentDirectory.value_or(Dos::DosView::DosPathOf(QDir::currentPath()));
    }
    QString WindowsDirectory() const override
    {
        return windowsDirectory.value_or(Dos::SystemDosEnvironment().WindowsDirectory());
    }
    QString SystemDirectory() const override
    {
        return systemDirectory.value_or(Dos::SystemDosEnvironment().SystemDirectory());
    }
    QString ProgramFilePath() const override
    {
        return programFilePath.value_or(Dos::SystemDosEnvironment().ProgramFilePath());
    }
    std::optional<Dos::DosDiskSpace> SpaceOfDriveC() const override
    {
        return diskSpace ? diskSpace : Platform::FileSystemSpaceOf(root);
    }

    QByteArray root;
    std::optional<QString> currentDirectory;
    std::optional<QString> windowsDirectory;
    std::optional<QString> systemDirectory;
    std::optional<QString> programFilePath;
    std::optional<Dos::DosDiskSpace> diskSpace;
};
