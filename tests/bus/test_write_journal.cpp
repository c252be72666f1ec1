// The journal's lines of the writes: what a frame writes (its group, first register and
// values), the values before as read or acknowledged last, and how the write slots end each
// request once: acknowledged, refused, given up or never sent.
#include <QTest>

#include "../support/journal_check.h"
#include "bus/write_journal.h"
#include "core/register_map.h"
#include "protocol/codec.h"

using namespace rz;
using namespace rz::test;

namespace {

std::string Reply_to(const std::string& body) {
    return ":" + body + Compute_lrc(body) + "\r\n";
}

// A write's echo, as an instrument acknowledges it: the request's first 13 characters.
std::string Echo(const std::string& request) {
    return Reply_to(request.substr(1, 12));
}

const std::string Filter_write = Build_request(3, "10", "110000020400040001");

} // namespace

class Test_write_journal : public QObject {
    Q_OBJECT
private slots:
    void what_a_frame_writes_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("reg");
        QTest::addColumn<QString>("after");
        QTest::newRow("parameters block") << QString::fromStdString(Filter_write) << "Parameters"
                                          << 0x1100 << "0004 0001";
        QTest::newRow("division") << QString::fromStdString(Build_request(3, "06", "1050000E"))
                                  << "Division" << 0x1050 << "000E";
        QTest::newRow("zero command")
            << QString::fromStdString(Build_request(3, "06", "08000010")) << "command" << 0x0800
            << "0010";
        QTest::newRow("relays") << QString::fromStdString(Build_request(3, "0F", "0000000201" "03"))
                                << "relays" << 0 << "03";
    }
    void what_a_frame_writes() {
        QFETCH(QString, frame);
        QFETCH(QString, group);
        QFETCH(int, reg);
        QFETCH(QString, after);
        const std::optional<Journal_line> line = Write_line_of(frame.toStdString());
        QVERIFY(line);
        QCOMPARE(line->address, 3);
        QCOMPARE(line->group, group);
        QCOMPARE(line->reg, reg);
        QCOMPARE(line->after, after);
        QVERIFY(!line->frame.endsWith('\n'));
        QVERIFY(!Write_line_of(Build_request(3, "03", "11000005")));
    }

    // Before is what was read, then what the last acknowledged write put there; a write that
    // was not acknowledged leaves it unknown.
    void before_as_read_or_acknowledged() {
        Memory_journal sink;
        Write_journal journal(&sink, "console");
        const std::string read = Build_request(3, "03", "11000002");
        journal.note_read(read, Reply_to("03030400020007"));
        journal.ended({Write_end::Kind::Acknowledged, Filter_write, 1, 0});
        journal.ended({Write_end::Kind::Given_up, Filter_write, 6, 0});
        journal.ended({Write_end::Kind::Not_sent, Filter_write, 0, 0});
        QCOMPARE(sink.lines.size(), std::size_t(3));
        QCOMPARE(sink.lines[0].before, QString("0002 0007"));
        QCOMPARE(sink.lines[0].outcome, QString("acknowledged (1 try)"));
        QCOMPARE(sink.lines[0].source, QString("console"));
        QCOMPARE(sink.lines[1].before, QString("0004 0001"));
        QCOMPARE(sink.lines[1].outcome, QString("given up: no acknowledgement (6 tries)"));
        QCOMPARE(sink.lines[2].before, QString());
        QCOMPARE(sink.lines[2].outcome, QString("not sent"));
    }

    // Each request that goes into the slots ends once in the journal, with its tries.
    void the_slots_end_each_request_once() {
        Memory_journal sink;
        Write_journal journal(&sink, "setup window");
        Write_slots slots_under_test;
        journal.watch(slots_under_test);
        std::vector<Sent_frame> line;
        int refusals = 2;
        const auto instrument = [&](const std::string& request) -> std::optional<std::string> {
            std::string reply = Echo(request);
            // The division is refused twice with an exception, then taken.
            if (request.compare(3, 6, "061050") == 0 && refusals-- > 0)
                reply = Reply_to(request.substr(1, 2) + "8602");
            // The set-points never answer.
            if (request.compare(3, 6, "100110") == 0) reply.clear();
            line.push_back({request, reply});
            return reply;
        };
        const std::string division = Build_request(3, "06", "10500005");
        const std::string setpoints = Build_request(3, "10", "0110000204" "00010002");
        slots_under_test.put(Write_unit{division});
        slots_under_test.put(Write_unit{setpoints});
        const std::string zero = Build_request(3, "06", "08000010");
        slots_under_test.put(Write_unit{zero});
        for (int pass = 0; pass < 20; ++pass) {
            slots_under_test.serve_first(instrument);
            slots_under_test.serve_second(instrument);
        }
        const QStringList mismatches = Journal_mismatches(line, sink.lines);
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join("; ")));
        QCOMPARE(sink.lines.size(), std::size_t(3));
        QCOMPARE(sink.lines[0].outcome, QString("acknowledged (3 tries)"));
        QCOMPARE(sink.lines[1].outcome, QString("given up: no acknowledgement (6 tries)"));
        QCOMPARE(sink.lines[2].outcome, QString("acknowledged (1 try)"));
        // Cleared with a unit waiting: it is told as never sent.
        slots_under_test.put(Write_unit{division});
        slots_under_test.put(Write_unit{zero});
        slots_under_test.clear();
        QCOMPARE(sink.lines.size(), std::size_t(5));
        QCOMPARE(sink.lines[3].outcome, QString("not sent"));
        QCOMPARE(sink.lines[4].outcome, QString("not sent"));
    }

    void refusal_names_its_exception() {
        Write_end end{Write_end::Kind::Given_up, Filter_write, 6, 2};
        QCOMPARE(Write_outcome_text(end), QString("refused: exception 02, illegal data address (6 tries)"));
    }
};

QTEST_GUILESS_MAIN(Test_write_journal)
#include "test_write_journal.moc"
