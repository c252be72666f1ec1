// Judging a reply against its request: each row is named after what came back.
#include <QtTest>

#include "protocol/codec.h"
#include "protocol/reply_judgement.h"

using namespace rz;

namespace {

// A frame with its LRC: ":" + body + LRC + CR LF.
QString Framed(const std::string& body) {
    // The LRC covers only the body, so any body is framed correctly and a row can break exactly
    // one thing.
    return QString::fromStdString(":" + body + Compute_lrc(body) + "\r\n");
}

} // namespace

class Test_reply_judgement : public QObject {
    Q_OBJECT
private slots:
    // weight asks address 03 for one input register from 0000, status asks for the status byte,
    // and setpoints writes two registers from 0110 with four data bytes.
    void judge_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("failure");
        const QString weight = Framed("0304"
                                      "00000001");
        const QString status = Framed("0307");
        const QString setpoints = Framed("0310"
                                         "01100002"
                                         "04"
                                         "00010002");
        // The failure column is an int, so Reply_failure needs no meta-type registration.
        auto row = [](const char* name, const QString& request, const QString& reply,
                      Reply_failure failure) {
            QTest::newRow(name) << request << reply << int(failure);
        };
        row("weight", weight,
            Framed("030402"
                   "01F4"),
            Reply_failure::None);
        row("status", status, Framed("030704"), Reply_failure::None);
        row("set-points acknowledged", setpoints,
            Framed("0310"
                   "01100002"),
            Reply_failure::None);
        row("nothing came", weight, "", Reply_failure::Timeout);
        // 03+04+02+01+F4 = 0xFE, whose LRC is 02, so the trailing 00 is wrong.
        row("wrong LRC", weight, ":03040201F400\r\n", Reply_failure::Bad_lrc);
        row("lower-case digits", weight, ":03040201f4FF\r\n", Reply_failure::Malformed);
        // ":0304" holds no LRC at all and is judged malformed, not short.
        row("cut short", weight, ":0304\r\n", Reply_failure::Malformed);
        // Byte count 02 promises one register, but none follows.
        row("one register short", weight, Framed("030402"), Reply_failure::Wrong_length);
        row("two registers for one", weight,
            Framed("030404"
                   "01F40000"),
            Reply_failure::Wrong_length);
        // Function 0x84 is the exception form of 0x04, as 0x90 is of 0x10.
        row("illegal address", weight, Framed("038402"), Reply_failure::Exception);
        row("write refused", setpoints, Framed("039004"), Reply_failure::Exception);
        // An acknowledgement echoing register 0120 instead of 0110 is judged Wrong_length, not
        // Malformed.
        row("another register acknowledged", setpoints,
            Framed("0310"
                   "01200002"),
            Reply_failure::Wrong_length);
        row("another function", weight,
            Framed("030302"
                   "01F4"),
            Reply_failure::Malformed);
    }
    void judge() {
        QFETCH(QString, request);
        QFETCH(QString, reply);
        QFETCH(int, failure);
        const Reply_failure judged = Judge_reply(request.toStdString(), reply.toStdString());
        // Comparing names makes a mismatch print readable names instead of integers.
        QCOMPARE(Failure_name(judged), Failure_name(Reply_failure(failure)));
    }

    // Expected_prefix gives the function and the byte count a read asks for, or the function and
    // echoed register of a single write: five registers are 0x0A bytes, nine inputs round up to
    // two.
    void expected_prefix_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("status") << Framed("0107") << "07";
        QTest::newRow("five registers") << Framed("0104"
                                                  "00000005")
                                        << "040A";
        QTest::newRow("two coils") << Framed("0101"
                                             "00000002")
                                   << "0101";
        QTest::newRow("nine inputs") << Framed("0102"
                                               "00000009")
                                     << "0202";
        QTest::newRow("single register") << Framed("0106"
                                                   "08020005")
                                         << "060802";
        // Without a colon there is no frame, so the prefix is empty.
        QTest::newRow("not a frame") << "0103"
                                     << "";
    }
    void expected_prefix() {
        QFETCH(QString, request);
        QFETCH(QString, prefix);
        QCOMPARE(QString::fromStdString(Expected_prefix(request.toStdString())), prefix);
    }
};

QTEST_GUILESS_MAIN(Test_reply_judgement)
#include "test_reply_judgement.moc"
