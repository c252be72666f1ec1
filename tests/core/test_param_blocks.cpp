// Parameter groups to their write requests, read replies back into the parameter set,
// and the shape of the register map behind both.
#include <QTest>

#include "core/division.h"
#include "core/param_blocks.h"
#include "protocol/codec.h"
#include "param_edits.h"

using namespace rz;
using rz::test::Apply_edits;
using rz::test::Edited_set;
using rz::test::Q;

Q_DECLARE_METATYPE(rz::Group)

namespace {

// The data registers of a register-read reply, four digits each.
QString Reply_data(const QString& reply) {
    // After the ':' come two hex digits of address and two of function, then the byte count at
    // index 5; the data start at index 7 with two digits per byte, so a count of 0x0E gives 28
    // digits, which is seven registers.
    const int byte_count = reply.mid(5, 2).toInt(nullptr, 16);
    return reply.mid(7, 2 * byte_count);
}

// Concatenates the four-digit hex register texts in order, so the result can be compared with the
// data part of a reply.
QString Joined(const std::vector<std::string>& values) {
    QString joined;
    for (const std::string& value : values)
        joined += Q(value);
    return joined;
}

// Register-read replies of the blocks, with the members they give the initial set.
void Add_block_replies() {
    // The columns are the group, a whole reply line, the division-list index handed to
    // Division_scaling, and the edits that turn Initial_param_set(1) into the set the reply should
    // decode to; in the ValDiv list, index 9 is the division 1 and index 5 is 0.05.
    QTest::addColumn<Group>("group");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("edits");
    QTest::newRow("configuration")
        << Group::Configuration << ":01030E000186A04E200000C350000003E85B\r\n"
        << 9 << "Capac= 100000;Sensib= 2.0000;Teonet=  50000;Teotara=   1000";
    QTest::newRow("parameters") << Group::Parameters << ":01030A000500020019000300646B\r\n"
                                << 9
                                << "Filtro=5;Stabilità=2;Autozero=2.5;Inseguimento=3;ZeroBand=100";
    QTest::newRow("relay outputs")
        << Group::Outputs << ":010310001E00020000000F0009000A00050000A5\r\n"
        << 9
        << "NeLor1=2;ApCh1=1;PoNe1=1;NoSta1=1;Iste1=2;Disab1=0;RiEcc1=15;"
           "NeLor2=1;ApCh2=0;PoNe2=1;NoSta2=0;Iste2=10;Disab2=5;RiEcc2=0";
    // The last register, 0xFFFF, is no Com2 baud rate index, so BRCom2 keeps its initial value and
    // the edits leave it out.
    QTest::newRow("serial, unlisted Com2 baud rate kept")
        << Group::Serial << ":010310000200050007000A00070000007EFFFF51\r\n"
        << 9 << "Baud=2;ModSer=5;Indir=7;RiRis=10;DatiCom1=7;ProtoCom2=0;AddrCom2=126";
    // With division 0.05, register 0x07D0 = 2000 gives 2000 x 5 = 10000 hundredths, which is FsAna
    // 100.00, and register value 1 gives RifZero 0.05.
    QTest::newRow("analog, step 5 and 2 decimals")
        << Group::Analog << ":01030C07D00001000204D2EA600001F5\r\n"
        << 5 << "FsAna= 100.00;TipoAna=1;CampoAna=2;OffZero= 1234;OffFS= 60000;RifZero=   0.05";
    // 0x00D2 = 210 steps of 5 hundredths gives 10.50, and 2 steps give 0.10.
    QTest::newRow("set-points") << Group::Setpoints << ":01030400D2000224\r\n"
                                << 5 << "Set1=  10.50;Set2=   0.10";
}

} // namespace

