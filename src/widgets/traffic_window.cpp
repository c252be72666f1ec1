#include "widgets/traffic_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/shared_state.h"
#include "link/line_tap.h"
#include "settings/whole_file.h"
#include "widgets/fixed_pitch_font.h"
#include "widgets/plain_text_delegate.h"
#include "widgets/recent_folders.h"
#include "widgets/traffic_model.h"
#include "widgets/ui_text.h"

namespace rz {
namespace {

// The widest a column's cells get, as a sample: ms of a day's session, the longest direction,
// three digits of address, two of function, a long write request with its line end, a mark
// with the tap's reason.
QString Column_sample(int column, Language language) {
    switch (column) {
    case Traffic_model::Time:
        return QStringLiteral("-00000000");
    case Traffic_model::Direction:
        return QStringLiteral("TX");
    case Traffic_model::Address:
        return QStringLiteral("000");
    case Traffic_model::Function:
        return QStringLiteral("00");
    case Traffic_model::Frame:
        return QString(40, QLatin1Char('0')) + QStringLiteral("<CR><LF>");
    default: {
        // The cells are in a fixed-pitch face: the most characters is the widest.
        const QString marks[] = {
            Ui_text("Traffic.mark.timeout", language),
            Ui_text("Traffic.mark.refused", language) + QStringLiteral(": wrong length"),
            Ui_text("Traffic.mark.passed_over", language) + QStringLiteral(": other function"),
            Ui_text("Traffic.mark.not_sent", language)};
        return *std::max_element(
            std::begin(marks), std::end(marks),
            [](const QString& a, const QString& b) { return a.size() < b.size(); });
    }
    }
}

} // namespace

Traffic_window::Traffic_window(Line_tap& tap, Language language, QWidget* parent)
    : QWidget(parent, Qt::Window), tap_(tap), language_(language),
      opened_(std::chrono::steady_clock::now()) {
    setObjectName(QStringLiteral("Traffic_window"));
    // Frames from before the window have no time since it opened to show.
    model_ = new Traffic_model(Kept_frames, opened_, tap_.last_number(), language_, this);
    filter_ = new QSortFilterProxyModel(this);
    filter_->setSourceModel(model_);
    filter_->setFilterKeyColumn(Traffic_model::Address);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(build_controls());
    layout->addWidget(build_view(), 1);
    layout->addLayout(build_foot());
    setTabOrder(pause_, address_);
    setTabOrder(address_, save_);
    setTabOrder(save_, view_);
    setTabOrder(view_, close_);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
    set_language(language_);

    timer_ = new QTimer(this);
    timer_->setInterval(Read_interval_ms);
    connect(timer_, &QTimer::timeout, this, &Traffic_window::refresh);
}

QLayout* Traffic_window::build_controls() {
    auto* row = new QHBoxLayout;
    pause_ = new QPushButton(this);
    pause_->setObjectName(QStringLiteral("Pause"));
    pause_->setCheckable(true);
    connect(pause_, &QPushButton::toggled, this, &Traffic_window::pause_toggled);

    address_label_ = new QLabel(this);
    address_label_->setObjectName(QStringLiteral("Address_label"));
    address_ = new QComboBox(this);
    address_->setObjectName(QStringLiteral("Address"));
    address_label_->setBuddy(address_);
    address_->addItem(QString(), 0);
    for (int address = 1; address <= Bus_size; ++address)
        address_->addItem(QString::number(address), address);
    connect(address_, &QComboBox::currentIndexChanged, this, &Traffic_window::address_chosen);

    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("Save"));
    connect(save_, &QPushButton::clicked, this, &Traffic_window::save_clicked);

    row->addWidget(pause_);
    row->addSpacing(12);
    row->addWidget(address_label_);
    row->addWidget(address_);
    row->addStretch(1);
    row->addWidget(save_);
    return row;
}

// What the last save did, and the way out.
QLayout* Traffic_window::build_foot() {
    auto* row = new QHBoxLayout;
    saved_ = new QLabel(this);
    saved_->setObjectName(QStringLiteral("Saved"));
    saved_->setTextFormat(Qt::PlainText);
    saved_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("Close"));
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(saved_, 1);
    row->addWidget(close_);
    return row;
}

void Traffic_window::set_language(Language language) {
    language_ = language;
    setWindowTitle(Ui_text("Traffic.title", language_));
    setAccessibleName(windowTitle());
    // The table is the traffic itself; it goes by the window's name.
    view_->setAccessibleName(windowTitle());
    show_pause_caption();
    address_label_->setText(Ui_text("Traffic.Address", language_));
    address_->setAccessibleName(Spoken(address_label_->text()));
    address_->setItemText(0, Ui_text("Traffic.all_addresses", language_));
    save_->setText(Ui_text("Traffic.Save", language_));
    save_->setAccessibleName(Spoken(save_->text()));
    close_->setText(Ui_text("Traffic.Close", language_));
    close_->setAccessibleName(Spoken(close_->text()));
    saved_->clear();
    model_->set_language(language_);
    set_column_widths();
}

