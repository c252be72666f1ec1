// The setup window's status line: what a pass of the loop, a file flow or a report did, told
// in the window's language; and the groups the leave question names as not written.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "setup/ui/entry_refusal_text.h"
#include "setup/ui/form1.h"
#include "setup/ui/outcome_texts.h"

using namespace rz;

// Lets the language enum travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(rz::Language)

namespace {

// The instrument address passed to load for every window here; none of the expected texts contains
// it.
constexpr int Address = 15;

// A batch as a pass would bring it: groups acknowledged, then groups given up with the
// instrument's exception code (0 none).
Setup_batch Batch(std::vector<Group> written, std::vector<std::pair<Group, int>> given_up) {
    // Only written and given_up are filled; every other member keeps its default, so a row
    // exercises just these two lists.
    Setup_batch batch;
    batch.written = std::move(written);
    batch.given_up = std::move(given_up);
    return batch;
}

Setup_batch Commands(std::vector<std::pair<Command_outcome, int>> commands) {
    Setup_batch batch;
    batch.commands = std::move(commands);
    return batch;
}
// A batch with a write refused by the loop before anything went out.
Setup_batch Refused(Group group, Param_fault fault) {
    // Refused carries a single group and fault pair; Span_refused below sets one fault for the
    // calibration, which names no group.
    Setup_batch batch;
    batch.refused = {{group, fault}};
    return batch;
}
Setup_batch Span_refused(Param_fault fault) {
    Setup_batch batch;
    batch.span_refused = fault;
    return batch;
}

} // namespace

