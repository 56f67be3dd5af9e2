// The string rules of drives and paths, which touch no file system.
#include "PrintQString.h"
#include "paths/FakeDosEnvironment.h"
#include "paths/PathFunctions.h"
#include "paths/dos/DosView.h"

#include <QDir>
#include <gtest/gtest.h>

using Dos::DosView;

namespace {

struct StringCase {
    QString input;
    QString expected;
};

struct NumberCase {
    QString input;
    int expected;
};

// The member is needed even by tests that never mention it: making it replaces the real machine,
// and its end after each test restores the system one.
class PathStrings : public ::testing::Test {
protected:
    FakeDosEnvironment dos;
};

// Takes a plain function pointer, so it serves only functions with a single string argument. The
// input is printed because many rows share one line of the test.
void ExpectEach(const std::vector<StringCase>& cases, QString (*function)(const QString&))
{
    for (const StringCase& c : cases)
        EXPECT_EQ(function(c.input), c.expected) << "input: " << c.input.toStdString();
}

TEST_F(PathStrings, DriveOfPathTakesALetterAndColon)
{
    // The letter keeps its case, and the character before the colon need not be a letter, as "1:"
    // shows. A server path has no drive.
    ExpectEach({{"C:\\WINDOWS", "C:"}, {"c:", "c:"}, {"\\\\SERVER\\SHARE", ""}, {"\\WINDOWS", ""}, {"C", ""}, {"", ""},
                   {"1:\\X", "1:"}},
        DriveOfPath);
}

TEST_F(PathStrings, DriveNumberCountsAFromOne)
{
    // The input must be exactly two characters ending in a colon, so "C:\" gives 0. The number is
    // the upper-cased character's code less 64: "c:" gives 67 - 64 = 3 and "@:" gives 64 - 64 = 0.
    // The 192 in the last row is 0 - 64 modulo 256.
    const std::vector<NumberCase> cases = {
        {"a:", 1}, {"A:", 1}, {"c:", 3}, {"C:", 3}, {"Z:", 26}, {"C:\\", 0}, {"", 0}, {"C", 0}, {"CC", 0}, {"@:", 0},
        {QString::fromUtf8("é:"), 0xC9 - 64}, // upper-cased first, then its code
        {QString::fromUtf8("ж:"), 192},       // no 8-bit code: a drive that never exists
    };
    for (const NumberCase& c : cases)
        EXPECT_EQ(DriveNumber(c.input), c.expected) << c.input.toStdString();
}

TEST_F(PathStrings, DriveStringNamesTheLetterOrTheCurrentDrive)
{
    EXPECT_EQ(DriveString(1), "A:");
    EXPECT_EQ(DriveString(3), "C:");
    EXPECT_EQ(DriveString(26), "Z:");
    EXPECT_EQ(DriveString(255), "?:"); // 255 + 64 taken modulo 256, no range check
    // 200 + 64 is 264, which leaves 8 modulo 256, a control character.
    EXPECT_EQ(DriveString(200), QString(QChar(8)) + ":");

    // Number 0 asks for the current drive. The directory is trimmed before its drive is taken, the
    // letter keeps its case, and a directory without a drive falls back to C:.
    const std::vector<StringCase> currentToDrive = {
        {"E:\\GAMES", "E:"},
        {"\\\\SERVER\\SHARE", "C:"},
        {"", "C:"},
        {"  d:\\dos  ", "d:"},
    };
    for (const StringCase& c : currentToDrive) {
        dos.currentDirectory = c.input;
        EXPECT_EQ(DriveString(0), c.expected) << c.input.toStdString();
        EXPECT_EQ(CurrentDrive(), c.expected) << c.input.toStdString();
    }
}

TEST_F(PathStrings, DriveOfPathOrFallsBackToTheNumberedDrive)
{
    dos.currentDirectory = QStringLiteral("E:\\");
    // The number counts only when the path has no drive, so here the 0 is ignored and E: does not
    // appear.
    EXPECT_EQ(DriveOfPathOr("D:\\WINDOWS", 0), "D:");
    EXPECT_EQ(DriveOfPathOr("\\WINDOWS", 0), "E:");
    EXPECT_EQ(DriveOfPathOr("", 1), "A:");
    dos.currentDirectory = QStringLiteral("\\\\SERVER\\SHARE");
    EXPECT_EQ(DriveOfPathOr("", 0), "C:");
}

TEST_F(PathStrings, AddBackslashLeavesEmptyAndTerminatedPaths)
{
    ExpectEach({{"", ""}, {"C:", "C:\\"}, {"C:\\", "C:\\"}, {"C:\\DOS", "C:\\DOS\\"}, {"\\", "\\"}}, AddBackslash);
}

TEST_F(PathStrings, RemoveBackslashTakesOneAndSparesRoots)
{
    // A root is a letter, a colon and a backslash, or a backslash alone. "AB\" is as long as "C:\"
    // but has no colon, so it loses its backslash. Of two trailing backslashes only the last is
    // taken.
    ExpectEach({{"C:\\", "C:\\"}, {"\\", "\\"}, {"", ""}, {"C:\\DOS\\", "C:\\DOS"}, {"C:\\DOS\\\\", "C:\\DOS\\"},
                   {"C:\\DOS", "C:\\DOS"}, {"D:\\", "D:\\"}, {"X\\", "X"}, {"AB\\", "AB"}},
        RemoveBackslash);
}

TEST_F(PathStrings, TrimRemovesBlanksAndControlsOnly)
{
    // Characters up to the blank, code 32, are cut from both ends, here codes 1 and 31 among them.
    // The no-break space, code 160, stays, and so do blanks inside the text.
    ExpectEach({{" \t C:\\DOS \r\n", "C:\\DOS"}, {QString(QChar(1)) + "A" + QChar(31), "A"}, {"   ", ""}, {"", ""},
                   {QString(QChar(0x00A0)) + "A", QString(QChar(0x00A0)) + "A"}, {"A B", "A B"}},
        Trim);
}

TEST_F(PathStrings, UpperCaseCoversCyrillic)
{
    // The result has as many characters as the input, so "ß" stays instead of becoming "SS". The
    // unpaired surrogate must come through unchanged while the letter after it is still
    // upper-cased.
    ExpectEach(
        {{"c:\\windows", "C:\\WINDOWS"}, {QString::fromUtf8("c:\\папка\\ёж"), QString::fromUtf8("C:\\ПАПКА\\ЁЖ")},
            {"*.*", "*.*"}, {QString::fromUtf8("straße"), QString::fromUtf8("STRAßE")}, // one letter for one
            {QString(QChar(0xDCE0)) + "x", QString(QChar(0xDCE0)) + "X"}},
        UpperCase);
}

TEST_F(PathStrings, DirectoryQueriesAreTrimmedButEnvironmentIsNot)
{
    dos.currentDirectory = QStringLiteral("  C:\\KOX\n");
    dos.windowsDirectory = QStringLiteral("\tC:\\WINDOWS ");
    // The null is added separately as a QChar; trimming has to remove it like any other control
    // character.
    dos.systemDirectory = QString(QStringLiteral("C:\\WINDOWS\\SYSTEM")) + QChar(0);
    EXPECT_EQ(CurrentDirectory(), "C:\\KOX");
    EXPECT_EQ(WindowsDirectory(), "C:\\WINDOWS");
    EXPECT_EQ(SystemDirectory(), "C:\\WINDOWS\\SYSTEM");

    qputenv("KOX_PATHS_TEST_VARIABLE", "  /bin/sh ");
    EXPECT_EQ(EnvVarValue("KOX_PATHS_TEST_VARIABLE"), "  /bin/sh ");
    // Removing the variable keeps it from later tests and sets up the next check, where a missing
    // variable reads as empty.
    qunsetenv("KOX_PATHS_TEST_VARIABLE");
    EXPECT_EQ(EnvVarValue("KOX_PATHS_TEST_VARIABLE"), "");
}

TEST_F(PathStrings, TheMachineSeenAsDos)
{
    // Nothing has been set on the fake machine, so it passes these questions on to the system's
    // answers.
    EXPECT_EQ(WindowsDirectory(), "C:\\USR");
    EXPECT_EQ(SystemDirectory(), "C:\\USR\\BIN");
    const QString expected = "C:" + QDir::currentPath().replace('/', '\\');
    EXPECT_EQ(CurrentDirectory(), QDir::currentPath() == "/" ? "C:\\" : expected);
}

} // namespace
