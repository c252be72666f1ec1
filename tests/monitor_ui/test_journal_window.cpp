// The write journal's window over real journal files: the lines of the chosen days and
// address, and a range exported whole (or, to a folder that is not there, not at all).
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "monitor/journal_window.h"
#include "settings/journal_writer.h"

using namespace rz;

namespace {

// Builds a journal line in which only the time, the address and the outcome vary, so each line the
// test writes can be told apart by those three alone; the source, group, register, frame and value
// after are the same in every line.
Journal_line Line(const QDateTime& time, int address, const QString& outcome) {
    Journal_line line;
    line.time = time;
    line.address = address;
    line.source = "setup window";
    line.group = "Parameters";
    line.reg = 0x1100;
    line.frame = ":0306110000072F";
    line.after = "0007";
    line.outcome = outcome;
    return line;
}

// The chosen range runs across the month's end, from November 30 to December 2; the line written
// on December.addDays(1) falls one day past it and must stay out of every choice.
const QDate November(2026, 11, 30);
const QDate December(2026, 12, 2);

} // namespace

class Test_journal_window : public QObject {
    Q_OBJECT
private slots:
    void chosen_lines_and_their_export() {
        QTemporaryDir dir;
        {
            // The writer lives in its own block, so it has been destroyed before the window opens
            // the same folder.
            Journal_writer writer(dir.path(), {});
            writer.append(Line(QDateTime(November, QTime(9, 0)), 3, "acknowledged (1 try)"));
            writer.append(Line(QDateTime(December, QTime(9, 0)), 3, "acknowledged (2 tries)"));
            writer.append(Line(QDateTime(December, QTime(9, 5)), 5, "not sent"));
            writer.append(Line(QDateTime(December.addDays(1), QTime(9, 0)), 3, "given up"));
        }
        Journal_window window(dir.path(), Language::English);
        // With address 0 the test expects every address: the November line and both December 2
        // lines, three rows, without the December 3 line. Row 2 is the 9:05 line of address 5, so
        // column 1, the address, reads "5".
        window.choose(0, November, December);
        QCOMPARE(window.shown().size(), std::size_t(3));
        QCOMPARE(window.lines()->rowCount(), 3);
        QCOMPARE(window.lines()->item(2, 1)->text(), QString("5"));
        // Address 3 keeps only the November line and the first December line; row 1 is the later
        // one, so column 8 holds its outcome and column 4 its register written in hex.
        window.choose(3, November, December);
        QCOMPARE(window.shown().size(), std::size_t(2));
        QCOMPARE(window.lines()->item(1, 8)->text(), QString("acknowledged (2 tries)"));
        QCOMPARE(window.status(), QString("Lines: 2"));
        QCOMPARE(window.lines()->item(1, 4)->text(), QString("0x1100"));

        const QString path = dir.filePath("export.csv");
        QVERIFY(window.export_to(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting at '\n' leaves the '\r' of each CRLF line in place, so the header is compared
        // with one appended and the data line is parsed with it chopped; exported[2] is the second
        // data line, the same as the last line shown.
        const QList<QByteArray> exported = file.readAll().split('\n');
        QCOMPARE(exported.first(), QByteArray(Journal_header) + "\r");
        QCOMPARE(*Parse_journal_line(QString::fromUtf8(exported[2].chopped(1))),
                 window.shown().back());

        // The "missing" folder is never created, so the export must return false and say so in the
        // status.
        QVERIFY(!window.export_to(dir.filePath("missing/export.csv")));
        QVERIFY2(window.status().startsWith("The export failed"), qPrintable(window.status()));
    }

    void every_control_has_an_accessible_name() {
        QTemporaryDir dir;
        Journal_window window(dir.path(), Language::Italian);
        // Only widgets that take focus and carry an object name are checked, and the failure
        // message names the widget found without an accessible name.
        for (QWidget* control : window.findChildren<QWidget*>())
            // Qt's own parts (a spin box's line edit) are named through their control.
            if (control->focusPolicy() != Qt::NoFocus && !control->objectName().isEmpty() &&
                !control->objectName().startsWith("qt_"))
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
};

QTEST_MAIN(Test_journal_window)
#include "test_journal_window.moc"
