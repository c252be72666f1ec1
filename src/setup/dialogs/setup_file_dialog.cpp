/*
 * Runs Qt's own file dialog for setup files in open or save mode. Each entry point sets the title,
 * the start folder and the mode. A shared runner then sets the name, the filters and the
 * non-native style, shows the dialog modally and remembers the chosen file's folder.
 */
#include "setup_file_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "core/texts.h"
#include "widgets/recent_folders.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

QString Run(QFileDialog& dialog) {
    dialog.setObjectName(QStringLiteral("CMDialog1"));
    // Qt's own dialog, the same on every desktop, which the tests can drive too.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({QStringLiteral("Setup Files (*.stp)"), QStringLiteral("All Files (*)")});
    // A cancelled dialog or an empty selection returns an empty name and leaves the remembered
    // folder alone.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString name = dialog.selectedFiles().constFirst();
    Remember_folder(File_kind::Setup_file, name);
    return name;
}

} // namespace

QString Choose_open_setup_file(QWidget* parent, Language language) {
    QFileDialog dialog(parent, Ui_text("Form1.Ap", language), Start_folder(File_kind::Setup_file));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Run(dialog);
}

QString Choose_save_setup_file(QWidget* parent, Language language, const QString& initial) {
    QFileDialog dialog(parent, Ui_text("Form1.Sal", language), Start_folder(File_kind::Setup_file));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With the default suffix, a save typed as "plant" comes back as "plant.stp".
    dialog.setDefaultSuffix(QStringLiteral("stp"));
    dialog.selectFile(initial);
    return Run(dialog);
}

} // namespace rz
