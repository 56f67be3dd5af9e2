// The files a run makes go with it, however it ends; what it did not make
// stays.
#include "platform/system/CreatedFiles.h"
#include "platform/system/FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// exists() follows links and is false for one whose target is gone; the second check still counts
// such a link as present.
bool Exists(const QString& path) { return QFileInfo::exists(path) || QFileInfo(path).isSymLink(); }

// In a child process: make a private directory with one file in it and one
// file beside it, then wait for the parent's signal.
pid_t ChildThatMakesFilesAndWaits(const QString& root, int ready)
{
    // Only the parent returns from this function; the child stays in the loop below until a signal
    // ends it.
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const QString own = Platform::MakePrivateDirectory(root, QStringLiteral("own-"));
    Platform::RememberCreatedDirectory(own);
    Platform::FileIdentity made;
    Platform::WriteNewFile(own + QStringLiteral("/Temp$$$$.BAT"), "batch", made);
    Platform::RememberCreatedFile(own + QStringLiteral("/Temp$$$$.BAT"), made);
    Platform::WriteNewFile(root + QStringLiteral("/Temp$$$$.PIF"), "information", made);
    Platform::RememberCreatedFile(root + QStringLiteral("/Temp$$$$.PIF"), made);
    // Sent after the last file is remembered, so a signal from the parent cannot arrive while the
    // files are still being made.
    const char byte = 1;
    (void)!::write(ready, &byte, 1);
    // pause() returns after a handled signal, so the loop keeps the child from running on into the
    // test code.
    for (;;)
        ::pause();
}

TEST(CreatedFiles, ASignalThatEndsTheProgramTakesItsFilesAlong)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        QTemporaryDir root;
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ChildThatMakesFilesAndWaits(root.path(), pipe[1]);
        ASSERT_GT(child, 0);
        char byte = 0;
        // Blocks until the child reports that its files are made and remembered.
        ASSERT_EQ(::read(pipe[0], &byte, 1), 1);
        ::close(pipe[0]);
        ::close(pipe[1]);
        // Shows that a file was there before the signal; without this, an empty directory at the
        // end would prove little.
        EXPECT_TRUE(Exists(root.filePath(QStringLiteral("Temp$$$$.PIF"))));
        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The wait status must name the signal itself: a child that cleaned up and then left
        // through a normal exit would fail here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "the signal still ends the program";
        EXPECT_TRUE(QDir(root.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << "both files and the private directory are gone";
    }
}

TEST(CreatedFiles, RemovingSparesWhatTookTheFilesPlace)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("Temp$$$$.BAT"));
    Platform::FileIdentity made;
    Platform::WriteNewFile(path, "ours", made);
    Platform::RememberCreatedFile(path, made);
    ASSERT_TRUE(QFile::remove(path));
    // A new file under the remembered name: the path matches, but it is not the file whose
    // identity was recorded.
    QFile theirs(path);
    ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
    theirs.write("theirs");
    theirs.close();
    Platform::RemoveCreatedFiles();
    EXPECT_TRUE(Exists(path));
    Platform::RemoveCreatedFiles(); // forgotten: harmless
    EXPECT_TRUE(Exists(path));
}

TEST(CreatedFiles, AnOwnLeftoverIsReplacedAndAnythingElseRefused)
{
    QTemporaryDir root;
    const QString path = root.filePath(QStringLiteral("Temp$$$$.BAT"));
    // Longer than the new content, so any of it left behind would show in the exact comparison
    // below.
    QFile leftover(path);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("a long leftover of a killed run");
    leftover.close();
    Platform::FileIdentity made;
    // made.holder is a descriptor that is still open after the call; the test closes it itself.
    Platform::WriteNewFile(path, "new", made);
    ::close(made.holder);
    ASSERT_TRUE(leftover.open(QIODevice::ReadOnly));
    EXPECT_EQ(leftover.readAll(), QByteArray("new"));
    leftover.close();

    const QString twin = root.filePath(QStringLiteral("twin"));
    // A hard link is a second name for the same file, so writing through one name would change
    // what the other shows. The refusal must also leave the content alone, which the twin proves.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(twin).constData()), 0);
    EXPECT_THROW(Platform::WriteNewFile(path, "over a hard link", made), Platform::IoError);
    QFile victim(twin);
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("new"));
}

} // namespace
