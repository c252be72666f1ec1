#pragma once
// The monitor window reduced to what the polling cycle sees: ticks and weight texts.

#include <array>
#include <string>

#include "monitor/monitor_view.h"

struct Table_view : rz::Monitor_view {
    std::array<bool, 33> ticked{};
    std::array<std::string, 33> texts{};

    bool is_ticked(int address) const override { return ticked.at(address); }
    void set_ticked(int address, bool tick) override { ticked.at(address) = tick; }
    void set_weight_text(int address, const std::string& text) override {
        texts.at(address) = text;
    }
    std::string weight_text(int address) const override { return texts.at(address); }
};
