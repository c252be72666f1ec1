#pragma once
// Test helper: a file's bytes read whole, and a file written with exactly these bytes.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace rz::test {

inline QByteArray File_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Put_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace rz::test