class Test_param_blocks : public QObject {
    Q_OBJECT
private slots:
    // Whole request lines, with LRC worked out by hand.
    void write_frames_data() {
        // The edits apply on top of the initial set, and the address becomes the frame's first two
        // digits, so the serial row with address 7 starts with :07.
        QTest::addColumn<Group>("group");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("address");
        QTest::addColumn<QString>("frame");
        QTest::newRow("configuration")
            << Group::Configuration << "Capac= 100000;Sensib= 2.0000;Teonet=  50000;Teotara=   1000"
            << 9 << 1 << ":0110100000070E000186A04E200000C350000003E837\r\n";
        QTest::newRow("parameters")
            << Group::Parameters << "Filtro=5;Stabilità=2;Autozero=2.5;Inseguimento=3;ZeroBand=100"
            << 9 << 1 << ":0110110000050A0005000200190003006448\r\n";
        // Iste1 and Disab1 are not edited here, so their initial values are written; the fourteen
        // relay fields fit into eight registers.
        QTest::newRow("relay outputs")
            << Group::Outputs
            << "NeLor1=2;ApCh1=1;PoNe1=1;NoSta1=1;RiEcc1= 15;"
               "NeLor2=1;ApCh2=0;PoNe2=1;NoSta2=0;Iste2=10;Disab2=5;RiEcc2=0"
            << 9 << 1 << ":01102000000810001E00020000000F0009000A0005000070\r\n";
        QTest::newRow("serial, Com2 baud rate not chosen")
            << Group::Serial
            << "Baud=2;ModSer=5;Indir=7;RiRis= 10;DatiCom1=7;ProtoCom2=0;AddrCom2=126" << 9 << 7
            << ":07103000000810000200050007000A00070000007EFFFF06\r\n";
        QTest::newRow("analog with both offsets")
            << Group::Analog
            << "FsAna=100.00;TipoAna=1;CampoAna=2;OffZero= 1234;OffFS= 60000;RifZero=0.05" << 5 << 1
            << ":0110400000060C07D00001000204D2EA600001A2\r\n";
        // With OffZero 0 the frame writes four registers instead of six, so an offset's value
        // changes the length of the write.
        QTest::newRow("analog with an offset of 0")
            << Group::Analog
            << "FsAna=100.00;TipoAna=1;CampoAna=2;OffZero= 0;OffFS= 60000;RifZero=0.05" << 5 << 1
            << ":0110400000040807D0000100020001C8\r\n";
        QTest::newRow("set-points") << Group::Setpoints << "Set1=10.5;Set2=0.10" << 5 << 1
                                    << ":0110011000020400D2000204\r\n";
        // Division and operating mode are single-register writes with function 06, so their data
        // carry no count and no byte count.
        QTest::newRow("division code 14")
            << Group::Division << "ValDiv=14" << 9 << 1 << ":01061050000E8B\r\n";
        QTest::newRow("operating mode 2")
            << Group::OpMode << "OpMode=2" << 9 << 1 << ":010610100002D7\r\n";
    }
    void write_frames() {
        QFETCH(Group, group);
        QFETCH(QString, edits);
        QFETCH(int, code);
        QFETCH(int, address);
        QFETCH(QString, frame);
        const Param_set set = Edited_set(edits);
        // Group_write_data gives the start register, count, byte count and values; Build_request
        // wraps them with the address, the group's write function, the LRC and the line end.
        const std::string data = Group_write_data(group, set, Division_scaling(code));
        const std::string line = Build_request(address, Group_of(group).write_function, data);
        QCOMPARE(Q(line), frame);
    }

    void initial_set_writes_the_designed_defaults() {
        // The address handed to Initial_param_set, here 3, shows up in the serial block's data;
        // these strings pin each default block whole, not only single fields.
        const Param_set set = Initial_param_set(3);
        const Scaling unit = Division_scaling(9);
        QCOMPARE(Q(Group_write_data(Group::Configuration, set, unit)),
                 QString("100000070E000000004E200000000000000000"));
        QCOMPARE(Q(Group_write_data(Group::Parameters, set, unit)),
                 QString("110000050A00020002000000020000"));
        QCOMPARE(Q(Group_write_data(Group::Serial, set, unit)),
                 QString("30000008100001000000030000FFFFFFFF0001FFFF"));
    }

