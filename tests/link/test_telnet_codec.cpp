// The Telnet layer of an RFC 2217 device server, as its client: IAC escaping both ways, the
// option talk answered without loops, the COM port subnegotiations read, in pieces of any size.
#include <QTest>

#include "link/com_port_settings.h"
#include "link/telnet_codec.h"

using namespace rz;
using Codec = Telnet_codec;
using Answer = Codec::Com_port_answer;

namespace {

// A literal's bytes, NULs included.
template <std::size_t N> QByteArray B(const char (&literal)[N]) {
    // N - 1 drops the literal's terminating NUL. The length comes from the array, not from strlen,
    // so embedded NULs stay.
    return QByteArray(literal, qsizetype(N - 1));
}

// Both conversions pass explicit sizes, so NUL and 255 bytes survive.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Converts QByteArray to std::string with its exact size, for the codec's input.
std::string Text(const QByteArray& bytes) {
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

// Feeds the bytes whole, in two halves at every split, and byte by byte: the same outcome each
// way, or the reason it differed.
struct Fed {
    // Bytes the codec passed on as line data, appended across all pieces.
    std::string data;
    // Bytes the codec queued to send back to the server.
    std::string answers;
    // Com-port subnegotiation answers the codec read.
    std::vector<Answer> com_port;
};
// The codec is taken by value, so each call starts from a fresh state. The last piece may be
// shorter than piece.
Fed Feed(Codec codec, const std::string& bytes, std::size_t piece) {
    Fed fed;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        codec.feed(std::string_view(bytes).substr(at, piece), fed.data);
    // Answers are taken only after all pieces, so answers queued by earlier pieces build up in the
    // codec.
    fed.answers = codec.take_answers();
    fed.com_port = codec.take_com_port_answers();
    return fed;
}

} // namespace

class Test_telnet_codec : public QObject {
    Q_OBJECT
private slots:
    // Columns are the bytes handed to escape and the bytes expected on the wire.
    void escape_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("a frame as it is") << B(":0107F8\r\n") << B(":0107F8\r\n");
        // The literal is split so "b", a hex digit, is not swallowed into the "\xff" escape.
        QTest::newRow("IAC doubled") << B("a\xff"
                                          "b")
                                     << B("a\xff\xff"
                                          "b");
        // Each 255 is doubled on its own, so two become four.
        QTest::newRow("two IACs") << B("\xff\xff") << B("\xff\xff\xff\xff");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void escape() {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, sent);
        // escape is static and needs no codec state.
        QCOMPARE(Bytes(Codec::escape(Text(data))), sent);
    }

