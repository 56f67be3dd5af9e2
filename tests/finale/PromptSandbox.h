#pragma once

#include "support/Poll.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// A temporary world for the command-prompt hand-off: a program directory
// (named as the test likes), a bin directory that is the whole PATH and holds
// fake programs, and a log directory where they report. Environment and
// current directory are restored afterwards.
class PromptSandbox {
public:
    explicit PromptSandbox(const QString& programDirectoryName)
    {
        m_savedPath = qgetenv("PATH");
        m_savedComspec = qgetenv("COMSPEC");
        m_savedShell = qgetenv("SHELL");
        m_hadComspec = qEnvironmentVariableIsSet("COMSPEC");
        m_savedDirectory = QDir::currentPath();
        QDir root(m_root.path());
        root.mkpath(programDirectoryName);
        root.mkpath(QStringLiteral("bin"));
        root.mkpath(QStringLiteral("log"));
        m_program = root.filePath(programDirectoryName) + QLatin1Char('/');
        m_bin = root.filePath(QStringLiteral("bin"));
        m_log = root.filePath(QStringLiteral("log"));
        qputenv("PATH", QFile::encodeName(m_bin));
        qputenv("SHELL", "/bin/sh");
        qputenv("KOX_TEST_LOG", QFile::encodeName(m_log));
        qunsetenv("COMSPEC");
    }

    ~PromptSandbox()
    {
        qputenv("PATH", m_savedPath);
        qputenv("SHELL", m_savedShell);
        if (m_hadComspec)
            qputenv("COMSPEC", m_savedComspec);
        else
            qunsetenv("COMSPEC");
        qunsetenv("KOX_TEST_LOG");
        QDir::setCurrent(m_savedDirectory);
    }

    QString Root() const { return m_root.path(); }
    QString ProgramDirectory() const { return m_program; }
    QString Log(const QString& name) const { return m_log + QLatin1Char('/') + name; }

    void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    // A fake terminal under the given name: it notes its arguments and its
    // directory, runs the command after its command option with no input,
    // and says when it is done.
    void InstallTerminal(const QString& name, const QString& commandOption = QStringLiteral("-e")) const
    {
        WriteFile(m_bin + QLatin1Char('/') + name,
            "#!/bin/sh\n"
            "printf '%s\\n' \"$@\" > \"$KOX_TEST_LOG/terminal-args\"\n"
            "pwd > \"$KOX_TEST_LOG/terminal-pwd\"\n"
            "while [ $# -gt 0 ] && [ \"$1\" != \""
                + commandOption.toUtf8()
                + "\" ]; do shift; done\n"
                  "shift\n"
                  "\"$@\" < /dev/null > \"$KOX_TEST_LOG/terminal-out\" 2>&1\n"
                  ": > \"$KOX_TEST_LOG/terminal-done\"\n",
            true);
    }

    // A fake command interpreter that only notes that it ran; COMSPEC names it.
    void InstallComspec() const
    {
        const QString path = m_bin + QStringLiteral("/comspec");
        WriteFile(path, "#!/bin/sh\n: > \"$KOX_TEST_LOG/comspec-ran\"\n", true);
        qputenv("COMSPEC", QFile::encodeName(path));
    }

    // Waits for a fake program's note.
    bool WaitFor(const QString& logName, int timeoutMs = 10000) const
    {
        return TestSupport::PollUntil([&] { return QFile::exists(Log(logName)); }, timeoutMs, 20);
    }

    QByteArray ReadLog(const QString& name) const
    {
        QFile file(Log(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_root;
    QString m_program;
    QString m_bin;
    QString m_log;
    QByteArray m_savedPath;
    QByteArray m_savedComspec;
    QByteArray m_savedShell;
    bool m_hadComspec = false;
    QString m_savedDirectory;
};
