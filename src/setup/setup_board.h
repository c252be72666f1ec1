#pragma once
// The setup window as the exchange thread sees it. The loop writes boxes, lamps and groups
// here; after each pass the changes go to the window in one batch, so the window is told once
// a pass and only of what changed.

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "setup/setup_view.h"

namespace rz {

struct Setup_batch {
    std::vector<std::pair<Status_box, std::string>> boxes;
    std::vector<std::pair<Lamp, bool>> lamps;
    // Groups whose fields take their values from `values`, in the order they were read.
    std::vector<Group> groups;
    Param_set values;
    std::optional<int> tab;
    bool enable_file_menu = false;
    // Groups whose write was acknowledged, in order.
    std::vector<Group> written;

    bool empty() const {
        return boxes.empty() && lamps.empty() && groups.empty() && !tab && !enable_file_menu &&
               written.empty();
    }
};

class Setup_board : public Setup_view {
public:
    explicit Setup_board(const Param_set& initial);

    void set_box(Status_box box, const std::string& text) override;
    std::string box(Status_box box) const override;
    void set_lamp(Lamp lamp, bool on) override;
    void show_group(Group group, const Param_set& values) override;
    void select_tab(int tab) override;
    void enable_file_menu() override;
    void group_written(Group group) override;

    // What changed since the last call.
    Setup_batch take_changes();

private:
    mutable std::mutex mutex_;
    std::array<std::string, Status_box_count> boxes_{};
    std::array<bool, Status_box_count> box_changed_{};
    std::array<bool, Lamp_count> lamps_{};
    std::array<bool, Lamp_count> lamp_changed_{};
    Setup_batch pending_;
};

} // namespace rz
