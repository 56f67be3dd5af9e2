// Names on disk that Windows could never hold: every name the DOS view lists
// must lead back to the very file it was listed for, and a name it cannot
// write is not listed at all.
#include "DosTree.h"
#include "paths/DosListing.h"

#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"
#include "platform/system/NativeName.h"

#include <QSet>

#include <sys/stat.h>

using namespace Dos;
using namespace Platform;

namespace {

// One directory to build and what its listing must give. The expected count is the size of names
// minus the size of unlisted, so a name put into unlisted must stand in names as well.
struct NameCase {
    const char* what;
    std::vector<QByteArray> names;    // the files of one directory, as bytes
    std::vector<QByteArray> unlisted; // those the DOS view cannot name
    QString typedSpelling;            // another spelling a user may type, or empty
    QByteArray typedFinds;            // the file that spelling must find
};

using HostileNames = DosTree;

// Tells files apart by identity rather than by path, so two spellings that lead to one file count
// once. A failed stat gives 0.
ino_t InodeOf(const QByteArray& path)
{
    struct stat info { };
    return ::stat(path.constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(HostileNames, EveryListedNameResolvesToItsOwnFile)
{
    // The "dots and blanks" row expects 4 - 2 = 2 entries: "end." and "end " drop out, while "..."
    // and "mid. x" stay. Of the control characters, 0x7F is still listed, so that row also expects
    // 5 - 3 = 2.
    const NameCase cases[] = {
        {"names that are not UTF-8", {"\xE0\xE1.exe", "\xE2\xE3.exe", "ok\xFF.com"}, {}, {}, {}},
        {"a backslash cannot be written", {"a\\b.exe", "plain.exe"}, {"a\\b.exe"}, {}, {}},
        {"a star is a letter of the name", {"a*b.exe", "axxb.exe"}, {}, QStringLiteral("A*B.EXE"), "a*b.exe"},
        {"a question mark is a letter of the name", {"a?c.exe", "abc.exe"}, {}, QStringLiteral("a?c.exe"), "a?c.exe"},
        {"Cyrillic", {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.exe"}, {}, QString::fromUtf8("ФАЙЛ.EXE"),
            "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.exe"},
        {"case twins", {"ABC", "abc", "Abc"}, {}, QStringLiteral("aBC"), "ABC"},
        {"dots and blanks at the end", {"end.", "end ", "...", "mid. x"}, {"end.", "end "}, {}, {}},
        {"a control character would split a line", {"two\nlines.exe", "tab\tbed", "esc\x1b", "del\x7f", "plain"},
            {"two\nlines.exe", "tab\tbed", "esc\x1b"}, {}, {}},
    };
    int number = 0;
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case, CASE1 onwards, keeps the files of one case out of the
        // listing of the next.
        const QByteArray directory = "CASE" + QByteArray::number(++number);
        MakeDirectory(QString::fromLatin1(directory));
        for (const QByteArray& name : c.names)
            MakeRawFile(directory + '/' + name);
        const QString dosDirectory = QStringLiteral("C:\\%1\\").arg(QString::fromLatin1(directory));

        QSet<ino_t> reached;
        const QList<DosDirEntry> listed = Listed(dosDirectory + "*", DosAttribute::AnyFile);
        for (const DosDirEntry& entry : listed) {
            // Sends the listed name back through the view as a typed path. The ASSERT after it
            // guards the dereferences below.
            const std::optional<QByteArray> native = DosView::NativeFile(dosDirectory + entry.name);
            ASSERT_TRUE(native.has_value()) << "listed but not found: " << entry.name.toStdString();
            EXPECT_EQ(*native, NativeBytes(directory + '/' + EncodeNativeName(entry.name)));
            reached.insert(InodeOf(*native));
        }
        // Together with the next check this excludes both a lost name and two names that share a
        // file.
        EXPECT_EQ(listed.size(), qsizetype(c.names.size() - c.unlisted.size()));
        EXPECT_EQ(reached.size(), listed.size()) << "two listed names lead to one file";
        for (const QByteArray& name : c.unlisted)
            EXPECT_FALSE(reached.contains(InodeOf(NativeBytes(directory + '/' + name)))) << name.toStdString();
        if (!c.typedSpelling.isEmpty()) {
            // A spelling that finds nothing becomes "none", which shows up as a plain mismatch.
            EXPECT_EQ(DosView::NativeFile(dosDirectory + c.typedSpelling).value_or("none"),
                NativeBytes(directory + '/' + c.typedFinds));
        }
    }
}

TEST(NativeNames, EveryByteStringComesBackUnchanged)
{
    // Malformed UTF-8 has to survive the round trip as well as valid text: a cut-off sequence, an
    // overlong form, an encoded surrogate, a value past U+10FFFF and a stray byte after a valid
    // sequence.
    const QByteArray names[] = {"", "plain", "\xFF", "\xC3\xA9t\xC3\xA9", "\xC3", "\xE0\x80\x80", "\xED\xA0\x80",
        "\xF4\x90\x80\x80", "\xF0\x9F\x98\x80 smile", "\xF0\x90\x82\x80\xB2"};
    for (const QByteArray& bytes : names)
        EXPECT_EQ(EncodeNativeName(DecodeNativeName(bytes)), bytes) << bytes.toHex().toStdString();
    // Decoding that puts one replacement character for each bad byte would make these two names
    // equal.
    EXPECT_NE(DecodeNativeName("\xE0\xE1"), DecodeNativeName("\xE2\xE3"));
    EXPECT_EQ(DecodeNativeName("\xC3\xA9t\xC3\xA9"), QString::fromUtf8("été"));
}

} // namespace
