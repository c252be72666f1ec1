#pragma once
// Tab 6, "Test": switching the relay outputs by hand and driving the analog output to a
// level, each between its start and end button.

#include <QWidget>

namespace rz {

// Shown only while their test runs; each keeps its room so the frames do not change size.
inline constexpr const char* Output_test_controls[] = {"Frame7", "Frame8", "Label45"};
inline constexpr const char* Analog_test_controls[] = {
    "Label42",  "Label50",   "Label51",   "Label52",   "PercAna",
    "Command9", "Command10", "Command11", "Command24", "Command25"};

class Test_tab : public QWidget {
    Q_OBJECT
public:
    explicit Test_tab(QWidget* parent = nullptr);

    // Both tests back to idle, as when the tab is left: the output choices hidden and off,
    // the level controls hidden, the start buttons shown (and enabled unless the window
    // edits a configuration offline, where no test can start).
    void reset(bool offline);

private:
    QWidget* build_outputs();
    QWidget* build_analog();
};

} // namespace rz
