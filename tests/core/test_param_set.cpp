// The parameter set as the setup window opens, and the rules each group's Send applies.
#include <QTest>

#include "core/param_set.h"
#include "param_edits.h"

using namespace rz;
using rz::test::Edited_set;
using rz::test::Q;

Q_DECLARE_METATYPE(rz::Group)
Q_DECLARE_METATYPE(rz::Param_fault)

class Test_param_set : public QObject {
    Q_OBJECT
private slots:
    // Each row names a text member and its expected text in Initial_param_set(17); each text is
    // padded to its field's own width, and ZeroBand starts empty.
    void initial_texts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("Capac") << "Capac"
                               << "      0";
        QTest::newRow("Sensib") << "Sensib"
                                << " 2.0000";
        QTest::newRow("Teonet") << "Teonet"
                                << "      0";
        QTest::newRow("Teotara") << "Teotara"
                                 << "      0";
        QTest::newRow("Filtro") << "Filtro"
                                << " 2";
        QTest::newRow("Stabilità") << "Stabilità"
                                   << " 2";
        QTest::newRow("Autozero") << "Autozero"
                                  << "  0.0";
        QTest::newRow("Inseguimento") << "Inseguimento"
                                      << " 2";
        QTest::newRow("ZeroBand empty") << "ZeroBand"
                                        << "";
        QTest::newRow("Iste1") << "Iste1"
                               << "     2";
        QTest::newRow("Disab1") << "Disab1"
                                << "   0";
        QTest::newRow("RiEcc1") << "RiEcc1"
                                << "   0";
        QTest::newRow("Iste2") << "Iste2"
                               << "     2";
        QTest::newRow("Disab2") << "Disab2"
                                << "   0";
        QTest::newRow("RiEcc2") << "RiEcc2"
                                << "   0";
        // Indir takes the address handed to Initial_param_set, here 17.
        QTest::newRow("Indir is the address") << "Indir"
                                              << "17";
        QTest::newRow("RiRis") << "RiRis"
                               << "  0";
        QTest::newRow("AddrCom2") << "AddrCom2"
                                  << "  1";
        QTest::newRow("FsAna") << "FsAna"
                               << "      0";
        QTest::newRow("OffZero") << "OffZero"
                                 << "0";
        QTest::newRow("OffFS") << "OffFS"
                               << "0";
        QTest::newRow("RifZero") << "RifZero"
                                 << "      0";
        QTest::newRow("Set1") << "Set1"
                              << "      0";
        QTest::newRow("Set2") << "Set2"
                              << "      0";
    }
    void initial_texts() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        const Param_set set = Initial_param_set(17);
        const std::string* member = Text_member(set, field.toStdString());
        QVERIFY(member);
        QCOMPARE(Q(*member), text);
    }

    // List members hold indexes into their selection lists, and -1 means no entry is selected.
    void initial_lists_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("index");
        // Index 9 of the division list is the division 1, and index 1 of the Baud list is 9600.
        QTest::newRow("ValDiv shows 1") << "ValDiv" << 9;
        QTest::newRow("OpMode") << "OpMode" << 0;
        for (const char* output :
             {"NeLor1", "ApCh1", "PoNe1", "NoSta1", "NeLor2", "ApCh2", "PoNe2", "NoSta2"})
            QTest::newRow(output) << output << 0;
        QTest::newRow("Baud shows 9600") << "Baud" << 1;
        QTest::newRow("ModSer") << "ModSer" << 0;
        QTest::newRow("DatiCom1 none selected") << "DatiCom1" << -1;
        QTest::newRow("ProtoCom2 none selected") << "ProtoCom2" << -1;
        QTest::newRow("BRCom2 none selected") << "BRCom2" << -1;
        QTest::newRow("TipoAna") << "TipoAna" << 0;
        QTest::newRow("CampoAna") << "CampoAna" << 0;
    }
    void initial_lists() {
        QFETCH(QString, field);
        QFETCH(int, index);
        const Param_set set = Initial_param_set(17);
        // List_member returns a pointer to the named member, so the value is read through it; a
        // null result fails at QVERIFY.
        const int* member = List_member(set, field.toStdString());
        QVERIFY(member);
        QCOMPARE(*member, index);
    }

    void members_by_name_reach_the_member() {
        Param_set set;
        // Text_member accepts the accented name Stabilità and reaches the member Stabilita; the
        // returned pointers let the caller write into the set.
        std::string* stabilita = Text_member(set, "Stabilità");
        int* no_sta2 = List_member(set, "NoSta2");
        QVERIFY(stabilita && no_sta2);
        *stabilita = std::string("4"); // a literal assigned in place trips a false GCC 12 warning
        *no_sta2 = 1;
        QCOMPARE(Q(set.Stabilita), QString("4"));
        QCOMPARE(set.NoSta2, 1);
        QVERIFY(!Text_member(set, "NeLor1")); // a list, not a text
        QVERIFY(!List_member(set, "Capac"));
        QVERIFY(!Text_member(set, "Peso")); // live value, not a parameter
    }

    void initial_set_breaks_no_rule() {
        // Because the initial set breaks no rule, each row of rules_data can fault only through
        // its own edits.
        QCOMPARE(First_fault(Initial_param_set(1)), Param_fault::None);
    }

    void rules_data() {
        QTest::addColumn<QString>("edits");
        QTest::addColumn<Group>("group");
        QTest::addColumn<Param_fault>("fault");
        const Group config = Group::Configuration, params = Group::Parameters;
        const Group outputs = Group::Outputs, serial = Group::Serial, analog = Group::Analog;
        using F = Param_fault;
        // Capacity must be at least Teonet plus Teotara: 800 + 300 = 1100 against 1000 fails,
        // while 800 + 200 = 1000 passes.
        QTest::newRow("capacity below net plus dead load")
            << "Capac=1000;Teonet=800;Teotara=300" << config << F::Capac_below_load;
        QTest::newRow("capacity equal to net plus dead load")
            << "Capac=1000;Teonet=800;Teotara=200" << config << F::None;
        // The capacity limit of 500000 is inclusive.
        QTest::newRow("capacity 500001") << "Capac=500001" << config << F::Capac_above_limit;
        QTest::newRow("capacity 500000 without net") << "Capac=500000" << config << F::None;
        // With a net set, capacity may be at most ten times the net, so 8000 = 10 x 800 passes and
        // 9000 fails; with Teonet at 0 this limit does not apply.
        QTest::newRow("capacity above ten times net")
            << "Capac=9000;Teonet=800" << config << F::Capac_above_ten_net;
        QTest::newRow("capacity ten times net") << "Capac=8000;Teonet=800" << config << F::None;
        // 600000 is also above the limit, yet the load fault is the one reported, so the capacity
        // checks run in a fixed order and stop at the first failure.
        QTest::newRow("first failure wins")
            << "Capac=600000;Teonet=100;Teotara=700000" << config << F::Capac_below_load;
        // Sensitivity passes from 1.0000 to 4.0000 inclusive, and 0.0000 also passes; 2.5 lies in
        // range yet fails, so the text form is checked as well as the value.
        QTest::newRow("sensitivity 0.9999") << "Sensib=0.9999" << config << F::Sensib_out_of_range;
        QTest::newRow("sensitivity 1.0000") << "Sensib=1.0000" << config << F::None;
        QTest::newRow("sensitivity 4.0000") << "Sensib=4.0000" << config << F::None;
        QTest::newRow("sensitivity 4.0001") << "Sensib=4.0001" << config << F::Sensib_out_of_range;
        QTest::newRow("sensitivity 0.0000") << "Sensib=0.0000" << config << F::None;
        QTest::newRow("sensitivity short of decimals")
            << "Sensib=2.5" << config << F::Sensib_out_of_range;
        // Filtro passes only from 0 to 9.
        QTest::newRow("filter 10") << "Filtro=10" << params << F::Filtro_out_of_range;
        QTest::newRow("filter -1") << "Filtro=-1" << params << F::Filtro_out_of_range;
        QTest::newRow("filter 9") << "Filtro=9" << params << F::None;
        QTest::newRow("motion band 5") << "Stabilità=5" << params << F::Stabilita_out_of_range;
        // Autozero passes up to 10.0, and ZeroBand passes up to 200.
        QTest::newRow("auto zero 10.0") << "Autozero=10.0" << params << F::None;
        QTest::newRow("auto zero 10.1") << "Autozero=10.1" << params << F::Autozero_out_of_range;
        QTest::newRow("zero tracking 5")
            << "Inseguimento=5" << params << F::Inseguimento_out_of_range;
        QTest::newRow("zero band 200") << "ZeroBand=200" << params << F::None;
        QTest::newRow("zero band 201") << "ZeroBand=201" << params << F::ZeroBand_out_of_range;
        // Without a net, hysteresis may reach 65535; with Teonet at 800 it may reach 800, and 801
        // fails.
        QTest::newRow("hysteresis 65536 without net")
            << "Iste1=65536" << outputs << F::Iste1_above_limit;
        QTest::newRow("hysteresis 65535 without net") << "Iste1=65535" << outputs << F::None;
        QTest::newRow("hysteresis 2 above net")
            << "Capac=1000;Teonet=800;Iste2=801" << outputs << F::Iste2_above_limit;
        QTest::newRow("hysteresis 2 equal to net")
            << "Capac=1000;Teonet=800;Iste2=800" << outputs << F::None;
        // The address passes from 1 to 32; 0 and anything above 32 fail with different faults.
        QTest::newRow("address 0") << "Indir=0" << serial << F::Indir_below_one;
        QTest::newRow("address 1") << "Indir=1" << serial << F::None;
        QTest::newRow("address 32") << "Indir=32" << serial << F::None;
        QTest::newRow("address 33") << "Indir=33" << serial << F::Indir_above_bus;
        QTest::newRow("address 300") << "Indir=300" << serial << F::Indir_above_bus;
        // With ModSer 5 (Modbus), DatiCom1 5 (N-8-1) fails while 7 (E-8-1) passes, and ProtoCom2
        // must be 0, since -1 with no protocol chosen also counts as Com2 in use.
        QTest::newRow("Modbus with E-8-1")
            << "ModSer=5;DatiCom1=7;ProtoCom2=0" << serial << F::None;
        QTest::newRow("Modbus with N-8-1")
            << "ModSer=5;DatiCom1=5;ProtoCom2=0" << serial << F::Modbus_data_format;
        QTest::newRow("Modbus with Profibus")
            << "ModSer=5;DatiCom1=6;ProtoCom2=1" << serial << F::Modbus_com2_in_use;
        QTest::newRow("Modbus with no Com2 protocol chosen")
            << "ModSer=5;DatiCom1=8;ProtoCom2=-1" << serial << F::Modbus_com2_in_use;
        // With ModSer 4 (Slave), neither the data format nor Com2 is checked.
        QTest::newRow("slave mode ignores the data format")
            << "ModSer=4;DatiCom1=0;ProtoCom2=2" << serial << F::None;
        // RifZero may equal FsAna but may not exceed it.
        QTest::newRow("zero reference above full scale")
            << "FsAna=10;RifZero=10.5" << analog << F::RifZero_above_FsAna;
        QTest::newRow("zero reference at full scale") << "FsAna=10;RifZero=10" << analog << F::None;
    }
    void rules() {
        QFETCH(QString, edits);
        QFETCH(Group, group);
        QFETCH(Param_fault, fault);
        const Param_set set = Edited_set(edits);
        // Fault_name turns the enum into text so that a mismatch prints readable names;
        // Group_fault and First_fault must agree because each row edits only one group.
        QCOMPARE(Fault_name(Group_fault(group, set)), Fault_name(fault));
        QCOMPARE(Fault_name(First_fault(set)), Fault_name(fault));
        // Check_parameters and Check_serial must return true exactly when their group has no
        // fault.
        if (group == Group::Parameters) QCOMPARE(Check_parameters(set), fault == Param_fault::None);
        if (group == Group::Serial) QCOMPARE(Check_serial(set), fault == Param_fault::None);
    }

    void groups_without_rules_always_pass() {
        // Values far out of range still give no fault for Division, OpMode and Setpoints.
        const Param_set set = Edited_set("Capac=999999;Filtro=99;Set1=999999");
        QCOMPARE(Group_fault(Group::Division, set), Param_fault::None);
        QCOMPARE(Group_fault(Group::OpMode, set), Param_fault::None);
        QCOMPARE(Group_fault(Group::Setpoints, set), Param_fault::None);
    }
};

QTEST_APPLESS_MAIN(Test_param_set)
#include "test_param_set.moc"
