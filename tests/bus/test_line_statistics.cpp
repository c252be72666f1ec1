// The counts per address: each outcome in its column, the times of the replies that came,
// the failure rate, and a reset.
#include <QtTest>

#include "bus/line_statistics.h"

using namespace rz;
using std::chrono::microseconds;

class Test_line_statistics : public QObject {
    Q_OBJECT
private slots:
    // Seven requests to address 4, one per outcome plus a second success, so each column is
    // checked against a count of one or two.
    void each_outcome_in_its_column() {
        Line_statistics s;
        const auto t0 = std::chrono::system_clock::time_point(std::chrono::seconds(1000));
        s.record(4, Reply_failure::None, microseconds(12500), t0);
        s.record(4, Reply_failure::None, microseconds(9000), t0);
        // A time-out brings no reply time, so it cannot move last_ms or highest_ms.
        s.record(4, Reply_failure::Timeout, std::nullopt, t0 + std::chrono::seconds(1));
        s.record(4, Reply_failure::Bad_lrc, microseconds(20000), t0 + std::chrono::seconds(2));
        s.record(4, Reply_failure::Malformed, microseconds(1000), t0);
        s.record(4, Reply_failure::Wrong_length, microseconds(1000), t0);
        s.record(4, Reply_failure::Exception, microseconds(3000), t0 + std::chrono::seconds(3));
        s.record(5, Reply_failure::None, microseconds(7000), t0);
        s.record(0, Reply_failure::None, microseconds(7000), t0);  // not an address: ignored
        s.record(33, Reply_failure::None, microseconds(7000), t0); // nor this

        const Address_statistics& four = s.of(4);
        QCOMPARE(four.requests, 7L);
        QCOMPARE(four.answered, 2L);
        QCOMPARE(four.timeouts, 1L);
        QCOMPARE(four.bad_lrc, 1L);
        QCOMPARE(four.malformed, 1L);
        QCOMPARE(four.wrong_length, 1L);
        QCOMPARE(four.exceptions, 1L);
        // Bad replies are the four spoilt answers; the time-out is counted apart.
        QCOMPARE(four.bad_replies(), 4L);
        // Five of seven requests failed, time-out included: 100 * 5 / 7.
        QCOMPARE(four.failure_rate(), 100.0 * 5 / 7);
        // The exception's 3000 us, recorded last, gives last_ms 3.0: a failed reply's time still
        // counts.
        QCOMPARE(*four.last_ms, 3.0);
        // The highest comes from the bad-lrc reply's 20000 us.
        QCOMPARE(*four.highest_ms, 20.0);
        QVERIFY(*four.last_failure == t0 + std::chrono::seconds(3));
        QCOMPARE(s.of(5).requests, 1L);
        QCOMPARE(s.of(5).failure_rate(), 0.0);
        QVERIFY(!s.of(5).last_failure);
        // The ignored record at 0 left nothing behind, and of(0) still reads back as zero counts.
        QCOMPARE(s.of(0).requests, 0L);

        s.reset();
        QVERIFY(s.of(4) == Address_statistics{});
        // With no requests the rate is 0.
        QCOMPARE(Address_statistics{}.failure_rate(), 0.0);
    }
};

QTEST_GUILESS_MAIN(Test_line_statistics)
#include "test_line_statistics.moc"
