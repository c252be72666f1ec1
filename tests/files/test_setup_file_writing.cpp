// Writing a setup file and loading it back: the bytes against hand-made golden files, the
// way between languages, the values a line puts into the parameter set, and the tables
// that tie lines to fields and groups.
#include <QFile>
#include <QTest>

#include <algorithm>
#include <set>

#include "bytes.h"
#include "core/selection_lists.h"
#include "core/texts.h"
#include "files/setup_file.h"
#include "golden_setup.h"

using namespace rz;
using rz::test::Bytes;
using rz::test::Golden_set;
using rz::test::View;

namespace {

// Builds the path from GOLDEN_DIR at compile time. A missing file stops the whole run with qFatal
// rather than failing one row, since nothing after it would have bytes to compare.
QByteArray Golden_file(const char* name) {
    QFile file(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly)) qFatal("golden file %s is missing", name);
    return file.readAll();
}

// Loads a file's values over a new window's set, line by line as the load does.
Param_set Loaded(std::string_view file) {
    // Starting from a new window's set means a field the file leaves out keeps that window's
    // value.
    Param_set set = Initial_param_set(1);
    const Setup_file_contents contents = Read_setup_file(file);
    // The lines of the file count from 1, so the i-th value goes to line i + 1.
    for (std::size_t i = 0; i < contents.values.size(); ++i)
        Put_file_value(set, static_cast<int>(i) + 1, contents.values[i]);
    return set;
}

// A list field is compared as the decimal text of its selected index, and a text field as stored.
// Both pointers are dereferenced unchecked, which relies on each line naming a member of its own
// kind, as lines_name_fields_and_captions checks.
std::string Value_text(const Param_set& set, const Setup_file_line& line) {
    if (line.list) return std::to_string(*List_member(set, line.field));
    return *Text_member(set, line.field);
}

// Gives the field's line counted from 1, or 0 when no line names it, so 0 never collides with a
// real line.
int Line_of_field(std::string_view field) {
    const auto lines = Setup_file_lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].field == field) return static_cast<int>(i) + 1;
    return 0;
}

} // namespace

// Registers Language so it can be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(rz::Language)

