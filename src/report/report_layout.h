#pragma once
// What the configuration report prints, section by section: which caption heads a section,
// and which label and field make each of its lines. Names are the setup window's control
// names; a heading is "Frame1" or a tab as "SSTab1.<index>".

#include <span>
#include <string_view>

#include "report/label_rules.h"

namespace rz {

struct Report_item {
    std::string_view label; // the label whose caption names the line
    Label_rule rule;
    std::string_view field; // the field or list whose text is the value
};

struct Report_section {
    std::string_view heading; // caption of a frame or tab
    std::string_view suffix;  // printed after the heading on the same line, or empty
    std::span<const Report_item> items;
};

// The sections in printing order.
std::span<const Report_section> Report_sections();

} // namespace rz
