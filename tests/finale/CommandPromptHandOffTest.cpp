// The hand-off to the command prompt on a temporary program directory, with
// fake terminals and interpreters on the PATH.
#include "finale/CommandPromptHandOff.h"
#include "PromptSandbox.h"
#include "platform/system/FileIo.h"

#include <QDirIterator>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The source file's usual content. Its Name is what the terminal's title is later compared with,
// and its Exec names the batch file.
const QByteArray kInformation = "[Program Information]\nName=MS-DOS Prompt\nExec=Temp$$$$.BAT\nPath=\nTerminal=true\n";
// These 52 characters, printed by the batch file, tell the real prompt from a fallback shell in
// the terminal's output.
const QByteArray kBanner = "Type EXIT to exit, COPY to copy, RENAME to rename...";

// A file that is missing or cannot be opened reads as empty, so a test that expects empty content
// must check separately that the file exists.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CommandPromptHandOff, TheBatchFileHoldsExactlyItsSixtyEightBytes)
{
    const QByteArray& text = CommandPromptHandOff::PromptBatchText();
    // The size adds up as 6 bytes of "@Echo ", 52 of banner, 2 of line end and 8 of "@Command".
    // The last line has no line end of its own, and the size check would catch one.
    ASSERT_EQ(text.size(), 68);
    EXPECT_EQ(text.left(58), "@Echo " + kBanner);
    EXPECT_EQ(text.mid(58, 2), QByteArray("\r\n"));
    EXPECT_EQ(text.mid(60), QByteArray("@Command"));

    // The second half checks that the bytes reach the disk unchanged, with no line end translated
    // on the way.
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("xterm"));
    sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
    CommandPromptHandOff handOff(sandbox.ProgramDirectory());
    handOff.StartCommandPrompt();
    EXPECT_EQ(ReadFile(handOff.BatchFile()), text);
    // The end deletes the batch file, so the fake terminal has to be through with it first.
    ASSERT_TRUE(sandbox.WaitFor("terminal-done"));
    handOff.EndCommandPrompt();
}