// The button says what pressing it does next.
void Traffic_window::show_pause_caption() {
    pause_->setText(Ui_text(pause_->isChecked() ? "Traffic.Resume" : "Traffic.Pause", language_));
    pause_->setAccessibleName(Spoken(pause_->text()));
}

QWidget* Traffic_window::build_view() {
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Frames"));
    view_->setModel(filter_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setWordWrap(false);
    view_->setItemDelegate(new Plain_text_delegate(view_));
    view_->setAlternatingRowColors(true);
    // Tab leaves the table for the buttons instead of walking its cells.
    view_->setTabKeyNavigation(false);
    // Frames line up character by character; the header stays in the window's face.
    const int points = QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 9;
    view_->setFont(Fixed_pitch_font(points));
    view_->horizontalHeader()->setFont(font());
    // Rows of one height let the view place ten thousand of them without measuring each.
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setStretchLastSection(true);
    return view_;
}

// From the texts' own widths, not from the rows: measuring ten thousand cells on every batch
// would cost more than the frames themselves.
void Traffic_window::set_column_widths() {
    const QFontMetrics cells(view_->font());
    const QFontMetrics header(view_->horizontalHeader()->font());
    int total = 0;
    for (int column = 0; column < Traffic_model::Column_count; ++column) {
        const QString caption =
            model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        const int width = std::max(header.horizontalAdvance(caption),
                                   cells.horizontalAdvance(Column_sample(column, language_))) +
                          3 * cells.averageCharWidth();
        view_->setColumnWidth(column, width);
        total += width;
    }
    // Room for every column beside the scroll bar, inside the window's margins.
    const QMargins margins = layout()->contentsMargins();
    const int around = margins.left() + margins.right() + 2 * view_->frameWidth() +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    // A language switch keeps the size the user gave the window.
    if (!isVisible()) resize(total + around, 28 * view_->verticalHeader()->defaultSectionSize());
}

void Traffic_window::refresh() {
    if (pause_->isChecked()) return;
    const std::vector<Tapped_frame> frames = tap_.since(model_->last_number());
    if (frames.empty()) return;
    // Follow the newest frame unless the user has scrolled up to read an older one.
    const QScrollBar* bar = view_->verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    model_->append(frames);
    if (following) view_->scrollToBottom();
}

int Traffic_window::kept_count() const {
    return static_cast<int>(model_->kept());
}

bool Traffic_window::save_to(const QString& path, QString* error) {
    QString text = model_->file_header() + QLatin1Char('\n');
    const int shown = filter_->rowCount();
    for (int row = 0; row < shown; ++row) {
        const int kept = filter_->mapToSource(filter_->index(row, 0)).row();
        text += model_->file_line(static_cast<std::size_t>(kept)) + QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    const std::optional<QString> reason = Write_whole_file(path, bytes);
    if (!reason) {
        saved_->setText(
            Ui_text("Traffic.saved", language_).arg(shown).arg(QDir::toNativeSeparators(path)));
        saved_->setAccessibleName(saved_->text());
        return true;
    }
    saved_->clear();
    if (error != nullptr)
        *error = Ui_text("Msg.write_failed.text", language_)
                     .arg(QDir::toNativeSeparators(path), *reason);
    return false;
}

void Traffic_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    timer_->start();
}

void Traffic_window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

void Traffic_window::pause_toggled(bool paused) {
    show_pause_caption();
    // Recording goes on in the tap meanwhile; what it still holds comes in on the way out.
    if (!paused) refresh();
}

void Traffic_window::address_chosen(int index) {
    const int address = address_->itemData(index).toInt();
    filter_->setFilterRegularExpression(
        address == 0
            ? QRegularExpression()
            : QRegularExpression(QRegularExpression::anchoredPattern(QString::number(address))));
    view_->scrollToBottom();
}

void Traffic_window::save_clicked() {
    const QString path =
        QFileDialog::getSaveFileName(this, Ui_text("Traffic.save_title", language_),
                                     QDir(Start_folder(File_kind::Traffic_log))
                                         .filePath(Ui_text("Traffic.file_name", language_)),
                                     Ui_text("Traffic.file_filter", language_));
    if (path.isEmpty()) return;
    Remember_folder(File_kind::Traffic_log, path);
    QString error;
    if (!save_to(path, &error))
        QMessageBox::warning(this, Ui_text("Traffic.title", language_), error);
}

} // namespace rz
