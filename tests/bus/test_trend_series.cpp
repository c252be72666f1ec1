// The trend's memory: points per address in pass order, a state text kept as a gap, the last
// hour and no more, the instruments' decimals, and the runs the chart draws.
#include <QtTest>

#include "bus/trend_series.h"

using namespace rz;

// These registrations let QTest data columns and QCOMPARE hold these standard-library types.
Q_DECLARE_METATYPE(std::vector<std::int64_t>)
Q_DECLARE_METATYPE(std::vector<std::optional<double>>)
Q_DECLARE_METATYPE(std::vector<rz::Trend_run>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// A fixed base keeps expected times exact; only the differences from it matter.
constexpr std::int64_t T0 = 1'700'000'000'000; // some clock time, ms since the epoch
constexpr std::int64_t Minute = 60'000;

// Reduces points to their clock times so tests can compare what the hour window kept.
std::vector<std::int64_t> Times(const std::deque<Trend_point>& points) {
    std::vector<std::int64_t> times;
    for (const Trend_point& p : points)
        times.push_back(p.clock_ms);
    return times;
}

} // namespace

class Test_trend_series : public QObject {
    Q_OBJECT
private slots:
    // Points are kept per address in pass order. An address a pass leaves out gets no point there,
    // so address 7 has two points to address 3's three. An address never seen has no points, and
    // latest_ms is the last pass's time.
    void each_address_keeps_its_own_line() {
        Trend_series s;
        s.add_pass(T0, {{3, 12.5, 2}, {7, 100.0, 0}});
        s.add_pass(T0 + 500, {{3, 12.75, 2}, {7, std::nullopt, 0}});
        s.add_pass(T0 + 1000, {{3, 13.0, 2}});

        QCOMPARE(s.addresses(), (std::vector<int>{3, 7}));
        const std::deque<Trend_point> three{{T0, 12.5}, {T0 + 500, 12.75}, {T0 + 1000, 13.0}};
        QCOMPARE(s.points(3), three);
        const std::deque<Trend_point> seven{{T0, 100.0}, {T0 + 500, std::nullopt}};
        QCOMPARE(s.points(7), seven);
        QVERIFY(s.points(4).empty());
        QCOMPARE(s.latest_ms(), std::optional<std::int64_t>(T0 + 1000));
    }

    // Decimals and last value come from the address's latest sample, so address 1 moving from 0 to
    // 1 decimals reports 1. A nullopt sample is a gap: last_value becomes empty, but decimals stay
    // as the last real sample had them. An unknown address has neither.
    void decimals_and_last_value_follow_the_last_sample() {
        Trend_series s;
        s.add_pass(T0, {{1, 5.0, 0}, {2, 1.25, 2}});
        s.add_pass(T0 + 1, {{1, 5.5, 1}, {2, std::nullopt, 2}});
        QCOMPARE(s.decimals(1), std::optional<int>(1)); // the instrument was set up again
        QCOMPARE(s.last_value(1), std::optional<double>(5.5));
        QCOMPARE(s.decimals(2), std::optional<int>(2));
        QCOMPARE(s.last_value(2), std::optional<double>()); // a state text, not a weight
        s.add_pass(T0 + 2, {{1, std::nullopt, 0}});
        QCOMPARE(s.decimals(1), std::optional<int>(1)); // a gap has no decimals of its own
        QCOMPARE(s.decimals(9), std::optional<int>());
        QCOMPARE(s.last_value(9), std::optional<double>());
    }

    // Address 0 and address 33 are dropped on arrival, while 32 is kept.
    void addresses_off_the_bus_are_not_kept() {
        Trend_series s;
        s.add_pass(T0, {{0, 1.0, 0}, {33, 1.0, 0}, {32, 1.0, 0}});
        QCOMPARE(s.addresses(), std::vector<int>{32});
    }

    // A point stays while it is at most 60 minutes older than the newest pass. With the last pass
    // at T0 + 60 min + 1 ms, the T0 point is 60 min + 1 ms old and goes. At T0 + 120 min the T0 +
    // 30 min point is 90 minutes old and goes too.
    void one_hour_is_kept_data() {
        QTest::addColumn<std::int64_t>("last_pass");
        QTest::addColumn<std::vector<std::int64_t>>("kept");
        QTest::newRow("all within the hour")
            << T0 + 59 * Minute
            << std::vector<std::int64_t>{T0, T0 + 30 * Minute, T0 + 59 * Minute};
        QTest::newRow("the first exactly an hour old stays")
            << T0 + 60 * Minute
            << std::vector<std::int64_t>{T0, T0 + 30 * Minute, T0 + 60 * Minute};
        QTest::newRow("one millisecond more and it goes")
            << T0 + 60 * Minute + 1
            << std::vector<std::int64_t>{T0 + 30 * Minute, T0 + 60 * Minute + 1};
        QTest::newRow("after two hours only the last")
            << T0 + 120 * Minute << std::vector<std::int64_t>{T0 + 120 * Minute};
    }

