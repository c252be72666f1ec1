// The register console: what it refuses before anything is built (a register out of range,
// a count of 0 or 17, a value over 65535, a write to an input register), the frames it
// builds, and its decoding held against the setup window's: for every field of every group,
// the text the console shows for a register is the text the window's field shows.
#include <QTest>
#include <random>

#include "bus/register_console.h"
#include "core/division.h"
#include "core/param_blocks.h"
#include "core/selection_lists.h"

using namespace rz;

namespace {

// Trims only spaces, not tabs, from both ends. Text of nothing but spaces gives the empty string,
// because find_first_not_of returns npos. Example: in "  12.5 " the first non-space is at 2 and
// the last at 5, so substr(2, 4) gives "12.5".
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Gives the list entry's text as the window shows it. When the field has no list, or the list
// lacks the index, it gives the index in parentheses, e.g. "(14)". The console is expected to use
// the same form for unknown indexes.
std::string List_shown(std::string_view field, int index) {
    const std::optional<List_id> list = List_of_field(field);
    return list && In_list(*list, index) ? std::string(List_text(*list, index, 1))
                                         : "(" + std::to_string(index) + ")";
}

// What the setup window shows in a field after decoding the group.
std::string Shown(const Param_set& set, const Field_spec& field) {
    // An OUTCFG field packs four list choices into one register. Its shown text is those four
    // members joined by ", " in this fixed order.
    if (field.encoding == Encoding::OUTCFG) {
        // The field name's last character is the output's digit and picks the members to read. A
        // name ending in '2' reads "NeLor2", "ApCh2", "PoNe2" and "NoSta2".
        const char output = field.name.back();
        const auto list = [&](const char* name) {
            const std::string member = name + std::string(1, output);
            // Every output is looked up in the list named for output 1 (name + "1"), while the
            // index comes from this output's own member. The member is dereferenced unchecked, so
            // each of the four names must exist in the set.
            return List_shown(std::string(name) + "1", *List_member(set, member));
        };
        return list("NeLor") + ", " + list("ApCh") + ", " + list("PoNe") + ", " + list("NoSta");
    }
    // Text members are checked before list members, so a name held as text is shown trimmed and
    // never as a list entry.
    if (const std::string* text = Text_member(set, field.name)) return Trimmed(*text);
    if (const int* index = List_member(set, field.name)) return List_shown(field.name, *index);
    // Returned when the set has no member for the field. No console decoding equals it, so such a
    // field fails the comparison with its name in the message.
    return "(no member " + std::string(field.name) + ")";
}

// Register values a field of this encoding plausibly holds.
int Plausible(Encoding encoding, std::mt19937& random) {
    // Each case keeps values inside what that encoding decodes, so the comparison exercises shown
    // texts. INDEX is the exception: an index past a list's end is handled apart in the test.
    switch (encoding) {
    case Encoding::INDEX:
        // Gives 0 to 11. A list shorter than 12 entries can get an index it lacks, which the
        // decoding test checks on its own.
        return static_cast<int>(random() % 12);
    case Encoding::OUTCFG:
        // Bits 0-1 at 3 name no source, which the window would not show (as an index).
        return static_cast<int>((random() % 8) << 2 | random() % 3);
    case Encoding::SENS:
        // Gives 10000 to 40000 inclusive, since random() % 30001 is 0 to 30000.
        return 10000 + static_cast<int>(random() % 30001);
    default:
        // Any 16-bit register value, 0 to 65535.
        return static_cast<int>(random() % 65536);
    }
}

} // namespace

// Registers the enum with Qt's meta-type system so QTest data columns can hold it.
Q_DECLARE_METATYPE(Register_table)

