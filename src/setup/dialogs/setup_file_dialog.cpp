#include "setup_file_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "core/texts.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

// Where the last file was opened or saved in this run; the user's home at first.
QString& Last_folder() {
    static QString folder = QDir::homePath();
    return folder;
}

QString Run(QFileDialog& dialog) {
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    // Qt's own dialog, the same on every desktop, which the tests can drive too.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Setup Files (*.stp)"), QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString name = dialog.selectedFiles().constFirst();
    Last_folder() = QFileInfo(name).absolutePath();
    return name;
}

} // namespace

QString Choose_open_setup_file(QWidget* parent, Language language) {
    QFileDialog dialog(parent, Ui_text("Form1.Ap", language), Last_folder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString Choose_save_setup_file(QWidget* parent, Language language, const QString& initial) {
    QFileDialog dialog(parent, Ui_text("Form1.Sal", language), Last_folder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("stp"));
    dialog.selectFile(initial);
    return Run(dialog);
}

} // namespace rz
