// The report notes dialog: OK hands back the typed text, any other way out changes nothing,
// and the next opening starts from what was confirmed.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "report/note_dialog.h"

using namespace rz;

namespace {

// Runs `act` on the next modal widget as soon as it shows.
void On_next_modal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(20, [act] {
        if (QWidget* modal = QApplication::activeModalWidget()) return act(modal);
        On_next_modal(act);
    });
}

QLineEdit* Text1(QWidget* dialog) {
    return dialog->findChild<QLineEdit*>("Text1");
}

// As typed on a keyboard, accented letters too (QTest::keyClicks takes only ASCII).
void Type(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

// The next dialog: remembers what it showed, types `typed` over it and presses OK.
void Type_and_confirm(const QString& typed, QString* shown = nullptr) {
    On_next_modal([=](QWidget* dialog) {
        if (shown) *shown = Text1(dialog)->text();
        Text1(dialog)->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(Text1(dialog), Qt::Key_Delete);
        else
            Type(Text1(dialog), typed);
        QTest::mouseClick(dialog->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    });
}

} // namespace

Q_DECLARE_METATYPE(rz::Language)

class Test_note_dialog : public QObject {
    Q_OBJECT
private slots:
    void captions_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << Language::English << "Report Notes";
        QTest::newRow("Italian") << Language::Italian << "Note Report";
    }
    void captions() {
        QFETCH(Language, language);
        QFETCH(QString, title);
        Note dialog("Silo 3", language);
        QCOMPARE(dialog.windowTitle(), title);
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.Text1()->text(), QString("Silo 3"));
        QCOMPARE(dialog.OKButton()->text(), QString("OK"));
        QVERIFY(!dialog.Text1()->accessibleName().isEmpty());
        QCOMPARE(dialog.OKButton()->accessibleName(), QString("OK"));
    }

    // OK stores what was typed, accented letters and all; Enter is OK too.
    void ok_confirms() {
        Type_and_confirm(QString::fromUtf8("Caffè Nord, linea 2"));
        QCOMPARE(Note::Ask("old", Language::Italian, nullptr),
                 std::optional<std::string>("Caffè Nord, linea 2"));

        On_next_modal([](QWidget* dialog) {
            Type(Text1(dialog), " B");
            QTest::keyClick(Text1(dialog), Qt::Key_Return);
        });
        QCOMPARE(Note::Ask("Plant A", Language::English, nullptr),
                 std::optional<std::string>("Plant A B"));
    }

    void leaving_otherwise_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("closed") << false;
        QTest::newRow("Escape") << true;
    }
    // Typed but not confirmed: nothing comes back, so the stored notes stay.
    void leaving_otherwise() {
        QFETCH(bool, escape);
        On_next_modal([escape](QWidget* dialog) {
            Type(Text1(dialog), " changed");
            if (escape)
                QTest::keyClick(Text1(dialog), Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(Note::Ask("kept", Language::English, nullptr), std::nullopt);
    }

    // As the setup window keeps them: the second opening shows the first one's text, an
    // empty confirmation empties the notes and the one after shows them empty.
    void notes_across_openings() {
        std::string notes;
        const auto open = [&](const QString& typed, QString* shown) {
            Type_and_confirm(typed, shown);
            if (auto confirmed = Note::Ask(notes, Language::English, nullptr)) notes = *confirmed;
        };
        QString shown;
        open("Customer 12", &shown);
        QCOMPARE(shown, QString());
        QCOMPARE(notes, std::string("Customer 12"));
        open("", &shown);
        QCOMPARE(shown, QString("Customer 12"));
        QCOMPARE(notes, std::string());
        open("x", &shown);
        QCOMPARE(shown, QString());
    }

    void limit() {
        Note dialog("", Language::English);
        Type(dialog.Text1(), QString(80, 'n'));
        QCOMPARE(dialog.Text1()->text().size(), qsizetype(Note::Notes_limit));
    }
};

QTEST_MAIN(Test_note_dialog)
#include "test_note_dialog.moc"
