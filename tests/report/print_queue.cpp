/*
 * Reads the print system's state by running lpstat and reading cups-pdf's configuration, so a test
 * can check the queue before printing and then find the job and file it produced. Queue_problem
 * checks the scheduler, the queue and the default printer in that order, and reports only the
 * first that fails. Completed_jobs and Pdf_files each return a set taken at the moment of the
 * call, so two calls can be compared to see what is new. Output_folder works out the folder that
 * Pdf_files is meant to scan.
 */
#include "print_queue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <pwd.h>
#include <unistd.h>

#include "pdf_tools.h"

namespace rz::test {

namespace {

const QString Cups_pdf_conf = "/etc/cups/cups-pdf.conf";

// cups-pdf expands ${HOME} to the home in the password database, not to $HOME.
QString Home_of_this_user() {
    // getpwuid can return null when the user has no entry, hence the fallback to Qt's home path.
    const passwd* user = getpwuid(getuid());
    return user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
}

} // namespace

QString Queue_problem() {
    // A failed lpstat makes Run return a null string, which also differs from the expected text,
    // so it is reported as a stopped scheduler.
    if (Run("lpstat", {"-r"}).trimmed() != "scheduler is running")
        return "the print scheduler is not running";
    if (Run("lpstat", {"-p", Queue}).isNull()) return "there is no print queue " + Queue;
    const QString default_printer = Run("lpstat", {"-d"}).trimmed();
    // lpstat -d ends its line with ": " and the queue name, so a queue whose name only ends in PDF
    // does not match.
    if (!default_printer.endsWith(": " + Queue))
        return "the default printer is not " + Queue + " (" + default_printer + ")";
    return QString();
}

QSet<QString> Completed_jobs() {
    QSet<QString> jobs;
    const QString list = Run("lpstat", {"-W", "completed", "-o", Queue});
    for (const QString& line : list.split('\n', Qt::SkipEmptyParts))
        jobs << line.section(' ', 0, 0);
    return jobs;
}

QString Output_folder() {
    QString out = "${HOME}/PDF"; // cups-pdf's own default
    QFile conf(Cups_pdf_conf);
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QRegularExpression setting(R"(^\s*Out\s+(\S.*?)\s*$)");
        for (const QString& line : QString::fromUtf8(conf.readAll()).split('\n')) {
            const QRegularExpressionMatch match = setting.match(line);
            // Every matching line overwrites the previous one, so the last Out setting in the file
            // wins. Lines starting with '#' never match.
            if (match.hasMatch()) out = match.captured(1);
        }
    }
    // The replacement is done after reading, so it applies to the default and to a configured
    // value alike.
    return out.replace("${HOME}", Home_of_this_user());
}

QMap<QString, QDateTime> Pdf_files(const QString& folder) {
    QMap<QString, QDateTime> files;
    // Keys are absolute paths, so they can be compared between two calls on the same folder.
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.pdf"}, QDir::Files))
        files.insert(file.absoluteFilePath(), file.lastModified());
    return files;
}

} // namespace rz::test
