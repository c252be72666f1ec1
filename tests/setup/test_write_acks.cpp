// The acknowledgements of both write slots, one row per code: what each does to the pending
// flag, the slots, the retries, the read marks, the address and the window. The replies are
// crafted, so every code can be met whatever the simulated instrument would answer. A reply
// acknowledges only the write it echoes (address, function, register, value or count): the
// rows with another write in the slot show that anything else counts as a failure.
#include <QTest>

#include "setup_bench.h"

using namespace rz;
using namespace rz::test;

namespace {

// A reply line from its text with spaces for reading: "03 10 0110 0002".
QString R(QString body) {
    // Only the spaces are stripped before Reply; the offsets in Echoed_write assume that the line
    // starts with one marker character and then two address characters, as in ":030608\r\n".
    return QString::fromStdString(Reply(body.remove(' ').toStdString()));
}

// Eight registers from 0x3000, so the byte count is 0x10 (sixteen bytes). The third register,
// 0x3002, carries the address, which the slot-2 rows vary to see whether an acknowledgement moves
// the loop to it.
std::string Serial_block(int address) {
    return Frame("10", "3000000810"
                       "00010005" +
                           Hex4(address) + "0000000600000001" + "0000");
}

// What may wait in slot 2 while slot 1 is served.
std::string Slot2_frame(const QString& kind) {
    if (kind == "serial") return Serial_block(Address);
    // Six registers from 0x4000 with a byte count of 0x0C, which the "analog block" reply "03 10
    // 4000 0006" echoes.
    if (kind == "analog") return Frame("10", "400000060C1388000100020096F6180032");
    // Two coils from 0 in one data byte of zeros: the same frame Echoed_write builds for "03 0F
    // 0000 0002", since (2 + 7) / 8 = 1 byte.
    if (kind == "coils") return Frame("0F", "000000020100");
    if (kind == "span") return Frame("06", "08000011");
    if (kind == "level") return Frame("06", "08030000");
    if (kind == "trim") return Frame("06", "40030077");
    // An unknown kind, and the empty "none" of the slot-1 rows, gives an empty frame, so slot 2
    // stays empty.
    return {};
}

// Two registers from 0x0110 holding 1 and 2. Rows that name "set-points" keep this write in slot 1
// while the reply echoes something else, so those replies must count as failures.
const std::string Slot1_write = Frame("10", "011000020400010002");

// The write a reply echoes: the single register with its value, or a block of so many
// registers (or coils) of zeros.
std::string Echoed_write(const QString& reply) {
    // Characters 3–4 hold the function, 5–8 the start register and 9–12 the value for 06 or the
    // count for a block.
    const QString function = reply.mid(3, 2);
    const QString start = reply.mid(5, 4);
    const QString value = reply.mid(9, 4);
    // A single register is echoed in full, so the request must carry the same value: "03 06 0801
    // 03E8" gives Frame("06", "080103E8").
    if (function == "06") return Frame("06", (start + value).toStdString());
    const int count = value.toInt(nullptr, 16);
    // For coils, the count is rounded up to whole bytes; for registers, it is two bytes each. For
    // example, "03 10 1100 0005" gives count 5, ten bytes, Hex2(10), and twenty zero characters.
    const int bytes = function == "0F" ? (count + 7) / 8 : 2 * count;
    return Frame(function.toStdString(),
                 (start + value).toStdString() + Hex2(bytes) + std::string(2 * bytes, '0'));
}

// The request in the slot: the one the reply echoes, or the one named.
std::string Slot1_request(const QString& reply, const QString& request) {
    if (request == "set-points") return Slot1_write;
    // The end of test is register 0x0802 set to 0. A reply with 0x0007 at that register then
    // echoes another write, not this one.
    if (request == "end of test") return Frame("06", "08020000");
    // Register 0x0802 set to 3 is paired with a reply cut off before its value, which must fail.
    if (request == "mode") return Frame("06", "08020003");
    return Echoed_write(reply);
}

// Everything a slot's acknowledgement can change, as short texts; an untouched bench gives
// none of them.
QStringList Effects(Bench& bench) {
    const Shared_state& s = bench.state;
    const Write_slots& queue = bench.loop.write_slots();
    const Setup_flags& flags = bench.loop.flags();
    // The texts are appended in a fixed order: pending, slots, retries, set-points, groups 1 to 6,
    // division, menu, address, written, given up. The expected lists in the rows follow this
    // order, since QCOMPARE compares whole lists.
    QStringList effects;
    if (queue.pending()) effects << "pending";
    if (!queue.first().empty()) effects << "slot1";
    if (!queue.second().empty()) effects << "slot2";
    if (queue.retries() != 0) effects << QString("retries %1").arg(queue.retries());
    if (!flags.Setpoints_read) effects << "setpoints unread";
    // Group_read is indexed by tab + 1, so the parameters tab (2) is entry 3 and the analog tab
    // (5) is entry 6.
    for (int entry = 1; entry <= 6; ++entry)
        if (flags.Group_read[entry] == 0) effects << QString("group %1 unread").arg(entry);
    // The division counts as unread only when both the division value and the decimal count are
    // zero.
    if (s.Div_value[Address] == 0 && s.Dec_count[Address] == 0) effects << "division unread";
    if (flags.Menu_reenable) effects << "menu";
    // Address is the bench's own instrument address; only an acknowledged serial block is expected
    // to change it.
    if (s.Current_addr != Address) effects << QString("address %1").arg(s.Current_addr);
    for (Group group : bench.view.written)
        effects << "written " + QString::fromUtf8(Group_of(group).name.data());
    for (const auto& [group, exception_code] : bench.view.given_up)
        effects << QString("given up %1, exception %2")
                       .arg(QString::fromUtf8(Group_of(group).name.data()))
                       .arg(exception_code);
    return effects;
}

// The failures earlier passes would have left behind the request in the slot: each a
// request that got no reply.
void Fail_earlier(Bench& bench, int slot, const std::string& request, int failures) {
    // An empty reply means that no answer comes, so each served exchange here is one failure. The
    // caller later sets the real reply for the exchange under test.
    bench.link.replies[Body(request)] = "";
    for (int failure = 0; failure < failures; ++failure)
        slot == 1 ? bench.loop.Serve_slot1() : bench.loop.Serve_slot2();
}

// Division known, set-points and every tab read, nothing pending: each effect shows.
void Everything_read(Bench& bench, bool setup_mode) {
    // The first pass reads the division, version, status, live data, inputs, set-points and
    // outputs, which leaves the set-points marked as read.
    bench.pass();
    if (setup_mode) bench.loop.Enter_setup_mode();
    // Every group mark is set, so any "group N unread" comes only from the acknowledgement.
    bench.loop.flags().Group_read.fill(1);
    QVERIFY(bench.loop.flags().Setpoints_read);
    QVERIFY(Effects(bench).isEmpty());
}

} // namespace

