// The line tap: frames numbered without gaps, the oldest dropped when full, and a reader
// that asks for what came after its last frame gets exactly that, while the link records.
#include <QtTest>
#include <thread>

#include "link/line_tap.h"

using namespace rz;

namespace {

std::vector<std::string> Bytes(const std::vector<Tapped_frame>& frames) {
    std::vector<std::string> bytes;
    for (const Tapped_frame& frame : frames)
        bytes.push_back(frame.bytes);
    return bytes;
}

} // namespace

class Test_line_tap : public QObject {
    Q_OBJECT
private slots:
    void reader_gets_what_came_after_its_last_frame() {
        Line_tap tap(3);
        QVERIFY(tap.since(0).empty());
        tap.record(Frame_direction::Tx, "a");
        tap.record(Frame_direction::Rx, "b", Frame_mark::Refused, "bad LRC");
        const auto first = tap.since(0);
        QCOMPARE(Bytes(first), (std::vector<std::string>{"a", "b"}));
        QCOMPARE(first[1].number, std::uint64_t(2));
        QCOMPARE(first[1].why, std::string("bad LRC"));
        QVERIFY(first[0].at <= first[1].at);

        tap.record(Frame_direction::Tx, "c");
        tap.record(Frame_direction::Rx, "d");
        // Full at three: "a" went. A reader still at 1 gets what is kept, one at 3 the rest.
        QCOMPARE(Bytes(tap.since(1)), (std::vector<std::string>{"b", "c", "d"}));
        QCOMPARE(Bytes(tap.since(0)), (std::vector<std::string>{"b", "c", "d"}));
        QCOMPARE(Bytes(tap.since(3)), std::vector<std::string>{"d"});
        QVERIFY(tap.since(4).empty());
        QVERIFY(tap.since(99).empty());
        QCOMPARE(tap.last_number(), std::uint64_t(4));
    }

    void reader_on_another_thread_misses_nothing_kept() {
        constexpr int Frames = 20000;
        Line_tap tap(Frames);
        std::thread writer([&tap] {
            for (int i = 1; i <= Frames; ++i)
                tap.record(Frame_direction::Tx, std::to_string(i));
        });
        std::uint64_t last = 0;
        int expected = 1;
        bool in_order = true;
        while (last < Frames) {
            for (const Tapped_frame& frame : tap.since(last)) {
                in_order = in_order && frame.bytes == std::to_string(expected++);
                last = frame.number;
            }
        }
        writer.join();
        QVERIFY(in_order);
        QCOMPARE(expected, Frames + 1);
    }
};

QTEST_GUILESS_MAIN(Test_line_tap)
#include "test_line_tap.moc"
