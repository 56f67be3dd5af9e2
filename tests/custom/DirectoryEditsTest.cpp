/*
 * Runs typed directory text through two clean-up functions and compares the results with fixed
 * expectations. The source directory is checked as plain text, while the destinations need real
 * files on disk, because an entry is added only if it matches one. SetUp therefore builds a small
 * tree and a list of three directories, and each case merges its text into a copy of that list.
 */
#include "custom/DirectoryEdits.h"
#include "DosTree.h"

#include <gtest/gtest.h>

namespace {

TEST(SourceDirectoryText, IsTrimmedUpperCasedAndLosesItsTrailingBackslash)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"c:\\windows\\ ", "C:\\WINDOWS"},
        {"C:\\", "C:\\"},
        {"  c:\\  ", "C:\\"},
        {"\tc:\\кох\\", "C:\\КОХ"},
        {"C:\\WINDOWS", "C:\\WINDOWS"},
        {"C:", "C:"},
        {"", ""},
        {"   ", ""},
    };
    // Both columns are read as UTF-8 because one row holds Cyrillic letters, which must be
    // upper-cased like the Latin ones.
    for (const auto& c : cases)
        EXPECT_EQ(NormalisedSourceDirectory(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

// The destinations of a machine with C:\WINDOWS and C:\WINDOWS\SYSTEM.
class DestinationText : public DosTree {
protected:
    void SetUp() override
    {
        DosTree::SetUp();
        MakeFile("AUTOEXEC.BAT");
        MakeFile("WINDOWS/WIN.COM");
        MakeFile("WINDOWS/SYSTEM/VGA.DRV");
        MakeFile("KOX/INST_KOX.EXE");
        // Exists but holds no file, so the case that names it fails for want of a match and not
        // for a missing path.
        MakeDirectory("EMPTY");
        SplitIntoList(QStringLiteral("C:\\; C:\\WINDOWS; C:\\WINDOWS\\SYSTEM"), QStringLiteral(";"), m_list);
        ASSERT_EQ(m_list.Count(), 3);
    }

    TDirStringList m_list;
};

// What the three entries of m_list look like when the typed text adds nothing: each directory with
// *.* behind it.
const QString kStartList = QStringLiteral("C:\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*");

QString Repeated(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// New entries land in sorted place, not at the end: "c:\kox ; C:\" puts C:\KOX\*.* between the
// root and C:\WINDOWS, and the root, already listed, is not repeated. Removing an entry from the
// text does not remove it from the list.
TEST_F(DestinationText, KeepsEveryEntryAndAddsOnlyNewOnesThatMatchAFile)
{
    const struct {
        const char* name;
        QString typed;
        QString shown;
    } cases[] = {
        {"an entry removed", QStringLiteral("C:\\WINDOWS\\*.*"), kStartList},
        {"everything removed", QString(), kStartList},
        // An empty part stands for the current directory, C:\ here, which holds a file.
        {"only separators", QStringLiteral(";;; ; ;"), QStringLiteral("*.*; ") + kStartList},
        {"a directory added", QStringLiteral("c:\\kox ; C:\\"),
            QStringLiteral("C:\\*.*; C:\\KOX\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*")},
        {"a mask that matches", QStringLiteral("c:\\windows\\*.com"),
            QStringLiteral("C:\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\*.COM; C:\\WINDOWS\\SYSTEM\\*.*")},
        {"a missing path", QStringLiteral("C:\\NOWHERE"), kStartList},
        {"a mask that matches nothing", QStringLiteral("C:\\*.XYZ"), kStartList},
        {"a directory without files", QStringLiteral("C:\\EMPTY"), kStartList},
        {"another drive", QStringLiteral("D:\\"), kStartList},
        {"a control character inside",
            QStringLiteral("C:\\WIN\x01"
                           "DOWS"),
            kStartList},
        {"control characters around",
            QStringLiteral("\x01"
                           "c:\\kox\x1f"),
            QStringLiteral("C:\\*.*; C:\\KOX\\*.*; C:\\WINDOWS\\*.*; C:\\WINDOWS\\SYSTEM\\*.*")},
        {"10 000 characters of one name", QStringLiteral("C:\\") + QString(9997, QLatin1Char('A')), kStartList},
        {"10 000 characters of separators", QString(10000, QLatin1Char(';')), QStringLiteral("*.*; ") + kStartList},
        {"2 500 times the root", Repeated(QStringLiteral("C:\\;"), 2500), kStartList},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that nothing one case adds can show up in the next.
        TDirStringList list = m_list;
        EXPECT_EQ(MergedDestinations(c.typed, list).toStdString(), c.shown.toStdString()) << c.name;
    }
}

} // namespace
