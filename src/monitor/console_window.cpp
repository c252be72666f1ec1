/*
 * A register console window. The user picks an address, a table (holding, input or status), a
 * start register and a count, then reads once or on repeat, or writes holding registers after a
 * confirmation. Requests do not run here. send() wraps them in a task for the line callback, and
 * each outcome comes back queued through a relay object. show_read or show_write then fills the
 * table or the outcome label and emits answered(). Repeated reads form a chain: each shown read
 * schedules the next on a single-shot timer. The chain ends on a failure, a busy line, Stop,
 * unticking or closing.
 */
#include "monitor/console_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "core/encodings.h"
#include "protocol/codec.h"
#include "widgets/fixed_pitch_font.h"
#include "widgets/ui_text.h"

namespace rz {

namespace {

// The default repeat interval in ms, inside repeat_ms_'s range of 50 to 600000.
constexpr int Default_repeat_ms = 1000;

// The default confirm_ hook asks Yes or No under the window's title. No is the default, so
// pressing Enter does not write.
bool Ask_user(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, parent->windowTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// The frame text trimmed of its line end, for the confirmation message.
QString Without_line_end(const std::string& frame) {
    return QString::fromStdString(frame).trimmed();
}

} // namespace

Console_window::Console_window(Line line, Journal_sink* journal, int timeout_ms,
                               Language language, QWidget* parent)
    : QWidget(parent, Qt::Window), line_(std::move(line)), confirm_(Ask_user), journal_(journal),
      timeout_ms_(timeout_ms), language_(language),
      relay_(new QObject, [](QObject* relay) { relay->deleteLater(); }) {
    setObjectName(QStringLiteral("register_console"));
    // build() leaves every caption empty and set_language fills them, so it has to come second.
    build();
    set_language(language);
}

Console_window::~Console_window() = default;

void Console_window::build() {
    auto* form = new QFormLayout;
    // Each labelled row appends its label to labels_. set_language relies on this order (address,
    // table, start, count, then values) matching its captions and fields arrays.
    const auto row = [&](QWidget* field) {
        auto* label = new QLabel;
        label->setBuddy(field);
        labels_ << label;
        form->addRow(label, field);
    };
    address_ = new QSpinBox;
    address_->setObjectName(QStringLiteral("address"));
    address_->setRange(1, 32);
    row(address_);
    table_ = new QComboBox;
    table_->setObjectName(QStringLiteral("table"));
    // Three blank entries that set_language captions. typed_read and write cast the index straight
    // to Register_table, so the entries follow that enum's order.
    table_->addItems({QString(), QString(), QString()});
    row(table_);
    // The start field holds typed text, parsed only when reading or writing.
    start_ = new QLineEdit(QStringLiteral("0x1100"));
    start_->setObjectName(QStringLiteral("start"));
    row(start_);
    count_ = new QSpinBox;
    count_->setObjectName(QStringLiteral("count"));
    // The count is capped by Console_most_registers and starts at 5.
    count_->setRange(1, Console_most_registers);
    count_->setValue(5);
    row(count_);

    read_ = new QPushButton;
    read_->setObjectName(QStringLiteral("read"));
    repeat_ = new QCheckBox;
    repeat_->setObjectName(QStringLiteral("repeat"));
    repeat_ms_ = new QSpinBox;
    repeat_ms_->setObjectName(QStringLiteral("repeat_ms"));
    repeat_ms_->setRange(50, 600000);
    repeat_ms_->setValue(Default_repeat_ms);
    stop_ = new QPushButton;
    stop_->setObjectName(QStringLiteral("stop"));
    // Stop is enabled only while a repeat run is on.
    stop_->setEnabled(false);
    auto* reading = new QHBoxLayout;
    reading->addWidget(read_);
    reading->addWidget(repeat_);
    reading->addWidget(repeat_ms_);
    reading->addWidget(stop_);
    reading->addStretch();

    // Seven columns, captioned from the comma-separated "Console.columns" row. show_read fills
    // them in this order: register, hex, decimal, signed, group, name, decoded.
    rows_ = new QTableWidget(0, 7);
    rows_->setObjectName(QStringLiteral("rows"));
    rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows_->verticalHeader()->hide();
    rows_->horizontalHeader()->setStretchLastSection(true);
    rows_->setFont(Fixed_pitch_font(10));

    values_ = new QLineEdit;
    values_->setObjectName(QStringLiteral("values"));
    write_ = new QPushButton;
    write_->setObjectName(QStringLiteral("write"));
    auto* writing = new QHBoxLayout;
    auto* values_label = new QLabel;
    values_label->setBuddy(values_);
    labels_ << values_label;
    writing->addWidget(values_label);
    writing->addWidget(values_, 1);
    writing->addWidget(write_);

    outcome_ = new QLabel;
    outcome_->setObjectName(QStringLiteral("outcome"));
    outcome_->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(reading);
    layout->addWidget(rows_, 1);
    layout->addLayout(writing);
    layout->addWidget(outcome_);

    connect(read_, &QPushButton::clicked, this, &Console_window::read);
    connect(stop_, &QPushButton::clicked, this, &Console_window::stop_repeating);
    connect(write_, &QPushButton::clicked, this, &Console_window::write);
    // Picking input (index 1) keeps start and count but disables writing. Picking status (index 2)
    // disables start, count and writing.
    connect(table_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The status byte has no register or count; only holding registers are written.
        const bool registers = index != 2;
        start_->setEnabled(registers);
        count_->setEnabled(registers);
        values_->setEnabled(index == 0);
        write_->setEnabled(index == 0);
    });
    resize(720, 480);
}

void Console_window::set_language(Language language) {
    language_ = language;
    setWindowTitle(Ui_text("Console.title", language));
    const char* captions[] = {"Console.address", "Console.table", "Console.start",
                              "Console.count", "Console.values"};
    QWidget* fields[] = {address_, table_, start_, count_, values_};
    // labels_ holds five labels, matching the five captions and fields. The visible text gets a
    // colon and the accessible name does not.
    for (int k = 0; k < labels_.size(); ++k) {
        labels_[k]->setText(Ui_text(captions[k], language) + ':');
        fields[k]->setAccessibleName(Ui_text(captions[k], language));
    }
    table_->setItemText(0, Ui_text("Console.table.holding", language));
    table_->setItemText(1, Ui_text("Console.table.input", language));
    table_->setItemText(2, Ui_text("Console.table.status", language));
    read_->setText(Ui_text("Console.read", language));
    repeat_->setText(Ui_text("Console.repeat", language));
    repeat_ms_->setAccessibleName(Ui_text("Console.repeat_ms", language));
    stop_->setText(Ui_text("Console.stop", language));
    write_->setText(Ui_text("Console.write", language));
    rows_->setAccessibleName(Ui_text("Console.rows", language));
    rows_->setHorizontalHeaderLabels(Ui_text("Console.columns", language).split(','));
    outcome_->setAccessibleName(Ui_text("Console.outcome", language));
    // Accessible names drop the '&' mnemonic marker, so "&Read" would be spoken as "Read".
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{read_, repeat_, stop_, write_})
        button->setAccessibleName(button->text().remove('&'));
}

