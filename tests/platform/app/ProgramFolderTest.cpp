// The program's own folder, found by the bytes of its name, and the file
// functions that are handed paths in it: a folder named in an old code page
// is the very folder that is read, written and left again.
#include "platform/app/Application.h"
#include "platform/system/CreatedFiles.h"
#include "platform/system/FileIo.h"
#include "platform/system/NativeName.h"
#include "platform/system/NativeProgramPath.h"
#include "platform/system/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram)
{
    const QByteArray path = Platform::NativeProgramPath();
    EXPECT_EQ(QFileInfo(QFile::decodeName(path)).canonicalFilePath(),
        QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_EQ(Platform::ProgramDirectory(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    EXPECT_EQ(Platform::ProgramFile(QStringLiteral("Inst_Kox.Da8")),
        QCoreApplication::applicationDirPath() + QStringLiteral("/Inst_Kox.Da8"));
}

TEST(ProgramFolder, IsThePathUpToItsLastSlash)
{
    const struct {
        QByteArray path;
        QByteArray folder;
    } cases[] = {
        {"/opt/kox/inst-kox", "/opt/kox/"},
        {"/inst-kox", "/"},
        {"/opt/\xC2\xE8\xF0\xF3\xF1/inst-kox", "/opt/\xC2\xE8\xF0\xF3\xF1/"},
        {"inst-kox", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::NativeDirectoryPart(c.path), c.folder) << c.path.toStdString();
}

bool ExistsByBytes(const QByteArray& path)
{
    struct stat info { };
    return ::lstat(path.constData(), &info) == 0;
}

// A folder whose name is "Вирус" in code page 1251, as the program would
// see its own folder there: text that goes back to those bytes.
class FolderInAnOldCodePage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_native = QFile::encodeName(m_root.path()) + "/\xC2\xE8\xF0\xF3\xF1";
        ASSERT_EQ(::mkdir(m_native.constData(), 0755), 0);
        m_folder = Platform::DecodeNativeName(m_native) + QLatin1Char('/');
    }

    // QTemporaryDir cannot name the folder to remove it.
    void TearDown() override
    {
        for (const char* file : {"/Temp$$$$.BAT", "/Temp$$$$.PIF"})
            ::unlink((m_native + file).constData());
        ::rmdir(m_native.constData());
    }

    QTemporaryDir m_root;
    QByteArray m_native;
    QString m_folder;
};

TEST_F(FolderInAnOldCodePage, TheFileFunctionsWorkInIt)
{
    Platform::FileIdentity batch;
    Platform::WriteNewFile(m_folder + QStringLiteral("Temp$$$$.BAT"), "@Echo", batch);
    EXPECT_TRUE(ExistsByBytes(m_native + "/Temp$$$$.BAT"));
    Platform::FileIdentity information;
    Platform::CopyFileBytes(
        m_folder + QStringLiteral("Temp$$$$.BAT"), m_folder + QStringLiteral("Temp$$$$.PIF"), information);
    EXPECT_EQ(Platform::ReadSmallFile(m_folder + QStringLiteral("Temp$$$$.PIF"), 100), QByteArray("@Echo"));
    QString problem;
    EXPECT_EQ(Platform::RegularFile::Read(m_folder + QStringLiteral("Temp$$$$.PIF"), 100, problem), QByteArray("@Echo"))
        << problem.toStdString();
    EXPECT_EQ(Platform::RegularFile::Head(m_folder + QStringLiteral("Temp$$$$.PIF"), 2), QByteArray("@E"));

    const QString before = Platform::CurrentDirectory();
    Platform::ChangeDirectory(m_folder);
    EXPECT_EQ(Platform::CurrentDirectory() + QLatin1Char('/'), m_folder);
    Platform::ChangeDirectory(before);
    EXPECT_EQ(Platform::CurrentDirectory(), before);

    Platform::RememberCreatedFile(m_folder + QStringLiteral("Temp$$$$.BAT"), batch);
    Platform::RememberCreatedFile(m_folder + QStringLiteral("Temp$$$$.PIF"), information);
    Platform::RemoveCreatedFiles();
    EXPECT_FALSE(ExistsByBytes(m_native + "/Temp$$$$.BAT"));
    EXPECT_FALSE(ExistsByBytes(m_native + "/Temp$$$$.PIF"));
}

} // namespace
