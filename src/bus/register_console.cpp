/*
 * Checks and builds the register console's requests, and turns the words that come back into rows
 * to show. A typed number goes through Parse_register_number, and a request through Read_refusal
 * or Write_refusal before Read_frame or Write_frame builds it, since the builders check nothing.
 * Needs_division tells the caller whether the division code must be at hand for a range.
 * Decode_registers then gives each register to one of three decoders: Input_text for input
 * registers, Field_text for holding registers the map gives a field, and Holding_text for the
 * rest. No state is kept between calls.
 */
#include "bus/register_console.h"

#include <cctype>
#include <charconv>

#include "core/division.h"
#include "core/encodings.h"
#include "core/live_texts.h"
#include "core/register_names.h"
#include "core/selection_lists.h"
#include "core/texts.h"
#include "protocol/codec.h"

namespace rz {

namespace {

constexpr int Last_register = 0xFFFF;
constexpr int Bus_addresses = 32;

// Both ends must fit: start 0xFFF8 with count 8 ends at 0xFFFF and passes, while count 9 would end
// at 0x10000 and is refused.
bool Range_fits(int start, int count) {
    return start >= 0 && start <= Last_register && start + count - 1 <= Last_register;
}

// Only spaces are cut, not tabs; a text of nothing but spaces gives an empty string.
std::string Trimmed(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Text_of(std::string_view view) {
    return std::string(view);
}

struct Value_name {
    int value;
    std::string_view name;
};

constexpr Value_name Command_names[] = {
    {Command_zero_calibration, "zero calibration"}, {Command_span_calibration, "span calibration"},
    {Command_memory_reset, "memory reset"},         {Command_store, "store"},
    {Command_restart, "restart"},
};
constexpr Value_name Test_names[] = {
    {Test_end, "no test"},           {Test_analog_zero, "analog zero adjustment"},
    {Test_analog_span, "analog full-scale adjustment"}, {Test_relays, "relay test"},
    {Test_analog, "analog test"},
};

// A value missing from the table gives an empty text, so the row shows no meaning rather than a
// wrong one.
template <std::size_t N> std::string Named(const Value_name (&names)[N], int value) {
    for (const Value_name& entry : names)
        if (entry.value == value) return Text_of(entry.name);
    return {};
}

// Without a division code the default Scaling is used; whenever the scaling's div is 0 the weight
// is not decoded and the catalogue's note is shown instead.
std::string Weight_or_not(int value, std::optional<int> division_code, Language language) {
    const Scaling scaling = division_code ? Division_scaling(*division_code) : Scaling{};
    if (scaling.div == 0) return Text("Console.no_division", language);
    return Trimmed(Decode_weight(value, scaling));
}

std::string List_entry(std::string_view field, int index, Language language) {
    const std::optional<List_id> list = List_of_field(field);
    // A field with no list, or an index outside its list, shows the bare number in brackets,
    // "(7)".
    if (!list || !In_list(*list, index)) return "(" + std::to_string(index) + ")";
    // The list's second text is the English one and the first serves every other language.
    return Text_of(List_text(*list, index, language == Language::English ? 1 : 0));
}

// The four lists packed in an output word, by their field names for output 1 (output 2's
// lists are the same).
std::string Outcfg_text(int value, Language language) {
    const Outcfg config = Decode_outcfg(value);
    return List_entry("NeLor1", config.NeLor, language) + ", " +
           List_entry("ApCh1", config.ApCh, language) + ", " +
           List_entry("PoNe1", config.PoNe, language) + ", " +
           List_entry("NoSta1", config.NoSta, language);
}

// A field of the setup window's blocks, as its field shows it.
std::string Field_text(const Register_name& name, int reg, int start,
                       const std::vector<int>& values, std::optional<int> division_code,
                       Language language) {
    const Field_spec& field = *name.field;
    const int value = values[static_cast<std::size_t>(reg - start)];
    switch (field.encoding) {
    case Encoding::U32: {
        // The high word of the pair: name.word is subtracted, so both words of a pair reach the
        // same high register.
        const int high = reg - name.word;
        const int count = static_cast<int>(values.size());
        // Both words must be in the values read: start 0x1010 with count 1 gives high + 1 =
        // 0x1011, which is not below start + count = 0x1011, so only the half note is shown.
        if (high < start || high + 1 >= start + count)
            return Text("Console.half", language);
        // The low word's row points to the high one, which carries the decoded pair.
        if (name.word == 1) return Text("Console.low_word", language);
        const auto at = static_cast<std::size_t>(high - start);
        return Trimmed(Decode_u32(values[at], values[at + 1]));
    }
    case Encoding::SENS:
        return Trimmed(Decode_sens(value));
    case Encoding::INT:
        return Decode_int(value);
    case Encoding::TENTHS:
        return Decode_tenths(value);
    case Encoding::WEIGHT:
        return Weight_or_not(value, division_code, language);
    case Encoding::INDEX:
        return List_entry(field.name, Decode_index(value), language);
    case Encoding::OUTCFG:
        return Outcfg_text(value, language);
    case Encoding::OFFSET:
        return Trimmed(Decode_offset(value));
    }
    return {};
}

std::string Holding_text(int reg, int value, std::optional<int> division_code,
                         Language language) {
    switch (reg) {
    case Peak_register:
    case Sample_register:
        return Weight_or_not(value, division_code, language);
    case Command_register:
        return Named(Command_names, value);
    case Test_register:
        return Named(Test_names, value);
    case Analog_level_register:
        // Integer arithmetic, so the per cent is cut toward zero, not rounded.
        return std::to_string(value * 100 / Analog_level_per_cent) + " %";
    default:
        return {};
    }
}

std::string Input_text(int reg, int start, const std::vector<int>& values,
                       std::optional<int> division_code, Language language) {
    const int value = values[static_cast<std::size_t>(reg - start)];
    const int count = static_cast<int>(values.size());
    switch (reg) {
    case Live_net:
    case Live_gross:
        return Weight_or_not(value, division_code, language);
    case Live_counts:
        // The counts span two registers; a read that ends on the first one cannot decode them.
        if (reg + 1 >= start + count) return Text("Console.half", language);
        return Trimmed(Points_text(value, values[static_cast<std::size_t>(reg + 1 - start)]));
    case Live_counts + 1:
        return Text("Console.low_word", language);
    case Live_signal:
        return Trimmed(Signal_text(value, false));
    case 0x0005:
        return Version_text(value);
    default:
        return {};
    }
}

} // namespace

std::optional<std::string> Read_refusal(const Console_read& read) {
    // The address is checked first, so a request wrong in several ways is refused for its address.
    if (read.address < 1 || read.address > Bus_addresses) return "Console.refused.address";
    // The status byte reads no register range, so count and start are not checked for it.
    if (read.table == Register_table::Status) return std::nullopt;
    if (read.count < 1 || read.count > Console_most_registers) return "Console.refused.count";
    if (!Range_fits(read.start, read.count)) return "Console.refused.register";
    return std::nullopt;
}

std::optional<std::string> Write_refusal(const Console_write& write) {
    if (write.address < 1 || write.address > Bus_addresses) return "Console.refused.address";
    // Only holding registers can be written; an input or status request is refused here.
    if (write.table != Register_table::Holding) return "Console.refused.input";
    const int count = static_cast<int>(write.values.size());
    if (count < 1 || count > Console_most_registers) return "Console.refused.count";
    if (!Range_fits(write.start, count)) return "Console.refused.register";
    for (long long value : write.values)
        if (value < 0 || value > Last_register) return "Console.refused.value";
    return std::nullopt;
}

std::string Read_frame(const Console_read& read) {
    switch (read.table) {
    case Register_table::Status:
        return Build_request(read.address, "07", "");
    case Register_table::Input:
        return Build_request(read.address, "04", Read_data(read.start, read.count));
    case Register_table::Holding:
        // Holding falls through to function 03 below, as does any other table value.
        break;
    }
    return Build_request(read.address, "03", Read_data(read.start, read.count));
}

std::string Write_frame(const Console_write& write) {
    // One value is written with function 06; two or more go as one block with function 10, which
    // is 16 in hex.
    if (write.values.size() == 1)
        return Build_request(write.address, "06",
                             Write_single_data(write.start, Hex4(write.values.front())));
    std::vector<std::string> values;
    for (long long value : write.values)
        values.push_back(Hex4(value));
    return Build_request(write.address, "10", Write_block_data(write.start, values));
}

std::optional<long long> Parse_register_number(const std::string& text) {
    std::string digits = Trimmed(text);
    int base = 10;
    // The 0x form needs a digit after it: "0x" alone stays decimal and fails on the x, and
    // "0x1050" reads as 4176.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    } else if (digits.size() > 1 && (digits.back() == 'h' || digits.back() == 'H')) {
        digits.pop_back();
        base = 16;
    }
    long long value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
    // A sign, trailing text or a value too big for long long gives none; a negative number passes
    // here and is left to the refusals.
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

bool Needs_division(Register_table table, int start, int count) {
    for (int reg = start; reg < start + count; ++reg) {
        // The status table never needs the division.
        if (table == Register_table::Input && (reg == Live_net || reg == Live_gross)) return true;
        if (table != Register_table::Holding) continue;
        if (reg == Peak_register || reg == Sample_register) return true;
        const std::optional<Register_name> name = Holding_register_name(reg);
        if (name && name->field && name->field->encoding == Encoding::WEIGHT) return true;
    }
    return false;
}

std::vector<Register_row> Decode_registers(Register_table table, int start,
                                           const std::vector<int>& values,
                                           std::optional<int> division_code, Language language) {
    std::vector<Register_row> rows;
    for (std::size_t k = 0; k < values.size(); ++k) {
        Register_row row;
        row.reg = start + static_cast<int>(k);
        // Masking keeps the row's value in 0..65535, so a word passed as -1 shows as 65535.
        row.value = values[k] & 0xFFFF;
        const std::optional<Register_name> name = table == Register_table::Input
                                                      ? Input_register_name(row.reg)
                                                      : Holding_register_name(row.reg);
        if (name) {
            row.group = Text_of(name->group);
            // The map's code follows the name after a space, "Filtro FILTER", when there is one.
            row.name = Text_of(name->name) + (name->code.empty() ? "" : " " + Text_of(name->code));
        }
        // Input registers always go to Input_text; holding ones use the field's encoding when the
        // map has a field, else the few registers Holding_text knows, and an empty text for the
        // rest.
        if (table == Register_table::Input)
            row.decoded = Input_text(row.reg, start, values, division_code, language);
        else if (name && name->field)
            row.decoded = Field_text(*name, row.reg, start, values, division_code, language);
        else
            row.decoded = Holding_text(row.reg, row.value, division_code, language);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string Status_meaning(int status_byte, Language language) {
    static constexpr std::pair<int, std::string_view> Bits[] = {
        {0x01, "Console.status.net_negative"},   {0x02, "Console.status.gross_negative"},
        {0x04, "Console.status.stable"},         {0x08, "Console.status.signal_negative"},
        {0x10, "Console.status.not_shown"},      {0x20, "Console.status.not_shown"},
        {0x40, "Console.status.not_shown"},      {0x80, "Console.status.other"},
    };
    std::string meaning;
    // Bits are listed from low to high, so 0x05 gives the net negative text, then the stable one,
    // joined by a comma.
    for (const auto& [bit, key] : Bits) {
        if (!(status_byte & bit)) continue;
        std::string text = Text(key, language);
        // The weight's state text, as the monitor shows it, says which of the three it is.
        if (bit >= 0x10 && bit <= 0x40) text += " \"" + Status_text(bit) + "\"";
        // The highest bit has no text of its own, so its value is added to name it.
        if (bit == 0x80) text += " 0x80";
        meaning += (meaning.empty() ? "" : ", ") + text;
    }
    // A byte of 0 gives the catalogue's text for no bits set, never an empty string.
    return meaning.empty() ? Text("Console.status.none", language) : meaning;
}

std::string Register_description(int reg) {
    // Only the holding map is searched; an input register gets an empty description.
    const std::optional<Register_name> name = Holding_register_name(reg);
    if (!name) return {};
    return Text_of(name->group) + ": " + Text_of(name->name) +
           (name->code.empty() ? "" : " " + Text_of(name->code));
}

} // namespace rz
