// Whatever kox-autopilot starts ends with it: stopped by a signal while the
// show runs, even by SIGKILL, it leaves no display server, window manager or
// program behind, and the display server has removed its lock file.
#include "support/Poll.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A process as /proc shows it: its parent, its state and when it started,
// so that a number taken again by a new process is not mistaken for it.
struct ProcessStatus {
    qint64 parent = 0;
    char state = 0;
    QByteArray started;
};

std::optional<ProcessStatus> StatusOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    // The command's name comes in parentheses and may hold anything.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return std::nullopt;
    return ProcessStatus {fields[1].toLongLong(), fields[0].at(0), fields[19]};
}

struct Child {
    qint64 pid;
    QByteArray started;
    QString command;
};

QList<Child> ChildrenOf(qint64 parent)
{
    QList<Child> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        const std::optional<ProcessStatus> status = number ? StatusOf(pid) : std::nullopt;
        if (!status || status->parent != parent)
            continue;
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        commandLine.open(QIODevice::ReadOnly);
        children.append({pid, status->started, QString::fromLocal8Bit(commandLine.readAll().replace('\0', ' '))});
    }
    return children;
}

// Gone, or dead and waiting to be reaped.
bool Ended(const Child& child)
{
    const std::optional<ProcessStatus> status = StatusOf(child.pid);
    return !status || status->started != child.started || status->state == 'Z' || status->state == 'X';
}

template <typename Condition> bool WaitFor(Condition condition, int timeoutMs)
{
    return TestSupport::PollUntil(condition, timeoutMs, 100);
}

TEST(Autopilot, WhatItStartsEndsWithIt)
{
    // Only a machine that cannot have the virtual desktop at all skips, as
    // every whole-program test does outside CI.
    for (const char* needed : {"Xvfb", "openbox"}) {
        if (QStandardPaths::findExecutable(QLatin1String(needed)).isEmpty()) {
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << needed << " is not installed";
            GTEST_SKIP() << needed << " is not installed";
        }
    }
    for (const int signal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(signal == SIGKILL ? "SIGKILL" : "SIGTERM");
        QTemporaryDir shots;
        ASSERT_TRUE(shots.isValid());
        QProcess autopilot;
        autopilot.setProcessChannelMode(QProcess::SeparateChannels);
        autopilot.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kox-autopilot"), {shots.path()});
        ASSERT_TRUE(autopilot.waitForStarted(10000));
        QByteArray said;
        const bool running = WaitFor(
            [&] {
                autopilot.waitForReadyRead(100);
                said += autopilot.readAllStandardOutput();
                return said.contains("The show is running") || autopilot.state() == QProcess::NotRunning;
            },
            120000);
        // An autopilot that ends before the show runs is a fault wherever it
        // happens, not a machine without a desktop.
        if (autopilot.state() == QProcess::NotRunning)
            FAIL() << "the autopilot ended at once: " << autopilot.readAllStandardError().toStdString();
        ASSERT_TRUE(running);
        // The display server, the window manager and the program, and maybe
        // a helper that looks at the display.
        const QList<Child> children = ChildrenOf(autopilot.processId());
        QString display;
        QStringList commands;
        for (const Child& child : children) {
            commands << child.command;
            if (QFileInfo(child.command.section(QLatin1Char(' '), 0, 0)).fileName() == QLatin1String("Xvfb"))
                display = child.command.section(QLatin1Char(' '), 1, 1);
        }
        EXPECT_GE(children.size(), 3) << commands.join(QStringLiteral("; ")).toStdString();
        ASSERT_TRUE(display.startsWith(QLatin1Char(':'))) << commands.join(QStringLiteral("; ")).toStdString();
        const QString lock = QStringLiteral("/tmp/.X%1-lock").arg(display.mid(1));
        EXPECT_TRUE(QFile::exists(lock));

        ::kill(static_cast<pid_t>(autopilot.processId()), signal);
        ASSERT_TRUE(autopilot.waitForFinished(10000));
        for (const Child& child : children)
            EXPECT_TRUE(WaitFor([&] { return Ended(child); }, 30000)) << child.command.toStdString();
        EXPECT_TRUE(WaitFor([&] { return !QFile::exists(lock); }, 30000)) << lock.toStdString();
    }
}

} // namespace
