#pragma once
// The register console: any holding or input registers, or the status byte, of one address
// read and shown decoded, a read repeated every N ms until it fails, and a register or a
// block the user typed written after a confirmation that shows the frame and what the
// register is. The exchanges go to the exchange thread through `Line` (the monitor's line,
// between two polling passes) and come back queued; the window never waits for the line.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "bus/console_exchange.h"
#include "core/language.h"
#include "settings/journal_sink.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace rz {

class Console_window : public QWidget {
    Q_OBJECT
public:
    // Runs a piece of work on the line's thread; false, with nothing done, while the line
    // cannot be lent (the setup window holds it, a scan or job runs, the port is missing).
    using Line = std::function<bool(std::function<int(Link&)>)>;
    // Asks the user to agree to a write; the text shows the frame and the register.
    using Confirm = std::function<bool(QWidget* parent, const QString& text)>;

    Console_window(Line line, Journal_sink* journal, int timeout_ms, Language language,
                   QWidget* parent = nullptr);
    ~Console_window() override;

    // The monitor the line is borrowed from changed (or went: an empty Line).
    void set_line(Line line) { line_ = std::move(line); }
    void set_confirm(Confirm confirm) { confirm_ = std::move(confirm); }
    void set_language(Language language);

    // As the buttons do.
    void read();
    void write();
    void stop_repeating();

    // What the window shows, for the tests and screen readers alike.
    QString outcome() const;
    QTableWidget* rows() const { return rows_; }
    int answers() const { return answers_; }

signals:
    // An exchange came back and is shown (a read or a write, done or failed).
    void answered();

protected:
    // A window closed stops its repeating read.
    void closeEvent(QCloseEvent* event) override;

private:
    using Shown = std::function<void(Console_window&, const Console_outcome&)>;

    void build();
    void show_read(const Console_read& read, const Console_outcome& outcome);
    void show_write(const Console_outcome& outcome);
    void show_failure(const Console_outcome& outcome);
    void tell(const QString& text);
    bool send(std::function<Console_outcome(Console_exchange&)> work, Shown shown);
    std::optional<Console_read> typed_read();
    void repeat_later();

    Line line_;
    Confirm confirm_;
    Journal_sink* journal_;
    const int timeout_ms_;
    Language language_;
    // Where the exchange thread hands back its outcomes; it goes when the last of them has.
    std::shared_ptr<QObject> relay_;
    bool repeating_ = false;
    int answers_ = 0;
    QSpinBox* address_ = nullptr;
    QComboBox* table_ = nullptr;
    QLineEdit* start_ = nullptr;
    QSpinBox* count_ = nullptr;
    QPushButton* read_ = nullptr;
    QCheckBox* repeat_ = nullptr;
    QSpinBox* repeat_ms_ = nullptr;
    QPushButton* stop_ = nullptr;
    QTableWidget* rows_ = nullptr;
    QLineEdit* values_ = nullptr;
    QPushButton* write_ = nullptr;
    QLabel* outcome_ = nullptr;
    QList<QLabel*> labels_;
};

} // namespace rz