QString Console_window::outcome() const {
    return outcome_->text();
}

void Console_window::tell(const QString& text) {
    outcome_->setText(text);
}

std::optional<Console_read> Console_window::typed_read() {
    Console_read read;
    read.address = address_->value();
    read.table = static_cast<Register_table>(table_->currentIndex());
    read.count = count_->value();
    // A status read never looks at the start field, so a bad start does not block it.
    if (read.table != Register_table::Status) {
        const std::optional<long long> start = Parse_register_number(start_->text().toStdString());
        if (!start) {
            tell(Ui_text("Console.not_number", language_).arg(start_->text()));
            return std::nullopt;
        }
        // The value is clamped before it is narrowed to int, so a huge number cannot wrap. For
        // example, 99999999 becomes 65536 (0x10000).
        read.start = static_cast<int>(std::clamp(*start, -1LL, 0x10000LL));
    }
    // A refusal is a catalogue key, shown in the window's language.
    if (const std::optional<std::string> refused = Read_refusal(read)) {
        tell(Ui_text(*refused, language_));
        return std::nullopt;
    }
    return read;
}

// The work goes to the line's thread; its outcome comes back through the relay, which lives
// in this window's thread and goes only once the last outcome has been handed over.
bool Console_window::send(std::function<Console_outcome(Console_exchange&)> work, Shown shown) {
    // The QPointer drops an outcome that arrives after the window is gone instead of touching a
    // dead widget.
    const QPointer<Console_window> self(this);
    auto task = [relay = relay_, self, work = std::move(work), shown = std::move(shown),
                 journal = journal_, timeout = timeout_ms_](Link& link) {
        // Each task's writes go to the given journal under "console".
        Write_journal written(journal, QStringLiteral("console"));
        Console_exchange exchange(link, timeout, written);
        const Console_outcome outcome = work(exchange);
        QMetaObject::invokeMethod(
            relay.get(),
            [self, shown, outcome] {
                if (self) shown(*self, outcome);
            },
            Qt::QueuedConnection);
        // The task reports to the line how many tries its outcome took.
        return outcome.tries;
    };
    // When line_ is empty or refuses the task, any repeat run stops and the user is told the line
    // is busy.
    if (line_ && line_(std::move(task))) return true;
    stop_repeating();
    tell(Ui_text("Console.line_busy", language_));
    return false;
}

