#pragma once
// What the setup loop needs of the setup window: the boxes and lamps of the status area, the
// fields of each parameter group, the tab shown and the file menu. The window implements it
// through a Setup_board (one batch a pass, from the exchange thread); loop tests use a plain
// table instead.

#include <string>

#include "core/param_set.h"
#include "core/register_map.h"

namespace rz {

// Text boxes of the status area and of the configuration tab that show live values.
enum class Status_box { Peso, Punti, MilliV, Versione, Ingresso1, Ingresso2 };
inline constexpr int Status_box_count = 6;

// Lamps of the frame "Stato Strumento": Shape1, Shape2, Shape5, Shape3.
enum class Lamp { Output1, Output2, Stable, Net };
inline constexpr int Lamp_count = 4;

// How a command, a sequence or a test write ended, for the status line (a group's own outcome
// goes through group_written and group_given_up).
enum class Command_outcome {
    Division_written,
    Zero_done,
    Span_done,
    Memory_reset_done,
    Trim_written,
    // The loop refused the span: the sample weight does not fit the instrument's division.
    Span_refused,
    // Given up after the sixth failure; what depended on it was not sent.
    Zero_given_up,
    Span_given_up,
    Sample_given_up,
    Memory_reset_given_up,
    Adjust_mode_given_up,
    Test_mode_given_up,
    End_given_up,
    Trim_given_up,
    Output_given_up,
    // Not sent: the test or adjustment mode it needs was not in force when its turn came.
    Mode_not_in_force,
};

class Setup_view {
public:
    virtual ~Setup_view() = default;

    virtual void set_box(Status_box box, const std::string& text) = 0;
    virtual std::string box(Status_box box) const = 0;
    virtual void set_lamp(Lamp lamp, bool on) = 0;
    // The fields of the group take the values the set holds for them (texts and list indexes;
    // a list index of -1 shows the list's first text with nothing selected).
    virtual void show_group(Group group, const Param_set& values) = 0;
    // The group's fields take values the loop is writing itself, not yet acknowledged: they
    // show as the user's edits would, marker lit and Send enabled, until group_written().
    virtual void show_unsent(Group group, const Param_set& values) = 0;
    // Makes the tab the one shown, as a click on it would (without the tab-change handling:
    // that is the loop's own when it selects a tab).
    virtual void select_tab(int tab) = 0;
    // The menu "Opzioni" / "Option" may be used again.
    virtual void enable_file_menu() = 0;
    // The instrument acknowledged the group's write: its marker goes out, its Send button is
    // disabled until the next change.
    virtual void group_written(Group group) = 0;
    // The loop refused to write the group: its values break a rule (the window shows the
    // group's error label). Only a write the loop started itself can get here with values the
    // window did not check, such as the datasheet block after a zero calibration.
    virtual void group_refused(Group group, Param_fault fault) {
        (void)group;
        (void)fault;
    }
    // The span was refused before anything went out: its sample weight has this fault.
    virtual void span_refused(Param_fault fault) { (void)fault; }
    // The group's write was given up after its retries: the instrument's exception code at
    // the last failure, 0 when it never acknowledged. The marker stays lit.
    virtual void group_given_up(Group group, int exception_code) {
        (void)group;
        (void)exception_code;
    }
    // A command or sequence ended so: the instrument's exception code at the last failure of
    // one given up, else 0.
    virtual void command_ended(Command_outcome outcome, int exception_code) {
        (void)outcome;
        (void)exception_code;
    }
};

} // namespace rz
