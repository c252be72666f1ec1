/*
 * Builds the two windows of an instrument scan: a progress dialog that the caller moves on with
 * show_address as each bus address is asked, and a result dialog that sets the addresses that
 * answered beside the ones ticked now, in a read-only table. The progress dialog keeps its
 * language so that every later label is worded in it. It neither resets nor closes by itself, so
 * the caller must close it when the scan ends. The result dialog only shows the table and ends as
 * accepted or rejected; what Apply changes is up to the caller.
 */
#include "monitor/scan_dialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/title_width.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

// Gives a widget two names: an object name, by which it can be found with findChild, and the name
// a screen reader speaks.
void Name(QWidget* widget, const char* object_name, const QString& accessible_name) {
    widget->setObjectName(QString::fromLatin1(object_name));
    widget->setAccessibleName(accessible_name);
}

} // namespace

Scan_progress_dialog::Scan_progress_dialog(Language language, QWidget* parent)
    : QProgressDialog(parent), language_(language) {
    setObjectName(QStringLiteral("scan_progress"));
    setWindowTitle(Ui_text("Scan.title", language));
    setAccessibleName(Ui_text("Scan.title", language));
    setCancelButtonText(Ui_text("Scan.cancel", language));
    Fit_width_to_title(*this);
    // The value is the address being asked, so the bar is full once the last address, Bus_size, is
    // reached.
    setRange(0, Bus_size);
    // Shows the dialog at once instead of after Qt's default delay, since every address is
    // reported from the start.
    setMinimumDuration(0);
    // The dialog stays until the scan says it has finished, whatever the bar shows.
    setAutoReset(false);
    setAutoClose(false);
    // Fills the label before the first address is reported.
    show_address(0);
}

void Scan_progress_dialog::show_address(int address) {
    setValue(address);
    const QString text =
        Ui_text("Scan.progress", language_).arg(std::max(address, 1)).arg(Bus_size);
    setLabelText(text);
    // The same text is the accessible description, so a screen reader can read the progress as
    // well as the bar.
    setAccessibleDescription(text);
}

Scan_result_dialog::Scan_result_dialog(const std::vector<Found_instrument>& found,
                                       const std::array<bool, Bus_size>& ticked, Language language,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("scan_result"));
    setWindowTitle(Ui_text("Scan.title", language));
    setAccessibleName(Ui_text("Scan.title", language));
    auto* layout = new QVBoxLayout(this);

    const QString summary = found.empty() ? Ui_text("Scan.none", language)
                                          : Ui_text("Scan.found", language).arg(found.size());
    summary_ = new QLabel(summary, this);
    summary_->setWordWrap(true);
    Name(summary_, "scan_summary", summary);
    layout->addWidget(summary_);

    // One row for each address that answered or is ticked now: what changes shows at a glance.
    std::vector<int> rows;
    // Addresses run from 1 to Bus_size, while ticked is indexed from 0, hence address - 1 below.
    for (int address = 1; address <= Bus_size; ++address) {
        const bool answered = std::any_of(
            found.begin(), found.end(), [address](const auto& f) { return f.address == address; });
        // For example, address 5 answered and is not ticked: it gets a row; address 7 is ticked
        // but did not answer: it gets a row; address 9 neither answered nor is ticked: no row.
        if (answered || ticked[static_cast<std::size_t>(address - 1)]) rows.push_back(address);
    }
    table_ = new QTableWidget(static_cast<int>(rows.size()), 3, this);
    Name(table_, "scan_table", Ui_text("Scan.title", language));
    table_->setHorizontalHeaderLabels({Ui_text("Scan.address", language),
                                       Ui_text("Scan.answers", language),
                                       Ui_text("Scan.ticked", language)});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int address = rows[static_cast<std::size_t>(row)];
        // If found holds one address twice, the first entry's version is the one shown.
        const auto hit = std::find_if(found.begin(), found.end(),
                                      [address](const auto& f) { return f.address == address; });
        QString answers = Ui_text("Scan.no", language);
        // An address that did not answer reads "no"; one that answered without a version reads
        // "yes"; otherwise the version caption, a space and the version.
        if (hit != found.end())
            answers = hit->version.empty() ? Ui_text("Scan.yes", language)
                                           : Ui_text("Scan.version", language) + QLatin1Char(' ') +
                                                 QString::fromStdString(hit->version);
        const bool is_ticked = ticked[static_cast<std::size_t>(address - 1)];
        table_->setItem(row, 0, new QTableWidgetItem(QString::number(address)));
        table_->setItem(row, 1, new QTableWidgetItem(answers));
        table_->setItem(
            row, 2, new QTableWidgetItem(Ui_text(is_ticked ? "Scan.yes" : "Scan.no", language)));
    }
    table_->resizeColumnsToContents();
    // Stretching comes after the fit, so the last column takes any room left over.
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* apply =
        buttons->addButton(Ui_text("Scan.apply", language), QDialogButtonBox::AcceptRole);
    Name(apply, "scan_apply", Spoken(Ui_text("Scan.apply", language)));
    QPushButton* cancel =
        buttons->addButton(Ui_text("Scan.cancel", language), QDialogButtonBox::RejectRole);
    Name(cancel, "scan_cancel", Ui_text("Scan.cancel", language));
    // Apply ends the dialog as accepted, and Cancel or closing the window ends it as rejected.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Nothing changes unless the user says so: Enter does not apply by accident.
    cancel->setDefault(true);
    resize(420, 360);
}

} // namespace rz
