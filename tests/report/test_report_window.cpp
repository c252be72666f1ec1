// The report read from the setup window: every caption and field the report names is there
// in both languages, lists give their selected entry, and without a printer the user is told
// and can keep the report as a PDF file.

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "../setup_ui/open_form1.h"
#include "../support/file_dialog_answer.h"
#include "core/texts.h"
#include "pdf_tools.h"
#include "report/print_configuration.h"
#include "report/report_layout.h"
#include "report/window_report_source.h"

using namespace rz;
using namespace rz::test;

namespace {

const QString No_printer = "RZ-no-such-printer";

// Builds the QString from the view's data and size, so a view with no terminating null is read
// only up to its length and bytes beyond UTF-8 ASCII, such as the accented field name in
// values_data, come through.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Expected texts come from the catalogue through Text, so the tests follow the catalogue's wording
// in each language instead of fixed words.
QString Catalogue(std::string_view key, Language language) {
    return QString::fromStdString(Text(key, language));
}

// Runs `act` on the next modal widget as soon as it shows; the watch ends with `context`.
void On_next_modal(QObject* context, std::function<void(QWidget*)> act) {
    // Acts once on the first active modal widget and then stops; while none shows, it schedules
    // itself again 20 ms later, so it keeps polling until one appears.
    auto look = [context, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) return act(modal);
        On_next_modal(context, act);
    };
    // With a context, Qt drops the pending single-shot when the context is destroyed, which ends
    // the watch; without one the polling goes on until some modal widget shows.
    if (context)
        QTimer::singleShot(20, context, look);
    else
        QTimer::singleShot(20, look);
}

// What the message box showed, copied while it was open so the test can compare it after the box
// has gone.
struct Seen_box {
    QString name, title, text;
};

// Remembers the message box and clicks its button; then, if asked, types the file name into
// the save dialog that follows and accepts it.
void Answer_no_printer(Seen_box* seen, const QString& button, const QString& typed = QString()) {
    // Armed before the report call, so the timer is already pending when the box shows.
    On_next_modal(nullptr, [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // qFatal rather than a QVERIFY: a failing test macro inside a lambda only returns from the
        // lambda, while qFatal stops the run.
        if (!box) qFatal("expected the message box, got %s", qPrintable(modal->objectName()));
        *seen = {box->objectName(), box->windowTitle(), box->text()};
        // The second watch is set before the click: if the click opens the dialog at once and
        // waits on it, a watch set after the click would come too late.
        if (!typed.isEmpty())
            On_next_modal(nullptr, [typed](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                // The object name tells the PDF save dialog apart from any other file dialog.
                if (!files || files->objectName() != "PdfFileDialog") qFatal("no PDF save dialog");
                Type_and_accept(files, typed);
            });
        // The button is found by object name, for example "SavePdfButton" in no_printer_saves_pdf.
        box->findChild<QPushButton*>(button)->click();
    });
}

} // namespace

// Lets Language be the type of a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(rz::Language)

