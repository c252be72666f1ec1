#pragma once
// Every register the program reads or writes, as data: the parameter groups with their
// blocks and fields, the command and test registers, and the live reads.

#include <span>
#include <string>
#include <string_view>

#include "core/encodings.h"

namespace rz {

// One parameter inside its group's block.
struct Field_spec {
    int offset; // first register, counted from the block start
    int width;  // registers: 2 for U32 (high word first), otherwise 1
    Encoding encoding;
    std::string_view name; // field of the setup window; an OUTCFG word names its NeLor list
    std::string_view code; // parameter code printed beside the field, "(CAPAC)"
};

// The groups the setup window writes, each with its own Send button.
enum class Group {
    Configuration,
    Division,
    OpMode,
    Parameters,
    Outputs,
    Serial,
    Analog,
    Setpoints
};

struct Group_spec {
    Group group;
    std::string_view name;
    int start;
    int count;
    std::string_view write_function; // "10" for blocks, "06" for single registers
    std::string_view write_ack;      // characters 4 to 9 of the acknowledgement, "101000"
    std::string_view read_prefix;    // what a read reply must start with from character 4
    int tab;                         // setup window tab showing the group; -1 for none
    // Group_read entry that must be 1 before an edit marks the group as changed; -1 when
    // the division (Div_value) or the set-points (Setpoints_read) decide instead.
    int read_mark;
    int slot; // write slot the block goes in (after an end-test in 1)
    std::span<const Field_spec> fields;
    // What the acknowledgement of the group's write changes, so that what it changed in the
    // instrument is read back: the Group_read entry it clears (-1 none), whether the
    // division (and so every weight) and the set-points are to be read again, and whether
    // the group's marker goes out then (the division's went out at its Send).
    int ack_clears_read = -1;
    bool ack_rereads_division = false;
    bool ack_rereads_setpoints = false;
    bool ack_puts_marker_out = true;
};

const Group_spec& Group_of(Group group);
// The word a group's texts in the catalogue end with ("Msg.load_group.OpMode").
std::string_view Group_key(Group group);
std::span<const Group_spec> All_groups();
// The group read with a tab, or nullptr for "Calibration" and "Test".
const Group_spec* Group_of_tab(int tab);
// The group whose write this acknowledgement (characters 4 to 9) answers, or nullptr.
const Group_spec* Group_of_ack(std::string_view code);

// Holding registers outside the groups' blocks.
inline constexpr int Peak_register = 0x0200;
inline constexpr int Command_register = 0x0800;
inline constexpr int Sample_register = 0x0801; // calibration sample weight (WEIGHT)
inline constexpr int Test_register = 0x0802;
inline constexpr int Analog_level_register = 0x0803; // per cent x 640
inline constexpr int Offzero_register = 0x4003;
inline constexpr int Offfs_register = 0x4004;

// Values of Command_register.
inline constexpr int Command_zero_calibration = 0x0010;
inline constexpr int Command_span_calibration = 0x0011;
inline constexpr int Command_memory_reset = 0x0018; // followed by the access value in 0x0801
inline constexpr int Command_store = 0x0020;
inline constexpr int Command_restart = 0x0021;

// Values of Test_register.
inline constexpr int Test_end = 0x0000;
inline constexpr int Test_analog_zero = 0x0003;
inline constexpr int Test_analog_span = 0x0004;
inline constexpr int Test_relays = 0x0005;
inline constexpr int Test_analog = 0x0006;

inline constexpr int Analog_level_per_cent = 640;

// A read of live values.
struct Live_read {
    std::string_view function;
    int start;
    int count; // 0 for function "07", which has no data
    std::string_view reply_prefix;
};

inline constexpr Live_read Read_live_weights{"04", 0x0000, 5, "040A"}; // net, gross, counts,
                                                                       // -, signal
inline constexpr Live_read Read_monitor_net{"04", 0x0000, 1, "0402"};
inline constexpr Live_read Read_version{"04", 0x0005, 1, "0402"};
inline constexpr Live_read Read_status{"07", 0, 0, "07"};
inline constexpr Live_read Read_outputs{"01", 0x0000, 2, "0101"};
inline constexpr Live_read Read_inputs{"02", 0x0000, 2, "0201"};
inline constexpr Live_read Read_peak{"03", Peak_register, 1, "0302"};

// Registers of the live weights block: net, gross (divisions, unsigned), internal counts
// (signed), input signal; register 3 is not used.
inline constexpr int Live_net = 0;
inline constexpr int Live_gross = 1;
inline constexpr int Live_counts = 2;
inline constexpr int Live_signal = 4;

// Data part of a read request: start and count, "10000007".
std::string Read_data(int start, int count);
std::string Read_data(const Live_read& read);
// Data part of a function "10" write: start, count, byte count and the values in order.
std::string Write_block_data(int start, std::span<const std::string> values);
// Data part of a function "06" write: register and value.
std::string Write_single_data(int reg, std::string_view value);

} // namespace rz
