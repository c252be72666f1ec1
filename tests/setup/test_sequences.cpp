// A sequence is one unit of the write slots: a sample weight and its span command, a mode and
// its trim. Nothing comes between its parts, its later part goes only after the earlier one's
// acknowledgement, a given-up part drops the rest and says so, and a mode counts as entered
// only once acknowledged. Each row is what was seen on a slow or failing line.
#include <QTest>

#include "../core/param_edits.h"
#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

Q_DECLARE_METATYPE(std::vector<rz::Command_outcome>)

namespace {

// Division code 9: step 1, no decimals.
struct Sequence_bench : Bench {
    Sequence_bench() {
        instrument.set_division_code(9);
        pass();
    }
    // "refuse 0801 2", "drop 0802 1": the next so many writes at that register go wrong.
    void fault(const QString& text) {
        const QStringList words = text.split(' ');
        instrument.set_write_fault(static_cast<std::uint16_t>(words[1].toInt(nullptr, 16)),
                                   words[0] == "refuse" ? sim::Write_fault::Refuse
                                                        : sim::Write_fault::Drop_ack,
                                   words[2].toInt());
    }
    // What the window asks, posted as its handlers post it.
    void act(const QString& action) {
        loop.post([action](Setup_loop& running) {
            if (action == "span") running.Span_calibration("1000");
            if (action == "set-points")
                running.Send_group(Group::Setpoints, Edited_set("Set1=2", Address));
            if (action == "trim") running.Adjust_analog(Analog_row::Zero, 119);
            if (action == "tab away") running.Tab_changed(5, 0);
        });
    }
};

} // namespace

class Test_sequences : public QObject {
    Q_OBJECT
private slots:
    void a_sequence_is_one_unit_data() {
        QTest::addColumn<QString>("faults");
        // Actions separated by ";", each posted before the pass it is named in; "|" a pass.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<std::vector<Command_outcome>>("outcomes");
        using O = Command_outcome;
        const QString sample = "06 0801 03E8", span = "06 0800 0011", mode = "06 0802 0003",
                      trim = "06 4003 0077", end = "06 0802 0000",
                      setpoints = "10 0110 0002 04 0002 0000";
        QTest::newRow("clean line: the span, then the set-points")
            << ""
            << "span;set-points||" << Request_texts({sample, span, setpoints})
            << std::vector<O>{O::Span_done};
        QTest::newRow("sample refused twice: the set-points wait behind the span")
            << "refuse 0801 2"
            << "span|set-points|||" << Request_texts({sample, sample, sample, span, setpoints})
            << std::vector<O>{O::Span_done};
        QTest::newRow("sample given up: no span command, the set-points go")
            << "refuse 0801 6"
            << "span|set-points||||||"
            << Request_texts({sample, sample, sample, sample, sample, sample, setpoints})
            << std::vector<O>{O::Sample_given_up};
        QTest::newRow("mode unacknowledged once: entered again before the trim")
            << "drop 0802 1"
            << "trim|set-points||" << Request_texts({mode, mode, trim, setpoints})
            << std::vector<O>{O::Trim_written};
        QTest::newRow("mode given up: no trim; the next press enters it first")
            << "refuse 0802 6"
            << "trim||||||trim|" << Request_texts({mode, mode, mode, mode, mode, mode, mode, trim})
            << std::vector<O>{O::Adjust_mode_given_up, O::Trim_written};
        QTest::newRow("tab left while the mode is unanswered: the trim goes before the end")
            << "drop 0802 1"
            << "trim|tab away||" << Request_texts({mode, mode, trim, end})
            << std::vector<O>{O::Trim_written};
    }
    void a_sequence_is_one_unit() {
        QFETCH(QString, faults);
        QFETCH(QString, script);
        QFETCH(QStringList, writes);
        QFETCH(std::vector<Command_outcome>, outcomes);
        Sequence_bench bench;
        for (const QString& fault : faults.split(';', Qt::SkipEmptyParts))
            bench.fault(fault);
        QStringList sent;
        for (const QString& pass : script.split('|')) {
            for (const QString& action : pass.split(';', Qt::SkipEmptyParts))
                bench.act(action);
            sent << Writes(bench.pass());
        }
        QCOMPARE(sent, writes);
        QCOMPARE(bench.view.commands, outcomes);
        QVERIFY(!bench.loop.write_slots().pending());
    }
};

QTEST_GUILESS_MAIN(Test_sequences)
#include "test_sequences.moc"
