#pragma once
// The write journal as the service engineer reads it: the lines of the chosen days, of one
// address or all, newest last, and the lines shown exported as a CSV file of their own.

#include <QDate>
#include <QWidget>
#include <vector>

#include "core/language.h"
#include "settings/journal_file.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace rz {

class Journal_window : public QWidget {
    Q_OBJECT
public:
    // The journal's files are in `folder` (the settings folder).
    Journal_window(QString folder, Language language, QWidget* parent = nullptr);

    void set_language(Language language);
    // Reads the files again for the days and the address chosen.
    void refresh();
    // The lines shown into `path`, whole or not at all; the outcome on the status line.
    bool export_to(const QString& path);

    void choose(int address, const QDate& first, const QDate& last);
    const std::vector<Journal_line>& shown() const { return shown_; }
    QString status() const;
    QTableWidget* lines() const { return table_; }

private:
    void build();
    void export_chosen();

    const QString folder_;
    Language language_;
    std::vector<Journal_line> shown_;
    QSpinBox* address_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* export_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
    QList<QLabel*> labels_;
};

} // namespace rz
