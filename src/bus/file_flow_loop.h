#pragma once
// What the setup-file flows need of the setup loop while they run as its file step: the
// request to serve, whether the loop is offline or going, and three operations on the
// instrument, each carried out to its outcome. Nothing of the loop's slots or flags.

#include "core/param_set.h"
#include "core/register_map.h"

namespace rz {

// The file requests a window makes, as take_file_request() hands them over.
inline constexpr int File_request_open = 1;
inline constexpr int File_request_save = 2;

class File_flow_loop {
public:
    virtual ~File_flow_loop() = default;

    // The file request the window made (File_request_open or _save), now taken; 0 for none.
    virtual int take_file_request() = 0;
    virtual bool offline() const = 0;
    // The window is going or the loop has finished: a flow stops early.
    virtual bool halted() const = 0;

    // Every group's block read, each tried a few times; true when all of them were read.
    virtual bool read_all_groups() = 0;
    // The division code read until it is known, `reads` times at most; true when known.
    virtual bool wait_for_division(int reads) = 0;
    // The group written as its Send writes it, and served until the instrument acknowledged
    // it or the write was given up; true when acknowledged. False at once, with nothing
    // sent, when the group fails its checks.
    virtual bool write_group(Group group, const Param_set& values) = 0;
};

} // namespace rz
