// The installation state as the main form sets it up at start.
#include "DosTree.h"

#include "paths/InstallState.h"
#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using Dos::DosView;

namespace {

// Gives the fake machine its Windows, system and program paths but creates only the program's
// directory. Each test decides whether the Windows directories exist and what they hold.
class InstallSetUp : public DosTree {
protected:
    void SetUp() override
    {
        DosTree::SetUp();
        dos.windowsDirectory = QStringLiteral("C:\\WINDOWS");
        dos.systemDirectory = QStringLiteral("C:\\WINDOWS\\SYSTEM");
        dos.programFilePath = QStringLiteral("C:\\Games\\Inst\\inst-kox");
        MakeDirectory("Games/Inst");
    }
    // Plans from the present state of the fake machine, so a test changes the fields of dos first
    // and calls this afterwards. The plan is kept in m_plan for checks of its other members, and
    // the sorted join makes the text independent of the order of the set.
    QString SetUpAndJoin()
    {
        m_plan = PlannedInstallation();
        return m_plan.destinationDirs.JoinSorted("; ");
    }

    Installation m_plan;
};

struct TreeCase {
    const char* name;
    QStringList files;
    QString joined;
};

class InstallTrees : public InstallSetUp, public ::testing::WithParamInterface<TreeCase> { };

TEST_P(InstallTrees, DestinationsHoldOnlyDirectoriesWithFiles)
{
    // Both Windows directories exist in each case, so a destination is absent because it holds no
    // file and not because it is missing.
    MakeDirectory("WINDOWS/SYSTEM");
    for (const QString& file : GetParam().files)
        MakeFile(file);
    EXPECT_EQ(SetUpAndJoin(), GetParam().joined);
    EXPECT_EQ(m_plan.targetDrive, "C:");
}

// In the last case the file x lies in .keep, one level below SYSTEM, so neither the root, WINDOWS
// nor SYSTEM holds a file of its own and the list is empty.
INSTANTIATE_TEST_SUITE_P(Trees, InstallTrees,
    ::testing::Values(TreeCase {"FilesEverywhere", {"IO.SYS", "WINDOWS/WIN.INI", "WINDOWS/SYSTEM/USER.EXE"},
                          "C:\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*"},
        TreeCase {"RootHoldsOnlyDirectories", {"WINDOWS/WIN.INI", "WINDOWS/SYSTEM/USER.EXE"},
            "C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*"},
        TreeCase {
            "WindowsHoldsOnlyADirectory", {"IO.SYS", "WINDOWS/SYSTEM/USER.EXE"}, "C:\\*.*; C:\\WINDOWS\\SYSTEM\\*.*"},
        TreeCase {"NothingButDirectories", {"WINDOWS/SYSTEM/.keep/x"}, ""}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

TEST_F(InstallSetUp, TargetDriveFollowsTheWindowsDirectory)
{
    // The drive in the Windows directory wins; without one the drive of the current directory is
    // taken, and without that C:. So "\WINDOWS" with "E:\GAMES" gives "E:", and "WINDOWS" with a
    // server share gives "C:".
    const struct {
        QString windows;
        QString current;
        QString target;
    } cases[] = {
        {"D:\\WINDOWS", "C:\\", "D:"},
        {"\\WINDOWS", "E:\\GAMES", "E:"},
        {"", "E:\\", "E:"},
        {"WINDOWS", "\\\\SERVER\\SHARE", "C:"},
    };
    for (const auto& c : cases) {
        dos.windowsDirectory = c.windows;
        dos.currentDirectory = c.current;
        SetUpAndJoin();
        EXPECT_EQ(m_plan.targetDrive, c.target) << c.windows.toStdString();
    }
}

TEST_F(InstallSetUp, SourceDirectoryIsTheProgramsOwnUpperCased)
{
    // The path is trimmed, its last part dropped and the rest upper-cased. A program in the root
    // keeps the backslash, giving "C:\" and not "C:". A directory that does not exist, such as
    // C:\Gone or anything on D:, gives an empty source.
    const std::pair<QString, QString> cases[] = {
        {"C:\\Games\\Inst\\inst-kox", "C:\\GAMES\\INST"},
        {"  c:\\games\\inst\\inst-kox ", "C:\\GAMES\\INST"},
        {"C:\\inst-kox", "C:\\"},
        {"C:\\Gone\\inst-kox", ""},
        {"D:\\inst-kox", ""},
        {"", ""},
    };
    for (const auto& [program, source] : cases) {
        dos.programFilePath = program;
        SetUpAndJoin();
        EXPECT_EQ(m_plan.sourceDirectory, source) << program.toStdString();
    }
}

// Uses no fixture, so the plan is made from the real system and the expectations are worked out
// from the machine itself.
TEST(InstallSetUpOnThisMachine, SeesTheRootAndTheSystemPrograms)
{
    const Installation plan = PlannedInstallation();
    const TDirStringList& destinations = plan.destinationDirs;

    bool rootHoldsAFile = false;
    // The System filter also lists special files and broken links, so isFile decides what really
    // counts as a file.
    for (const QFileInfo& entry : QDir("/").entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        rootHoldsAFile = rootHoldsAFile || entry.isFile();
    const QStringList entries(destinations.begin(), destinations.end());
    EXPECT_EQ(entries.contains("C:\\*.*"), rootHoldsAFile);
    EXPECT_TRUE(entries.contains("C:\\USR\\BIN\\*.*"));
    EXPECT_EQ(plan.targetDrive, "C:");

    const QString programDirectory = QCoreApplication::applicationDirPath();
    EXPECT_EQ(plan.sourceDirectory, UpperCase("C:" + QString(programDirectory).replace('/', '\\')));
    // The source directory is upper-cased, yet it must still lead to the real one, which works
    // because names are found regardless of case.
    EXPECT_TRUE(IsDirectory(plan.sourceDirectory));
}

} // namespace
