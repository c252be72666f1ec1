#pragma once
// The setup window's flags: what has been read, what is asked, what the leaving decided.
// The loop owns them and makes them afresh for each window; only its thread touches them
// (the window changes them by posting a request).

#include <array>
#include <cstdint>

#include "bus/file_flow_loop.h"

namespace rz {

struct Setup_flags {
    // Read marks: entry tab + 1 is 1 once the tab's block was read from the instrument.
    std::array<std::uint8_t, 8> Group_read{};
    bool Setpoints_read = false;
    // Every group read by the file step's read of the whole configuration.
    bool Read_all_ok = false;
    // The weight shown: 1 net, 2 gross, above 2 the peak.
    int Weight_mode = 2;
    // The file menu comes back at the next pass (a test ended outside the setup mode).
    bool Menu_reenable = false;
    // A memory reset was granted and goes out at the next online pass.
    bool Reset_granted = false;
    // The instrument was told to restart: the weight box says RESET until it answers.
    bool Restart_pending = false;
    // The leave dialog's decision while it is asked.
    bool Exit_save = false;
    bool Exit_reset = false;
    bool Offline_edit = false;
    // A file flow asked for by the window (File_request_open or _save), 0 for none.
    int File_request = 0;
};

} // namespace rz
