#pragma once
// The setup loop as the exchange thread runs it: passes one after the other, one batch of
// changes to the window after each.

#include <atomic>
#include <functional>

#include "link/line_loop.h"
#include "setup/setup_board.h"
#include "setup/setup_loop.h"

namespace rz {

class Setup_line_loop : public Line_loop {
public:
    using Publish = std::function<void(Setup_batch)>;

    Setup_line_loop(Setup_loop& loop, Setup_board& board, Publish publish)
        : loop_(loop), board_(board), publish_(std::move(publish)) {}

    void start() override {}
    void line_opened() override {}
    Pass_outcome run_pass() override {
        const int exchanges = loop_.run_pass();
        ++passes_;
        publish_changes();
        // After leaving, the thread ends and hands the port back.
        return {exchanges, loop_.finished()};
    }
    // What the loop changed so far goes to the window now; a step that asks the window
    // something in the middle of a pass calls this first.
    void publish_changes() {
        const Shared_state& state = loop_.state();
        const Setup_flags& flags = loop_.flags();
        board_.set_read_marks(
            {flags.Group_read, flags.Setpoints_read, flags.Offline_edit, state.scaling()});
        Setup_batch batch = board_.take_changes();
        if (!batch.empty()) publish_(std::move(batch));
    }
    // Online, the instrument is read pass after pass. Offline, a pass only serves what the
    // window posted (post() wakes the thread) and the file step, so with neither the thread
    // sleeps.
    bool has_work() const override {
        const Setup_flags& flags = loop_.flags();
        return !flags.Offline_edit || flags.File_request != 0 || loop_.has_requests();
    }
    void request_stop() override { loop_.request_stop(); }
    int passes() const { return passes_; }

private:
    Setup_loop& loop_;
    Setup_board& board_;
    Publish publish_;
    std::atomic<int> passes_ = 0;
};

} // namespace rz
