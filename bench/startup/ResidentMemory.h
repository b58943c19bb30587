#pragma once
// The resident memory of this process in kilobytes, as the kernel counts it (VmRSS); 0 when it
// cannot be read. Qt alone: the bare window of the start-up bench includes it too.
#include <QtCore/QFile>

inline long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
