/*
 * Finds the thread named "exchanges" among this process's tasks and adds up both context switch
 * counts from its status file.
 */
#include "thread_switches.h"

#include <QDir>
#include <QFile>

namespace rz::bench {

long Exchange_thread_switches() {
    const QDir tasks("/proc/self/task");
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + "/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "exchanges") continue;
        QFile status(tasks.filePath(tid + "/status"));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        long switches = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:")) switches += line.split('\t').last().toLong();
        return switches;
    }
    return -1;
}

} // namespace rz::bench