    // Register-read replies decoded into the initial set; every other member stays.
    void decode_data() {
        Add_block_replies();
        QTest::newRow("division code 12") << Group::Division << ":010302000CEE\r\n"
                                          << 9 << "ValDiv=12";
        // 0x14 = 20 is past the fifteen division entries (0 to 14), so ValDiv keeps its initial
        // index and the decoded set equals the initial one.
        QTest::newRow("division code 20 keeps the list") << Group::Division << ":0103020014E6\r\n"
                                                         << 9 << "";
        QTest::newRow("operating mode 2") << Group::OpMode << ":0103020002F8\r\n"
                                          << 9 << "OpMode=2";
        // 7 is past the three operating modes, so OpMode keeps its initial index.
        QTest::newRow("operating mode 7 keeps the list") << Group::OpMode << ":0103020007F3\r\n"
                                                         << 9 << "";
    }
    void decode() {
        QFETCH(Group, group);
        QFETCH(QString, reply);
        QFETCH(int, code);
        QFETCH(QString, edits);
        // The reply must pass Reply_ok against the group's read prefix before it is decoded.
        QVERIFY(Reply_ok(reply.toStdString(), Group_of(group).read_prefix));
        Param_set set = Initial_param_set(1);
        Decode_group_reply(group, reply.toStdString(), set, Division_scaling(code));
        QVERIFY(set == Edited_set(edits));
    }

    // What was read must be what a Send writes back, untouched.
    void read_then_write_gives_the_same_registers_data() { Add_block_replies(); }
    void read_then_write_gives_the_same_registers() {
        QFETCH(Group, group);
        QFETCH(QString, reply);
        QFETCH(int, code);
        Param_set set = Initial_param_set(1);
        const Scaling scaling = Division_scaling(code);
        Decode_group_reply(group, reply.toStdString(), set, scaling);
        // Group_values re-encodes each register as four hex digits; matching the reply's data
        // shows that decoding and re-encoding lose or reshape no field.
        QCOMPARE(Joined(Group_values(group, set, scaling)), Reply_data(reply));
    }

    void unlisted_indexes_keep_the_selection() {
        Param_set set = Edited_set("Baud=3;ModSer=4;TipoAna=2;CampoAna=1;NeLor1=2");
        // Baud 9, ModSer 0xFFFF, DatiCom1 9, ProtoCom2 3, BRCom2 3.
        const int serial[] = {9, 0xFFFF, 5, 0, 9, 3, 1, 3};
        // An index outside its list leaves the member as it was: Baud keeps 3, ModSer keeps 4, and
        // DatiCom1, ProtoCom2 and BRCom2 keep their unedited -1.
        Decode_group(Group::Serial, serial, set, {});
        QCOMPARE(set.Baud, 3);
        QCOMPARE(set.ModSer, 4);
        QCOMPARE(set.DatiCom1, -1);
        QCOMPARE(set.ProtoCom2, -1);
        QCOMPARE(set.BRCom2, -1);
        QCOMPARE(Q(set.Indir), QString("5")); // the text fields still fill
        // TipoAna 3 and CampoAna 4 are not listed.
        const int analog[] = {0, 3, 4, 0, 0, 0};
        Decode_group(Group::Analog, analog, set, Division_scaling(9));
        QCOMPARE(set.TipoAna, 2);
        QCOMPARE(set.CampoAna, 1);
        // Mode bits 3 keep NeLor1; the contact, comparison and activation bits still count.
        const int outputs[] = {0x001F, 0, 0, 0, 0, 0, 0, 0};
        // The mode register is unpacked field by field, so one unlisted value does not stop the
        // other fields from filling.
        Decode_group(Group::Outputs, outputs, set, {});
        QCOMPARE(set.NeLor1, 2);
        QCOMPARE(set.ApCh1, 1);
        QCOMPARE(set.PoNe1, 1);
        QCOMPARE(set.NoSta1, 1);
    }

