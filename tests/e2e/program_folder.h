#pragma once
// What the end-to-end tests share: the program's folder with its settings files pointed at
// the simulated line, and the requests the simulator's log shows.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>

#include "sim_process.h"

namespace rz::test {

inline void Write(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}

inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray Strum_ini(std::initializer_list<int> ticked) {
    QByteArray text;
    for (int a = 1; a <= 32; ++a)
        text += std::find(ticked.begin(), ticked.end(), a) != ticked.end() ? " 1\r\n" : " 0\r\n";
    return text;
}

// The program's folder: prog.ini with short time-outs, ports.ini naming the simulated line.
struct Program_folder {
    QTemporaryDir dir;
    Program_folder(const QString& line, std::initializer_list<int> ticked, int language = 0) {
        const QByteArray flag = QByteArray::number(language);
        Write(dir.filePath("prog.ini"), "Monitor Timeout (ms) = 120\r\nSetup Timeout (ms) = 120\r\n"
                                        "Bus Delay (ms) = 0\r\nCOMM Number = 1\r\n"
                                        "Language Type (0=Italian 1=English) = 0\r\n"
                                        "Language (0=Italian 1=English) = " +
                                            flag + "\r\n");
        Write(dir.filePath("ports.ini"), "COM1 = " + line.toUtf8() + "\r\n");
        Write(dir.filePath("Strum.ini"), Strum_ini(ticked));
    }
    QString path() const { return dir.path(); }
};

// The requests the simulator received, as its log writes them.
inline QStringList Requests(const Sim_process& sim) {
    QStringList requests;
    for (const QString& line : sim.log_lines())
        if (line.contains(" in ")) requests << line.section(' ', -1);
    return requests;
}

} // namespace rz::test
