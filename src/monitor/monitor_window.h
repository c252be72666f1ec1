#pragma once
// The monitor window: one cell per bus address (check box, picture, weight label), the
// quit button and the options menu. It only shows things and reports what the user did;
// the polling cycle and the application controller do the talking and the file work.

#include <QMainWindow>
#include <array>
#include <optional>

#include "core/language.h"
#include "core/shared_state.h"
#include "monitor/monitor_view.h"

class QAction;
class QCloseEvent;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace rz {

class Access_keys;
class Instrument_picture;

class Form2 : public QMainWindow, public Monitor_view {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent = nullptr);

    // Captions in the chosen language; the language item can be hidden. Can be called again.
    void apply_language(Language language, bool hide_language_item);
    Language language() const { return language_; }

    bool is_ticked(int address) const override;
    // Ticks or unticks as a click would, but without tick_changed.
    void set_ticked(int address, bool ticked) override;
    void set_weight_text(int address, const std::string& text) override;
    std::string weight_text(int address) const override;

    // A cell not read since the polling (re)started shows its text greyed, as not live; every
    // cell starts so.
    void show_cell_read(int address, bool read);
    bool cell_read(int address) const;

    // The status bar: what is wrong with the line (empty when nothing), the port, the file
    // recorded to (shown only while recording) and the polling passes a second (none: not
    // known yet).
    void show_line_status(const QString& text);
    void show_port(const QString& port);
    void show_pass_rate(std::optional<double> passes_a_second);
    QLabel* Line_status() const { return Line_status_; }
    QLabel* Port_status() const { return Port_status_; }
    QLabel* Recording_status() const { return Recording_status_; }
    QLabel* Pass_rate() const { return Pass_rate_; }

    // The controls, by address 1 to 32 where they come one per address.
    QCheckBox* Check1(int address) const { return cell(address).Check1; }
    Instrument_picture* Icona(int address) const { return cell(address).Icona; }
    QLabel* Peso(int address) const { return cell(address).Peso; }
    QPushButton* Command1() const { return Command1_; }
    QMenu* opz() const { return opz_; }
    QAction* pse() const { return pse_; }
    QAction* Lin() const { return Lin_; }
    QAction* Info() const { return Info_; }
    QMenu* bus() const { return bus_; }
    QAction* find_instruments() const { return find_; }
    QAction* line_statistics() const { return statistics_; }
    QAction* line_traffic() const { return traffic_; }
    QAction* weight_trend() const { return trend_; }
    QAction* record_weights() const { return record_; }
    QAction* backup_configurations() const { return backup_; }
    QAction* compare_with_backup() const { return compare_; }
    QAction* restore_configurations() const { return restore_; }
    QAction* register_console() const { return console_; }
    QAction* write_journal() const { return journal_; }
    // The title says the weights go to this file; an empty name: they do not.
    void show_recording(const QString& file_name);

signals:
    void picture_double_clicked(int address);
    void quit_clicked();
    void serial_port_chosen();
    void language_chosen();
    // Only for the user's clicks on a check box.
    void tick_changed(int address);
    void about_chosen();
    void find_instruments_chosen();
    void line_statistics_chosen();
    void line_traffic_chosen();
    void weight_trend_chosen();
    // The record item was chosen: to start when it is not checked, to stop when it is.
    void record_weights_chosen(bool start);
    void backup_chosen();
    void compare_chosen();
    void restore_chosen();
    void register_console_chosen();
    void write_journal_chosen();

protected:
    // Closing the window from its title bar leaves the program as Quit does.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Cell {
        QCheckBox* Check1 = nullptr;
        Instrument_picture* Icona = nullptr;
        QLabel* Peso = nullptr;
    };

    void build_menu();
    void build_cell(QWidget* client, int address);
    void build_quit_button(QWidget* client);
    void build_status_line();
    void show_tick(int address);
    const Cell& cell(int address) const { return cells_.at(address - 1); }

    std::array<Cell, Bus_size> cells_{};
    QPushButton* Command1_ = nullptr;
    QMenu* opz_ = nullptr;
    Access_keys* access_keys_ = nullptr;
    QAction* pse_ = nullptr;
    QAction* Lin_ = nullptr;
    QAction* Info_ = nullptr;
    QMenu* bus_ = nullptr;
    QAction* find_ = nullptr;
    QAction* statistics_ = nullptr;
    QAction* traffic_ = nullptr;
    QAction* trend_ = nullptr;
    QAction* record_ = nullptr;
    QAction* backup_ = nullptr;
    QAction* compare_ = nullptr;
    QAction* restore_ = nullptr;
    QAction* console_ = nullptr;
    QAction* journal_ = nullptr;
    QString recording_;
    QLabel* Line_status_ = nullptr;
    QLabel* Port_status_ = nullptr;
    QLabel* Recording_status_ = nullptr;
    QLabel* Pass_rate_ = nullptr;
    QString port_;
    std::optional<double> pass_rate_;
    std::array<bool, Bus_size> read_{};
    Language language_ = Language::Italian;
};

} // namespace rz
