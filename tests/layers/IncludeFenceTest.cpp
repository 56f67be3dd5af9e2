/*
 * Checks that IncludeFence reports includes that break the layer rules, first on the program's own
 * sources, then on small trees built on disk. The fixture writes headers for several layers into a
 * temporary directory; a test adds sources with chosen includes and compares the breaches found.
 * The real ProgramRules() serves throughout, so a change to the layers can change what is expected
 * here. Sources must be written before Breaches() runs, since it reads the tree from disk on each
 * call.
 */
#include "IncludeFence.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program's own sources keep to their layers, in every spelling.
TEST(IncludeFence, TheProgramsSourcesReachOnlyTheLayersBelowThem)
{
    // KOX_SOURCE_DIR has to be a string literal, as QStringLiteral works at compile time. It
    // becomes the root under which src/ and assets/ are searched.
    const QStringList breaches = IncludeFence(QStringLiteral(KOX_SOURCE_DIR), IncludeFence::ProgramRules()).Breaches();
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join('\n').toStdString();
}

// A small tree with a header in each of a few layers; one source of the
// detect stage includes what the case says.
class IncludeFenceSpelling : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        // These must exist on disk: the fence resolves an include by its canonical path, which is
        // empty for an absent file, and then passes over it as not ours. Without
        // src/program/ProgramBody.h the upward cases would report nothing. The one line in each
        // header is no include, so the headers add no breaches themselves.
        for (const char* header : {"src/platform/app/Screen.h", "src/platform/system/Error.h",
                 "src/platform/audio/Sound.h", "src/platform/widgets/Gauge.h", "src/paths/dos/DosView.h",
                 "src/shell/ExitQuestion.h", "src/detect/HardwareSearch.h", "src/setup/SetupWizard.h",
                 "src/program/ProgramBody.h", "assets/Pictures.h", "tests/support/Poll.h"})
            Write(header, "#pragma once\n");
    }

    QStringList BreachesOf(const QString& include)
    {
        // The file's own header comes first and stays within detect, so a reported breach can only
        // stem from the include under test. Each call overwrites the same file, so the cases do
        // not pile up.
        Write("src/detect/HardwareSearch.cpp", "#include \"HardwareSearch.h\"\n" + include.toUtf8() + "\n");
        return IncludeFence(m_root.path(), IncludeFence::ProgramRules()).Breaches();
    }

    // ASSERT_TRUE returns from the function it stands in, which must therefore be void; after a
    // failed open the test counts as failed, but the caller runs on. The file is closed, and so
    // flushed, on leaving this function, before a fence reads it.
    void Write(const QString& path, const QByteArray& text)
    {
        const QString full = m_root.filePath(path);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // gtest builds a new fixture object for each test, so each starts with a fresh tree, deleted
    // again along with this member.
    QTemporaryDir m_root;
};

struct SpellingCase {
    const char* include;
    const char* reached; // the layer named in the breach; nullptr: allowed
};

// From src/detect, "../../src/program/ProgramBody.h" leads to src/program, a layer missing from
// detect's list: a breach. The <...> form skips the includer's folder and is found under src/.
// Poll.h exists but lies in no layer, so it is reported as outside them; HardwareSearch.moc is not
// on disk and is passed over.
TEST_F(IncludeFenceSpelling, EveryWayOfWritingAnIncludeIsJudgedByWhereItLeads)
{
    const SpellingCase cases[] = {
        // Up, whatever the spelling.
        {"#include \"program/ProgramBody.h\"", "program"},
        {"#include \"../program/ProgramBody.h\"", "program"},
        {"#include \"./../program/ProgramBody.h\"", "program"},
        {"#include \"src/program/ProgramBody.h\"", "program"},
        {"#include \"../../src/program/ProgramBody.h\"", "program"},
        {"#include <program/ProgramBody.h>", "program"},
        {"  #  include \"../program/ProgramBody.h\" // spaced", "program"},
        // Sideways, to another stage.
        {"#include \"setup/SetupWizard.h\"", "setup"},
        {"#include \"../setup/SetupWizard.h\"", "setup"},
        // Out of the program, into the tests.
        {"#include \"../../tests/support/Poll.h\"", "outside the layers"},
        // Down, or within the layer: allowed in any spelling.
        {"#include \"shell/ExitQuestion.h\"", nullptr},
        {"#include \"../shell/ExitQuestion.h\"", nullptr},
        {"#include \"platform/app/Screen.h\"", nullptr},
        {"#include \"../platform/audio/Sound.h\"", nullptr},
        {"#include \"paths/dos/DosView.h\"", nullptr},
        {"#include \"assets/Pictures.h\"", nullptr},
        {"#include \"detect/HardwareSearch.h\"", nullptr},
        // Not ours: the toolkit's and the system's headers.
        {"#include <QWidget>", nullptr},
        {"#include <vector>", nullptr},
        {"#include \"HardwareSearch.moc\"", nullptr},
    };
    for (const SpellingCase& test : cases) {
        SCOPED_TRACE(test.include);
        const QStringList breaches = BreachesOf(QString::fromUtf8(test.include));
        if (test.reached == nullptr) {
            EXPECT_TRUE(breaches.isEmpty()) << breaches.join('\n').toStdString();
            continue;
        }
        // An ASSERT, because breaches[0] below needs an entry to read. A failure ends the whole
        // test and leaves the later cases unrun.
        ASSERT_EQ(breaches.size(), 1) << breaches.join('\n').toStdString();
        EXPECT_TRUE(breaches[0].startsWith("src/detect/HardwareSearch.cpp: ")) << breaches[0].toStdString();
        EXPECT_TRUE(breaches[0].endsWith(QStringLiteral(" reaches %1").arg(QString::fromUtf8(test.reached))))
            << breaches[0].toStdString();
    }
}

