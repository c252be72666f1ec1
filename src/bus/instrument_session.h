#pragma once
// One instrument's configuration over the line, without a window: what the setup window's
// loop does for the file flows (read every block, wait for the division, write a group to
// its acknowledgement), for the instrument at one address. The bus jobs run the setup
// window's own save and load flows on it, so a backup or a restore puts the window's frames
// on the line.

#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "bus/config_reads.h"
#include "bus/file_flow_loop.h"
#include "bus/write_journal.h"
#include "bus/write_slots.h"
#include "core/shared_state.h"
#include "link/link.h"

namespace rz {

class Instrument_session : public File_flow_loop {
public:
    // `stop` is asked before each step that goes on the line; true ends the flow early.
    Instrument_session(
        Link& link, int address, int timeout_ms, std::function<bool()> stop = [] { return false; });

    // Every write from now on goes into this journal (none: no journal), under `source`.
    void keep_journal(Journal_sink* sink, const QString& source);

    // The reads the setup window has made before its file flows start: the software version
    // (none when the instrument does not answer), the division, the set-points. Each is asked
    // again up to Read_tries times; false when it still did not come.
    std::optional<std::string> read_version();
    bool read_division();
    bool read_setpoints();

    // The setup-file flows' view.
    int take_file_request() override { return 0; }
    bool offline() const override { return false; }
    bool halted() const override;
    bool read_all_groups() override;
    bool wait_for_division(int reads) override;
    bool write_group(Group group, const Param_set& values) override;

    // The configuration as read so far, and as a load puts the file's values into it.
    Param_set& fields() { return fields_; }
    // Where the instrument answers now: a written serial block may have moved it.
    int address() const { return state_.Current_addr; }
    // The instrument's decimals, once its division is known.
    std::optional<int> decimals() const;
    // A request could not be sent: the port is gone.
    bool line_failed() const { return line_failed_; }
    // Why the last group was not written although it passed its checks (the trims did not
    // come); None when it was sent.
    Param_fault last_refusal() const { return last_refusal_; }
    // The instrument's exception code at the last failure of a write given up; 0: none came.
    int last_exception() const { return last_exception_; }
    int exchanges() const { return exchanges_; }

private:
    std::optional<std::string> read(std::string_view function, std::string_view data);
    std::optional<std::string> send(const std::string& request);
    bool read_configuration_tab();
    void take_ack(const Slot_ack& ack);

    Link& link_;
    const int timeout_ms_;
    const std::function<bool()> stop_;
    const Register_read reader_;
    Shared_state state_;
    Param_set fields_;
    Write_slots slots_;
    Write_journal journal_{nullptr, {}};
    bool line_failed_ = false;
    Param_fault last_refusal_ = Param_fault::None;
    int last_exception_ = 0;
    int exchanges_ = 0;
};

} // namespace rz
