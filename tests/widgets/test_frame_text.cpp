// A frame's bytes as the traffic view shows them: a frame of the line reads as written, with its
// line end made visible; anything else on the line turns the whole frame into hex, so that no
// byte is hidden and nothing but printable ASCII reaches a cell or a file. The address and the
// function are read from the frame's own digits, or not at all.
#include <QTest>

#include "widgets/frame_text.h"

namespace {

constexpr int None = -1;

int Or_none(std::optional<int> value) {
    return value.value_or(None);
}

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

class Test_frame_text : public QObject {
    Q_OBJECT
private slots:
    void frame_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("function");
        QTest::newRow("read request")
            << QByteArray(":030400000002F7\r\n") << ":030400000002F7<CR><LF>" << 3 << 4;
        QTest::newRow("write request, address 31") << QByteArray(":1F1011000001020000BD\r\n")
                                                   << ":1F1011000001020000BD<CR><LF>" << 31 << 0x10;
        QTest::newRow("exception reply")
            << QByteArray(":038402\r\n") << ":038402<CR><LF>" << 3 << 0x84;
        QTest::newRow("lower-case digits") << QByteArray(":1f04") << ":1f04" << 31 << 4;
        QTest::newRow("reply cut short after the address")
            << QByteArray(":03") << ":03" << 3 << None;
        QTest::newRow("one digit only") << QByteArray(":0") << ":0" << None << None;
        QTest::newRow("time-out: no characters") << QByteArray() << "" << None << None;
        QTest::newRow("line end alone") << QByteArray("\r\n") << "<CR><LF>" << None << None;
        QTest::newRow("no colon first")
            << QByteArray("x:0304\r\n") << "x:0304<CR><LF>" << None << None;
        QTest::newRow("address not hex, function digits after it")
            << QByteArray(":G30400") << ":G30400" << None << None;
        QTest::newRow("function not hex") << QByteArray(":03Z4") << ":03Z4" << 3 << None;
        QTest::newRow("NUL inside") << QByteArray(":03\0"
                                                  "4\r\n",
                                                  7)
                                    << "hex: 3A 30 33 00 34 0D 0A" << 3 << None;
        QTest::newRow("0xFF noise")
            << QByteArray("\xFF\xFF:01") << "hex: FF FF 3A 30 31" << None << None;
        QTest::newRow("UTF-8 letter")
            << QByteArray(":01\xC3\xA9") << "hex: 3A 30 31 C3 A9" << 1 << None;
        QTest::newRow("tab would split a saved line")
            << QByteArray(":01\t04") << "hex: 3A 30 31 09 30 34" << 1 << None;
        QTest::newRow("DEL") << QByteArray(":01\x7F") << "hex: 3A 30 31 7F" << 1 << None;
        QTest::newRow("a literal <CR> stays text")
            << QByteArray("<CR>~ ") << "<CR>~ " << None << None;
    }

    void frame() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, address);
        QFETCH(int, function);
        QCOMPARE(QString::fromStdString(rz::Frame_text(View(bytes))), text);
        QCOMPARE(Or_none(rz::Frame_address(View(bytes))), address);
        QCOMPARE(Or_none(rz::Frame_function(View(bytes))), function);
    }
};

QTEST_APPLESS_MAIN(Test_frame_text)
#include "test_frame_text.moc"
