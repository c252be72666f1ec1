#include "report/report_composer.h"

#include <algorithm>

#include "core/texts.h"
#include "report/report_layout.h"

namespace rz {

namespace {

// The title is centred by hand on the 12-point line, as the printed forms always had it.
constexpr int Title_lead_blanks = 34;
constexpr int Title_trail_blanks = 2;

void Add_empty_lines(Report& report, int count, int font_size) {
    for (int i = 0; i < count; ++i)
        report.push_back({font_size, {}});
}

void Add_header(Report& report, const Report_source& source) {
    Add_empty_lines(report, 3, Report_title_size);
    const std::string title = std::string(Title_lead_blanks, ' ') +
                              Text("Report.title", source.language) +
                              std::string(Title_trail_blanks, ' ');
    report.push_back({Report_title_size, {{1, title, true}}});
    Add_empty_lines(report, 2, Report_body_size);
    const std::string date_line =
        Text("Report.date", source.language) + source.date + " " + source.notes;
    report.push_back({Report_body_size, {{Report_left_column, date_line, false}}});
    Add_empty_lines(report, 2, Report_body_size);
}

// Label, dots and one blank, then the value in bold so that it ends in the value column.
// Too long a pair for any dot simply runs past it.
Report_line Parameter_line(const std::string& label, const std::string& value) {
    const int room = Report_value_end_column - Report_left_column; // label + dots + value
    const int dots = std::max(0, room - Char_count(label) - Char_count(value));
    const std::string lead = label + std::string(static_cast<size_t>(dots), '.') + " ";
    const int value_column = Report_left_column + Char_count(lead);
    return {Report_body_size, {{Report_left_column, lead, false}, {value_column, value, true}}};
}

void Add_section(Report& report, const Report_section& section, const Report_source& source) {
    const std::string heading = source.caption(section.heading) + std::string(section.suffix);
    report.push_back({Report_body_size, {{Report_left_column, heading, true}}});
    for (const Report_item& item : section.items) {
        const std::string label =
            Label_text(source.caption(item.label), item.rule, source.language);
        report.push_back(Parameter_line(label, source.value(item.field)));
    }
}

} // namespace

Report Compose_report(const Report_source& source) {
    Report report;
    Add_header(report, source);
    const auto sections = Report_sections();
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) Add_empty_lines(report, 1, Report_body_size);
        Add_section(report, sections[i], source);
    }
    return report;
}

} // namespace rz
