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
    // Polls every 20 ms instead of acting once, because the timer is armed before the blocking Ask
    // or exec call and the dialog does not exist yet on the first tick; a tick that finds no modal
    // widget re-arms itself, and the first tick that finds one runs act once and stops.
    QTimer::singleShot(20, [act] {
        if (QWidget* modal = QApplication::activeModalWidget()) return act(modal);
        // The lambda captured act by value, so re-arming from inside it still has a valid callback
        // after the outer call has long returned.
        On_next_modal(act);
    });
}

} // namespace

// Registers the language enum so QTest data columns and QFETCH can carry it as a QVariant.
Q_DECLARE_METATYPE(rz::Language)

class Test_setup_dialogs : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a dialog name with a language; the name picks the text and the No caption, so
    // DialogA's No reads NO (Reset) in both languages while modteor's reads NO.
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
        // Question_dialog takes a std::string name, so the QString column is converted once and
        // reused for the instance and for the three Ask calls.
        const std::string name = window.toStdString();
        Question_dialog dialog(name, language);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), text);
        // OK has the same caption in every row; only the No button's caption varies with the
        // dialog.
        QCOMPARE(dialog.OKButton()->text(), QString("OK"));
        QCOMPARE(dialog.CancelButton()->text(), no);

        // Each Ask gets its own On_next_modal because the handler fires once; the three answers
        // come from three separate dialogs, and closing the window with no button gives Closed,
        // which the test keeps apart from No.
        On_next_modal([](QWidget* modal) { modal->findChild<QPushButton*>("OKButton")->click(); });
        QCOMPARE(Question_dialog::Ask(name, language, nullptr), Question_dialog::Ok);
        On_next_modal(
            [](QWidget* modal) { modal->findChild<QPushButton*>("CancelButton")->click(); });
        QCOMPARE(Question_dialog::Ask(name, language, nullptr), Question_dialog::No);
        On_next_modal([](QWidget* modal) { modal->close(); });
        QCOMPARE(Question_dialog::Ask(name, language, nullptr), Question_dialog::Closed);
    }

    // Leaving setup mode with changes not sent: Enter takes the question back, Send now and
    // Discard each need their own press.
    void unsent_changes_question_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("captions");
        QTest::newRow("it") << Language::Italian << "Uscire dal Setup?|Invia ora|Scarta|Annulla";
        QTest::newRow("en") << Language::English << "Leave setup mode?|Send now|Discard|Cancel";
    }
    void unsent_changes_question() {
        QFETCH(Language, language);
        QFETCH(QString, captions);
        // The two flags together add a third button and make that button the default.
        Question_dialog dialog("Unsent", language, nullptr,
                               Question_dialog::With_cancel | Question_dialog::Cancel_by_default);
        // Joining the four captions with a bar checks the label and all three buttons in one
        // comparison, in the order label, OK, Cancel, Abort; the captions column lists them in
        // that same order.
        QCOMPARE(
            QStringList({dialog.findChild<QLabel*>("Label1")->text(), dialog.OKButton()->text(),
                         dialog.CancelButton()->text(), dialog.AbortButton()->text()})
                .join('|'),
            captions);
        // The Abort button carries the Cancel caption (Annulla or Cancel), and with
        // Cancel_by_default it is the default, so the Return sent below lands on it rather than on
        // OK.
        QVERIFY(dialog.AbortButton()->isDefault());
        QVERIFY(!dialog.OKButton()->isDefault());
        // Return goes to the dialog itself, not to a button, so whichever button is default
        // answers; the expected answer is Cancel, not Ok.
        On_next_modal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
        dialog.exec();
        QCOMPARE(dialog.answer(), Question_dialog::Cancel);
    }

    // The leave question can be taken back: its third button and Esc answer Cancel, while
    // the close box stays the answer of its own that stores, and OK and "NO (Reset)" keep
    // their answers.
    void leave_question_taken_back_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("caption");
        // Answers are compared as int so the Closed, Ok and No rows share the column with Cancel.
        const int cancel = Question_dialog::Cancel;
        QTest::newRow("Annulla") << Language::Italian << "button" << cancel << "Annulla";
        QTest::newRow("Cancel") << Language::English << "button" << cancel << "Cancel";
        // The caption column is checked only against the Abort button's text, so the Esc row just
        // picks a language; how the dialog is answered is independent of it.
        QTest::newRow("Esc") << Language::Italian << "Esc" << cancel << "Annulla";
        QTest::newRow("close box")
            << Language::English << "close" << int(Question_dialog::Closed) << "Cancel";
        QTest::newRow("OK") << Language::English << "OK" << int(Question_dialog::Ok) << "Cancel";
        QTest::newRow("NO (Reset)")
            << Language::Italian << "NO" << int(Question_dialog::No) << "Annulla";
    }
    void leave_question_taken_back() {
        QFETCH(Language, language);
        QFETCH(QString, how);
        QFETCH(int, answer);
        QFETCH(QString, caption);
        // Only With_cancel is passed here, so the Abort button is added but this test makes no
        // check on which button is default.
        Question_dialog dialog("DialogA", language, nullptr, Question_dialog::With_cancel);
        QCOMPARE(dialog.AbortButton()->text(), caption);
        QCOMPARE(dialog.OKButton()->text(), QString("OK"));
        QCOMPARE(dialog.CancelButton()->text(), QString("NO (Reset)"));
        // how is captured by value so the lambda still holds it when the timer fires after exec
        // has started; each row's how matches exactly one branch.
        On_next_modal([how](QWidget* modal) {
            if (how == "button") modal->findChild<QPushButton*>("AbortButton")->click();
            if (how == "Esc") QTest::keyClick(modal, Qt::Key_Escape);
            if (how == "close") modal->close();
            if (how == "OK") modal->findChild<QPushButton*>("OKButton")->click();
            if (how == "NO") modal->findChild<QPushButton*>("CancelButton")->click();
        });
        // exec blocks until the handler answers; answer() is read after it returns, so the stored
        // answer outlives the dialog closing.
        dialog.exec();
        QCOMPARE(int(dialog.answer()), answer);
    }

    // The note says which groups were changed and not written; with none it is not there.
    void leave_question_note() {
        Question_dialog dialog("DialogA", Language::English, nullptr, Question_dialog::With_cancel);
        auto* note = dialog.findChild<QLabel*>("Note");
        dialog.set_note({});
        // isVisible is false for every child of a hidden window, so the dialog is shown first;
        // otherwise the hidden-note check would pass whatever set_note did.
        dialog.show();
        QVERIFY(!note->isVisible());
        // A non-empty note on the already shown dialog makes the label visible without reopening
        // it.
        dialog.set_note("Changed but not written to the instrument: parameters");
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QString("Changed but not written to the instrument: parameters"));
    }

    // Enter on the question about a moving weight answers No: calibrating needs a yes.
    void unstable_weight_question_defaults_to_no_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("yes");
        QTest::newRow("it") << Language::Italian << "Il peso non è stabile: tarare comunque?"
                            << "Sì";
        QTest::newRow("en") << Language::English << "The weight is not stable: calibrate anyway?"
                            << "Yes";
    }
    void unstable_weight_question_defaults_to_no() {
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, yes);
        QString shown;
        // Captures by reference: shown is filled inside the callback while Ask blocks, then read
        // after Ask returns, when the local is still in scope.
        On_next_modal([&](QWidget* modal) {
            shown = modal->findChild<QLabel*>("Label1")->text() + "|" +
                    modal->findChild<QPushButton*>("OKButton")->text();
            // Return goes to the focused widget where there is one, as a real keypress would; with
            // No_by_default the result must still be No even though OK shows the yes caption.
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
        });
        QCOMPARE(
            Question_dialog::Ask("Unstable", language, nullptr, Question_dialog::No_by_default),
            Question_dialog::No);
        QCOMPARE(shown, text + "|" + yes);
    }

    // Opened, the field's text is selected from the start: a typed code replaces the "0".
    void password_typed_replaces_the_initial_text() {
        // The checker lambda decides which codes grant access; OK is never pressed here, so only
        // the field's initial state and typing are examined.
        Password_dialog dialog(Language::English,
                               [](const QString& typed) { return typed == "38425"; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // Focus is set after the window is exposed and activated, and the selection is awaited
        // with QTRY because it may be made on a later event.
        dialog.dato_pass()->setFocus(Qt::OtherFocusReason);
        // The initial text is a 0 padded with leading spaces to six characters; all of it selected
        // with the cursor at 0 is what lets the typed code replace it entirely.
        QTRY_COMPARE(dialog.dato_pass()->selectedText(), QString("     0"));
        QCOMPARE(dialog.dato_pass()->cursorPosition(), 0);
        QTest::keyClicks(dialog.dato_pass(), "38425");
        QCOMPARE(dialog.dato_pass()->text(), QString("38425"));
        QVERIFY(dialog.findChild<QLabel*>("Erases")->text().startsWith("A reset clears"));
    }

    // A wrong code gets its message and the dialog stays; the right one closes it.
    void password() {
        // The checker trims, so padded input such as the spaced 7 typed below is accepted.
        Password_dialog dialog(Language::Italian,
                               [](const QString& typed) { return typed.trimmed() == "7"; });
        QCOMPARE(dialog.windowTitle(), QString("Password"));
        QCOMPARE(dialog.dato_pass()->text(), QString("     0"));
        QCOMPARE(dialog.OKButton()->text(), QString("Invia"));
        QString message;
        // The wrong-code message is a modal QMessageBox with no icon; its title and text are
        // recorded and it is dismissed with Ok so the click below returns.
        On_next_modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            message = box->windowTitle() + "|" + box->text();
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            box->button(QMessageBox::Ok)->click();
        });
        dialog.show();
        // The initial text fails the checker: the message opens and is dismissed, and the dialog
        // stays visible with granted() false.
        dialog.OKButton()->click();
        QCOMPARE(message, QString("RADUZEZE|Password errata"));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.granted());

        // Reset_code returns the text as typed, padding included, even though the checker compared
        // it trimmed.
        dialog.dato_pass()->setText("   7");
        dialog.OKButton()->click();
        QVERIFY(dialog.granted());
        QCOMPARE(dialog.Reset_code(), QString("   7"));
    }

    void password_in_english_and_cancel() {
        // A checker that refuses everything, so the OK press can only bring up the error message.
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
        // Cancel after a failed try leaves granted() false and Reset_code empty, so a cancelled
        // dialog yields no code.
        dialog.CancelButton()->click();
        QVERIFY(!dialog.granted());
        QVERIFY(dialog.Reset_code().isEmpty());
    }
};

// Builds a main that creates the QApplication the dialogs need and runs every private slot, each
// one fed by the _data slot of the same name.
QTEST_MAIN(Test_setup_dialogs)
#include "test_setup_dialogs.moc"
