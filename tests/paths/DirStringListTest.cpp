// The destination list: what Add lets in, how SplitIntoList cuts a text,
// and how JoinSorted shows the list.
#include "DosTree.h"

#include "paths/DirStringList.h"
#include "paths/dos/DosView.h"

using Dos::DosView;

namespace {

// Copies the entries in their present order, so that EXPECT_EQ can compare them with a
// QStringList.
QStringList EntriesOf(const TDirStringList& list) { return QStringList(list.begin(), list.end()); }

class DirList : public DosTree {
protected:
    void SetUp() override
    {
        // This override replaces the base's SetUp, which therefore has to be called by hand.
        DosTree::SetUp();
        // A mask is let in only if a file matches it: README serves C:\*.*, WIN.INI serves the
        // WINDOWS mask, and DOS has no .BAT file, so C:\DOS\*.BAT is turned away.
        MakeFile("README");
        MakeFile("WINDOWS/WIN.INI");
        MakeFile("DOS/COMMAND.COM");
        MakeFile("DOS/EDIT.EXE");
        // A and B let the split cases use bare names, which are looked up in the current directory
        // set below.
        MakeFile("DOS/A");
        MakeFile("DOS/B");
        MakeDirectory("ONLYDIRS/SUB");
        MakeFile(QString::fromUtf8("Папка/игра.exe"));
        // QString::toUpper() turns ß into SS, which would name no directory in this tree.
        MakeFile(QString::fromUtf8("straße/datei.txt"));
        // These pairs need a file system that tells case apart. In TWIN, upper case makes a file
        // and a directory share the name ABC, and the directory can still be meant; in TWINS both
        // are directories, so ABC no longer says which.
        MakeFile("TWIN/ABC");
        MakeFile("TWIN/abc/inner.txt");
        MakeFile("TWINS/ABC/upper.txt");
        MakeFile("TWINS/abc/lower.txt");
        dos.currentDirectory = QStringLiteral("C:\\DOS");
    }
};

struct AddCase {
    const char* name;
    QStringList additions;
    QStringList expected;
};

TEST_F(DirList, AddLetsInMatchingMasksOnce)
{
    const AddCase cases[] = {
        {"directory becomes its mask, once in any spelling",
            {"c:\\windows", "C:\\WINDOWS\\", "C:\\Windows", "  C:\\WINDOWS\\*.*  "}, {"C:\\WINDOWS\\*.*"}},
        {"file path adds itself", {"c:\\dos\\command.com"}, {"C:\\DOS\\COMMAND.COM"}},
        {"mask adds itself when it matches", {"C:\\DOS\\*.EXE", "C:\\DOS\\*.BAT"}, {"C:\\DOS\\*.EXE"}},
        {"missing path adds nothing", {"C:\\MISSING", "C:\\MISSING\\*.*"}, {}},
        {"only subdirectories add nothing", {"C:\\ONLYDIRS", "C:\\ONLYDIRS\\*.*"}, {}},
        {"the drive adds its root", {"c:", "C:\\"}, {"C:\\*.*"}},
        {"Cyrillic is upper-cased", {QString::fromUtf8("c:\\папка")}, {QString::fromUtf8("C:\\ПАПКА\\*.*")}},
        {"a missing drive adds nothing", {"A:", "D:\\"}, {}},
        {"appended in the order of addition", {"C:\\WINDOWS", "C:\\DOS"}, {"C:\\WINDOWS\\*.*", "C:\\DOS\\*.*"}},
        {"ß stays one letter and names the same directory", {QString::fromUtf8("C:\\straße")},
            {QString::fromUtf8("C:\\STRAßE\\*.*")}},
        {"a directory is not taken for a file of the same letters", {"C:\\TWIN\\abc"}, {"C:\\TWIN\\ABC\\*.*"}},
        {"a directory that upper case cannot name is left out", {"C:\\TWINS\\abc"}, {}},
        {"a Linux path with a trailing slash is its directory", {"/dos/"}, {"/DOS/\\*.*"}},
    };
    for (const AddCase& c : cases) {
        TDirStringList list;
        for (const QString& path : c.additions)
            list.Add(path);
        EXPECT_EQ(EntriesOf(list), c.expected) << c.name;
    }
}

struct SplitCase {
    QString text;
    QString separator;
    QString joined;
};

// An empty piece between two separators and a blank piece both give *.*, but nothing after the
// last separator is no piece: "A;" gives just A. In the joined text *.* comes first wherever it
// stood in the input, as * sorts before C.
TEST_F(DirList, SplitIntoListAddsEveryPiece)
{
    const SplitCase cases[] = {
        {"A;B", ";", "A; B"}, {"A;", ";", "A"}, {"", ";", ""},
        {"   ", ";", "*.*"}, // blanks are a piece: the current directory
        {"C:\\WINDOWS;;C:\\DOS", ";", "*.*; C:\\DOS\\*.*; C:\\WINDOWS\\*.*"},
        {"C:\\WINDOWS; ", ";", "*.*; C:\\WINDOWS\\*.*"},
        {"c:\\windows; C:\\WINDOWS\\;C:\\Windows", ";", "C:\\WINDOWS\\*.*"},
        {"C:\\WINDOWS; C:\\MISSING; C:\\ONLYDIRS", ";", "C:\\WINDOWS\\*.*"},
        {"C:\\WINDOWS; C:\\DOS", "; ", "C:\\DOS\\*.*; C:\\WINDOWS\\*.*"},
        {"C:\\WINDOWS", "", "C:\\WINDOWS\\*.*"}, // no separator: one piece
    };
    for (const SplitCase& c : cases) {
        TDirStringList list;
        SplitIntoList(c.text, c.separator, list);
        EXPECT_EQ(list.JoinSorted("; "), c.joined) << "text: " << c.text.toStdString();
    }
}

TEST_F(DirList, EmptyPieceNeedsAFileInTheCurrentDirectory)
{
    // ONLYDIRS holds a subdirectory but no file, so the empty piece that gives *.* in C:\DOS finds
    // nothing to match here.
    dos.currentDirectory = QStringLiteral("C:\\ONLYDIRS");
    TDirStringList list;
    SplitIntoList(";", ";", list);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(DirList, SplittingAgainNeverRemoves)
{
    TDirStringList list;
    SplitIntoList("C:\\WINDOWS;C:\\DOS", ";", list);
    // The second text names only DOS, already listed: WINDOWS stays and DOS is not doubled.
    SplitIntoList("C:\\DOS", ";", list);
    EXPECT_EQ(list.JoinSorted("; "), "C:\\DOS\\*.*; C:\\WINDOWS\\*.*");
}

TEST_F(DirList, JoinSortedOfNoneOrOneEntry)
{
    TDirStringList list;
    EXPECT_EQ(list.JoinSorted("; "), "");
    list.Add("C:\\WINDOWS");
    EXPECT_EQ(list.JoinSorted("; "), "C:\\WINDOWS\\*.*");
}

TEST_F(DirList, IndexAfterSortAndDuplicatesWherePlaced)
{
    TDirStringList list;
    for (const char* path : {"C:\\WINDOWS", "C:\\DOS\\*.EXE", "C:\\", "C:\\DOS"})
        list.Add(path);
    list.Sort();
    EXPECT_EQ(EntriesOf(list), QStringList({"C:\\*.*", "C:\\DOS\\*.*", "C:\\DOS\\*.EXE", "C:\\WINDOWS\\*.*"}));
    EXPECT_EQ(list.IndexOf("c:\\dos\\*.exe"), 2);
    // C:\E would sort between the DOS and WINDOWS entries, so this asks for a gap inside the list,
    // not a place past its end.
    EXPECT_EQ(list.IndexOf("C:\\E"), -1);
    EXPECT_EQ(list[3], list.Strings(3));

    // The equal entry was added at index 2 and now stands at 0; it must still be found there, so
    // the count stays at 4.
    list.Add("C:\\*.*"); // stands first, after the sort
    EXPECT_EQ(list.Count(), 4);
}

} // namespace