    // The middle point is a gap, so gaps age out the same way weights do.
    void one_hour_is_kept() {
        QFETCH(std::int64_t, last_pass);
        QFETCH(std::vector<std::int64_t>, kept);
        Trend_series s;
        s.add_pass(T0, {{5, 1.0, 0}});
        s.add_pass(T0 + 30 * Minute, {{5, std::nullopt, 0}});
        s.add_pass(last_pass, {{5, 2.0, 0}});
        QCOMPARE(Times(s.points(5)), kept);
    }

    // An address missing from later passes is still pruned by their times. At T0 + 60 min its only
    // point is exactly an hour old and stays. At T0 + 61 min it goes, and with no points left the
    // address and its decimals are forgotten.
    void an_address_no_longer_read_goes_after_an_hour() {
        Trend_series s;
        s.add_pass(T0, {{5, 1.0, 0}, {6, 1.0, 0}});
        s.add_pass(T0 + 60 * Minute, {{6, 1.0, 0}});
        QCOMPARE(s.addresses(), (std::vector<int>{5, 6}));
        s.add_pass(T0 + 61 * Minute, {{6, 1.0, 0}});
        QCOMPARE(s.addresses(), std::vector<int>{6});
        QCOMPARE(s.decimals(5), std::optional<int>());
    }

    // A pass earlier than the newest point drops the points after it. The T0 + 2 min point is
    // removed when the pass at T0 + 1 min arrives, and the line goes on from there with 3.0 as its
    // last value.
    void a_clock_set_back_goes_on_from_the_new_time() {
        Trend_series s;
        s.add_pass(T0, {{1, 1.0, 0}});
        s.add_pass(T0 + 2 * Minute, {{1, 2.0, 0}});
        s.add_pass(T0 + Minute, {{1, 3.0, 0}});
        QCOMPARE(Times(s.points(1)), (std::vector<std::int64_t>{T0, T0 + Minute}));
        QCOMPARE(s.last_value(1), std::optional<double>(3.0));
    }

    // runs() splits an address's points into stretches of consecutive values, breaking at each
    // nullopt. Gaps at either end or in a row never give an empty run, and points that are all
    // gaps give no run at all.
    void runs_break_at_gaps_data() {
        QTest::addColumn<std::vector<std::optional<double>>>("values"); // one a second from T0
        QTest::addColumn<std::vector<Trend_run>>("runs");
        using V = std::vector<std::optional<double>>;
        using R = std::vector<Trend_run>;
        const auto at = [](int second, double value) {
            return Trend_xy{T0 + 1000 * second, value};
        };
        QTest::newRow("no gap") << V{1.0, 2.0, 3.0} << R{{at(0, 1), at(1, 2), at(2, 3)}};
        QTest::newRow("a gap in the middle")
            << V{1.0, 2.0, std::nullopt, 4.0} << R{{at(0, 1), at(1, 2)}, {at(3, 4)}};
        QTest::newRow("gaps at both ends")
            << V{std::nullopt, 2.0, 0.0, std::nullopt} << R{{at(1, 2), at(2, 0)}};
        QTest::newRow("two gaps in a row")
            << V{1.0, std::nullopt, std::nullopt, 4.0} << R{{at(0, 1)}, {at(3, 4)}};
        QTest::newRow("only gaps") << V{std::nullopt, std::nullopt} << R{};
    }