class Test_report_window : public QObject {
    Q_OBJECT
private:
    // Holds the PDF files that every row saves; the folder and its contents are removed with the
    // test object.
    QTemporaryDir dir_;

private slots:
    void names_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("English") << Language::English;
        QTest::newRow("Italian") << Language::Italian;
    }
    // Each heading and label reads the caption the window shows, each value field exists.
    void names() {
        QFETCH(Language, language);
        auto window = Open_form1(language);
        const Report_source source = Window_report_source(window.get(), language, "");
        // For each section and item, the source's caption must equal the catalogue text under
        // "Form1." plus that key, in both languages.
        for (const Report_section& section : Report_sections()) {
            QCOMPARE(Q(source.caption(section.heading)),
                     Catalogue("Form1." + std::string(section.heading), language));
            for (const Report_item& item : section.items) {
                QCOMPARE(Q(source.caption(item.label)),
                         Catalogue("Form1." + std::string(item.label), language));
                // The QVERIFY2 message is the field name, so a failure shows which field is
                // neither an edit nor a list.
                const QWidget* field = window->control(std::string(item.field).c_str());
                QVERIFY2(qobject_cast<const QLineEdit*>(field) ||
                             qobject_cast<const QComboBox*>(field),
                         std::string(item.field).c_str());
            }
        }
    }

    // Set_controls takes "name=value" pairs; a list takes an index from 0, so NeLor1=1 reads
    // "Gross" in English and "Lordo" in Italian, and -1 selects nothing, which reads as an empty
    // value. A field's blanks are kept, as in "   1000".
    void values_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("field as shown, blanks kept") << Language::English << "Capac=   1000"
                                                     << "Capac"
                                                     << "   1000";
        QTest::newRow("list, English") << Language::English << "NeLor1=1"
                                       << "NeLor1"
                                       << "Gross";
        QTest::newRow("list, Italian") << Language::Italian << "NeLor1=1"
                                       << "NeLor1"
                                       << "Lordo";
        QTest::newRow("list without selection") << Language::English << "ModSer=-1"
                                                << "ModSer"
                                                << "";
        // The field name goes to source.value as UTF-8 through toStdString, so this row checks
        // that a name with a non-ASCII letter is still found.
        QTest::newRow("accented field name")
            << Language::Italian << QString::fromUtf8("Stabilità= 3")
            << QString::fromUtf8("Stabilità") << " 3";
    }
    void values() {
        QFETCH(Language, language);
        QFETCH(QString, edits);
        QFETCH(QString, field);
        QFETCH(QString, value);
        auto window = Open_form1(language);
        Set_controls(*window, edits);
        const Report_source source = Window_report_source(window.get(), language, "");
        QCOMPARE(Q(source.value(field.toStdString())), value);
    }

    // "saved" is the file name expected on disk: ".pdf" is added unless the name already ends in
    // it, so "plant" becomes "plant.pdf" and "plant.v2" becomes "plant.v2.pdf", a dot elsewhere
    // not counting as a suffix.
    void no_printer_saves_pdf_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("title");
        QTest::newRow("English, no suffix typed") << Language::English << "plant"
                                                  << "plant.pdf"
                                                  << "PRINT CONFIGURATION";
        QTest::newRow("Italian, suffix typed") << Language::Italian << "impianto.pdf"
                                               << "impianto.pdf"
                                               << "STAMPA CONFIGURAZIONE";
        QTest::newRow("a dot in the name") << Language::English << "plant.v2"
                                           << "plant.v2.pdf"
                                           << "PRINT CONFIGURATION";
    }
    // The message says so in the window's language; the same report goes to the file.
    void no_printer_saves_pdf() {
        QFETCH(Language, language);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, title);
        auto window = Open_form1(language);
        Set_controls(*window, "Capac=   2500");
        Seen_box seen;
        // The full path in dir_ is typed, so the file lands in the test's temporary folder.
        Answer_no_printer(&seen, "SavePdfButton", dir_.filePath(typed));
        const Report_outcome outcome =
            Print_configuration_report(window.get(), language, "Line 4", No_printer);

        QCOMPARE(seen.name, QString("NoPrinterBox"));
        QCOMPARE(seen.title, Catalogue("Msg.no_printer.title", language));
        QCOMPARE(seen.text, Catalogue("Msg.no_printer.text", language));
        QCOMPARE(outcome.kind, Report_outcome::Saved_as_pdf);
        QCOMPARE(outcome.where, dir_.filePath(saved));
        // The page count the report call gives must match the pages read back from the file.
        QCOMPARE(outcome.pages, Pdf_pages(outcome.where));
        const QString text = Pdf_text(outcome.where);
        QVERIFY(text.contains(title));
        // The date line ends in the name passed to the report call.
        QVERIFY(Line_containing(text, Short_date_today()).trimmed().endsWith("Line 4"));
        // The line with Label3's caption ends in the value given to Capac, its leading blanks
        // kept.
        QVERIFY(Line_containing(text, Catalogue("Form1.Label3", language)).endsWith("   2500"));
        // Saving as PDF leaves the setup window open.
        QVERIFY(window->isVisible());
    }

    void no_printer_declined_data() {
        // True declines with the Escape key, false with the Cancel button.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    // Declining asks for no file, so nothing can be written.
    void no_printer_declined() {
        QFETCH(bool, escape);
        auto window = Open_form1(Language::Italian);
        QString text;
        bool file_asked = false;
        QObject watching; // ends the watch for a file dialog with the test
        On_next_modal(nullptr, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) qFatal("expected the message box");
            text = box->text();
            // The buttons are checked in Italian before the box is declined.
            QCOMPARE(box->findChild<QPushButton*>("CancelButton")->text(), QString("Annulla"));
            QCOMPARE(box->findChild<QPushButton*>("SavePdfButton")->text(), QString("Salva PDF"));
            // Tied to `watching`, so when no dialog shows this watch ends with the test and its
            // timers never touch the locals it captures by reference.
            On_next_modal(&watching, [&](QWidget* next) {
                file_asked = true;
                // Closing a dialog that does show keeps the test from hanging while file_asked
                // records it.
                next->close();
            });
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->findChild<QPushButton*>("CancelButton")->click();
        });
        const Report_outcome outcome =
            Print_configuration_report(window.get(), Language::Italian, "", No_printer);
        // Declining gives Not_printed, with nowhere written.
        QCOMPARE(outcome.kind, Report_outcome::Not_printed);
        QCOMPARE(text, Catalogue("Msg.no_printer.text", Language::Italian));
        // Nothing queued behind the answer asks for a file either.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!file_asked);
    }
};

// QTEST_MAIN creates the QApplication that the window and message boxes need.
QTEST_MAIN(Test_report_window)
#include "test_report_window.moc"
