#pragma once
// Composes the configuration report from what the setup window shows. Plain C++: the window
// is reached only through the two look-ups, so a test composes from a table of its own.

#include <functional>
#include <string>
#include <string_view>

#include "core/language.h"
#include "report/report_lines.h"

namespace rz {

inline constexpr int Report_title_size = 12; // points
inline constexpr int Report_body_size = 10;
inline constexpr int Report_left_column = 7;
inline constexpr int Report_value_end_column = 86; // where every value ends

struct Report_source {
    Language language = Language::Italian;
    std::string date;  // already in the system's short format
    std::string notes; // the user's report notes, printed after the date
    // The caption a label, frame or tab shows: "Label20", "Frame1", "SSTab1.3".
    std::function<std::string(std::string_view name)> caption;
    // The text a field shows, or the selected entry of a list (empty with none selected).
    std::function<std::string(std::string_view field)> value;
};

Report Compose_report(const Report_source& source);

} // namespace rz
