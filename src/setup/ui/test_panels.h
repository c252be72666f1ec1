#pragma once
// The buttons of the two output tests ("Test" tab) and of the analog trims ("Analog" tab).
// They change only the window and say what the user asked for; the loop writes it.
//
// Whether a test runs is read from the window itself (its end button shown), not kept
// here: the tests also go back to idle when the tab or setup mode is left, and the window
// resets the controls then without this class having to hear of it.

#include <QObject>
#include <functional>

#include "setup/output_levels.h"

class QWidget;

namespace rz {

class Test_panels : public QObject {
    Q_OBJECT
public:
    // Whether the analog block, which holds the trims' counts, has been read from the
    // instrument: a trim is counted from the count it holds.
    using Trims_read = std::function<bool()>;

    Test_panels(QWidget* window, Trims_read trims_read);

    bool relay_test_running() const;
    bool analog_test_running() const;

    // The rows of the analog trims, as analog_adjusted reports them.
    static constexpr int Zero_row = 1;
    static constexpr int Full_scale_row = 2;

signals:
    void relay_test_started(bool output1_on, bool output2_on);
    void relays_changed(bool output1_on, bool output2_on);
    void relay_test_ended();
    void analog_test_started();
    void analog_level_changed(int percent);
    void analog_test_ended();
    void analog_adjusted(int row, int count);
    // A trim button pressed before the counts were read: nothing changed or went out.
    void trim_refused();

private:
    void start_relay_test();
    void change_relays();
    void end_relay_test();
    void start_analog_test();
    void step_level(Step_button button);
    void end_analog_test();
    void adjust(int row, const char* field, Step_button button);

    bool output_on(const char* option) const;

    QWidget* window_;
    Trims_read trims_read_;
};

} // namespace rz
