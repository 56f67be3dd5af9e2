// The directory tests and masks on a small tree shown as drive C:.
#include "DosTree.h"

#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <QFile>

using Dos::DosView;

namespace {

struct BoolCase {
    QString path;
    bool expected;
};

// The tree holds one example of each kind of entry the tables below ask about: directories with
// files, a directory with only subdirectories, hidden and read-only files, links and a pipe.
// Changing an entry can change the expected answers of several tests.
class DriveTree : public DosTree {
protected:
    void SetUp() override
    {
        // Must come first, because it makes the temporary directory drive C: before the makers
        // fill it.
        DosTree::SetUp();
        MakeFile("README");
        MakeFile("WINDOWS/WIN.INI");
        MakeFile("WINDOWS/SYSTEM/USER.EXE");
        MakeDirectory("ONLYDIRS/SUB1");
        MakeDirectory("ONLYDIRS/SUB2");
        MakeFile("HIDDEN/.secret");
        MakeFile("Dos/command.com");
        MakeFile("Dos/ro.txt");
        // Leaves no write permission for anybody, which makes the file read-only.
        ASSERT_TRUE(QFile::setPermissions(Native("Dos/ro.txt"), QFile::ReadOwner | QFile::ReadOther));
        MakeLink(Native("WINDOWS"), "LINKDIR");
        // The target is never made, so this link leads nowhere, while LINKDIR leads to a real
        // directory.
        MakeLink(Native("nowhere"), "DANGLING");
        ASSERT_TRUE(MakeFifo("PIPE"));
    }
};

TEST_F(DriveTree, IsDirectory)
{
    // The empty path and the lone backslash are true only because the base fixture sets the
    // current directory to C:\. One trailing backslash is accepted but two are not. In the last
    // row the first ".." goes from WINDOWS to the root, the second stays there, and ONLYDIRS is
    // then found.
    const std::vector<BoolCase> cases = {
        // the drive and its root
        {"C:", true},
        {"c:", true},
        {"C:\\", true},
        {"", true},
        {"\\", true},
        {"A:", false},
        {"B:\\", false},
        {"D:", false},
        // masks are never directories
        {"C:\\*.*", false},
        {"C:\\WINDOWS\\*", false},
        {"C:\\WIN?OWS", false},
        // with and without a trailing backslash, any case
        {"C:\\WINDOWS", true},
        {"C:\\WINDOWS\\", true},
        {"c:\\windows\\system", true},
        {"C:\\WINDOWS\\\\", false},
        // files, missing entries, links and special files
        {"C:\\README", false},
        {"C:\\README\\", false},
        {"C:\\MISSING", false},
        {"C:\\LINKDIR", true},
        {"C:\\DANGLING", false},
        {"C:\\PIPE", false},
        // the forms a user may type, and relative paths
        {"C:/WINDOWS", true},
        {"/WINDOWS/SYSTEM", true},
        {"WINDOWS", true},
        {"\\ONLYDIRS\\SUB1", true},
        {"WINDOWS\\..\\..\\ONLYDIRS", true},
    };
    for (const BoolCase& c : cases)
        EXPECT_EQ(IsDirectory(c.path), c.expected) << c.path.toStdString();
}

TEST_F(DriveTree, IsDirectoryOfTheEmptyPathNeedsTheCurrentDrive)
{
    // Paths without a drive letter now belong to D:, which does not exist, so only the path that
    // names C: itself still succeeds.
    dos.currentDirectory = QStringLiteral("D:\\GAMES");
    EXPECT_FALSE(IsDirectory(""));
    EXPECT_FALSE(IsDirectory("\\"));
    EXPECT_FALSE(IsDirectory("WINDOWS"));
    EXPECT_TRUE(IsDirectory("C:\\WINDOWS"));
}

TEST_F(DriveTree, DirectoryMask)
{
    // The mask is added only to a path that is a directory; files, masks, missing names and absent
    // drives come back unchanged. The empty path gives a mask without a leading backslash, so it
    // stays relative to the current directory.
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:", "C:\\*.*"},
        {"C:\\", "C:\\*.*"},
        {"C:\\WINDOWS", "C:\\WINDOWS\\*.*"},
        {"C:\\WINDOWS\\", "C:\\WINDOWS\\*.*"},
        {"", "*.*"},
        {"C:\\README", "C:\\README"},
        {"C:\\DOS\\*.EXE", "C:\\DOS\\*.EXE"},
        {"C:\\MISSING", "C:\\MISSING"},
        {"A:", "A:"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(DirectoryMask(path), expected) << path.toStdString();
}

TEST_F(DriveTree, BareDriveMeansTheRootNotTheCurrentDirectory)
{
    // ONLYDIRS holds no file directly, so the relative mask finds nothing, while the mask of the
    // root finds README. Equal answers would mean that "C:" had been taken for the current
    // directory.
    dos.currentDirectory = QStringLiteral("C:\\ONLYDIRS");
    EXPECT_EQ(DirectoryMask("C:"), "C:\\*.*");
    EXPECT_TRUE(MatchingFileExists(DirectoryMask("C:")));
    EXPECT_FALSE(MatchingFileExists(DirectoryMask("")));
}

TEST_F(DriveTree, MatchingFileExists)
{
    // Only files count, so a mask that matches nothing but directories or the pipe is false:
    // "C:\P*" meets PIPE alone. Wildcards work in the last part of a path only, which is why
    // "C:\WIN*\*.*" fails although WINDOWS holds a file.
    const std::vector<BoolCase> cases = {
        {"C:\\*.*", true},
        {"C:\\README", true},
        {"c:\\readme", true},
        {"C:\\README.*", true}, // ".*" also matches a name without a dot
        {"C:\\ONLYDIRS\\*.*", false},
        {"C:\\WINDOWS", false},
        {"C:\\WINDOWS\\*.INI", true},
        {"c:\\windows\\*.ini", true},
        {"C:\\WINDOWS\\WIN.I?I", true},
        {"C:\\WINDOWS\\*.EXE", false},
        {"C:\\WINDOWS\\SYSTEM\\*.EXE", true},
        {"C:\\HIDDEN\\*.*", true}, // hidden files count
        {"C:\\DOS\\RO.TXT", true}, // so do read-only ones
        {"C:\\LINKDIR\\*.INI", true},
        {"C:\\DANGLING", false},
        {"C:\\PIPE", false},
        {"C:\\P*", false},
        {"C:\\NODIR\\*.*", false},
        {"C:\\WIN*\\*.*", false},
        {"A:\\*.*", false},
        {"C:\\..\\..\\README", true}, // no way above the root
        {"", false},
        {"C:\\", false},
    };
    for (const BoolCase& c : cases)
        EXPECT_EQ(MatchingFileExists(c.path), c.expected) << c.path.toStdString();
}

TEST_F(DriveTree, RelativeMasksUseTheCurrentDirectory)
{
    dos.currentDirectory = QStringLiteral("C:\\Dos");
    EXPECT_TRUE(MatchingFileExists("*.*"));
    EXPECT_TRUE(MatchingFileExists("COMMAND.COM"));
    EXPECT_TRUE(MatchingFileExists("..\\WINDOWS\\*.INI"));
    // A drive without a backslash after it is relative too: this looks in C:\Dos and finds
    // command.com.
    EXPECT_TRUE(MatchingFileExists("C:*.COM"));
    EXPECT_FALSE(MatchingFileExists("*.EXE"));
}

TEST_F(DriveTree, OnlyDriveCExists)
{
    // Zero is left out because it stands for the current drive and is tested below. The counter is
    // an int, since a uint8_t could never exceed 255 and the loop would not end.
    for (int drive = 1; drive <= 255; ++drive) {
        // 35 + 64 is the code of "c", the same drive without a range check.
        const bool isC = drive == 3 || drive == 35;
        EXPECT_EQ(DriveExists(static_cast<uint8_t>(drive)), isC) << drive;
        if (!isC) {
            EXPECT_EQ(DriveFreeBytes(static_cast<uint8_t>(drive)), -1) << drive;
            EXPECT_EQ(DriveTotalBytes(static_cast<uint8_t>(drive)), -1) << drive;
        }
    }
    EXPECT_TRUE(DriveExists(0));
    dos.currentDirectory = QStringLiteral("A:\\");
    EXPECT_FALSE(DriveExists(0));
    EXPECT_EQ(DriveFreeBytes(0), -1);
}

} // namespace