TEST_F(IncludeFenceSpelling, TheLowestLayersSeeNothingAboveThem)
{
    Write("src/platform/app/Screen.cpp", "#include \"../../shell/ExitQuestion.h\"\n");
    // DosView.h lies in src/paths/dos, yet the breach names paths: the search goes from the
    // deepest folder upwards and stops at the first one that has a rule.
    Write("src/platform/system/Error.cpp", "#include \"paths/dos/DosView.h\"\n");
    Write("assets/Pictures.cpp", "#include \"../src/platform/app/Screen.h\"\n");
    const QStringList breaches = IncludeFence(m_root.path(), IncludeFence::ProgramRules()).Breaches();
    // Breaches() sorts its lines, so they are expected in order of path, not of writing.
    EXPECT_EQ(breaches,
        QStringList({"assets/Pictures.cpp: \"../src/platform/app/Screen.h\" reaches platform/app",
            "src/platform/app/Screen.cpp: \"../../shell/ExitQuestion.h\" reaches shell",
            "src/platform/system/Error.cpp: \"paths/dos/DosView.h\" reaches paths"}));
}

// Within the platform the system lies lowest, the widgets below the
// application, and sound and the user interface do not see each other.
TEST_F(IncludeFenceSpelling, ThePlatformsPartsSeeOnlyThePartsBelowThem)
{
    Write("src/platform/system/Error.cpp", "#include \"platform/widgets/Gauge.h\"\n");
    // In this source and the next two, allowed includes stand before the forbidden one. A single
    // line per file shows that the allowed ones passed.
    Write("src/platform/widgets/Gauge.cpp", "#include \"platform/system/Error.h\"\n#include \"../app/Screen.h\"\n");
    Write("src/platform/audio/Sound.cpp", "#include \"platform/system/Error.h\"\n#include \"platform/app/Screen.h\"\n");
    Write("src/platform/app/Screen.cpp",
        "#include \"platform/widgets/Gauge.h\"\n#include \"platform/system/Error.h\"\n"
        "#include <platform/audio/Sound.h>\n");
    const QStringList breaches = IncludeFence(m_root.path(), IncludeFence::ProgramRules()).Breaches();
    EXPECT_EQ(breaches,
        QStringList({"src/platform/app/Screen.cpp: <platform/audio/Sound.h> reaches platform/audio",
            "src/platform/audio/Sound.cpp: \"platform/app/Screen.h\" reaches platform/app",
            "src/platform/system/Error.cpp: \"platform/widgets/Gauge.h\" reaches platform/widgets",
            "src/platform/widgets/Gauge.cpp: \"../app/Screen.h\" reaches platform/app"}));
}

TEST_F(IncludeFenceSpelling, ANewFolderMustBeGivenItsPlaceBeforeItMayIncludeAnything)
{
    Write("src/extras/Extra.cpp", "#include \"platform/app/Screen.h\"\n");
    // Neither platform/extras nor platform has a rule of its own, so the full folder name becomes
    // the layer, with an empty list. Lying beside platform/system gives it no right to include
    // from there.
    Write("src/platform/extras/Extra.cpp", "#include \"platform/system/Error.h\"\n");
    EXPECT_EQ(IncludeFence(m_root.path(), IncludeFence::ProgramRules()).Breaches(),
        QStringList({"src/extras/Extra.cpp: \"platform/app/Screen.h\" reaches platform/app",
            "src/platform/extras/Extra.cpp: \"platform/system/Error.h\" reaches platform/system"}));
}

} // namespace