TEST(CommandPromptHandOff, TheInformationFileIsCopiedByteForByte)
{
    QByteArray binary;
    // As 7 and 256 share no factor, each run of 256 bytes holds every byte value once, zero, CR
    // and LF among them. A copy that treats the data as text or stops at a zero byte would show.
    for (int i = 0; i < 70000; ++i)
        binary.append(static_cast<char>(i * 7 % 256));
    // The empty source is the edge case: it must still give a file, not count as a failed read.
    const QByteArray sources[] = {QByteArray(), kInformation, binary};
    for (const QByteArray& source : sources) {
        SCOPED_TRACE(source.size());
        PromptSandbox sandbox(QStringLiteral("kox"));
        sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", source);
        CommandPromptHandOff handOff(sandbox.ProgramDirectory());
        handOff.StartCommandPrompt(); // no terminal on this PATH: the start fails
        // Needed for the empty source, where a missing copy would read the same as a right one.
        EXPECT_TRUE(QFileInfo::exists(handOff.InformationFile()));
        EXPECT_EQ(ReadFile(handOff.InformationFile()), source);
        EXPECT_EQ(ReadFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7"), source) << "the source is never changed";
        handOff.EndCommandPrompt();
    }
}

// One separator at the end is dropped, except where it is the whole path: "/opt/kox/" becomes
// "/opt/kox", but "/" would become an empty name and must stay.
TEST(CommandPromptHandOff, TheRootKeepsItsSeparator)
{
    const struct {
        const char* directory;
        const char* entered;
    } cases[] = {{"/", "/"}, {"/opt/kox/", "/opt/kox"}, {"/a b/", "/a b"}, {"/opt/kox", "/opt/kox"}};
    for (const auto& c : cases)
        EXPECT_EQ(DirectoryToEnter(QString::fromUtf8(c.directory)), QString::fromUtf8(c.entered)) << c.directory;
}

// A program directory whose name is a shell's idea of commands: started from
// argument lists, it stays a name.
TEST(CommandPromptHandOff, AHostileDirectoryNameRunsNothingExtra)
{
    // Handed to a shell as text, this name could run up to three commands, each leaving a file
    // called x, y or z. The quotes are unbalanced as well, so simply wrapping the name in quotes
    // would not hold.
    PromptSandbox sandbox(QStringLiteral("kox dir $(touch x) `touch y` \"q' ;touch z"));
    sandbox.InstallTerminal(QStringLiteral("xterm"));
    sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
    const QString before = QDir::currentPath();
    CommandPromptHandOff handOff(sandbox.ProgramDirectory());
    handOff.StartCommandPrompt();
    // Starting moves this whole process into the program directory. Later tests inherit that
    // unless the end undoes it, which is checked below against the directory saved before.
    EXPECT_EQ(QDir::currentPath(), DirectoryToEnter(sandbox.ProgramDirectory()));
    ASSERT_TRUE(sandbox.WaitFor("terminal-done"));
    EXPECT_TRUE(sandbox.ReadLog("terminal-out").startsWith(kBanner + "\n"))
        << sandbox.ReadLog("terminal-out").toStdString();
    // The terminal must really have been in the oddly named directory. Names are compared as
    // encoded bytes, the form the file system uses.
    EXPECT_EQ(
        sandbox.ReadLog("terminal-pwd").trimmed(), QFile::encodeName(DirectoryToEnter(sandbox.ProgramDirectory())));
    // The fake terminal logs one argument per line, so this shows the title and the shell arriving
    // as separate arguments. "MS-DOS Prompt", with its space, is still one argument and comes from
    // the Name line of the information file.
    EXPECT_TRUE(sandbox.ReadLog("terminal-args").startsWith("-T\nMS-DOS Prompt\n-e\n/bin/sh\n-c\n"));
    handOff.EndCommandPrompt();
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_FALSE(QFileInfo::exists(handOff.InformationFile()));
    EXPECT_FALSE(QFileInfo::exists(handOff.BatchFile()));
    // The search covers the whole sandbox with hidden files, since a command that ran could have
    // had another working directory than the expected one.
    QDirIterator files(sandbox.Root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString name = QFileInfo(files.next()).fileName();
        EXPECT_TRUE(name != "x" && name != "y" && name != "z") << "something ran: " << name.toStdString();
    }
}

// What a user (or somebody else) may have left at a temporary file's name.
enum class Squatter { SymbolicLink, HardLink, Fifo, Directory };

// One way of occupying one of the two temporary names; `what` serves only the failure message.
struct SquatterCase {
    const char* what;
    Squatter squatter;
    const char* name;
};

// Each kind stands once at each name, because the two files are written one after the other: a
// refusal at the second must also clean up the first.
const SquatterCase kSquatters[] = {
    {"symbolic link", Squatter::SymbolicLink, "Temp$$$$.PIF"},
    {"symbolic link", Squatter::SymbolicLink, "Temp$$$$.BAT"},
    {"hard link", Squatter::HardLink, "Temp$$$$.PIF"},
    {"hard link", Squatter::HardLink, "Temp$$$$.BAT"},
    {"FIFO", Squatter::Fifo, "Temp$$$$.PIF"},
    {"FIFO", Squatter::Fifo, "Temp$$$$.BAT"},
    {"directory", Squatter::Directory, "Temp$$$$.PIF"},
    {"directory", Squatter::Directory, "Temp$$$$.BAT"},
};

// Makes the entry at `at`. Only the two links lead to `victim`; the FIFO and the directory ignore
// it. False means the entry could not be made, and the test stops there, as it would otherwise
// prove nothing.
bool Place(Squatter squatter, const QString& victim, const QString& at)
{
    const QByteArray path = QFile::encodeName(at);
    switch (squatter) {
    case Squatter::SymbolicLink:
        return ::symlink(QFile::encodeName(victim).constData(), path.constData()) == 0;
    case Squatter::HardLink:
        // A hard link needs both names on one file system, which holds here as both lie in the
        // sandbox.
        return ::link(QFile::encodeName(victim).constData(), path.constData()) == 0;
    case Squatter::Fifo:
        // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so
        // a start that opened it carelessly would hang.
        return ::mkfifo(path.constData(), 0600) == 0;
    case Squatter::Directory:
        return QDir().mkdir(at);
    }
    return false;
}

// Whatever stands at a temporary name that this run did not make is neither
// written through nor deleted: the file it leads to keeps its bytes, the
// entry itself is still there afterwards, and the fallback interpreter starts.
TEST(CommandPromptHandOff, WhatStandsAtATemporaryNameIsLeftAlone)
{
    for (const SquatterCase& c : kSquatters) {
        SCOPED_TRACE(testing::Message() << c.what << " at " << c.name);
        PromptSandbox sandbox(QStringLiteral("kox"));
        sandbox.InstallTerminal(QStringLiteral("xterm"));
        // With both a terminal and an interpreter at hand, the logs tell which way the hand-off
        // took.
        sandbox.InstallComspec();
        sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
        const QString victim = sandbox.Root() + "/precious";
        sandbox.WriteFile(victim, "precious bytes");
        const QString squatted = sandbox.ProgramDirectory() + c.name;
        ASSERT_TRUE(Place(c.squatter, victim, squatted));
        const QString before = QDir::currentPath();
        CommandPromptHandOff handOff(sandbox.ProgramDirectory());
        handOff.StartCommandPrompt();
        // Checked right after the start and again after the end, since writing through the link
        // and cleaning up are separate chances to harm the file.
        EXPECT_EQ(ReadFile(victim), QByteArray("precious bytes"));
        EXPECT_EQ(QDir::currentPath(), before) << "the directory changes only after both files are written";
        EXPECT_TRUE(handOff.FellBack());
        // Waiting for the interpreter comes before looking for the terminal's log: by then the
        // start has made its choice, and a missing log means something.
        EXPECT_TRUE(sandbox.WaitFor("comspec-ran"));
        EXPECT_FALSE(QFile::exists(sandbox.Log("terminal-args"))) << "no prompt from a refused file";
        handOff.EndCommandPrompt();
        EXPECT_EQ(ReadFile(victim), QByteArray("precious bytes"));
        struct stat status { };
        // lstat looks at the entry itself. A call that follows links would report on the victim
        // and miss that the symbolic link was gone.
        EXPECT_EQ(::lstat(QFile::encodeName(squatted).constData(), &status), 0) << "the user's entry is still there";
        // The partner of the occupied name: with the BAT occupied this is the PIF, and the other
        // way round. Whatever the hand-off managed to make there must be gone after the end.
        const QString other
            = QString::fromLatin1(c.name).endsWith(QLatin1String("PIF")) ? "Temp$$$$.BAT" : "Temp$$$$.PIF";
        EXPECT_FALSE(QFileInfo::exists(sandbox.ProgramDirectory() + other)) << "nothing of ours is left";
    }
}

// A plain file of our own from a run that was killed is replaced, and the
// prompt starts as usual.
TEST(CommandPromptHandOff, AStaleLeftoverIsMadeAnew)
{
    // Either file may be the one left over, so each name gets its turn in a fresh sandbox.
    for (const char* name : {"Temp$$$$.PIF", "Temp$$$$.BAT"}) {
        SCOPED_TRACE(name);
        PromptSandbox sandbox(QStringLiteral("kox"));
        sandbox.InstallTerminal(QStringLiteral("xterm"));
        sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
        sandbox.WriteFile(sandbox.ProgramDirectory() + name, "stale bytes of a killed run, longer than the new ones");
        CommandPromptHandOff handOff(sandbox.ProgramDirectory());
        handOff.StartCommandPrompt();
        // This is the difference from the occupied names above: an ordinary leftover must not push
        // the start into the fallback.
        EXPECT_FALSE(handOff.FellBack());
        EXPECT_EQ(ReadFile(handOff.InformationFile()), kInformation);
        EXPECT_EQ(ReadFile(handOff.BatchFile()), CommandPromptHandOff::PromptBatchText());
        ASSERT_TRUE(sandbox.WaitFor("terminal-done"));
        EXPECT_TRUE(sandbox.ReadLog("terminal-out").startsWith(kBanner + "\n"));
        handOff.EndCommandPrompt();
        // Having been made anew, the files count as this run's own, and the end deletes them.
        EXPECT_FALSE(QFileInfo::exists(handOff.InformationFile()));
        EXPECT_FALSE(QFileInfo::exists(handOff.BatchFile()));
    }
}

// A file put in place of ours while the prompt was open is not ours to delete.
TEST(CommandPromptHandOff, OnlyTheFilesThisRunMadeAreDeleted)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("xterm"));
    sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
    CommandPromptHandOff handOff(sandbox.ProgramDirectory());
    handOff.StartCommandPrompt();
    ASSERT_TRUE(sandbox.WaitFor("terminal-done"));
    // The swap waits until the terminal is done, so that the prompt still ran from the original
    // batch file.
    ASSERT_TRUE(QFile::remove(handOff.BatchFile()));
    sandbox.WriteFile(handOff.BatchFile(), "the user's own batch");
    handOff.EndCommandPrompt();
    // The untouched file goes while the replaced one stays: each is judged for itself, and by more
    // than its name.
    EXPECT_FALSE(QFileInfo::exists(handOff.InformationFile()));
    EXPECT_EQ(ReadFile(handOff.BatchFile()), QByteArray("the user's own batch"));
}

