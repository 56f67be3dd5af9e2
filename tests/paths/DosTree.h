#pragma once

#include "FakeDosEnvironment.h"
#include "PrintQString.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary directory tree shown as drive C:, with the current directory at
// its root; the machine is the test's own while it runs.
class DosTree : public ::testing::Test {
protected:
    void SetUp() override;

    QString Native(const QString& relative) const;
    void MakeDirectory(const QString& relative) const;
    // Parent directories are made as needed.
    void MakeFile(const QString& relative, qint64 size = 1) const;
    void MakeLink(const QString& target, const QString& relative) const;
    // A file whose name is given as the bytes the file system keeps, which
    // need not be UTF-8.
    void MakeRawFile(const QByteArray& relative) const;
    QByteArray NativeBytes(const QByteArray& relative) const;
    // Special files; false with errno set when the system refuses.
    bool MakeFifo(const QString& relative) const;
    bool MakeSocket(const QString& relative) const;
    bool MakeCharDevice(const QString& relative) const;

    FakeDosEnvironment dos;

private:
    QTemporaryDir directory_;
};
