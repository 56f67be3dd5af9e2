// The file search of the DOS view: what counts as a file, in which order,
// with which sizes and attributes, and how names are found regardless of case.
#include "DosTree.h"
#include "paths/DosListing.h"

#include "paths/PathFunctions.h"
#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"

#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstring>

using namespace Dos;

namespace {

// Keeps the order of the search, so callers that compare with a fixed list sort the names first
// unless the order itself is being tested.
QStringList NamesOf(const QList<DosDirEntry>& entries)
{
    QStringList names;
    for (const DosDirEntry& entry : entries)
        names.append(entry.name);
    return names;
}

using DosSearch = DosTree;

enum class Special { Fifo, Socket, CharDevice, DanglingLink };

class SpecialEntries : public DosTree, public ::testing::WithParamInterface<Special> {
protected:
    // Makes the special entry SPECIAL/THING; skips the test with the reason
    // when the system will not make it.
    void MakeSpecial()
    {
        // The directory has to exist beforehand, because the calls that make special files do not
        // create parents.
        MakeDirectory("SPECIAL");
        const QString path = "SPECIAL/THING";
        switch (GetParam()) {
        case Special::Fifo:
            ASSERT_TRUE(MakeFifo(path)) << std::strerror(errno);
            break;
        case Special::Socket:
            ASSERT_TRUE(MakeSocket(path)) << std::strerror(errno);
            break;
        case Special::CharDevice:
            // Making a device node usually needs privileges, so a refusal skips the test instead
            // of failing it.
            if (!MakeCharDevice(path))
                GTEST_SKIP() << "mknod of a character device refused here: " << std::strerror(errno);
            break;
        case Special::DanglingLink:
            // The target is never created, which is what leaves the link dangling.
            MakeLink(Native("SPECIAL/gone"), path);
            break;
        }
    }
};

TEST_P(SpecialEntries, AreNeverFiles)
{
    MakeSpecial();
    // The skip macro returns only from MakeSpecial, so without this check the test would go on
    // without its entry.
    if (IsSkipped())
        return;
    EXPECT_FALSE(MatchingFileExists("C:\\SPECIAL\\*.*"));
    EXPECT_FALSE(MatchingFileExists("C:\\SPECIAL\\THING"));
    EXPECT_FALSE(IsDirectory("C:\\SPECIAL\\THING"));
    // Even the widest filter must leave the entry out, so only the two dot entries remain. They
    // are sorted because the search promises no order by name.
    QStringList everything = NamesOf(Listed("C:\\SPECIAL\\*.*", DosAttribute::AnyEntry));
    everything.sort();
    EXPECT_EQ(everything, QStringList({".", ".."}));
    EXPECT_FALSE(NativePathOf("C:\\SPECIAL\\THING").has_value());

    // A real file beside the special entry shows that the search passes over the entry and goes
    // on; the size of 7 shows that the figures belong to the file.
    MakeFile("SPECIAL/REAL.TXT", 7);
    const QList<DosDirEntry> files = Listed("C:\\SPECIAL\\*.*", DosAttribute::AnyFile);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].name, "REAL.TXT");
    EXPECT_EQ(files[0].size, 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialEntries,
    ::testing::Values(Special::Fifo, Special::Socket, Special::CharDevice, Special::DanglingLink));

