// The reply length a request asks for: the wait for a reply sleeps until that much can have
// crossed the line.
#include <QTest>

#include "protocol/codec.h"
#include "protocol/reply_timing.h"

class Reply_timing_test : public QObject {
    Q_OBJECT
private slots:
    // Lengths count every character: colon, address, function, byte count, hex data, LRC and CR
    // LF; one register is 1+2+2+2+4+2+2 = 15.
    void expected_reply_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("length");
        const auto row = [](const char* name, const std::string& request, int length) {
            QTest::newRow(name) << QByteArray::fromStdString(request) << length;
        };
        row("status byte", rz::Build_request(1, "07", ""), 11);
        row("one holding register", rz::Build_request(1, "03", "10500001"), 15);
        // Eight registers are 16 bytes, 32 hex digits: 1+2+2+2+32+2+2 = 43.
        row("eight input registers", rz::Build_request(32, "04", "00000008"), 43);
        row("nine coils", rz::Build_request(1, "01", "00000009"), 15);
        // Each write row expects 17 characters, an echo with four data bytes.
        row("one register written", rz::Build_request(1, "06", "00200001"), 17);
        row("registers written", rz::Build_request(1, "10", "400000020400010002"), 17);
        row("coils written", rz::Build_request(1, "0F", "000000020103"), 17);
        // Unknown functions, cut-short reads and lines without a colon give 0.
        row("unknown function", rz::Build_request(1, "2B", "0E01"), 0);
        row("read cut short", ":0103105", 0);
        row("no colon", "0107F8\r\n", 0);
        row("empty", "", 0);
    }
    void expected_reply() {
        QFETCH(QByteArray, request);
        QFETCH(int, length);
        QCOMPARE(int(rz::Expected_reply_to(request.toStdString())), length);
    }

    // 24 characters of 10 bits are 240 bits; 12.5 ms matches 19200 baud, 9600 doubles it, and a
    // rate of 0 gives zero.
    void line_time_is_ten_bits_a_character() {
        using namespace std::chrono;
        QCOMPARE(duration_cast<microseconds>(rz::Line_time(24)).count(), 12500);
        QCOMPARE(duration_cast<microseconds>(rz::Line_time(24, 9600)).count(), 25000);
        QCOMPARE(rz::Line_time(24, 0).count(), 0);
    }
};

QTEST_GUILESS_MAIN(Reply_timing_test)
#include "test_reply_timing.moc"
