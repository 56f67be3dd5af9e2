// The program in a folder whose name is not UTF-8: a Cyrillic name in the old
// Windows code page, as an archive unpacked from such a machine leaves it.
// The program must take that very folder for its own: read its sounds and
// music there, and write and delete its temporary files there.
#include "CustomDriver.h"
#include "DesktopSession.h"
#include "DetectDriver.h"
#include "FinaleDriver.h"
#include "InfectDriver.h"
#include "RequireDesktop.h"
#include "SetupDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "Вирус Кох" in code page 1251: 0xC2 followed by 0xE8 is no UTF-8.
const QByteArray kFolderName("\xC2\xE8\xF0\xF3\xF1 \xCA\xEE\xF5");
const QStringList kTemporaryFiles {QStringLiteral("Temp$$$$.PIF"), QStringLiteral("Temp$$$$.BAT")};

bool CopyByBytes(const QString& source, const QByteArray& target, mode_t mode)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = from.readAll();
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t now = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (now <= 0 && errno != EINTR)
            break;
        written += now > 0 ? now : 0;
    }
    return ::close(fd) == 0 && written == bytes.size();
}

// A copy of the program and its files in a folder named kFolderName, and an
// ASCII link to the program beside the folder: a test can hand Qt only
// names that are text, and the program resolves the link to the folder's
// bytes on its own, as it does for the link on the PATH.
class ForeignFolder {
public:
    ForeignFolder()
    {
        if (!m_root.isValid()) {
            m_error = QStringLiteral("no temporary directory");
            return;
        }
        m_native = QFile::encodeName(m_root.path()) + '/' + kFolderName;
        if (::mkdir(m_native.constData(), 0755) != 0) {
            m_error = QStringLiteral("cannot make the folder");
            return;
        }
        const QDir bin(QCoreApplication::applicationDirPath());
        m_files = bin.entryList({QStringLiteral("Inst_Kox.*")}, QDir::Files);
        m_files << QStringLiteral("inst-kox");
        for (const QString& file : m_files) {
            const mode_t mode = file == QLatin1String("inst-kox") ? 0755 : 0644;
            if (!CopyByBytes(bin.filePath(file), m_native + '/' + QFile::encodeName(file), mode)) {
                m_error = QStringLiteral("cannot copy %1").arg(file);
                return;
            }
        }
        const QByteArray link = QFile::encodeName(m_root.filePath(QStringLiteral("inst-kox")));
        if (::symlink((kFolderName + "/inst-kox").constData(), link.constData()) != 0)
            m_error = QStringLiteral("cannot link the program");
    }

    // QTemporaryDir cannot name the folder to remove it.
    ~ForeignFolder()
    {
        for (const QString& file : m_files + kTemporaryFiles)
            ::unlink((m_native + '/' + QFile::encodeName(file)).constData());
        if (!m_native.isEmpty())
            ::rmdir(m_native.constData());
    }
    ForeignFolder(const ForeignFolder&) = delete;
    ForeignFolder& operator=(const ForeignFolder&) = delete;

    QString Error() const { return m_error; }
    const QByteArray& NativePath() const { return m_native; }
    QString Link() const { return m_root.filePath(QStringLiteral("inst-kox")); }
    // The program's own files, by name.
    const QStringList& Files() const { return m_files; }
    bool Holds(const QString& name) const
    {
        struct stat info { };
        return ::lstat((m_native + '/' + QFile::encodeName(name)).constData(), &info) == 0;
    }

private:
    QTemporaryDir m_root;
    QByteArray m_native;
    QStringList m_files;
    QString m_error;
};

// What happened to the names of one folder, as the kernel reports it.
class FolderWatch {
public:
    explicit FolderWatch(const QByteArray& nativePath)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_watching
            = m_fd >= 0 && ::inotify_add_watch(m_fd, nativePath.constData(), IN_OPEN | IN_CREATE | IN_DELETE) >= 0;
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Watching() const { return m_watching; }

    // Takes what the kernel has kept since the last call.
    void Collect()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                return;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QString name = event->len > 0 ? QString::fromUtf8(event->name) : QString();
                if (event->mask & IN_OPEN)
                    opened << name;
                if (event->mask & IN_CREATE)
                    created << name;
                if (event->mask & IN_DELETE)
                    deleted << name;
                if (event->mask & IN_Q_OVERFLOW)
                    overflowed = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    QSet<QString> opened;
    QSet<QString> created;
    QSet<QString> deleted;
    bool overflowed = false;

private:
    int m_fd;
    bool m_watching = false;
};

TEST(ProgramFolder, ANameInAnOldCodePageIsTheProgramsOwnFolder)
{
    DesktopSession session;
    KOX_REQUIRE_DESKTOP(session);
    ForeignFolder folder;
    ASSERT_TRUE(folder.Error().isEmpty()) << folder.Error().toStdString();
    FolderWatch watch(folder.NativePath());
    ASSERT_TRUE(watch.Watching());
    ASSERT_TRUE(session.StartProgramAt(folder.Link()));

    QString error = DriveHardwareSearch(session);
    if (error.isEmpty())
        error = DriveSetupWizard(session);
    if (error.isEmpty())
        error = DriveCustomStage(session);
    if (error.isEmpty())
        error = DriveInfectionShow(session);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const FinaleOutcome finale = PlayFinale(session);
    EXPECT_TRUE(finale.terminalOpened) << "the prompt opens in the folder, whatever bytes its name holds";
    EXPECT_TRUE(finale.cameBack);
    if (!finale.closingScreenShown) {
        const QString closing = session.WaitForWindow(ClosingCaption(), 30000);
        ASSERT_FALSE(closing.isEmpty()) << "the closing screen did not show";
        session.Key(closing, "Return");
    }
    EXPECT_EQ(session.WaitForProgramEnd(30000), 0);

    watch.Collect();
    EXPECT_FALSE(watch.overflowed);
    for (const QString& file : folder.Files()) {
        if (file == QLatin1String("inst-kox"))
            continue;
        EXPECT_TRUE(watch.opened.contains(file)) << file.toStdString() << " was not read from the folder";
    }
    for (const QString& temporary : kTemporaryFiles) {
        EXPECT_TRUE(watch.created.contains(temporary)) << temporary.toStdString() << " was not written beside it";
        EXPECT_TRUE(watch.deleted.contains(temporary)) << temporary.toStdString() << " was not deleted";
        EXPECT_FALSE(folder.Holds(temporary)) << temporary.toStdString() << " was left behind";
        EXPECT_FALSE(QFile::exists(QStringLiteral("/") + temporary)) << temporary.toStdString() << " is in /";
    }
}

} // namespace
