/*
 * Builds the window's controls once, then fills a table from the journal files. refresh reads the
 * lines of the chosen days and keeps those of the chosen address, with 0 keeping all. It shows
 * them with a count on the status line. The kept lines stay in shown_, which export_to writes as
 * CSV, so an export holds what the table last showed even after the date fields change.
 * set_language writes into the labels and the table that build creates, so the constructor runs
 * build, then set_language, then refresh.
 */
#include "monitor/journal_window.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "settings/whole_file.h"
#include "widgets/ui_text.h"

namespace rz {

Journal_window::Journal_window(QString folder, Language language, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)), language_(language) {
    setObjectName(QStringLiteral("write_journal"));
    build();
    set_language(language);
    refresh();
}

void Journal_window::build() {
    address_ = new QSpinBox;
    address_->setObjectName(QStringLiteral("address"));
    // 0 stands for every address here: refresh keeps all lines when the spinner is 0.
    address_->setRange(0, 32);
    const QDate today = QDate::currentDate();
    // The starting range runs from the first day of the current month to today.
    from_ = new QDateEdit(QDate(today.year(), today.month(), 1));
    from_->setObjectName(QStringLiteral("from"));
    from_->setCalendarPopup(true);
    to_ = new QDateEdit(today);
    to_->setObjectName(QStringLiteral("to"));
    to_->setCalendarPopup(true);
    refresh_ = new QPushButton;
    refresh_->setObjectName(QStringLiteral("refresh"));
    export_ = new QPushButton;
    export_->setObjectName(QStringLiteral("export"));

    auto* choice = new QHBoxLayout;
    // labels_ gets one label per field, in the same order as the captions and fields arrays in
    // set_language, which pair them by index k.
    for (QWidget* field : std::initializer_list<QWidget*>{address_, from_, to_}) {
        auto* label = new QLabel;
        label->setBuddy(field);
        labels_ << label;
        choice->addWidget(label);
        choice->addWidget(field);
    }
    choice->addWidget(refresh_);
    choice->addStretch();
    choice->addWidget(export_);

    // Nine columns, one per cell refresh fills. The header names come from Journal.columns split
    // at commas, so that text must hold nine names in the same order as the cells.
    table_ = new QTableWidget(0, 9);
    table_->setObjectName(QStringLiteral("lines"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(table_, 1);
    layout->addWidget(status_);

    connect(refresh_, &QPushButton::clicked, this, &Journal_window::refresh);
    connect(export_, &QPushButton::clicked, this, &Journal_window::export_chosen);
    resize(960, 480);
}

void Journal_window::set_language(Language language) {
    language_ = language;
    setWindowTitle(Ui_text("Journal.title", language));
    const char* captions[] = {"Journal.address", "Journal.from", "Journal.to"};
    QWidget* fields[] = {address_, from_, to_};
    // labels_ holds the three labels build made, matching the three entries of both arrays.
    for (int k = 0; k < labels_.size(); ++k) {
        labels_[k]->setText(Ui_text(captions[k], language) + ':');
        fields[k]->setAccessibleName(Ui_text(captions[k], language));
    }
    refresh_->setText(Ui_text("Journal.refresh", language));
    export_->setText(Ui_text("Journal.export", language));
    // The button text may carry '&' for its keyboard mnemonic, which is dropped from the name read
    // aloud.
    refresh_->setAccessibleName(refresh_->text().remove('&'));
    export_->setAccessibleName(export_->text().remove('&'));
    table_->setAccessibleName(Ui_text("Journal.lines", language));
    table_->setHorizontalHeaderLabels(Ui_text("Journal.columns", language).split(','));
    status_->setAccessibleName(Ui_text("Journal.lines", language));
}

void Journal_window::choose(int address, const QDate& first, const QDate& last) {
    address_->setValue(address);
    from_->setDate(first);
    to_->setDate(last);
    refresh();
}

void Journal_window::refresh() {
    shown_.clear();
    const int address = address_->value();
    // A line is kept when the spinner is 0 or equals its address. Read_journal's order is kept,
    // and scrollToBottom below then shows the last line.
    for (Journal_line& line : Read_journal(folder_, from_->date(), to_->date()))
        if (address == 0 || line.address == address) shown_.push_back(std::move(line));
    // Setting the count to 0 first drops every old row's items before the new count creates empty
    // rows.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(shown_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const Journal_line& line = shown_[static_cast<std::size_t>(row)];
        // The register is shown as four upper-case hex digits, so reg 10 becomes 0x000A.
        const QStringList cells{line.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                QString::number(line.address),
                                line.source,
                                line.group,
                                QStringLiteral("0x") +
                                    QStringLiteral("%1").arg(line.reg, 4, 16, QChar('0')).toUpper(),
                                line.frame,
                                line.before,
                                line.after,
                                line.outcome};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table_->resizeColumnsToContents();
    table_->scrollToBottom();
    status_->setText(Ui_text("Journal.count", language_).arg(shown_.size()));
}

bool Journal_window::export_to(const QString& path) {
    // Write_whole_file returns an error text on failure and nothing on success. The failure text
    // goes on the status line, and the function returns false.
    if (const std::optional<QString> failed = Write_whole_file(path, Journal_csv(shown_))) {
        status_->setText(Ui_text("Journal.export_failed", language_).arg(*failed));
        return false;
    }
    status_->setText(Ui_text("Journal.exported", language_).arg(shown_.size()).arg(path));
    return true;
}

void Journal_window::export_chosen() {
    // The suggested name carries the chosen range in ISO form, journal-<from>-<to>.csv. An empty
    // path means the dialog was cancelled, and then nothing is written.
    const QString path = QFileDialog::getSaveFileName(
        this, Ui_text("Journal.title", language_),
        QStringLiteral("journal-%1-%2.csv")
            .arg(from_->date().toString(Qt::ISODate), to_->date().toString(Qt::ISODate)),
        QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty()) export_to(path);
}

QString Journal_window::status() const {
    return status_->text();
}

} // namespace rz