    void short_block_reads_missing_registers_as_zero() {
        Param_set set = Initial_param_set(1);
        const int two[] = {7, 0x86A0};
        // Only two registers are given: Capac is the 32-bit pair 7 x 65536 + 0x86A0 = 493216, and
        // Sensib, whose register is missing, decodes as 0.
        Decode_group(Group::Configuration, two, set, {});
        QCOMPARE(Q(set.Capac), QString(" 493216"));
        QCOMPARE(Q(set.Sensib), QString(" 0.0000"));
    }

    // Structure of the map: each acknowledgement echoes the function and the start
    // register, the fields tile the block, and short reads check their byte count.
    void map_shape() {
        // For every group, the acknowledgement must be the write function plus the start register
        // in four hex digits, the field offsets must follow each other with no gap, and a U32
        // field takes two registers.
        for (const Group_spec& entry : All_groups()) {
            const QString name = Q(entry.name);
            QCOMPARE(Q(entry.write_ack), Q(entry.write_function) + Q(Hex4(entry.start)));
            int next = 0;
            for (const Field_spec& field : entry.fields) {
                QVERIFY2(field.offset == next, qPrintable(name + " " + Q(field.name)));
                next += field.width;
                QCOMPARE(field.width, field.encoding == Encoding::U32 ? 2 : 1);
            }
            QVERIFY2(next == entry.count, qPrintable(name));
            // Only groups without a tab, or those written with function 06, expect the byte count
            // in their read prefix; the tabbed block groups match on the function code alone.
            if (entry.tab < 0 || entry.write_function == "06")
                QCOMPARE(Q(entry.read_prefix), "03" + Q(Hex2(2 * entry.count)));
            else
                QCOMPARE(Q(entry.read_prefix), QString("03"));
        }
    }

    void groups_of_tabs() {
        const Group expected[] = {Group::Configuration, Group::Parameters, Group::Outputs,
                                  Group::Serial, Group::Analog};
        // Each listed tab's read mark is the tab number plus one; tabs 1 and 6 have no group.
        const int tabs[] = {0, 2, 3, 4, 5};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(Group_of_tab(tabs[i]));
            QCOMPARE(Group_of_tab(tabs[i])->group, expected[i]);
            QCOMPARE(Group_of_tab(tabs[i])->read_mark, tabs[i] + 1);
        }
        QVERIFY(!Group_of_tab(1)); // calibration
        QVERIFY(!Group_of_tab(6)); // test
        // Serial and Analog share slot 2, while Parameters uses slot 1.
        QCOMPARE(Group_of(Group::Serial).slot, 2);
        QCOMPARE(Group_of(Group::Analog).slot, 2);
        QCOMPARE(Group_of(Group::Parameters).slot, 1);
    }

    void request_data() {
        const Group_spec& config = Group_of(Group::Configuration);
        // Read data is the start register and the count, four hex digits each, which is 1000 and 7
        // for the configuration block.
        QCOMPARE(Q(Read_data(config.start, config.count)), QString("10000007"));
        QCOMPARE(Q(Read_data(Read_live_weights)), QString("00000005"));
        QCOMPARE(Q(Read_data(Read_version)), QString("00050001"));
        // The status read carries no data, so its frame holds only the address, function 07 and
        // the LRC.
        QCOMPARE(Q(Read_data(Read_status)), QString());
        QCOMPARE(Q(Build_request(1, Read_status.function, Read_data(Read_status))),
                 QString(":0107F8\r\n"));
        const std::string reset[] = {Hex4(Command_memory_reset), "04D2"};
        // Block write data is the register 0800, count 0002 and byte count 04, followed by the
        // values in the given order.
        QCOMPARE(Q(Write_block_data(Command_register, reset)), QString("0800000204001804D2"));
        // Single write data is the register followed by the value, with no count.
        QCOMPARE(Q(Write_single_data(Test_register, Hex4(Test_end))), QString("08020000"));
    }
};

QTEST_APPLESS_MAIN(Test_param_blocks)
#include "test_param_blocks.moc"
