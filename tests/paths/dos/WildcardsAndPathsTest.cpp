// Masks and path forms as Windows reads them: what a mask matches, and
// which entry a path names after Windows has trimmed it.
#include "DosTree.h"
#include "paths/DosListing.h"

#include "paths/PathFunctions.h"
#include "paths/dos/DosFileSearch.h"
#include "paths/dos/DosView.h"
#include "paths/dos/DosWildcard.h"

using namespace Dos;

namespace {

struct MaskCase {
    const char* mask;
    const char* name;
    bool matches;
};

TEST(DosWildcards, MatchAsWindowsMatches)
{
    const MaskCase cases[] = {
        // stars and question marks, letters in any case
        {"*", "anything.at.all", true},
        {"*.*", "noext", true},
        {"*.*", "a.b.c", true},
        {"*.INI", "win.ini", true},
        {"*.ini", "WIN.INI", true},
        {"*.EXE", "win.ini", false},
        {"WIN.I?I", "WIN.INI", true},
        {"P*", "PIPE", true},
        {"*.exe", "a.b.exe", true},
        {"*.exe", "a.exe.bak", false},
        {"README.*", "README", true}, // ".*" also matches a name without a dot
        {"README.*", "README.TXT", true},
        {"README.*", "READMEX", false},
        // "*." is the names without an extension
        {"*.", "noext", true},
        {"*.", "sh.exe", false},
        {"*.", "a.b", false},
        // a run of "?" may match fewer letters where the name reaches a dot or its end
        {"SH.EX??", "sh.exe", true},
        {"SH.EXE?", "sh.exe", true},
        {"SH.EX?", "sh.exe", true},
        {"SH.E?", "sh.exe", false},
        {"SH??.EXE", "sh.exe", true},
        {"S?.EXE", "sh.exe", true},
        {"S?.EXE", "s.exe", true},
        {"S?", "shx", false},
        {"a?c", "a.c", false},
        {"a?c", "abc", true},
        // Cyrillic letters regardless of case
        {"ФАЙЛ.*", "файл.exe", true},
        {"*.EXE", "игра.exe", true},
        // masks that would take exponential time by plain backtracking
        {"*a*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"*?*?*?*?*?*?*?*?*.x", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.y", false},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(DosWildcard(QString::fromUtf8(c.mask)).Matches(QString::fromUtf8(c.name)), c.matches)
            << c.mask << " on " << c.name;
}

struct PathCase {
    const char* path;
    const char* names; // what the path names, relative to the root; null: nothing
    bool directory;    // what IsDirectory says
};

class PathForms : public DosTree {
protected:
    void SetUp() override
    {
        DosTree::SetUp();
        MakeFile("usr/bin/sh.exe");
        MakeFile("usr/bin/noext");
        MakeFile("usr/readme.txt");
        MakeDirectory(QString::fromUtf8("straße"));
        MakeFile(QString::fromUtf8("straße/datei.txt"));
    }
};

TEST_F(PathForms, NameWhatWindowsWouldName)
{
    const PathCase cases[] = {
        {"C:\\USR", "usr", true},
        {"C:\\USR.", "usr", true},
        {"C:\\USR ", "usr", true},
        {"C:\\USR. .", "usr", true},
        {"C:\\USR\\", "usr", true},
        {"C:\\USR.\\BIN", "usr/bin", true}, // a component loses one dot at its end
        {"C:\\USR \\BIN", nullptr, false},  // but keeps its blanks
        {"C:\\USR\\README.TXT.", "usr/readme.txt", false},
        {"C:\\USR\\README.TXT\\", nullptr, false},
        {"/usr", "usr", true},
        {"/usr/", "usr", true},
        {"/usr/bin/", "usr/bin", true},
        {"/usr/readme.txt/", nullptr, false},
        {"C:\\USR\\\\", "usr", false}, // Windows finds nothing for "C:\USR\" either
        {"C:\\STRAßE", "straße", true},
        {"C:\\USR\\BIN\\..\\README.TXT", "usr/readme.txt", false},
        {"C:\\USR\\...", nullptr, false},
    };
    for (const PathCase& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        const std::optional<QByteArray> native = DosView::NativeFile(path);
        if (c.names == nullptr)
            EXPECT_FALSE(native.has_value()) << native.value_or("").toStdString();
        else
            EXPECT_EQ(native.value_or("none"), NativeBytes(c.names));
        EXPECT_EQ(IsDirectory(path), c.directory);
    }
}

TEST_F(PathForms, MasksFindTheirFiles)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"C:\\USR\\BIN\\*.", {"noext"}},
        {"C:\\USR\\BIN\\SH.EX??", {"sh.exe"}},
        {"C:\\USR\\BIN\\SH.EXE?", {"sh.exe"}},
        {"C:\\USR\\BIN\\*.*", {"noext", "sh.exe"}},
        {"/usr/bin/*", {"noext", "sh.exe"}},
        {"C:\\STRAßE\\*.TXT", {"datei.txt"}},
    };
    for (const auto& [mask, expected] : cases) {
        QStringList names;
        for (const DosDirEntry& entry : Listed(QString::fromUtf8(mask), DosAttribute::AnyFile))
            names.append(entry.name);
        names.sort();
        EXPECT_EQ(names, expected) << mask;
    }
}

} // namespace
