// The simulator's model of line time: 10 bits a character, requests and replies each queued
// behind the one before them on their own wire.

#include <QTest>

#include "wire_clock.h"

using rz::sim::Nanos;
using rz::sim::Wire_clock;

namespace {

constexpr Nanos Ms = 1'000'000;

} // namespace

class Wire_clock_test : public QObject {
    Q_OBJECT
private slots:
    void character_times_data();
    void character_times();
    void request_waits_for_the_one_before();
    void reply_waits_for_delay_and_previous_reply();
    void unpaced_line_takes_no_time();
};

void Wire_clock_test::character_times_data() {
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("characters");
    QTest::addColumn<qint64>("nanoseconds");
    QTest::newRow("status request at 19200") << 19200 << 9 << qint64(4'687'500);
    QTest::newRow("one character at 19200") << 19200 << 1 << qint64(520'833);
    QTest::newRow("longest frame at 19200") << 19200 << 513 << qint64(267'187'500);
    QTest::newRow("one character at 9600") << 9600 << 1 << qint64(1'041'666);
}

void Wire_clock_test::character_times() {
    QFETCH(int, baud);
    QFETCH(int, characters);
    QFETCH(qint64, nanoseconds);
    const Wire_clock clock(baud, 0);
    QCOMPARE(clock.duration(characters), nanoseconds);
    // Character k of a reply is in once its own stop bit is: no rounding piles up along it.
    QCOMPARE(clock.character_end(7 * Ms, characters - 1), 7 * Ms + nanoseconds);
}

void Wire_clock_test::request_waits_for_the_one_before() {
    Wire_clock clock(19200, 0);
    const Nanos first_end = clock.request_end(0, 9);
    QCOMPARE(first_end, Nanos(4'687'500));
    // Written at 1 ms, while the first was still going out: it follows it.
    QCOMPARE(clock.request_end(1 * Ms, 17), first_end + clock.duration(17));
    // Written long after: it starts when it arrives.
    QCOMPARE(clock.request_end(100 * Ms, 9), 100 * Ms + 4'687'500);
}

void Wire_clock_test::reply_waits_for_delay_and_previous_reply() {
    Wire_clock clock(19200, 20);
    QCOMPARE(clock.reply_start(10 * Ms), 30 * Ms);
    clock.reply_sent(30 * Ms, 11);
    const Nanos busy_until = 30 * Ms + clock.duration(11);
    // A request that ended 1 ms later would be answered while the first reply is still out.
    QCOMPARE(clock.reply_start(11 * Ms), busy_until);
    QCOMPARE(clock.reply_start(50 * Ms), 70 * Ms);
}

void Wire_clock_test::unpaced_line_takes_no_time() {
    Wire_clock clock(0, 5);
    QCOMPARE(clock.request_end(3 * Ms, 17), 3 * Ms);
    QCOMPARE(clock.reply_start(3 * Ms), 8 * Ms);
    QCOMPARE(clock.character_end(8 * Ms, 10), 8 * Ms);
}

QTEST_GUILESS_MAIN(Wire_clock_test)
#include "test_wire_clock.moc"