// The information file is copied in pieces: a large one arrives whole.
TEST(CommandPromptHandOff, ALargeInformationFileIsCopiedWhole)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    // With the 79 bytes of kInformation in front, the size is 96 bytes past 5 MiB. A copy in
    // pieces of 64 bytes or any larger power of two thus ends with a partly filled piece, which
    // must not be lost or padded.
    QByteArray large(5 * 1024 * 1024 + 17, 'k');
    large.prepend(kInformation);
    sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", large);
    CommandPromptHandOff handOff(sandbox.ProgramDirectory());
    handOff.StartCommandPrompt(); // no terminal on this PATH
    EXPECT_EQ(ReadFile(handOff.InformationFile()), large);
    handOff.EndCommandPrompt();
}

// With no source to copy, neither temporary file may appear and the working directory must not
// move, yet the user still gets an interpreter.
TEST(CommandPromptHandOff, AMissingInformationFileLeavesNoTraceAndFallsBack)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallComspec();
    const QString before = QDir::currentPath();
    CommandPromptHandOff handOff(sandbox.ProgramDirectory());
    handOff.StartCommandPrompt();
    EXPECT_FALSE(QFileInfo::exists(handOff.InformationFile()));
    EXPECT_FALSE(QFileInfo::exists(handOff.BatchFile()));
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_TRUE(sandbox.WaitFor("comspec-ran"));
}