    void runs_break_at_gaps() {
        QFETCH(std::vector<std::optional<double>>, values);
        QFETCH(std::vector<Trend_run>, runs);
        Trend_series s;
        // Pass i comes i seconds after T0, so each row value lines up with the at(second, value)
        // points.
        for (std::size_t i = 0; i < values.size(); ++i)
            s.add_pass(T0 + 1000 * static_cast<std::int64_t>(i), {{2, values[i], 1}});
        // The window from T0 to T0 + 10 s covers every pass.
        QCOMPARE(s.runs(2, T0, T0 + 10'000, 1000), runs);
    }

    // The monitor did not poll for four minutes (the setup window was open): no line joins
    // the weight before to the one after, for any address, whatever was last drawn.
    void a_time_without_passes_breaks_every_line() {
        // add_gap puts a gap into every address's line at that time. Address 1 runs 11, 11, gap,
        // -20, which gives two runs. Address 2 is absent from the last pass and ends on the gap,
        // so its last value is empty while its decimals stay 1. Address 4 already ended on a gap,
        // so none is added and it keeps three points: two gaps and 2.0.
        Trend_series s;
        s.add_pass(T0, {{1, 11.0, 0}, {2, 3.0, 1}, {4, std::nullopt, 0}});
        s.add_pass(T0 + 1000, {{1, 11.0, 0}, {2, 3.5, 1}, {4, std::nullopt, 0}});
        s.add_gap(T0 + 4 * Minute);
        s.add_pass(T0 + 4 * Minute, {{1, -20.0, 0}, {4, 2.0, 0}});
        const auto at = [](std::int64_t ms, double value) { return Trend_xy{T0 + ms, value}; };
        QCOMPARE(s.runs(1, T0, T0 + 5 * Minute, 1000),
                 (std::vector<Trend_run>{{at(0, 11), at(1000, 11)}, {at(4 * Minute, -20)}}));
        QCOMPARE(s.runs(2, T0, T0 + 5 * Minute, 1000),
                 (std::vector<Trend_run>{{at(0, 3), at(1000, 3.5)}}));
        QCOMPARE(s.runs(4, T0, T0 + 5 * Minute, 1000),
                 (std::vector<Trend_run>{{at(4 * Minute, 2)}}));
        QCOMPARE(s.points(4).size(), std::size_t(3)); // a gap already there takes no other
        QCOMPARE(s.last_value(2), std::optional<double>());
        QCOMPARE(s.decimals(2), std::optional<int>(1));
    }

    // From the point before the window's start, so the line reaches the edge; nothing after
    // its end.
    void runs_cover_the_window_asked() {
        Trend_series s;
        for (int second = 0; second < 10; ++second)
            s.add_pass(T0 + 1000 * second, {{1, double(second), 0}});
        // For the window 4.5 s to 7 s, the run starts at the 4 s point, the last before the start,
        // and ends at the 7 s point, which lies on the end. The 8 s and 9 s points are left out,
        // so the run holds 4, 5, 6 and 7.
        const std::vector<Trend_run> runs = s.runs(1, T0 + 4500, T0 + 7000, 1000);
        QCOMPARE(runs.size(), std::size_t(1));
        QCOMPARE(runs[0].front(), (Trend_xy{T0 + 4000, 4.0}));
        QCOMPARE(runs[0].back(), (Trend_xy{T0 + 7000, 7.0}));
        QCOMPARE(runs[0].size(), std::size_t(4));
    }

    void a_long_run_keeps_the_lowest_and_highest_of_each_stretch() {
        Trend_run run;
        // Ten stretches of 100 ms, ten points each: a spike up in the third, down in the eighth.
        for (int ms = 0; ms < 1000; ms += 10) {
            double value = 5.0;
            if (ms == 230) value = 50.0;
            if (ms == 770) value = -50.0;
            run.push_back({T0 + ms, value});
        }
        // Thinned splits the window into stretches, here 10 of 100 ms each, and keeps at most the
        // lowest and highest point of each. That gives at most 20 points in time order, with both
        // spikes kept.
        const Trend_run thin = Thinned(run, T0, T0 + 1000, 10);
        QVERIFY(thin.size() <= 20);
        QVERIFY(std::is_sorted(thin.begin(), thin.end(), [](const Trend_xy& a, const Trend_xy& b) {
            return a.clock_ms < b.clock_ms;
        }));
        QVERIFY(std::find(thin.begin(), thin.end(), Trend_xy{T0 + 230, 50.0}) != thin.end());
        QVERIFY(std::find(thin.begin(), thin.end(), Trend_xy{T0 + 770, -50.0}) != thin.end());
        // A run already within the limit comes back unchanged.
        QCOMPARE(Thinned(thin, T0, T0 + 1000, 10), thin); // short enough already
    }

    // What the monitor shows becomes the trend's sample: weights with the decimals shown,
    // states and cells the pass did not read as gaps.
    void cells_become_samples_data() {
        // Each row's text is a monitor cell. A weight gives its value and the count of digits
        // after the point, so "   61.70" gives 61.7 with 2. State texts and an empty cell give a
        // gap with 0 decimals, yet each still yields one sample.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sampled");
        QTest::addColumn<std::optional<double>>("value");
        QTest::addColumn<int>("decimals");
        QTest::newRow("decimals kept") << "   61.70" << true << std::optional(61.7) << 2;
        QTest::newRow("negative") << "  -20" << true << std::optional(-20.0) << 0;
        QTest::newRow("three decimals") << "-0.005" << true << std::optional(-0.005) << 3;
        QTest::newRow("overload") << "  O-L" << true << std::optional<double>() << 0;
        QTest::newRow("error mark") << " ERROR" << true << std::optional<double>() << 0;
        QTest::newRow("not read in the pass") << "" << true << std::optional<double>() << 0;
    }
    void cells_become_samples() {
        QFETCH(QString, text);
        QFETCH(bool, sampled);
        QFETCH(std::optional<double>, value);
        QFETCH(int, decimals);
        // The cell is given address 7 so the sample's address can be checked against it.
        const std::vector<Trend_sample> samples = Trend_samples({{7, text.toStdString()}});
        QCOMPARE(samples.size(), sampled ? 1u : 0u);
        if (!sampled) return;
        QCOMPARE(samples[0].address, 7);
        QCOMPARE(samples[0].value, value);
        QCOMPARE(samples[0].decimals, decimals);
    }
};

// No QCoreApplication is created, since these tests need no event loop.
QTEST_APPLESS_MAIN(Test_trend_series)
#include "test_trend_series.moc"
