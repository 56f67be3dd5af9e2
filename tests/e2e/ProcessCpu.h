#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <unistd.h>

// CPU time a process has used so far, in ms (user and system, from
// /proc/PID/stat); -1 when the process is gone.
inline qint64 ProcessCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // utime and stime are the 14th and 15th fields, counted after the
    // command's closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}