class Test_status_line : public QObject {
    Q_OBJECT
private slots:
    void a_pass_is_told_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<Setup_batch>("batch");
        QTest::addColumn<QString>("told");
        const Language it = Language::Italian, en = Language::English;
        // An empty batch leaves the window's initial ready text in its language.
        QTest::newRow("nothing yet, it") << it << Setup_batch{} << "Pronto";
        QTest::newRow("nothing yet, en") << en << Setup_batch{} << "Ready";
        QTest::newRow("parameters written, it")
            << it << Batch({Group::Parameters}, {}) << "Parametri scritti";
        QTest::newRow("parameters written, en")
            << en << Batch({Group::Parameters}, {}) << "Parameters written";
        QTest::newRow("set-points written, en")
            << en << Batch({Group::Setpoints}, {}) << "Set-points written";
        QTest::newRow("serial written, it")
            << it << Batch({Group::Serial}, {}) << "Parametri seriale scritti";
        // The last outcome of the pass is the one left in sight.
        QTest::newRow("two groups, the last told")
            << en << Batch({Group::Configuration, Group::Analog}, {}) << "Analog output written";
        // Exception code 0 is told as not acknowledged; every given-up text reports the same count
        // of 6 tries.
        QTest::newRow("given up unacknowledged, en")
            << en << Batch({}, {{Group::Parameters, 0}})
            << "Writing the parameters failed after 6 tries: not acknowledged";
        QTest::newRow("given up unacknowledged, it")
            << it << Batch({}, {{Group::Outputs, 0}})
            << "Scrittura non riuscita (configurazione uscite) dopo 6 tentativi: nessuna "
               "conferma dallo strumento";
        // Codes 2, 3 and 4 each have their own wording; another code, as 0x0B below, is told as an
        // instrument exception with the code in two uppercase hex digits.
        QTest::newRow("illegal data value, en")
            << en << Batch({}, {{Group::Serial, 3}})
            << "Writing the serial settings failed after 6 tries: illegal data value";
        QTest::newRow("device failure, it")
            << it << Batch({}, {{Group::Analog, 4}})
            << "Scrittura non riuscita (uscita analogica) dopo 6 tentativi: guasto dello "
               "strumento";
        QTest::newRow("another exception, en")
            << en << Batch({}, {{Group::Configuration, 0x0B}})
            << "Writing the configuration failed after 6 tries: instrument exception 0B";
        // Refused by the loop, which judges with the division in force when it goes out.
        QTest::newRow("set-points refused, division not read, en")
            << en << Refused(Group::Setpoints, Param_fault::Division_unread)
            << "Not sent (set-points): division not read yet";
        // A refusal by the loop opens with Not sent and names the group and the reading that is
        // missing.
        QTest::newRow("analog refused, trims not read, it")
            << it << Refused(Group::Analog, Param_fault::Trims_unread)
            << "Non inviato (uscita analogica): regolazioni analogiche non lette";
        QTest::newRow("datasheet block refused by its checks, en")
            << en << Refused(Group::Configuration, Param_fault::Capac_below_load)
            << "Not sent (configuration): total capacity below net weight plus dead load";
        QTest::newRow("sensitivity refused by its check, names its range, it")
            << it << Refused(Group::Configuration, Param_fault::Sensib_out_of_range)
            << "Non inviato (costanti peso): sensibilità mV/V: 0 oppure da 1.0000 a 4.0000";
        // Span refusals have their own opening, Calibration not sent, and name no group.
        QTest::newRow("span refused, division not read, en")
            << en << Span_refused(Param_fault::Division_unread)
            << "Calibration not sent: division not read yet";
        QTest::newRow("span refused, less than a division, it")
            << it << Span_refused(Param_fault::Sample_weight_missing)
            << "Taratura non inviata: peso campione sotto una divisione";
        // With a written and a given-up group in one batch the failure is what stays, so a success
        // in the same pass does not hide it.
        QTest::newRow("written, then another given up")
            << en << Batch({Group::Setpoints}, {{Group::Parameters, 2}})
            << "Writing the parameters failed after 6 tries: illegal data address";
        // Commands and sequences end on the status line as groups do.
        using O = Command_outcome;
        // Command outcomes carry an exception code too, 0 where none applies; it shows in the text
        // only for the given-up outcomes.
        QTest::newRow("division written, en")
            << en << Commands({{O::Division_written, 0}}) << "Division written";
        QTest::newRow("zero calibration, it")
            << it << Commands({{O::Zero_done, 0}}) << "Taratura di zero eseguita";
        QTest::newRow("span given up, en")
            << en << Commands({{O::Span_given_up, 4}})
            << "Span calibration failed after 6 tries: device failure";
        QTest::newRow("sample weight given up, it")
            << it << Commands({{O::Sample_given_up, 4}})
            << "Peso campione non accettato dopo 6 tentativi (guasto dello strumento): taratura "
               "del fondo scala non inviata";
        QTest::newRow("adjustment mode given up, en")
            << en << Commands({{O::Adjust_mode_given_up, 0}})
            << "Adjustment mode not accepted after 6 tries (not acknowledged): trim not sent";
        QTest::newRow("memory reset, en") << en << Commands({{O::Memory_reset_done, 0}})
                                          << "Memory reset done: the instrument restarts";
        QTest::newRow("trim without its mode, it")
            << it << Commands({{O::Mode_not_in_force, 0}})
            << "Non inviato: lo strumento non è nel modo di test o di regolazione";
    }
    void a_pass_is_told() {
        QFETCH(Language, language);
        QFETCH(Setup_batch, batch);
        QFETCH(QString, told);
        // A fresh window per row, loaded before apply so the batch is told in the row's language;
        // outcome() then holds the last text.
        Form1 window;
        window.load(language, Address);
        window.apply(batch);
        QCOMPARE(window.outcome(), told);
    }

    // What the file flows and the report tell, through the same line.
    void flows_and_reports_are_told_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("told");
        const Language it = Language::Italian, en = Language::English;
        QTest::newRow("file saved, en") << en << "saved"
                                        << "Setup file saved: File_Setup1";
        QTest::newRow("file saved, it") << it << "saved"
                                        << "File di setup salvato: File_Setup1";
        QTest::newRow("load, all written, en") << en << "loaded"
                                               << "Load finished: 8 groups written";
        // Load_done_text takes the count written and the groups not written; an empty list gives
        // the short form, a non-empty one appends their names in the order given.
        QTest::newRow("load with failures, it")
            << it << "load failed"
            << "Caricamento terminato: 6 gruppi scritti, non scritti: parametri seriale, "
               "set-point";
        QTest::newRow("report printed, en") << en << "printed"
                                            << "Configuration sent to the printer PDF";
        QTest::newRow("report as PDF, it") << it << "pdf"
                                           << "Configurazione salvata in /tmp/Configurazione.pdf";
        // With false and an empty printer name the report text is empty, so nothing is told.
        QTest::newRow("report nowhere") << en << "nowhere"
                                        << "";
    }
    // Each kind calls one text function directly, with no window involved; a kind matching none
    // would leave text empty.
    void flows_and_reports_are_told() {
        QFETCH(Language, language);
        QFETCH(QString, kind);
        QFETCH(QString, told);
        QString text;
        if (kind == "saved") text = File_saved_text("/home/user/setups/File_Setup1", language);
        if (kind == "loaded") text = Load_done_text(8, {}, language);
        if (kind == "load failed")
            text = Load_done_text(6, {Group::Serial, Group::Setpoints}, language);
        if (kind == "printed") text = Report_sent_text(false, "PDF", language);
        if (kind == "pdf") text = Report_sent_text(true, "/tmp/Configurazione.pdf", language);
        if (kind == "nowhere") text = Report_sent_text(false, QString(), language);
        QCOMPARE(text, told);
    }

    // The leave question names the groups whose Send waits: changed and not written.
    void unwritten_groups_are_those_with_send_enabled() {
        Form1 window;
        window.load(Language::English, Address);
        // A freshly loaded window has no enabled Send button, so no group is unwritten and the
        // note comes out empty.
        QVERIFY(window.unwritten_groups().empty());
        QCOMPARE(Unwritten_note(window.unwritten_groups(), Language::English), QString());
        // Enabling the buttons directly, with no edits, is enough: unwritten_groups follows the
        // Send buttons' state, Command13 for parameters and Command17 for set-points.
        window.control<QPushButton>("Command13")->setEnabled(true);
        window.control<QPushButton>("Command17")->setEnabled(true);
        QCOMPARE(window.unwritten_groups(),
                 (std::vector<Group>{Group::Parameters, Group::Setpoints}));
        // The note lists the groups in the order unwritten_groups returns them, after the
        // language's own opening words.
        QCOMPARE(Unwritten_note(window.unwritten_groups(), Language::Italian),
                 QString("Modificati e non scritti sullo strumento: parametri, set-point"));
    }

    // Every field a refusal can come from has its name in both languages, and every check of
    // a group says its own rule rather than "a value is not valid".
    void every_refusal_is_worded() {
        // Both languages are checked; a field name still holding Field., or a fault reason still
        // holding Status., or equal to the reason for None, fails the test.
        for (Language language : {Language::Italian, Language::English}) {
            for (const Entry_rule& rule : All_entry_rules()) {
                const QString field = QString::fromUtf8(rule.field.data(), rule.field.size());
                // The fault kind and the typed value are fixed; only the field name changes, so
                // what is checked is each field's own wording.
                const QString told =
                    Entry_refused_text(Entry_fault::Whole_numbers_only, field, "1,5", language);
                QVERIFY2(!told.contains("Field."), qPrintable(told));
            }
            // Walks the enum by integer from Capac_below_load to RifZero_above_FsAna inclusive, so
            // it covers the faults declared between those two.
            for (int fault = int(Param_fault::Capac_below_load);
                 fault <= int(Param_fault::RifZero_above_FsAna); ++fault) {
                const QString reason = Fault_reason(Param_fault(fault), language);
                // Fault_name labels the failing fault in the test output.
                QVERIFY2(reason != Fault_reason(Param_fault::None, language),
                         Fault_name(Param_fault(fault)));
                QVERIFY2(!reason.startsWith("Status."), qPrintable(reason));
            }
        }
    }
};

// Builds a main that creates the application the window needs and runs each private slot with the
// rows of its _data slot.
QTEST_MAIN(Test_status_line)
#include "test_status_line.moc"