void Console_window::read() {
    const std::optional<Console_read> typed = typed_read();
    // A bad field also ends any repeat run.
    if (!typed) return stop_repeating();
    const Console_read request = *typed;
    // repeating_ is read from the box on every read, so unticking it ends the chain after the
    // current read.
    repeating_ = repeat_->isChecked();
    stop_->setEnabled(repeating_);
    // The request is copied into both lambdas, so the rows shown use the same table and start as
    // the read sent.
    send([request](Console_exchange& exchange) { return exchange.read(request); },
         [request](Console_window& window, const Console_outcome& outcome) {
             window.show_read(request, outcome);
         });
}

void Console_window::show_read(const Console_read& read, const Console_outcome& outcome) {
    // answers_ counts every outcome shown, whether it succeeded or not.
    ++answers_;
    if (!outcome.ok) {
        show_failure(outcome);
        emit answered();
        return;
    }
    // The table is cleared and refilled only on success; a failure leaves the last rows in place.
    rows_->setRowCount(0);
    const auto add = [this](const QStringList& cells) {
        const int at = rows_->rowCount();
        rows_->insertRow(at);
        for (int k = 0; k < cells.size(); ++k)
            rows_->setItem(at, k, new QTableWidgetItem(cells[k]));
    };
    // A status read gives a single row, built from the first value, with only the hex, decimal and
    // meaning cells filled.
    if (read.table == Register_table::Status) {
        const int status = outcome.values.front();
        add({QStringLiteral("07"), QString::fromStdString(Hex2(status)), QString::number(status),
             QString(), QString(), QString(),
             QString::fromStdString(Status_meaning(status, language_))});
    }
    // Each register row shows its value in hex, unsigned and signed 16-bit; for example, 0xFFFF
    // shows 65535 and -1.
    if (read.table != Register_table::Status)
        for (const Register_row& row : Decode_registers(read.table, read.start, outcome.values,
                                                        outcome.division_code, language_))
            add({QStringLiteral("0x") + QString::fromStdString(Hex4(row.reg)),
                 QString::fromStdString(Hex4(row.value)), QString::number(row.value),
                 QString::number(Signed16(row.value)), QString::fromStdString(row.group),
                 QString::fromStdString(row.name), QString::fromStdString(row.decoded)});
    rows_->resizeColumnsToContents();
    // The time is stamped to the millisecond, so successive repeated reads can be told apart.
    tell(Ui_text("Console.read_done", language_).arg(QTime::currentTime().toString("HH:mm:ss.zzz")));
    emit answered();
    // The next read is scheduled only after answered() has been emitted for this one.
    repeat_later();
}

