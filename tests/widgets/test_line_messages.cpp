// What the user reads when the port cannot be used: our words in the window's language, the
// system's reason as it gave it, and, for access denied on Linux, what to do about it on the
// line under it (the message box's second line; the one-line status keeps to the reason).
#include <QTest>

#include "widgets/line_messages.h"

using rz::Port_problem;

namespace {

#ifdef Q_OS_LINUX
const QString Dialout_it = QStringLiteral(
    "\nFar aggiungere il proprio utente al gruppo dialout (sudo adduser $USER dialout), poi "
    "uscire dalla sessione e rientrare.");
const QString Dialout_en = QStringLiteral(
    "\nHave your user added to the dialout group (sudo adduser $USER dialout), then log out "
    "and log in again.");
#else
const QString Dialout_it;
const QString Dialout_en;
#endif

} // namespace

Q_DECLARE_METATYPE(rz::Language)

class Test_line_messages : public QObject {
    Q_OBJECT
private slots:
    void port_problem_data() {
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<rz::Language>("language");
        QTest::addColumn<QString>("text");
        const auto denied = int(Port_problem::No_permission);
        QTest::newRow("access denied, italian")
            << denied << "Permission denied" << rz::Language::Italian
            << "/dev/ttyUSB0: accesso negato (Permission denied)" + Dialout_it;
        QTest::newRow("access denied, english")
            << denied << "Permission denied" << rz::Language::English
            << "/dev/ttyUSB0: access denied (Permission denied)" + Dialout_en;
        QTest::newRow("access denied, no reason given")
            << denied << "" << rz::Language::English << "/dev/ttyUSB0: access denied" + Dialout_en;
        QTest::newRow("missing device: no advice")
            << int(Port_problem::Not_found) << "No such file or directory" << rz::Language::Italian
            << "/dev/ttyUSB0: il dispositivo non esiste (No such file or directory)";
        QTest::newRow("in use: no advice")
            << int(Port_problem::In_use) << "Device or resource busy" << rz::Language::English
            << "/dev/ttyUSB0: in use by another program (Device or resource busy)";
        QTest::newRow("not a serial line: no advice")
            << int(Port_problem::Not_serial) << "" << rz::Language::English
            << "/dev/ttyUSB0: not a serial port";
    }

    void port_problem() {
        QFETCH(int, problem);
        QFETCH(QString, reason);
        QFETCH(rz::Language, language);
        QFETCH(QString, text);
        QCOMPARE(rz::Port_problem_text("/dev/ttyUSB0", Port_problem(problem), reason, language),
                 text);
    }

    // The status line stays one line, advice or not.
    void status_line_has_no_advice() {
        QCOMPARE(rz::Line_status_text(2, "/dev/ttyUSB1", Port_problem::No_permission,
                                      "Permission denied", rz::Language::English),
                 QString("Port COM2 (/dev/ttyUSB1) not available, retrying: access denied "
                         "(Permission denied)"));
    }
};

QTEST_APPLESS_MAIN(Test_line_messages)
#include "test_line_messages.moc"