TEST_F(DosSearch, ListingKeepsTheFileSystemOrder)
{
    // 7919 and 60 share no factor, so each number from 0 to 59 comes up once, in the order 0, 59,
    // 58 and so on. The files are therefore not created in the order of their names.
    for (int i = 0; i < 60; ++i)
        MakeFile(QStringLiteral("MANY/file%1.dat").arg(i * 7919 % 60));
    MakeDirectory("MANY/sub");

    QStringList readdirOrder;
    // QDirIterator does not sort, so it gives the order in which the file system returns the
    // entries. The filter leaves out the subdirectory, as AnyFile must do on the other side.
    QDirIterator iterator(Native("MANY"), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (iterator.hasNext())
        readdirOrder.append(iterator.next().section('/', -1));

    EXPECT_EQ(NamesOf(Listed("C:\\MANY\\*.*", DosAttribute::AnyFile)), readdirOrder);
}

TEST_F(DosSearch, DotEntriesComeOutsideTheRootOnly)
{
    MakeDirectory("SUB");
    // The directory is empty, so the two entries can only be "." and "..".
    EXPECT_EQ(NamesOf(Listed("C:\\SUB\\*.*", DosAttribute::AnyEntry)).size(), 2);
    EXPECT_FALSE(NamesOf(Listed("C:\\*.*", DosAttribute::AnyEntry)).contains(".."));
}

TEST_F(DosSearch, LinksCountAsWhatTheyPointTo)
{
    // The unusual size shows whose size is reported: a link's own length would be that of its
    // target path and not 1234.
    MakeFile("TARGET/BIG.BIN", 1234);
    MakeLink(Native("TARGET/BIG.BIN"), "LINKS/TOFILE");
    MakeLink(Native("TARGET"), "LINKS/TODIR");
    const QList<DosDirEntry> entries = Listed("C:\\LINKS\\TO*", DosAttribute::AnyEntry);
    ASSERT_EQ(entries.size(), 2);
    for (const DosDirEntry& entry : entries) {
        // The two links may come in either order, so the name decides which checks apply.
        if (entry.name == "TOFILE") {
            EXPECT_FALSE(entry.IsDirectory());
            EXPECT_EQ(entry.size, 1234);
        } else {
            EXPECT_EQ(entry.name, "TODIR");
            EXPECT_TRUE(entry.IsDirectory());
        }
    }
}

TEST_F(DosSearch, SizesAreSixtyFourBit)
{
    // The LL suffix makes the multiplication 64-bit. The product, 5368709120, would shrink to
    // 1073741824 if it were cut to 32 bits anywhere on the way.
    const qint64 fiveGigabytes = 5LL * 1024 * 1024 * 1024;
    MakeFile("HUGE.ISO", fiveGigabytes); // sparse: takes no room
    const QList<DosDirEntry> entries = Listed("C:\\HUGE.ISO", DosAttribute::AnyFile);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].size, fiveGigabytes);
}

TEST_F(DosSearch, AttributeFilterOfTheOldSearch)
{
    MakeFile("MIX/.hidden");
    MakeFile("MIX/plain");
    MakeDirectory("MIX/dir");
    // Takes out the dot entries and sorts the rest, so that each filter can be compared with a
    // plain list of names.
    const auto names = [](uint32_t filter) {
        QStringList listed = NamesOf(Listed("C:\\MIX\\*", filter));
        listed.removeAll(".");
        listed.removeAll("..");
        listed.sort();
        return listed;
    };
    // A filter permits special kinds and does not select by them: "plain" appears under each
    // filter here, while ".hidden" and "dir" appear only when the filter allows hidden entries or
    // directories. So Directory lists "plain" as well as "dir".
    EXPECT_EQ(names(DosAttribute::AnyEntry), QStringList({".hidden", "dir", "plain"}));
    EXPECT_EQ(names(DosAttribute::AnyFile), QStringList({".hidden", "plain"}));
    EXPECT_EQ(names(DosAttribute::Archive), QStringList({"plain"}));
    EXPECT_EQ(names(DosAttribute::Directory), QStringList({"dir", "plain"}));

    for (const DosDirEntry& entry : Listed("C:\\MIX\\*", DosAttribute::AnyEntry)) {
        // The leading dot is what makes a file hidden in this view. The directory and the dot
        // entries pass through the loop unchecked.
        if (entry.name == ".hidden") {
            EXPECT_EQ(entry.attributes, DosAttribute::Hidden | DosAttribute::Archive);
        } else if (entry.name == "plain") {
            EXPECT_EQ(entry.attributes, DosAttribute::Archive);
        }
    }
}

