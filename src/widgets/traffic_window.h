#pragma once
// The frames on the line as they go, in and out, with their time, address, function and what
// became of them. The application owns one for the whole session: it reads the line tap,
// whichever window is driving the line, and it never waits for the line itself.

#include <QWidget>
#include <chrono>

#include "core/language.h"

class QComboBox;
class QLabel;
class QLayout;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace rz {

class Line_tap;
class Traffic_model;

class Traffic_window : public QWidget {
    Q_OBJECT
public:
    // Ten thousand frames are minutes of polling at any line rate, and still light to scroll.
    static constexpr std::size_t Kept_frames = 10000;
    // Four looks a second follow the line closely enough for a person, and keep the repaints
    // of a busy line cheap; the tap holds what comes between.
    static constexpr int Read_interval_ms = 250;

    // The frames from now on: none of those the tap holds from before.
    Traffic_window(Line_tap& tap, Language language, QWidget* parent = nullptr);

    // Every caption, and the frames' directions and marks, in `language`; the frames kept.
    void set_language(Language language);

    // One read of the tap now, as the timer does; nothing while paused.
    void refresh();
    int kept_count() const;
    // The frames the address filter shows, one a line after a line of captions; the window
    // then says how many went where. On failure `error` gets the message the user reads: the
    // file and the system's reason.
    bool save_to(const QString& path, QString* error);
    // Times in the view count from here.
    std::chrono::steady_clock::time_point opened_at() const { return opened_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLayout* build_controls();
    QWidget* build_view();
    QLayout* build_foot();
    void show_pause_caption();
    void set_column_widths();
    void pause_toggled(bool paused);
    void address_chosen(int index);
    void save_clicked();

    Line_tap& tap_;
    Language language_;
    const std::chrono::steady_clock::time_point opened_;
    Traffic_model* model_ = nullptr;
    QSortFilterProxyModel* filter_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* pause_ = nullptr;
    QComboBox* address_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* address_label_ = nullptr;
    QLabel* saved_ = nullptr;
    QPushButton* close_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace rz