// The next read once this one is shown, while the box stays ticked and nothing failed.
void Console_window::repeat_later() {
    // The chain stops when repeating was not asked for or the box has been unticked since.
    if (!repeating_ || !repeat_->isChecked()) return stop_repeating();
    QTimer::singleShot(repeat_ms_->value(), this, [this] {
        // The check runs again when the timer fires, because Stop, a failure or closing may have
        // come in the meantime. With this window as the context, the timer is dropped if the
        // window is destroyed first.
        if (repeating_ && repeat_->isChecked()) read();
    });
}

void Console_window::stop_repeating() {
    repeating_ = false;
    stop_->setEnabled(false);
}

void Console_window::show_failure(const Console_outcome& outcome) {
    stop_repeating();
    // A lost line is reported first, then an exception code in hex, and otherwise no answer with
    // the number of tries.
    if (outcome.line_lost)
        tell(Ui_text("Console.failed.line", language_));
    else if (outcome.exception_code != 0)
        tell(Ui_text("Console.failed.exception", language_)
                 .arg(QString::fromStdString(Hex2(outcome.exception_code))));
    else
        tell(Ui_text("Console.failed.no_answer", language_).arg(outcome.tries));
}

void Console_window::write() {
    Console_write request;
    request.address = address_->value();
    // Only the holding entry keeps Write enabled.
    request.table = static_cast<Register_table>(table_->currentIndex());
    const std::optional<long long> start = Parse_register_number(start_->text().toStdString());
    if (!start) return tell(Ui_text("Console.not_number", language_).arg(start_->text()));
    request.start = static_cast<int>(std::clamp(*start, -1LL, 0x10000LL));
    // Values are split on runs of whitespace or commas, so "1, 2 0x10" gives three values. The
    // first one that does not parse stops the write and is shown.
    for (const QString& typed : values_->text().split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts)) {
        const std::optional<long long> value = Parse_register_number(typed.toStdString());
        if (!value) return tell(Ui_text("Console.not_number", language_).arg(typed));
        request.values.push_back(*value);
    }
    if (const std::optional<std::string> refused = Write_refusal(request))
        return tell(Ui_text(*refused, language_));
    // A register with no description is shown with the unknown-register caption.
    const std::string what = Register_description(request.start);
    const QString text =
        Ui_text("Console.confirm", language_)
            .arg(Without_line_end(Write_frame(request)),
                 QStringLiteral("0x") + QString::fromStdString(Hex4(request.start)),
                 what.empty() ? Ui_text("Console.unknown_register", language_)
                              : QString::fromStdString(what));
    // Without a confirm hook, or on No, nothing is sent.
    if (!confirm_ || !confirm_(this, text)) return;
    send([request](Console_exchange& exchange) { return exchange.write(request); },
         [](Console_window& window, const Console_outcome& outcome) {
             window.show_write(outcome);
         });
}

void Console_window::show_write(const Console_outcome& outcome) {
    ++answers_;
    if (outcome.ok)
        tell(Ui_text("Console.written", language_));
    else
        show_failure(outcome);
    emit answered();
}

void Console_window::closeEvent(QCloseEvent* event) {
    stop_repeating();
    // Unticking the box as well means a timer already pending finds it unchecked and does not
    // read.
    repeat_->setChecked(false);
    QWidget::closeEvent(event);
}

} // namespace rz
