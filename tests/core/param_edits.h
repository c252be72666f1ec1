/*
 * Each edit is split at its first '=' and tried first as a text member, whose text is replaced,
 * then as a list member, whose index takes the integer value; Edited_set applies the edits to
 * Initial_param_set for an address, and Q turns UTF-8 text into a QString for comparisons.
 */
#pragma once
// Test helper: a parameter set described as edits of the initial one, "Capac=1000;Baud=2".

#include <QString>
#include <QStringList>
#include <QTest>

#include "core/param_set.h"

namespace rz::test {

inline void Apply_edits(Param_set& set, const QString& edits) {
    for (const QString& edit : edits.split(';', Qt::SkipEmptyParts)) {
        const qsizetype eq = edit.indexOf('=');
        // QVERIFY2 and QFAIL return only from this helper, so a malformed or unknown edit marks
        // the test failed but leaves the set partly edited and the caller still running.
        QVERIFY2(eq > 0, qPrintable("bad edit " + edit));
        const std::string field = edit.left(eq).toStdString();
        const QString value = edit.mid(eq + 1);
        if (std::string* text = Text_member(set, field)) {
            *text = value.toStdString();
        } else if (int* index = List_member(set, field)) {
            *index = value.toInt();
        } else {
            QFAIL(qPrintable("no member " + edit.left(eq)));
        }
    }
}

inline Param_set Edited_set(const QString& edits, int address = 1) {
    Param_set set = Initial_param_set(address);
    Apply_edits(set, edits);
    return set;
}

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace rz::test
