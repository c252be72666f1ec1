#pragma once
// The dialogs of the scan for instruments: its progress, with Cancel, and what it found
// beside what is ticked now, with "Apply" to tick exactly the instruments that answered.

#include <QDialog>
#include <QProgressDialog>
#include <array>
#include <vector>

#include "bus/bus_scan.h"
#include "core/language.h"
#include "core/shared_state.h"

class QTableWidget;
class QLabel;

namespace rz {

class Scan_progress_dialog : public QProgressDialog {
    Q_OBJECT
public:
    Scan_progress_dialog(Language language, QWidget* parent);
    // The address whose question is on the line now.
    void show_address(int address);

private:
    Language language_;
};

class Scan_result_dialog : public QDialog {
    Q_OBJECT
public:
    Scan_result_dialog(const std::vector<Found_instrument>& found,
                       const std::array<bool, Bus_size>& ticked, Language language,
                       QWidget* parent);

    QTableWidget* table() const { return table_; }
    QLabel* summary() const { return summary_; }

private:
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
};

} // namespace rz
