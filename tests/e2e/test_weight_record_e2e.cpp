// Recording the weights as the user meets it, over raduzeze-sim on a pseudo-terminal: every
// row holds the weights the simulator served in that pass, decimals included, a silent
// instrument goes to the state column once its cell shows the error mark, and the ticks stay
// as they were while recording unless the user stops it. The trend draws the same weights.
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>

#include "../support/modal_answer.h"
#include "app/app_controller.h"
#include "core/live_texts.h"
#include "monitor/monitor_controller.h"
#include "monitor/monitor_window.h"
#include "monitor/trend_window.h"
#include "program_folder.h"
#include "protocol/codec.h"

using namespace rz;
using rz::test::Next_modal_answer;
using rz::test::Program_folder;
using rz::test::Read;

namespace {

QList<QByteArrayList> Rows(const QString& path) {
    QList<QByteArrayList> rows;
    for (const QByteArray& line : Read(path).split('\n'))
        if (!line.trimmed().isEmpty()) rows << line.trimmed().split(',');
    return rows;
}

// The weights the simulator served to `address`, in order, as the monitor shows them
// (division step 5, two decimals), from its log: each weight reply with the sign of the
// status reply before it.
QStringList Served_weights(const test::Sim_process& sim, int address) {
    QStringList weights;
    bool negative = false;
    const QString head = ":" + QString::fromStdString(Address_part(address));
    for (const QString& line : sim.log_lines()) {
        if (!line.contains(" out ")) continue;
        const std::string reply = line.section(' ', -1).replace("\\r\\n", "\r\n").toStdString();
        if (!QString::fromStdString(reply).startsWith(head)) continue;
        if (Reply_ok(reply, "07")) negative = Reply_status_byte(reply) & 0x01;
        if (Reply_ok(reply, "0402"))
            weights << QString::fromStdString(Weight_text(Reply_register(reply, 0), 5, 2, negative))
                           .trimmed();
    }
    return weights;
}

} // namespace

class Test_weight_record_e2e : public QObject {
    Q_OBJECT
private slots:
    void rows_hold_the_weights_served_in_each_pass() {
        test::Sim_process sim({"--addr", "1,2", "--pace", "19200", "--div", "1=5", "--div", "2=5",
                               "--weight", "1=1234", "--weight", "2=37", "--wobble", "1"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1, 2, 3});
        App_controller app(folder.path());
        app.start();
        Form2* window = app.monitor()->window();
        QCOMPARE(window->record_weights()->text(), QString("&Registra pesi..."));
        QTRY_VERIFY_WITH_TIMEOUT(app.monitor()->passes() > 1, 5000);
        window->weight_trend()->trigger();
        Trend_window* trend = app.trend();
        QVERIFY(trend && trend->isVisible());
        QCOMPARE(trend->windowTitle(), QString("Andamento del peso"));

        const QString path = folder.dir.filePath("pesi.csv");
        QVERIFY(app.start_recording(path));
        QVERIFY(window->record_weights()->isChecked());
        QVERIFY(window->windowTitle().endsWith(" - registrazione in pesi.csv"));
        // Address 3 never answers: after ten passes its cell shows the error mark.
        QTRY_VERIFY_WITH_TIMEOUT(Rows(path).size() > 16, 15000);

        // A tick cannot change under the recording unless the user stops it: No keeps both.
        Next_modal_answer keep("No");
        window->Check1(2)->click();
        QTRY_VERIFY_WITH_TIMEOUT(keep.answered(), 5000);
        QVERIFY(window->is_ticked(2));
        QVERIFY(app.recording().active());

        window->record_weights()->trigger();
        QVERIFY(!app.recording().active());
        QVERIFY(!window->record_weights()->isChecked());
        QVERIFY(!window->windowTitle().contains("registrazione"));

        const QList<QByteArrayList> rows = Rows(path);
        QCOMPARE(rows.first(), (QByteArrayList{"time", "addr1", "addr2", "addr3", "state"}));
        QStringList recorded;
        for (const QByteArrayList& row : rows.mid(1)) {
            QCOMPARE(row.size(), 5);
            QVERIFY2(
                QDateTime::fromString(QString::fromLatin1(row[0]), Qt::ISODateWithMs).isValid(),
                row[0].constData());
            QCOMPARE(row[2], QByteArray("1.85"));
            QVERIFY(row[3].isEmpty());
            recorded << QString::fromLatin1(row[1]);
        }
        QCOMPARE(rows.last()[4], QByteArray("3:ERRORE"));
        QVERIFY(rows[1][4].isEmpty());
        // The moving weight, row after row, is the run of weights the simulator served.
        const QString served = Served_weights(sim, 1).join(' ');
        QVERIFY2(served.contains(recorded.join(' ')), qPrintable(recorded.join(' ')));
        QVERIFY(QSet<QString>(recorded.begin(), recorded.end()).size() > 3);

        // The trend drew the same weights, pass for pass, and the error mark as a gap.
        QStringList trended;
        for (const Trend_point& point : trend->series().points(1))
            trended << (point.value ? QString::number(*point.value, 'f', 2) : "-");
        QVERIFY2(trended.join(' ').contains(recorded.join(' ')), qPrintable(trended.join(' ')));
        QCOMPARE(trend->series().decimals(1), std::optional(2));
        QVERIFY(!trend->series().points(3).empty());
        QVERIFY(!trend->series().points(3).back().value);
    }

    void file_that_cannot_be_created_is_told_and_nothing_records() {
        test::Sim_process sim({"--addr", "1", "--pace", "19200"});
        QVERIFY(sim.started());
        Program_folder folder(sim.link(), {1});
        App_controller app(folder.path());
        app.start();
        QString told;
        Next_modal_answer failed(
            "", [&](QWidget* modal) { told = qobject_cast<QMessageBox*>(modal)->text(); });
        QVERIFY(!app.start_recording("/nonexistent-folder/pesi.csv"));
        QVERIFY(failed.answered());
        QVERIFY2(told.startsWith("Impossibile scrivere /nonexistent-folder/pesi.csv: "),
                 qPrintable(told));
        QVERIFY(!app.recording().active());
        QVERIFY(!app.monitor()->window()->record_weights()->isChecked());
    }
};

QTEST_MAIN(Test_weight_record_e2e)
#include "test_weight_record_e2e.moc"
