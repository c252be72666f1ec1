// The entries of the selection lists, in both languages, in register order.
#include <QTest>

#include "core/selection_lists.h"
#include "param_edits.h"

using namespace rz;
using rz::test::Q;

namespace {

// Gathers the entries of one list in the given language and joins them with '|', so a whole list
// compares as one string.
QString Joined(List_id list, int language_flag) {
    QStringList texts;
    for (std::string_view text : List_texts(list, language_flag))
        texts << Q(text);
    return texts.join('|');
}

} // namespace

class Test_selection_lists : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        // The list travels as an int and is turned back into List_id in texts(); each row gives
        // the list's entries in register order, English first, then Italian.
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("italian");
        QTest::newRow("OpMode") << int(List_id::OpMode) << "Net|Gross|Peak"
                                << "Netto|Lordo|Picco";
        // Source differs from OpMode only in its English last entry, which is Peak H.
        QTest::newRow("NeLor and TipoAna") << int(List_id::Source) << "Net|Gross|Peak H"
                                           << "Netto|Lordo|Picco";
        QTest::newRow("ApCh") << int(List_id::Contact) << "N.Open|N.Closed"
                              << "N.Aperta|N.Chiusa";
        QTest::newRow("PoNe") << int(List_id::Comparison) << "Positive|Negative"
                              << "Positivo|Negativo";
        QTest::newRow("NoSta") << int(List_id::Activation) << "Immediate|After stab."
                               << "Normale|Stabile";
        QTest::newRow("ModSer") << int(List_id::ModSer)
                                << "None|Continuous|Demand|Automatic|Slave|Modbus|BCD"
                                << "Nessuno|Continua|Manuale|Automatica|Slave|Modbus|BCD";
        QTest::newRow("ProtoCom2") << int(List_id::ProtoCom2) << "None|Profibus|DeviceNet"
                                   << "Nessuno|Profibus|DeviceNet";
        QTest::newRow("Baud") << int(List_id::Baud) << "2400|9600|19200|38400|115200"
                              << "2400|9600|19200|38400|115200";
        QTest::newRow("DatiCom1") << int(List_id::DatiCom1)
                                  << "N-7-2|E-7-1|E-7-2|O-7-1|O-7-2|N-8-1|N-8-2|E-8-1|O-8-1"
                                  << "N-7-2|E-7-1|E-7-2|O-7-1|O-7-2|N-8-1|N-8-2|E-8-1|O-8-1";
        QTest::newRow("BRCom2") << int(List_id::BRCom2) << "125|250|500"
                                << "125|250|500";
        QTest::newRow("CampoAna") << int(List_id::CampoAna) << "0-20mA|4-20mA|0-10V|0-5V"
                                  << "0-20mA|4-20mA|0-10V|0-5V";
        const QString divisions = "0.001|0.002|0.005|0.01|0.02|0.05|0.1|0.2|0.5|1|2|5|10|20|50";
        QTest::newRow("ValDiv") << int(List_id::ValDiv) << divisions << divisions;
    }
    void texts() {
        QFETCH(int, list);
        QFETCH(QString, english);
        QFETCH(QString, italian);
        const auto id = List_id(list);
        // The same rows are checked with flags 1, 0 and 2 so that no value other than 1 can select
        // English.
        QCOMPARE(Joined(id, 1), english);
        QCOMPARE(Joined(id, 0), italian);
        QCOMPARE(Joined(id, 2), italian); // only 1 means English
        // A list counts as language dependent exactly when its two joined texts differ, so Baud
        // and ValDiv do not count.
        QCOMPARE(Language_dependent(id), english != italian);
        // The size is one more than the number of separators, for example 5 for Baud.
        QCOMPARE(List_size(id), int(english.count('|')) + 1);
    }

    void entry_by_index() {
        // List_text picks one entry by index and language: index 2 of Source is Peak H in English
        // and Picco in Italian.
        QCOMPARE(Q(List_text(List_id::Source, 2, 1)), QString("Peak H"));
        QCOMPARE(Q(List_text(List_id::Source, 2, 0)), QString("Picco"));
        QCOMPARE(Q(List_text(List_id::ValDiv, 14, 0)), QString("50"));
        // Nothing selected, or an index the instrument sent that the list lacks: no text.
        QCOMPARE(Q(List_text(List_id::DatiCom1, -1, 1)), QString());
        QCOMPARE(Q(List_text(List_id::Source, 3, 1)), QString());
        // In_list holds from 0 to the size minus 1: DatiCom1 has nine entries, so 8 is in and 9 is
        // not, and -1 is out.
        QVERIFY(In_list(List_id::DatiCom1, 8));
        QVERIFY(!In_list(List_id::DatiCom1, 9));
        QVERIFY(!In_list(List_id::Baud, -1));
    }

    void list_of_field_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("list");
        // TipoAna shares the Source list with the relay source fields, and a text field such as
        // Capac maps to no list.
        QTest::newRow("NeLor2") << "NeLor2" << int(List_id::Source);
        QTest::newRow("TipoAna shares the source list") << "TipoAna" << int(List_id::Source);
        QTest::newRow("ApCh1") << "ApCh1" << int(List_id::Contact);
        QTest::newRow("NoSta2") << "NoSta2" << int(List_id::Activation);
        QTest::newRow("ValDiv") << "ValDiv" << int(List_id::ValDiv);
        QTest::newRow("BRCom2") << "BRCom2" << int(List_id::BRCom2);
        QTest::newRow("a text field has none") << "Capac" << -1;
    }
    void list_of_field() {
        QFETCH(QString, field);
        QFETCH(int, list);
        const auto found = List_of_field(field.toStdString());
        // An empty result from List_of_field compares as -1, so text fields can share the column
        // with real list ids.
        QCOMPARE(found ? int(*found) : -1, list);
    }
};

QTEST_APPLESS_MAIN(Test_selection_lists)
#include "test_selection_lists.moc"
