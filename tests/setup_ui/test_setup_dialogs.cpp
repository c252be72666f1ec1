// The setup window's modal dialogs: their captions in both languages and their answers.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "setup/dialogs/password_dialog.h"
#include "setup/dialogs/question_dialog.h"

using namespace rz;

namespace {

// Runs `act` on the next modal widget as soon as it shows.
void On_next_modal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(20, [act] {
        if (QWidget* modal = QApplication::activeModalWidget()) return act(modal);
        On_next_modal(act);
    });
}

} // namespace

Q_DECLARE_METATYPE(rz::Language)

class Test_setup_dialogs : public QObject {
    Q_OBJECT
private slots:
    void questions_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("no");
        QTest::newRow("leave, Italian") << "DialogA" << Language::Italian << "Attenzione !!"
                                        << "Vuoi Salvare le modifiche sullo strumento?"
                                        << "NO (Reset)";
        QTest::newRow("leave, English") << "DialogA" << Language::English << "Attention !!"
                                        << "Do you want to save changes to instrument?"
                                        << "NO (Reset)";
        QTest::newRow("datasheet, Italian") << "modteor" << Language::Italian << "Attenzione !!"
                                            << "Vuoi modificare la taratura teorica?"
                                            << "NO";
        QTest::newRow("datasheet, English") << "modteor" << Language::English << "Attention !!"
                                            << "Datasheet calibration will be modified!"
                                            << "NO";
    }
    void questions() {
        QFETCH(QString, window);
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, no);
        const std::string name = window.toStdString();
        Question_dialog dialog(name, language);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), text);
        QCOMPARE(dialog.OKButton()->text(), QString("OK"));
        QCOMPARE(dialog.CancelButton()->text(), no);

        On_next_modal([](QWidget* modal) { modal->findChild<QPushButton*>("OKButton")->click(); });
        QCOMPARE(Question_dialog::Ask(name, language, nullptr), Question_dialog::Ok);
        On_next_modal(
            [](QWidget* modal) { modal->findChild<QPushButton*>("CancelButton")->click(); });
        QCOMPARE(Question_dialog::Ask(name, language, nullptr), Question_dialog::No);
        On_next_modal([](QWidget* modal) { modal->close(); });
        QCOMPARE(Question_dialog::Ask(name, language, nullptr), Question_dialog::Closed);
    }

    // A wrong code gets its message and the dialog stays; the right one closes it.
    void password() {
        Password_dialog dialog(Language::Italian,
                               [](const QString& typed) { return typed.trimmed() == "7"; });
        QCOMPARE(dialog.windowTitle(), QString("Password"));
        QCOMPARE(dialog.dato_pass()->text(), QString("     0"));
        QCOMPARE(dialog.OKButton()->text(), QString("Invia"));
        QString message;
        On_next_modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            message = box->windowTitle() + "|" + box->text();
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            box->button(QMessageBox::Ok)->click();
        });
        dialog.show();
        dialog.OKButton()->click();
        QCOMPARE(message, QString("RADUZEZE|Password errata"));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.granted());

        dialog.dato_pass()->setText("   7");
        dialog.OKButton()->click();
        QVERIFY(dialog.granted());
        QCOMPARE(dialog.Reset_code(), QString("   7"));
    }

    void password_in_english_and_cancel() {
        Password_dialog dialog(Language::English, [](const QString&) { return false; });
        QCOMPARE(dialog.OKButton()->text(), QString("Send"));
        QCOMPARE(dialog.CancelButton()->text(), QString("Cancel"));
        QString message;
        On_next_modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            message = box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        dialog.show();
        dialog.OKButton()->click();
        QCOMPARE(message, QString("RUZODURED|Incorrect password"));
        dialog.CancelButton()->click();
        QVERIFY(!dialog.granted());
        QVERIFY(dialog.Reset_code().isEmpty());
    }
};

QTEST_MAIN(Test_setup_dialogs)
#include "test_setup_dialogs.moc"