class Test_setup_file_writing : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a golden file with the language whose captions it was written in.
    void golden_files_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Language>("language");
        QTest::newRow("Italian") << "setup_it.stp" << Language::Italian;
        QTest::newRow("English") << "setup_en.stp" << Language::English;
    }
    // The golden files were written by hand from the format's table, not by this composer.
    void golden_files() {
        QFETCH(QString, file);
        QFETCH(Language, language);
        const QByteArray golden = Golden_file(qPrintable(file));
        const QByteArray composed = Bytes(Compose_setup_file(Golden_set(), language));
        QCOMPARE(composed.split('\n'), golden.split('\n')); // shows the first line that differs
        QCOMPARE(composed, golden);
        // Loading the golden bytes must give back the very set that composed them, so composing
        // and loading agree in both directions.
        QCOMPARE(Loaded(View(golden)), Golden_set());
    }

    // Guards the round trip in golden_files. Loaded starts from a new window's set, so a field
    // sharing that value would pass even if the load skipped its line.
    void golden_values_differ_from_a_new_window() {
        const Param_set fresh = Initial_param_set(1);
        for (const Setup_file_line& line : Setup_file_lines())
            QVERIFY2(Value_text(Golden_set(), line) != Value_text(fresh, line), line.field.data());
    }

    void file_of_one_language_saves_in_the_other_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Language>("language");
        QTest::newRow("Italian to English") << "setup_it.stp"
                                            << "setup_en.stp" << Language::English;
        QTest::newRow("English to Italian") << "setup_en.stp"
                                            << "setup_it.stp" << Language::Italian;
    }
    void file_of_one_language_saves_in_the_other() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(Language, language);
        // Loading one language's file and composing it in the other must give the other golden
        // file byte for byte, so loading takes nothing from the captions.
        const Param_set loaded = Loaded(View(Golden_file(qPrintable(from))));
        QCOMPARE(Bytes(Compose_setup_file(loaded, language)), Golden_file(qPrintable(to)));
    }

    // Reading starts after the line's last TAB, so whatever a caption holds stays in it.
    void captions_do_not_reach_the_values() {
        // The caption carries leading spaces, a TAB on each side of the label and non-ASCII bytes,
        // so a reader that split at any TAB but the line's last would hand caption bytes to the
        // values.
        const Caption_of caption = [](std::string_view label) {
            return "  \t" + std::string(label) + "\t\xC3\xA8 ";
        };
        QCOMPARE(Loaded(Compose_setup_file(Golden_set(), caption)), Golden_set());
    }

    // Columns are the line (counted from 1), the raw text on it, the field that line fills, and
    // the stored result. Text fields keep the text verbatim; list fields store an index.
    void put_value_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("text as it stands")
            << 1 << QByteArray("  1500 ") << "Set1" << QByteArray("  1500 ");
        QTest::newRow("empty text") << 13 << QByteArray() << "ZeroBand" << QByteArray();
        QTest::newRow("accented field")
            << 10 << QByteArray(" 4") << "Stabilità" << QByteArray(" 4");
        QTest::newRow("list -1 is no selection")
            << 7 << QByteArray("-1") << "OpMode" << QByteArray("-1");
        // Together with the next row: 2.5 gives 2 and 3.5 gives 4, so in these rows a half goes to
        // the even neighbour, neither always up nor always down.
        QTest::newRow("list 2.5 selects 2")
            << 14 << QByteArray("2.5") << "NeLor1" << QByteArray("2");
        QTest::newRow("list 3.5 selects 4")
            << 32 << QByteArray("3.5") << "DatiCom1" << QByteArray("4");
        // Text with no number in it selects entry 0 rather than leaving the golden value.
        QTest::newRow("list without a number selects 0")
            << 28 << QByteArray("fast") << "Baud" << QByteArray("0");
        QTest::newRow("list's last entry") << 8 << QByteArray("14") << "ValDiv" << QByteArray("14");
        // ValDiv accepts 14 as its last entry, per the row above, so 15 is out of range and the
        // golden 10 stays.
        QTest::newRow("past the list keeps it")
            << 8 << QByteArray("15") << "ValDiv" << QByteArray("10");
        // -1 is accepted as no selection, but -2 is not, so OpMode keeps its golden 2.
        QTest::newRow("below -1 keeps it") << 7 << QByteArray("-2") << "OpMode" << QByteArray("2");
        // A number too large for an int is rejected, leaving ModSer at its golden 5.
        QTest::newRow("huge keeps it")
            << 29 << QByteArray("99999999999") << "ModSer" << QByteArray("5");
        QTest::newRow("output 2 line") << 23 << QByteArray("1") << "PoNe2" << QByteArray("1");
    }
    void put_value() {
        QFETCH(int, line);
        QFETCH(QByteArray, value);
        QFETCH(QString, field);
        QFETCH(QByteArray, expected);
        // Both sets start as the golden set, and only the named field of want is changed.
        // Comparing whole sets therefore proves the line set that field and touched no other.
        Param_set set = Golden_set();
        Put_file_value(set, line, value.toStdString());

        const std::string name = field.toStdString();
        Param_set want = Golden_set();
        // List_member gives nullptr for a field that is not a list, which is what routes the
        // expected value to the right kind of member.
        if (int* index = List_member(want, name))
            *index = expected.toInt();
        else
            *Text_member(want, name) = expected.toStdString();
        QCOMPARE(set, want);
    }

    void lines_outside_the_file_change_nothing() {
        // Line numbers before the first line and far past the table must leave every value as it
        // was.
        for (int line : {0, -1, 40, 1000}) {
            Param_set set = Golden_set();
            Put_file_value(set, line, "0");
            QCOMPARE(set, Golden_set());
        }
    }

    // Each line names a member of the set of the kind it says, and a caption of the catalogue;
    // every member but the analog trims is on exactly one line.
    void lines_name_fields_and_captions() {
        // A default set is enough here: only the existence of members is checked, not their
        // values.
        Param_set set;
        std::set<std::string_view> fields;
        for (const Setup_file_line& line : Setup_file_lines()) {
            // insert returns false in second when the field was already seen, meaning two lines
            // fill it.
            QVERIFY2(fields.insert(line.field).second, line.field.data());
            // A line's list flag must match whether the field has a selection list.
            QCOMPARE(List_of_field(line.field).has_value(), line.list);
            QVERIFY2(line.list ? List_member(set, line.field) != nullptr
                               : Text_member(set, line.field) != nullptr,
                     line.field.data());
            // Captions are keyed "Form1." plus the label. Text handing back the key unchanged is
            // taken as no entry, in either language.
            const std::string key = "Form1." + std::string(line.label);
            QVERIFY2(Text(key, Language::Italian) != key && Text(key, Language::English) != key,
                     key.c_str());
        }
        // These two are text members of the set that no line carries.
        for (const char* off_file : {"OffZero", "OffFS"})
            QVERIFY(Text_member(set, off_file) && !fields.contains(off_file));
    }

    // A group goes out once all its lines are read; the set-points, whose values count in
    // divisions, right after the division.
    void groups_go_out_after_their_lines() {
        // Each write names a group and the line after which it goes out, in file order.
        const auto writes = Setup_file_writes();
        std::set<Group> seen;
        int previous = 0;
        for (const Setup_file_write& write : writes) {
            // A group written twice would fail the insert.
            QVERIFY(seen.insert(write.group).second);
            // Writes must come in non-decreasing line order.
            QVERIFY(write.after_line >= previous);
            previous = write.after_line;
            int last = 0;
            // last becomes the highest line among the group's fields. A field on no line
            // contributes 0, so a group with no field on any line ends with last 0 and fails
            // below.
            for (const Field_spec& field : Group_of(write.group).fields)
                last = std::max(last, Line_of_field(field.name));
            QVERIFY2(last > 0 && last <= write.after_line, Group_of(write.group).name.data());
            // Every group except the set-points goes out exactly at its last line, not later.
            if (write.group != Group::Setpoints) QCOMPARE(write.after_line, last);
        }
        // Together with the insert check, every group is written once and none is left out.
        QCOMPARE(seen.size(), All_groups().size());
        // The final write comes after the file's last line, so nothing read is left unwritten.
        QCOMPARE(writes.back().after_line, Setup_file_line_count);
        const auto division = std::find_if(writes.begin(), writes.end(), [](const auto& write) {
            return write.group == Group::Division;
        });
        // Guards the dereference below; Division must not be the final write.
        QVERIFY(division + 1 != writes.end());
        QCOMPARE((division + 1)->group, Group::Setpoints);
        QCOMPARE((division + 1)->after_line, division->after_line);
    }
};

QTEST_GUILESS_MAIN(Test_setup_file_writing)
#include "test_setup_file_writing.moc"
