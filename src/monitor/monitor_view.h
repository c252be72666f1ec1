#pragma once
// What the polling cycle needs of the monitor window: which addresses are ticked, and a place
// to put each address's weight or state text. The window implements it; cycle tests use a
// small table instead.

#include <string>

namespace rz {

class Monitor_view {
public:
    virtual ~Monitor_view() = default;
    virtual bool is_ticked(int address) const = 0;
    // Ticks or unticks an address as a click would: shows or hides its picture and weight.
    virtual void set_ticked(int address, bool ticked) = 0;
    virtual void set_weight_text(int address, const std::string& text) = 0;
    virtual std::string weight_text(int address) const = 0;
};

} // namespace rz