class Test_register_console : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a read and the refusal key Read_refusal must return, or "" when the read is
    // accepted. The limits tested are a count of 1 to 16, registers 0 to 0xFFFF with start + count
    // at most 0x10000, and bus address 32 accepted but 33 refused. Worked: 0xFFF8 + 9 = 0x10001
    // ends past the last register and is refused, while 0xFFF0 + 16 = 0x10000 ends exactly on
    // 0xFFFF and is accepted.
    void bad_reads_are_refused_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<Register_table>("table");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("count 0") << 1 << Register_table::Holding << 0x1100 << 0 << "Console.refused.count";
        QTest::newRow("count 17") << 1 << Register_table::Input << 0 << 17 << "Console.refused.count";
        QTest::newRow("register past 0xFFFF") << 1 << Register_table::Holding << 0x10000 << 1
                                              << "Console.refused.register";
        QTest::newRow("range past 0xFFFF") << 1 << Register_table::Holding << 0xFFF8 << 9
                                           << "Console.refused.register";
        QTest::newRow("negative register") << 1 << Register_table::Holding << -1 << 1
                                           << "Console.refused.register";
        QTest::newRow("address 33") << 33 << Register_table::Holding << 0 << 1
                                    << "Console.refused.address";
        QTest::newRow("16 up to the last register") << 32 << Register_table::Holding << 0xFFF0 << 16
                                                    << "";
        // A status read takes no register range, so even a count of 0 is accepted.
        QTest::newRow("status byte, any count") << 5 << Register_table::Status << 0 << 0 << "";
    }
    void bad_reads_are_refused() {
        QFETCH(int, address);
        QFETCH(Register_table, table);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(QString, refusal);
        // value_or("") turns an accepted read into the empty string, which matches the rows that
        // expect no refusal.
        const std::optional<std::string> refused = Read_refusal({address, table, start, count});
        QCOMPARE(QString::fromStdString(refused.value_or("")), refusal);
    }

    // Rows check the values (0 to 65535), the table (input registers take no writes), the count (1
    // to 16 values) and the range. A block of 2 at 0xFFFF would reach 0x10000 and is refused,
    // while one value of 65535 at 0xFFFF is the largest write accepted.
    void bad_writes_are_refused_data() {
        QTest::addColumn<Register_table>("table");
        QTest::addColumn<int>("start");
        // long long lets values outside 16 bits, 65536 and -1, reach Write_refusal unclipped.
        QTest::addColumn<QList<long long>>("values");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("value over 65535") << Register_table::Holding << 0x1100
                                          << QList<long long>{65536} << "Console.refused.value";
        QTest::newRow("negative value") << Register_table::Holding << 0x1100
                                        << QList<long long>{1, -1} << "Console.refused.value";
        QTest::newRow("input register") << Register_table::Input << 0 << QList<long long>{1}
                                        << "Console.refused.input";
        QTest::newRow("no value") << Register_table::Holding << 0x1100 << QList<long long>{}
                                  << "Console.refused.count";
        QTest::newRow("17 values") << Register_table::Holding << 0x1100
                                   << QList<long long>(17, 0) << "Console.refused.count";
        QTest::newRow("block past 0xFFFF") << Register_table::Holding << 0xFFFF
                                           << QList<long long>{1, 2} << "Console.refused.register";
        QTest::newRow("65535 at the last register") << Register_table::Holding << 0xFFFF
                                                    << QList<long long>{65535} << "";
    }
    void bad_writes_are_refused() {
        QFETCH(Register_table, table);
        QFETCH(int, start);
        QFETCH(QList<long long>, values);
        QFETCH(QString, refusal);
        // The bus address is fixed at 7, a valid one, so only table, start and values decide the
        // refusal.
        const Console_write write{7, table, start, {values.begin(), values.end()}};
        QCOMPARE(QString::fromStdString(Write_refusal(write).value_or("")), refusal);
    }

    // Expected frames are ASCII: ':', then address, function and data in hex, then a check byte
    // and "\r\n". The check byte is the two's complement of the byte sum. For the holding read,
    // 01+03+11+00+00+05 = 0x1A and 0x100 - 0x1A = 0xE6. For the status read, 03+07 = 0x0A gives
    // 0xF6.
    void frames_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("frame");
        QTest::newRow("holding read")
            << QString::fromStdString(Read_frame({1, Register_table::Holding, 0x1100, 5}))
            << ":010311000005E6\r\n";
        QTest::newRow("input read")
            << QString::fromStdString(Read_frame({2, Register_table::Input, 0, 6}))
            << ":020400000006F4\r\n";
        // A status request carries only the address and function 07; start and count do not go
        // into the frame.
        QTest::newRow("status") << QString::fromStdString(Read_frame({3, Register_table::Status, 0, 1}))
                                << ":0307F6\r\n";
        // A single value is written with function 06: register, then value 000A. Two or more
        // values use function 16, which puts the register count and a byte count (0002, 04) before
        // the values.
        QTest::newRow("one register: function 06")
            << QString::fromStdString(Write_frame({4, Register_table::Holding, 0x1100, {10}}))
            << ":04061100000ADB\r\n";
        QTest::newRow("a block: function 16")
            << QString::fromStdString(Write_frame({4, Register_table::Holding, 0x0110, {1, 2}}))
            << ":0410011000020400010002D2\r\n";
    }
    void frames() {
        QFETCH(QString, built);
        QFETCH(QString, frame);
        QCOMPARE(built, frame);
    }

    // Decimal, a 0x prefix, an h suffix and surrounding spaces are all accepted. Trailing junk or
    // empty text gives no number, which value_or(-99) makes visible.
    void register_numbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<long long>("number");
        QTest::newRow("decimal") << "4352" << 4352LL;
        QTest::newRow("0x hex") << "0x1100" << 0x1100LL;
        QTest::newRow("h hex") << "1100h" << 0x1100LL;
        QTest::newRow("spaces") << " 12 " << 12LL;
        QTest::newRow("not a number") << "12a" << -99LL;
        QTest::newRow("empty") << "" << -99LL;
    }
    void register_numbers() {
        QFETCH(QString, typed);
        QFETCH(long long, number);
        QCOMPARE(Parse_register_number(typed.toStdString()).value_or(-99), number);
    }

    // Every group's block decoded by the console, register by register, says what the setup
    // window's fields say after the window decoded the same registers.
    void decoding_matches_the_setup_window() {
        // A fixed seed draws the same register values each run, so a failure can be repeated.
        std::mt19937 random(29);
        for (int round = 0; round < 50; ++round) {
            // The division code changes how weight fields are scaled, so each round picks one code
            // and gives it to both decoders.
            const int division_code = static_cast<int>(random() % Division_codes);
            for (const Group_spec& group : All_groups()) {
                // Registers no field covers stay 0.
                std::vector<int> regs(static_cast<std::size_t>(group.count));
                for (const Field_spec& field : group.fields)
                    for (int w = 0; w < field.width; ++w)
                        regs[static_cast<std::size_t>(field.offset + w)] =
                            Plausible(field.encoding, random);
                // This is the window's path: the whole group is decoded into a Param_set with the
                // division's scaling.
                Param_set window;
                Decode_group(group.group, regs, window, Division_scaling(division_code));
                // This is the console's path: the same registers are decoded as holding registers
                // from the group's first register, with the same division code.
                const std::vector<Register_row> rows =
                    Decode_registers(Register_table::Holding, group.start, regs, division_code,
                                     Language::English);
                // The console yields one row per register read.
                QCOMPARE(rows.size(), regs.size());
                for (const Field_spec& field : group.fields) {
                    // A field's text is taken from the row at its first register. Rows for the
                    // further words of a wider field are not compared.
                    const Register_row& row = rows[static_cast<std::size_t>(field.offset)];
                    QCOMPARE(row.group, std::string(group.name));
                    // An index its list does not hold leaves the window's list as it was; the
                    // console shows the number.
                    const int index = regs[static_cast<std::size_t>(field.offset)];
                    const std::optional<List_id> list = List_of_field(field.name);
                    if (field.encoding == Encoding::INDEX && list && !In_list(*list, index)) {
                        QCOMPARE(row.decoded, "(" + std::to_string(index) + ")");
                        continue;
                    }
                    // On a mismatch the message names the group and field and shows both texts.
                    QVERIFY2(row.decoded == Shown(window, field),
                             qPrintable(QString("%1 %2: console \"%3\", window \"%4\"")
                                            .arg(QString::fromUtf8(group.name.data()),
                                                 QString::fromUtf8(field.name.data()),
                                                 QString::fromStdString(row.decoded),
                                                 QString::fromStdString(Shown(window, field)))));
                }
            }
        }
    }

    // Decoding with std::nullopt as the division gives a placeholder in place of a weight.
    // Needs_division tells the caller which reads must wait for the division.
    void weights_wait_for_the_division() {
        const std::vector<Register_row> rows =
            Decode_registers(Register_table::Holding, 0x0110, {150, 7}, std::nullopt,
                             Language::English);
        QCOMPARE(rows.front().decoded, std::string("(division not read)"));
        QVERIFY(Needs_division(Register_table::Holding, 0x0110, 1));
        QVERIFY(Needs_division(Register_table::Input, 0, 1));
        // The 5 registers from 0x1100 decode without the division.
        QVERIFY(!Needs_division(Register_table::Holding, 0x1100, 5));
        // A two-register value is decoded only when both halves were read.
        const std::vector<Register_row> half =
            Decode_registers(Register_table::Holding, 0x1001, {1000}, 9, Language::English);
        // A lone word of a two-register value gives a placeholder rather than half a number.
        QCOMPARE(half.front().decoded, std::string("(half a value: read both words)"));
    }

    void status_bits_by_their_meaning() {
        // Set bits are described in words joined by ", ". 0x05 has two bits set and gives two
        // phrases.
        QCOMPARE(Status_meaning(0x05, Language::English), std::string("net weight negative, stable"));
        // A value with no bit set gives this text rather than an empty one.
        QCOMPARE(Status_meaning(0x00, Language::English), std::string("no bit set"));
        // The language argument picks the text.
        QCOMPARE(Status_meaning(0x20, Language::Italian),
                 std::string("peso non mostrabile \"-------\""));
    }
};

// Runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(Test_register_console)
#include "test_register_console.moc"