TEST_F(DosSearch, ExactCaseWinsThenTheFirstInNameOrder)
{
    // The first two directories differ only in case, so this test needs a file system that tells
    // them apart. MIXED2 makes sure that a longer name is not taken for a match.
    MakeFile("Mixed/upper.txt");
    MakeFile("mixed/lower.txt");
    MakeFile("MIXED2/a.txt");
    const auto listed = [](const QString& mask) { return NamesOf(Listed(mask, DosAttribute::AnyFile)); };
    EXPECT_EQ(listed("C:\\mixed\\*.*"), QStringList({"lower.txt"}));
    EXPECT_EQ(listed("C:\\Mixed\\*.*"), QStringList({"upper.txt"}));
    EXPECT_EQ(listed("C:\\MIXED\\*.*"), QStringList({"upper.txt"})); // "Mixed" sorts before "mixed"
    // The rule holds for each part of the path: no directory is spelled "mIXED", so "Mixed" is
    // chosen, and the file in it is then found regardless of case.
    EXPECT_EQ(listed("C:\\mIXED\\UPPER.TXT"), QStringList({"upper.txt"}));
}

TEST_F(DosSearch, CyrillicNamesAreFoundInUpperCase)
{
    MakeFile(QString::fromUtf8("Папка/файл.exe"));
    // Both the directory and the extension are upper-cased before the search, so the match has to
    // ignore case beyond ASCII letters.
    EXPECT_TRUE(MatchingFileExists(UpperCase(QString::fromUtf8("c:\\папка\\*.exe"))));
    EXPECT_TRUE(IsDirectory(QString::fromUtf8("C:\\ПАПКА")));
}

TEST_F(DosSearch, LinuxFormsNameTheSamePlace)
{
    MakeFile("home/ann/kox.exe");
    const QString native = Native("home/ann/kox.exe");
    // Case, the direction of the slashes, a "." part and a doubled backslash make no difference,
    // and the result is spelled as on the disk. The empty fallback turns a missing answer into an
    // ordinary mismatch that prints the path.
    for (const char* path : {"C:\\HOME\\ANN\\KOX.EXE", "/home/ann/kox.exe", "C:/home/ann/KOX.EXE",
             "\\home\\ann\\.\\kox.exe", "c:\\home\\\\ann\\kox.exe"})
        EXPECT_EQ(NativePathOf(path).value_or(""), native) << path;
    EXPECT_FALSE(NativePathOf("D:\\home\\ann\\kox.exe").has_value());
    EXPECT_FALSE(NativePathOf("\\\\server\\home").has_value());
    // A wildcard names no single file, so there is no path to return even though the mask would
    // match.
    EXPECT_FALSE(NativePathOf("C:\\home\\*\\kox.exe").has_value());
    // A null inside a name has to be refused, because C file calls would end the path there and
    // see another name.
    EXPECT_FALSE(NativePathOf(QString("C:\\home") + QChar(0) + "x").has_value());
}

TEST_F(DosSearch, RealPathsWrittenAsDos)
{
    // None of these files is made in this test, so the conversion has to work on the text alone.
    // It strips the root and keeps the case of the names.
    EXPECT_EQ(DosView::DosPathOf(Native("home/ann/kox")), "C:\\home\\ann\\kox");
    EXPECT_EQ(DosView::DosPathOf(Native("")), "C:\\");
    // A path outside the root has no place on drive C:, and a relative one cannot be located, so
    // both give an empty string.
    EXPECT_EQ(DosView::DosPathOf("/elsewhere"), "");
    EXPECT_EQ(DosView::DosPathOf("relative"), "");
    // An empty root stands for the real "/", as SetRoot also stores it, so any absolute path now
    // lies on drive C:.
    dos.root.clear();
    EXPECT_EQ(DosView::DosPathOf("/home/ann/kox"), "C:\\home\\ann\\kox");
    EXPECT_EQ(DosView::DosPathOf("/"), "C:\\");
}

TEST_F(DosSearch, SearchStopsAtTheFirstMatch)
{
    MakeFile("TWO/a");
    MakeFile("TWO/b");
    DosFileSearch search("C:\\TWO\\*", DosAttribute::AnyFile);
    DosDirEntry entry;
    // Each call moves on by one entry, and either file may come first.
    ASSERT_TRUE(search.Next(entry));
    ASSERT_TRUE(search.Next(entry));
    EXPECT_FALSE(search.Next(entry));
    // A finished search must stay finished, however often it is asked again.
    EXPECT_FALSE(search.Next(entry));
}

} // namespace