TEST(CommandPromptHandOff, WithoutComspecTheFallbackIsATerminalWithTheShell)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.InstallTerminal(QStringLiteral("xterm"));
    CommandPromptHandOff handOff(sandbox.ProgramDirectory()); // no Inst_Kox.Da7
    handOff.StartCommandPrompt();
    ASSERT_TRUE(sandbox.WaitFor("terminal-done"));
    // The terminal opens in both cases; the missing banner shows that it ran the plain shell and
    // not the batch file.
    EXPECT_FALSE(sandbox.ReadLog("terminal-out").contains(kBanner));
}

// A terminal that fails makes way for the next one of the list, each tried
// once; after the last one, nothing is left to try.
TEST(CommandPromptHandOff, ATerminalThatFailsMakesWayForTheNextOnce)
{
    // Emptied so that the desktop the tests happen to run on has no say in which terminal comes
    // first; put back at the end for the tests that follow.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "");
    PromptSandbox sandbox(QStringLiteral("kox"));
    sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
    const QString bin = QFileInfo(sandbox.Log(QString())).dir().absoluteFilePath(QStringLiteral("../bin"));
    // Each notes that it ran and fails at once, as gnome-terminal does
    // without a session bus.
    for (const char* name : {"gnome-terminal", "kgx", "xterm"})
        sandbox.WriteFile(bin + QLatin1Char('/') + QString::fromLatin1(name),
            "#!/bin/sh\necho " + QByteArray(name) + " >> \"$KOX_TEST_LOG/tried\"\nexit 1\n", true);
    // A second name for the first terminal. Its script logs "gnome-terminal" under either name, so
    // trying the same program twice would show as a repeated line in the log.
    ASSERT_TRUE(QFile::link(bin + QStringLiteral("/gnome-terminal"), bin + QStringLiteral("/x-terminal-emulator")));
    CommandPromptHandOff handOff(sandbox.ProgramDirectory());
    handOff.StartCommandPrompt();
    // In each round one terminal fails and StartFallback moves on. FellBack stays false while
    // terminals remain and turns true only after the third failure, when the list is used up.
    for (int tried = 1; tried <= 3; ++tried) {
        SCOPED_TRACE(tried);
        EXPECT_FALSE(handOff.FellBack());
        ASSERT_TRUE(
            TestSupport::PollUntil([&] { return handOff.WatchPrompt() == Platform::PromptWindow::Failed; }, 10000, 20));
        handOff.StartFallback();
    }
    EXPECT_TRUE(handOff.FellBack());
    // The log gives both order and count: each terminal exactly once.
    EXPECT_EQ(sandbox.ReadLog("tried"), QByteArray("gnome-terminal\nkgx\nxterm\n"));
    handOff.EndCommandPrompt();
    qputenv("XDG_CURRENT_DESKTOP", desktop);
}

TEST(CommandPromptHandOff, EndingIsHarmlessWhenRepeatedOrWhenNothingWasSaved)
{
    PromptSandbox sandbox(QStringLiteral("kox"));
    const QString before = QDir::currentPath();
    CommandPromptHandOff idle(sandbox.ProgramDirectory());
    // Ending without a start has no saved directory to return to and no files to delete, so it
    // must change nothing, even twice.
    idle.EndCommandPrompt();
    idle.EndCommandPrompt();
    EXPECT_EQ(QDir::currentPath(), before);

    // A start that fails at the terminal (none on the PATH) leaves both files
    // and the program's directory; the end takes both away and goes back.
    sandbox.WriteFile(sandbox.ProgramDirectory() + "Inst_Kox.Da7", kInformation);
    CommandPromptHandOff failing(sandbox.ProgramDirectory());
    failing.StartCommandPrompt();
    EXPECT_TRUE(QFileInfo::exists(failing.BatchFile()));
    EXPECT_EQ(QDir::currentPath(), DirectoryToEnter(sandbox.ProgramDirectory()));
    failing.EndCommandPrompt();
    // The second end finds its work done and must not fail or change directory again.
    failing.EndCommandPrompt();
    EXPECT_FALSE(QFileInfo::exists(failing.InformationFile()));
    EXPECT_FALSE(QFileInfo::exists(failing.BatchFile()));
    EXPECT_EQ(QDir::currentPath(), before);
}

} // namespace