// Each row starts from a bench with everything read, serves one slot exactly once with a crafted
// reply, and compares every effect the exchange left.
class Test_write_acks : public QObject {
    Q_OBJECT
private slots:
    void slot1_acknowledgements_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("request"); // empty: the write the reply echoes
        QTest::addColumn<QString>("slot2");
        QTest::addColumn<bool>("setup_mode");
        QTest::addColumn<int>("retries"); // before the exchange
        QTest::addColumn<QStringList>("effects");
        const QString none;
        // A set-points block acknowledgement clears the set-points mark, so they are read back,
        // and the window is told which group was written.
        QTest::newRow("set-points block") << R("03 10 0110 0002") << QString() << none << false << 0
                                          << QStringList{"setpoints unread", "written Set-points"};
        QTest::newRow("configuration block")
            << R("03 10 1000 0007") << QString() << none << false << 0
            << QStringList{"setpoints unread", "group 1 unread", "division unread",
                           "written Configuration"};
        QTest::newRow("command register") << R("03 06 0800 0010") << QString() << none << false << 0
                                          << QStringList{"setpoints unread"};
        // The sample weight keeps the pending flag and slot 2, so the span command waiting there
        // is served next.
        QTest::newRow("sample weight, the span command follows")
            << R("03 06 0801 03E8") << QString() << "span" << false << 0
            << QStringList{"pending", "slot2"};
        // A memory reset empties slot 1 and changes nothing else that Effects shows.
        QTest::newRow("memory reset")
            << R("03 10 0800 0002") << QString() << none << false << 0 << QStringList{};
        QTest::newRow("operating mode") << R("03 06 1010 0002") << QString() << none << false << 0
                                        << QStringList{"written Operating mode"};
        // A new division code forces both the division and the set-points to be read again.
        QTest::newRow("division code") << R("03 06 1050 0009") << QString() << none << false << 0
                                       << QStringList{"setpoints unread", "division unread"};
        QTest::newRow("parameters") << R("03 10 1100 0005") << QString() << none << false << 0
                                    << QStringList{"group 3 unread", "written Parameters"};
        // Three earlier failures leave no retries effect, so a matching acknowledgement resets the
        // retry count to 0.
        QTest::newRow("parameters after failures")
            << R("03 10 1100 0005") << QString() << none << false << 3
            << QStringList{"group 3 unread", "written Parameters"};
        QTest::newRow("relay outputs") << R("03 10 2000 0008") << QString() << none << false << 0
                                       << QStringList{"group 4 unread", "written Relay Outputs"};
        // Outside setup mode, ending a test gives the menu back; inside setup mode it does not.
        QTest::newRow("end of test, setup mode off")
            << R("03 06 0802 0000") << QString() << none << false << 0 << QStringList{"menu"};
        QTest::newRow("end of test in setup mode")
            << R("03 06 0802 0000") << QString() << none << true << 0 << QStringList{};
        // With a block waiting behind it, the end of test keeps the pending flag so that the block
        // goes out next, and the menu is not given back yet.
        QTest::newRow("end of test, serial block behind")
            << R("03 06 0802 0000") << QString() << "serial" << false << 0
            << QStringList{"pending", "slot2"};
        QTest::newRow("end of test, analog block behind")
            << R("03 06 0802 0000") << QString() << "analog" << false << 0
            << QStringList{"pending", "slot2"};
        // With coils behind it, the pending flag is cleared and the menu comes back; the coils
        // stay in slot 2, which is served regardless of the flag.
        QTest::newRow("end of test, coils behind") << R("03 06 0802 0000") << QString() << "coils"
                                                   << false << 0 << QStringList{"slot2", "menu"};
        // Starting a relay or analog test, or entering an adjustment, keeps the pending flag with
        // its follow-up write waiting in slot 2.
        QTest::newRow("relay test started") << R("03 06 0802 0005") << QString() << "coils" << false
                                            << 0 << QStringList{"pending", "slot2"};
        QTest::newRow("analog test started") << R("03 06 0802 0006") << QString() << "level"
                                             << false << 0 << QStringList{"pending", "slot2"};
        QTest::newRow("zero adjustment entered") << R("03 06 0802 0003") << QString() << "trim"
                                                 << false << 0 << QStringList{"pending", "slot2"};
        QTest::newRow("full-scale adjustment entered")
            << R("03 06 0802 0004") << QString() << "trim" << false << 0
            << QStringList{"pending", "slot2"};
        QTest::newRow("another mode")
            << R("03 06 0802 0007") << QString() << none << false << 0 << QStringList{};
        // A spoilt echo (a lone CR shifted its characters) ends no test and no block behind it.
        QTest::newRow("end of test echoed with another value")
            << R("03 06 0802 0007") << "end of test"
            << "analog" << false << 0 << QStringList{"pending", "slot1", "slot2", "retries 1"};
        QTest::newRow("mode echo without its value")
            << R("03 06 0802") << "mode" << none << false << 0
            << QStringList{"pending", "slot1", "retries 1"};
        // Register 0x1200 with count 1 is not the set-points block, so the exchange is one
        // failure.
        QTest::newRow("unknown acknowledgement")
            << R("03 10 1200 0001") << "set-points" << none << false << 0
            << QStringList{"pending", "slot1", "retries 1"};
        // Slot 2's own acknowledgement, met while slot 1 waits, adds a second failure to the one
        // already counted.
        QTest::newRow("slot 2's acknowledgement")
            << R("03 10 4000 0006") << "set-points" << none << false << 1
            << QStringList{"pending", "slot1", "retries 2"};
        // Function 0x90 is the Modbus exception answer to function 0x10; here it is a failure
        // whose code 02 is kept.
        QTest::newRow("exception") << R("03 90 02") << "set-points" << none << false << 0
                                   << QStringList{"pending", "slot1", "retries 1"};
        // Another instrument's acknowledgement says nothing of this one's write.
        QTest::newRow("set-points block acknowledged by address 5")
            << R("05 10 0110 0002") << "set-points" << none << false << 0
            << QStringList{"pending", "slot1", "retries 1"};
        QTest::newRow("no reply") << QString() << "set-points" << none << false << 0
                                  << QStringList{"pending", "slot1", "retries 1"};
        // The raw line is passed as it is, without going through R.
        QTest::newRow("nine characters")
            << ":030608\r\n"
            << "set-points" << none << false << 0 << QStringList{"pending", "slot1", "retries 1"};
        // Given up, the window is told which group and what the instrument last said.
        QTest::newRow("unknown acknowledgement, sixth failure")
            << R("03 10 1200 0001") << "set-points" << none << false << 5
            << QStringList{"given up Set-points, exception 0"};
        QTest::newRow("no reply, sixth failure") << QString() << "set-points" << none << false << 5
                                                 << QStringList{"given up Set-points, exception 0"};
        QTest::newRow("exception, sixth failure")
            << R("03 90 03") << "set-points" << none << false << 5
            << QStringList{"given up Set-points, exception 3"};
    }
    void slot1_acknowledgements() {
        QFETCH(QString, reply);
        QFETCH(QString, request);
        QFETCH(QString, slot2);
        QFETCH(bool, setup_mode);
        QFETCH(int, retries);
        QFETCH(QStringList, effects);
        Bench bench;
        Everything_read(bench, setup_mode);
        // An empty request column means that slot 1 holds the write the reply echoes, so that the
        // reply matches it.
        const std::string slot1 = Slot1_request(reply, request);
        bench.loop.write_slots().put_first(slot1);
        bench.loop.write_slots().put_second(Slot2_frame(slot2));
        // The earlier failures run before the real reply is set, so each of them gets no answer.
        Fail_earlier(bench, 1, slot1, retries);
        bench.link.replies[Body(slot1)] = reply.toStdString();
        // The request log is cleared, so only the exchange under test is counted.
        bench.line.clear_requests();
        bench.loop.Serve_slot1();
        // Serving slot 1 sends exactly one request and never takes slot 2 along.
        QCOMPARE(bench.line.requests(), std::vector<std::string>{slot1});
        QCOMPARE(Effects(bench), effects);
        // A slot served or dropped is empty; one kept holds its request unchanged.
        if (effects.contains("slot1")) QCOMPARE(bench.loop.write_slots().first(), slot1);
        if (effects.contains("slot2"))
            QCOMPARE(bench.loop.write_slots().second(), Slot2_frame(slot2));
    }

    // Slot 1 is sent only while the pending flag is set; released, it sends nothing and keeps its
    // request.
    void slot1_waits_for_the_pending_flag() {
        Bench bench;
        Everything_read(bench, false);
        bench.loop.write_slots().put_first(Slot1_write);
        bench.loop.write_slots().release();
        bench.line.clear_requests();
        bench.loop.Serve_slot1();
        QVERIFY(bench.line.requests().empty());
        QCOMPARE(Effects(bench), QStringList{"slot1"});

        // Both slots empty: the pending flag has nothing to wait for.
        bench.loop.write_slots().clear();
        bench.loop.write_slots().hold();
        bench.loop.Serve_slot1();
        QVERIFY(bench.line.requests().empty());
        QVERIFY(!bench.loop.write_slots().pending());
    }

    void slot2_acknowledgements_data() {
        QTest::addColumn<QString>("reply");
        // What slot 2 holds: empty, the write the reply echoes; "serial", a serial block.
        QTest::addColumn<QString>("frame");
        // The address is used only when the frame column is "serial".
        QTest::addColumn<int>("indir"); // the address slot 2's serial block carries
        // When this is false, the flag is released before serving, which shows that slot 2 goes
        // out either way.
        QTest::addColumn<bool>("pending");
        QTest::addColumn<int>("retries");
        QTest::addColumn<QStringList>("effects");
        const QString echoed;
        const QString serial("serial");
        QTest::newRow("span command")
            << R("03 06 0800 0011") << echoed << 3 << true << 0 << QStringList{};
        // A sample weight acknowledged in slot 2 clears the set-points mark, just as it would in
        // slot 1.
        QTest::newRow("sample weight")
            << R("03 06 0801 03E8") << echoed << 3 << true << 0 << QStringList{"setpoints unread"};
        QTest::newRow("coils") << R("03 0F 0000 0002") << echoed << 3 << true << 0 << QStringList{};
        QTest::newRow("coils after the end of test, nothing pending")
            << R("03 0F 0000 0002") << echoed << 3 << false << 0 << QStringList{};
        QTest::newRow("analog level")
            << R("03 06 0803 0280") << echoed << 3 << true << 0 << QStringList{};
        QTest::newRow("zero trim")
            << R("03 06 4003 0077") << echoed << 3 << true << 0 << QStringList{};
        QTest::newRow("full-scale trim")
            << R("03 06 4004 F99C") << echoed << 3 << true << 0 << QStringList{};
        // An acknowledged serial block marks the serial tab unread and moves the loop to the
        // address the block carries, here 7.
        QTest::newRow("serial block moves the loop to its address")
            << R("03 10 3000 0008") << serial << 7 << true << 0
            << QStringList{"group 5 unread", "address 7", "written Serial"};
        // Address 40 marks the tab unread and tells the window, but leaves the loop at its own
        // address.
        QTest::newRow("serial block naming an address off the bus")
            << R("03 10 3000 0008") << serial << 40 << true << 0
            << QStringList{"group 5 unread", "written Serial"};
        QTest::newRow("analog block") << R("03 10 4000 0006") << echoed << 3 << true << 0
                                      << QStringList{"group 6 unread", "written Analog"};
        // An acknowledgement of any other write says nothing of the one in the slot.
        QTest::newRow("serial acknowledgement while slot 2 holds coils")
            << R("03 10 3000 0008") << "coils" << 3 << true << 0
            << QStringList{"pending", "slot2", "retries 1"};
        QTest::newRow("trim echoed with another value")
            << R("03 06 4003 0078") << "trim" << 3 << true << 0
            << QStringList{"pending", "slot2", "retries 1"};
        QTest::newRow("analog block acknowledged by address 7")
            << R("07 10 4000 0006") << "analog" << 3 << true << 0
            << QStringList{"pending", "slot2", "retries 1"};
        QTest::newRow("slot 1's acknowledgement")
            << R("03 10 1100 0005") << serial << 3 << true << 0
            << QStringList{"pending", "slot2", "retries 1"};
        // Two earlier failures plus this unanswered exchange give three.
        QTest::newRow("no reply") << QString() << serial << 3 << true << 2
                                  << QStringList{"pending", "slot2", "retries 3"};
        QTest::newRow("no reply, sixth failure")
            << QString() << serial << 3 << true << 5 << QStringList{"given up Serial, exception 0"};
        QTest::newRow("unknown acknowledgement, sixth failure")
            << R("03 10 1200 0001") << serial << 3 << true << 5
            << QStringList{"given up Serial, exception 0"};
        QTest::newRow("exception, sixth failure") << R("03 90 04") << serial << 3 << true << 5
                                                  << QStringList{"given up Serial, exception 4"};
        // Commands and test values are no group: nothing to tell of them.
        QTest::newRow("coils, sixth failure")
            << QString() << "coils" << 3 << true << 5 << QStringList{};
    }
    void slot2_acknowledgements() {
        QFETCH(QString, reply);
        QFETCH(QString, frame);
        QFETCH(int, indir);
        QFETCH(bool, pending);
        QFETCH(int, retries);
        QFETCH(QStringList, effects);
        Bench bench;
        Everything_read(bench, false);
        // Slot 2 holds the echoed write, a serial block built for the row's address, or a named
        // frame.
        const std::string slot2 = frame.isEmpty()     ? Echoed_write(reply)
                                  : frame == "serial" ? Serial_block(indir)
                                                      : Slot2_frame(frame);
        bench.loop.write_slots().put_second(slot2);
        Fail_earlier(bench, 2, slot2, retries);
        if (!pending) bench.loop.write_slots().release();
        bench.link.replies[Body(slot2)] = reply.toStdString();
        bench.line.clear_requests();
        bench.loop.Serve_slot2();
        // Served whatever the pending flag holds.
        QCOMPARE(bench.line.requests(), std::vector<std::string>{slot2});
        QCOMPARE(Effects(bench), effects);
    }
};

// The macro supplies a main that runs the tests without a GUI application. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(Test_write_acks)
#include "test_write_acks.moc"
