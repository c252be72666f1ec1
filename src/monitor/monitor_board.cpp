/*
 * Holds per-address monitor state under one mutex: the tick, the shown weight text and a read
 * mark. Every loop runs over addresses 1 to Bus_size, skipping index 0. Setters raise a matching
 * changed flag, and take_changes collects and clears those flags so the reader gets only what
 * changed. take_pass_cells reports, for each ticked address, the text written since the previous
 * call and clears that per-pass mark.
 */
#include "monitor_board.h"

#include <algorithm>

namespace rz {

bool Monitor_board::is_ticked(int address) const {
    std::lock_guard lock(mutex_);
    return ticked_.at(address);
}

void Monitor_board::set_ticked(int address, bool ticked) {
    std::lock_guard lock(mutex_);
    // This always reports the tick to take_changes. user_ticked raises no tick_changed flag, so
    // only ticks set here are reported.
    ticked_.at(address) = ticked;
    tick_changed_.at(address) = true;
}

void Monitor_board::set_weight_text(int address, const std::string& text) {
    std::lock_guard lock(mutex_);
    // The address counts as answered in this pass even if the text is unchanged, so
    // take_pass_cells still reports its text.
    written_this_pass_.at(address) = true;
    // Read even when the text is the one already shown (the initial zero, say).
    if (!read_.at(address)) read_.at(address) = read_changed_.at(address) = true;
    if (texts_.at(address) == text) return;
    texts_.at(address) = text;
    text_changed_.at(address) = true;
}

std::string Monitor_board::weight_text(int address) const {
    std::lock_guard lock(mutex_);
    return texts_.at(address);
}

std::vector<Pass_cell> Monitor_board::take_pass_cells() {
    std::lock_guard lock(mutex_);
    std::vector<Pass_cell> cells;
    for (int address = 1; address <= Bus_size; ++address)
        if (ticked_.at(address))
            cells.push_back({address, written_this_pass_.at(address) ? texts_.at(address) : ""});
    written_this_pass_.fill(false);
    return cells;
}

void Monitor_board::user_ticked(int address, bool ticked) {
    std::lock_guard lock(mutex_);
    ticked_.at(address) = ticked;
    // Re-ticking an address that was read clears its read mark and reports it. It stays not read
    // until set_weight_text runs again.
    if (ticked && read_.at(address)) {
        read_.at(address) = false;
        read_changed_.at(address) = true;
    }
}

void Monitor_board::mark_all_not_read() {
    std::lock_guard lock(mutex_);
    for (int address = 1; address <= Bus_size; ++address)
        if (std::exchange(read_[address], false)) read_changed_[address] = true;
}

bool Monitor_board::is_read(int address) const {
    std::lock_guard lock(mutex_);
    return read_.at(address);
}

bool Monitor_board::any_ticked() const {
    std::lock_guard lock(mutex_);
    return std::any_of(ticked_.begin() + 1, ticked_.end(), [](bool t) { return t; });
}

Monitor_batch Monitor_board::take_changes() {
    std::lock_guard lock(mutex_);
    Monitor_batch batch;
    for (int address = 1; address <= Bus_size; ++address) {
        // Each flag is cleared as it is taken, and the current value is sent. Two changes between
        // takes therefore give one entry with the latest value.
        if (std::exchange(tick_changed_[address], false))
            batch.ticks.emplace_back(address, ticked_[address]);
        if (std::exchange(text_changed_[address], false))
            batch.texts.emplace_back(address, texts_[address]);
        if (std::exchange(read_changed_[address], false))
            batch.read.emplace_back(address, read_[address]);
    }
    return batch;
}

} // namespace rz
