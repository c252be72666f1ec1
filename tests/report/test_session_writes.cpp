// The session's writes at the report's end: what the session keeps (its latest lines, the rest
// counted, every line passed on to the program's journal) and how they read on paper, broken
// before the value column's end in both languages.
#include <QTest>

#include "report/report_composer.h"
#include "report/session_writes_section.h"
#include "settings/session_journal.h"

using namespace rz;

namespace {

// Every line gets the same time, which the expected lines show as 09:05:07; an empty "before"
// stands for a register not read before the write, which prints only "after".
Journal_line Write(int reg, QString before, QString after, QString outcome, QString group = {}) {
    Journal_line line;
    line.time = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
    line.address = 3;
    line.source = QStringLiteral("setup window");
    line.group = std::move(group);
    line.reg = reg;
    line.before = std::move(before);
    line.after = std::move(after);
    line.outcome = std::move(outcome);
    return line;
}

// Turns each report line into its text with Line_text, so a whole report compares as a list of
// lines.
QStringList Text_of(const Report& report) {
    QStringList lines;
    for (const Report_line& line : report)
        lines << QString::fromStdString(Line_text(line));
    return lines;
}

// A Journal_sink that keeps every line it is handed, so the test can count what the session passed
// on.
struct Kept_lines : Journal_sink {
    void append(Journal_line line) override { lines.push_back(std::move(line)); }
    std::vector<Journal_line> lines;
};

} // namespace

class Test_session_writes : public QObject {
    Q_OBJECT
private slots:
    void the_session_keeps_its_latest_lines_and_passes_all_on() {
        Kept_lines program;
        // Keeps 2 lines: after registers 1, 2 and 3 it holds 2 and 3 and counts 1 dropped, while
        // the sink has received all 3.
        Session_journal session(&program, 2);
        for (int reg : {1, 2, 3})
            session.append(Write(reg, {}, "0001", "acknowledged (1 try)"));
        const Session_writes writes = session.writes();
        QCOMPARE(writes.dropped, 1);
        QCOMPARE(int(writes.lines.size()), 2);
        QCOMPARE(writes.lines.front().reg, 2);
        QCOMPARE(writes.lines.back().reg, 3);
        QCOMPARE(int(program.lines.size()), 3);
    }

    void writes_on_paper_data() {
        // Stored as int and cast back, so the column needs no registered metatype for Language.
        QTest::addColumn<int>("language"); // Language
        QTest::addColumn<int>("dropped");
        QTest::addColumn<QList<Journal_line>>("lines");
        QTest::addColumn<QStringList>("expected");
        // Each line is indented by Report_left_column - 1 blanks; following lines get 10 more, the
        // width of "09:05:07  ", so they start under the text after the time.
        const QString lead(Report_left_column - 1, ' ');
        const QString text = lead + QString(10, ' ');
        QTest::newRow("none, English") << int(Language::English) << 0 << QList<Journal_line>{}
                                       << QStringList{"", lead + "Write journal of this session",
                                                      lead + "No writes in this session"};
        // With 4 dropped, the count line comes right after the heading; the register prints in hex
        // without leading zeros (0x1100 as "1100") and the outcome goes on its own indented line.
        QTest::newRow("read before, Italian")
            << int(Language::Italian) << 4
            << QList<Journal_line>{Write(0x1100, "0005", "0007", "acknowledged (1 try)",
                                         "Parameters")}
            << QStringList{"", lead + "Registro scritture della sessione",
                           lead + "(4 scritture precedenti non riportate)",
                           lead + "09:05:07  Parameters, reg. 1100: prima 0005, dopo 0007",
                           text + "acknowledged (1 try)"};
        QTest::newRow("not read, no group, refused")
            << int(Language::English) << 0
            << QList<Journal_line>{Write(0x2000, {}, "0001",
                                         "refused: exception 04, device failure (6 tries)")}
            << QStringList{"", lead + "Write journal of this session",
                           lead + "09:05:07  reg. 2000: after 0001",
                           text + "refused: exception 04, device failure (6 tries)"};
        // Sixteen 4-digit values, too many for one line: the first line breaks after 0007 to stay
        // within Report_value_end_column, and the rest continues on an indented line before the
        // outcome.
        const QString block = QStringLiteral("0001 0002 0003 0004 0005 0006 0007 0008 0009 000A "
                                             "000B 000C 000D 000E 000F 0010");
        QTest::newRow("a block longer than the line")
            << int(Language::English) << 0
            << QList<Journal_line>{Write(0x1000, {}, block, "acknowledged (2 tries)",
                                         "Configuration")}
            << QStringList{"", lead + "Write journal of this session",
                           lead + "09:05:07  Configuration, reg. 1000: after 0001 0002 0003 0004 "
                                  "0005 0006 0007",
                           text + "0008 0009 000A 000B 000C 000D 000E 000F 0010",
                           text + "acknowledged (2 tries)"};
    }

    void writes_on_paper() {
        QFETCH(int, language);
        QFETCH(int, dropped);
        QFETCH(QList<Journal_line>, lines);
        QFETCH(QStringList, expected);
        Report report;
        // Session_writes is built from the row's lines and its dropped count.
        Add_session_writes(report, {{lines.begin(), lines.end()}, dropped}, Language(language));
        const QStringList got = Text_of(report);
        QCOMPARE(got, expected);
        for (const QString& line : got)
            QVERIFY2(line.size() <= Report_value_end_column, qPrintable(line));
        QVERIFY(report.at(1).runs.at(0).bold);
    }
};

QTEST_MAIN(Test_session_writes)
#include "test_session_writes.moc"