    // What the server sends, and what reaches the line's reader and goes back to the server.
    void server_bytes_data() {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("answers");
        QTest::newRow("plain reply") << B(":010700F8\r\n") << B(":010700F8\r\n") << QByteArray();
        QTest::newRow("IAC IAC is a 255") << B("x\xff\xffy") << B("x\xffy") << QByteArray();
        // NOP and GA drop out of the stream entirely, leaving the data on both sides joined.
        QTest::newRow("NOP and GA vanish") << B(":01\xff\xf1"
                                                "07\xff\xf9"
                                                "00")
                                           << B(":010700") << QByteArray();
        QTest::newRow("binary offered is taken")
            << B("\xff\xfb\x00") << QByteArray() << B("\xff\xfd\x00");
        QTest::newRow("binary asked is agreed")
            << B("\xff\xfd\x00") << QByteArray() << B("\xff\xfb\x00");
        QTest::newRow("echo offered is refused")
            << B("\xff\xfb\x01") << QByteArray() << B("\xff\xfe\x01");
        QTest::newRow("terminal type asked is refused")
            << B("\xff\xfd\x18") << QByteArray() << B("\xff\xfc\x18");
        // A repeated offer of an option already agreed gets no second answer, which is what keeps
        // the option talk from looping.
        QTest::newRow("offered twice, answered once")
            << B("\xff\xfb\x03\xff\xfb\x03") << QByteArray() << B("\xff\xfd\x03");
        // Withdrawing an agreed option is acknowledged with the matching refusal.
        QTest::newRow("withdrawn after agreed")
            << B("\xff\xfb\x03\xff\xfc\x03") << QByteArray() << B("\xff\xfd\x03\xff\xfe\x03");
        // Withdrawing something never on gets no reply, so two sides cannot keep answering each
        // other.
        QTest::newRow("withdrawal of what was never on: no answer")
            << B("\xff\xfc\x05\xff\xfe\x05") << QByteArray() << QByteArray();
        // A subnegotiation for another option is dropped with its payload, and the data around it
        // still gets through.
        QTest::newRow("other subnegotiation ignored") << B("a\xff\xfa\x18\x01\xff\xf0"
                                                           "b")
                                                      << B("ab") << QByteArray();
        QTest::newRow("data around option talk") << B(":01\xff\xfd\x01"
                                                      "07\r\n")
                                                 << B(":0107\r\n") << B("\xff\xfc\x01");
    }
    void server_bytes() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, answers);
        // Byte by byte splits every command, and the 2-byte pieces split some commands at other
        // points.
        for (std::size_t piece : {std::size_t(1000), std::size_t(1), std::size_t(2)}) {
            const Fed fed = Feed(Codec(), Text(in), piece);
            QCOMPARE(Bytes(fed.data), data);
            QCOMPARE(Bytes(fed.answers), answers);
            // None of these rows carries a com-port subnegotiation.
            QVERIFY(fed.com_port.empty());
        }
    }

    // Columns are the server's reply to the client's own offer of option 0x2c, the resulting state
    // as an int, and what the client sends back.
    void com_port_option_agreed_or_refused_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("answers");
        // The server agreeing to what the client offered needs no reply.
        QTest::newRow("DO: agreed, no answer")
            << B("\xff\xfd\x2c") << int(Codec::Com_port::Agreed) << QByteArray();
        QTest::newRow("DONT: refused, no answer")
            << B("\xff\xfe\x2c") << int(Codec::Com_port::Refused) << QByteArray();
        // A reply about another option leaves the com-port state at Asked, though that option is
        // still answered.
        QTest::newRow("nothing yet")
            << B("\xff\xfb\x03") << int(Codec::Com_port::Asked) << B("\xff\xfd\x03");
        // The server's own offer of the option is refused, and its DO still agrees to the client's
        // offer.
        QTest::newRow("server's own WILL refused")
            << B("\xff\xfb\x2c\xff\xfd\x2c") << int(Codec::Com_port::Agreed) << B("\xff\xfe\x2c");
    }
    void com_port_option_agreed_or_refused() {
        QFETCH(QByteArray, reply);
        QFETCH(int, state);
        QFETCH(QByteArray, answers);
        Codec codec;
        // ask_com_port returns the offer to send and moves the state to Asked.
        QCOMPARE(Bytes(codec.ask_com_port()), B("\xff\xfb\x2c"));
        std::string data;
        codec.feed(Text(reply), data);
        QCOMPARE(int(codec.com_port()), state);
        QCOMPARE(Bytes(codec.take_answers()), answers);
        // Option talk alone must put nothing into the line data.
        QVERIFY(data.empty());
    }

    // The server's answers to the settings, with an escaped 255 in a value, split anywhere.
    void com_port_answers_are_read() {
        // There are two subnegotiations with data bytes between and after them. The second value
        // is an escaped 255 that must be read as one byte, and ":0" plus "1" make the expected
        // ":01".
        const std::string in = Text(B("\xff\xfa\x2c\x65\x00\x00\x4b\x00\xff\xf0"
                                      ":0\xff\xfa\x2c\x66\xff\xff\xff\xf0"
                                      "1"));
        // Pieces of 3 cut into the IAC pairs inside and at the end of the subnegotiations.
        for (std::size_t piece : {std::size_t(1000), std::size_t(1), std::size_t(3)}) {
            const Fed fed = Feed(Codec(), in, piece);
            QCOMPARE(Bytes(fed.data), B(":01"));
            QCOMPARE(fed.com_port.size(), std::size_t(2));
            // The answers carry the request's command plus 100, as 101 to 104 here against the
            // request's 1 to 4 show.
            QCOMPARE(int(fed.com_port[0].command), 101);
            QCOMPARE(Bytes(fed.com_port[0].value), B("\x00\x00\x4b\x00"));
            QCOMPARE(int(fed.com_port[1].command), 102);
            QCOMPARE(Bytes(fed.com_port[1].value), B("\xff"));
        }
    }

    void settings_request_asks_19200_8n1() {
        // There are four subnegotiations, one per setting, for commands 1 to 4. The baud rate goes
        // as four bytes, highest first.
        QCOMPARE(Bytes(Com_port_settings_request()), B("\xff\xfa\x2c\x01\x00\x00\x4b\x00\xff\xf0"
                                                       "\xff\xfa\x2c\x02\x08\xff\xf0"
                                                       "\xff\xfa\x2c\x03\x01\xff\xf0"
                                                       "\xff\xfa\x2c\x04\x01\xff\xf0"));
    }

    void settings_answers_are_checked_data() {
        QTest::addColumn<QByteArray>("baud");
        QTest::addColumn<QByteArray>("size");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("refusal");
        // The explicit length keeps the leading NULs, which a plain char pointer constructor would
        // stop at.
        const QByteArray b19200("\x00\x00\x4b\x00", 4);
        QTest::newRow("as asked") << b19200 << B("\x08") << true << QString();
        QTest::newRow("another baud rate")
            << B("\x00\x00\x25\x80") << B("\x08") << true << "the server keeps 9600 baud";
        QTest::newRow("seven data bits")
            << b19200 << B("\x07") << true << "the server keeps 7 data bits";
        // A baud value of two bytes is refused as malformed rather than read as a smaller rate.
        QTest::newRow("baud rate value cut short")
            << B("\x4b\x00") << B("\x08") << true
            << "the server's answer to the setting of baud rate is malformed";
        // answered is false when any setting has no answer, and the refusal names the missing one.
        QTest::newRow("no answer to the data bits")
            << b19200 << QByteArray() << false
            << "the server did not answer the setting of data bits";
    }
    void settings_answers_are_checked() {
        QFETCH(QByteArray, baud);
        QFETCH(QByteArray, size);
        QFETCH(bool, answered);
        QFETCH(QString, refusal);
        // The answers to 103 and 104 always match the request; 102 is added only when the row
        // gives a size.
        std::vector<Answer> answers = {{101, Text(baud)}, {103, "\x01"}, {104, "\x01"}};
        if (!size.isEmpty()) answers.push_back({102, Text(size)});
        QCOMPARE(Com_port_settings_answered(answers), answered);
        const auto refused = Com_port_settings_refusal(answers);
        // No refusal maps to an empty QString.
        QCOMPARE(refused ? QString::fromStdString(*refused) : QString(), refusal);
    }
};

QTEST_GUILESS_MAIN(Test_telnet_codec)
#include "test_telnet_codec.moc"
