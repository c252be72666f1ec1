#include "settings_format.h"

#include <cmath>
#include <optional>

#include "protocol/conversions.h"

namespace rz {

namespace {

// Hands out the lines of a text one by one, without their line end: an LF and the run of CRs
// before it, as the setup files are read (a CR LF file converted once more ends its lines in
// CR CR LF, and the last character of a line is the value of lines 4 to 6).
class Line_reader {
public:
    explicit Line_reader(std::string_view text) : rest_(text) {}

    // False once the text is used up; a last line without LF still counts.
    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const auto end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        while (line.ends_with('\r'))
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view rest_;
};

std::string_view Trim_spaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// The old program kept these values in 16-bit integers; a value out of range would have
// stopped it, so we take the nearest value that fits instead.
int To_int16(double value) {
    const double rounded = std::nearbyint(value);
    if (rounded > 32767.0) return 32767;
    if (rounded < -32768.0) return -32768;
    return static_cast<int>(rounded);
}

// Lines 1 to 3: the number starts two characters after the first "=" (one space skipped).
std::optional<int> Value_after_equals(std::string_view field) {
    const auto equals = field.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const auto from = equals + 2;
    const std::string_view number = from < field.size() ? field.substr(from) : std::string_view{};
    return To_int16(Numeric_value(number));
}

// Lines 4 to 6: only the last character counts, so "COMM Number = 13" is port 3.
std::optional<int> Last_digit(std::string_view field) {
    if (field.empty()) return std::nullopt;
    const char last = field.back();
    if (last < '0' || last > '9') return std::nullopt;
    return last - '0';
}

void Read_numbers(Line_reader& lines, Prog_ini_read& read) {
    Prog_settings& settings = read.settings;
    int* const values[3] = {&settings.Monitor_timeout, &settings.Setup_timeout,
                            &settings.Bus_delay};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string_view line;
        const std::string_view field = lines.next(line) ? Ini_field(line) : std::string_view{};
        const auto value = Value_after_equals(field);
        if (!value) {
            // Without "=" the line is not ours to write back: the default line replaces it.
            read.defaulted.set(i);
            continue;
        }
        *values[i] = *value;
        settings.Ini_lines[i] = std::string(field);
    }
}

void Read_digits(Line_reader& lines, Prog_ini_read& read) {
    Prog_settings& settings = read.settings;
    int* const values[3] = {&settings.Com_number, &settings.Language_type, &settings.Language_flag};
    for (std::size_t i = 0; i < 3; ++i) {
        std::string_view line;
        const std::string_view field = lines.next(line) ? Ini_field(line) : std::string_view{};
        const auto digit = Last_digit(field);
        if (digit)
            *values[i] = *digit;
        else
            read.defaulted.set(3 + i);
    }
}

// A reply wait with a time-out of 0 or less would never end, and a negative pause between
// instruments makes no sense; the line itself stays as the user wrote it.
void Replace_unusable(Prog_ini_read& read) {
    Prog_settings& settings = read.settings;
    const Prog_settings defaults;
    if (settings.Monitor_timeout <= 0) {
        settings.Monitor_timeout = defaults.Monitor_timeout;
        read.defaulted.set(static_cast<std::size_t>(Prog_value::Monitor_timeout));
    }
    if (settings.Setup_timeout <= 0) {
        settings.Setup_timeout = defaults.Setup_timeout;
        read.defaulted.set(static_cast<std::size_t>(Prog_value::Setup_timeout));
    }
    if (settings.Bus_delay < 0) {
        settings.Bus_delay = defaults.Bus_delay;
        read.defaulted.set(static_cast<std::size_t>(Prog_value::Bus_delay));
    }
}

// An entry holding a line end would shift every line after it. A lone CR inside a line is no
// line end to the reader, so it is written back as it was read; CRs at its end would join the
// line end and are left out.
std::string_view First_line(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace

const char* Prog_value_name(Prog_value value) {
    switch (value) {
    case Prog_value::Monitor_timeout:
        return "Monitor_timeout";
    case Prog_value::Setup_timeout:
        return "Setup_timeout";
    case Prog_value::Bus_delay:
        return "Bus_delay";
    case Prog_value::Com_number:
        return "Com_number";
    case Prog_value::Language_type:
        return "Language_type";
    case Prog_value::Language_flag:
        return "Language_flag";
    }
    return "?";
}

// CRs at the field's end belong to the line end as much as those before the LF: written back,
// they would join it.
std::string_view Ini_field(std::string_view line) {
    const std::string_view trimmed = Trim_spaces(line);
    std::string_view field = Trim_spaces(trimmed.substr(0, trimmed.find_first_of(",\"")));
    while (!field.empty() && (field.back() == '\r' || field.back() == ' '))
        field.remove_suffix(1);
    return field;
}

Prog_ini_read Parse_prog_ini(std::string_view text) {
    Prog_ini_read read;
    Line_reader lines(text);
    Read_numbers(lines, read);
    Read_digits(lines, read);
    Replace_unusable(read);
    return read;
}

std::string Format_prog_ini(const Prog_settings& settings) {
    std::string text;
    for (const std::string& line : settings.Ini_lines) {
        text += First_line(line);
        text += "\r\n";
    }
    text += "COMM Number = " + std::to_string(settings.Com_number) + "\r\n";
    text +=
        "Language Type (0=Italian 1=English) = " + std::to_string(settings.Language_type) + "\r\n";
    text += "Language (0=Italian 1=English) = " + std::to_string(settings.Language_flag) + "\r\n";
    return text;
}

Enabled_addresses Parse_strum_ini(std::string_view text) {
    Enabled_addresses enabled{};
    Line_reader lines(text);
    std::string_view line;
    for (std::size_t i = 0; i < enabled.size() && lines.next(line); ++i)
        enabled[i] = Numeric_value(Ini_field(line)) == 1.0;
    return enabled;
}

std::string Format_strum_ini(const Enabled_addresses& enabled) {
    std::string text;
    for (bool on : enabled)
        text += on ? " 1\r\n" : " 0\r\n";
    return text;
}

void Set_line_numbers(Prog_settings& settings, int monitor_timeout, int setup_timeout,
                      int bus_delay) {
    int* const values[3] = {&settings.Monitor_timeout, &settings.Setup_timeout,
                            &settings.Bus_delay};
    const int chosen[3] = {monitor_timeout, setup_timeout, bus_delay};
    const Prog_settings defaults;
    for (std::size_t i = 0; i < 3; ++i) {
        if (*values[i] == chosen[i]) continue;
        *values[i] = chosen[i];
        std::string& line = settings.Ini_lines[i];
        const auto equals = line.find('=');
        const std::string label =
            equals == std::string::npos
                ? defaults.Ini_lines[i].substr(0, defaults.Ini_lines[i].find('=') + 1)
                : line.substr(0, equals + 1);
        line = label + " " + std::to_string(chosen[i]);
    }
}

} // namespace rz
