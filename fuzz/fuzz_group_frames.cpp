// A parameter set made of the fuzz bytes (field texts and list indexes), every group through
// its checks and, when they pass, through the builder of its write requests: each request a
// sound MODBUS ASCII line with the group's registers, and none for a group that fails.
//
// Bytes: address, division code, held trims (a flag byte and two 16-bit values), then for
// each text field a length byte and that many characters (most bytes stand for a character
// a number is made of, the rest go in as they are), then one signed byte per list. Missing
// bytes read as 0.
#include <cstdint>
#include <string>
#include <string_view>

#include "bus/group_frames.h"
#include "core/division.h"
#include "core/encodings.h"
#include "core/param_blocks.h"
#include "core/register_map.h"
#include "protocol/codec.h"
#include "require.h"

using namespace rz;

namespace {

constexpr std::string_view Text_fields[] = {
    "Capac",    "Sensib",   "Teonet", "Teotara", "Filtro", "Stabilità", "Autozero", "Inseguimento",
    "ZeroBand", "Iste1",    "Disab1", "RiEcc1",  "Iste2",  "Disab2",    "RiEcc2",   "Indir",
    "RiRis",    "AddrCom2", "FsAna",  "OffZero", "OffFS",  "RifZero",   "Set1",     "Set2"};
constexpr std::string_view List_fields[] = {
    "ValDiv", "OpMode", "NeLor1", "ApCh1",    "PoNe1",     "NoSta1", "NeLor2",  "ApCh2",   "PoNe2",
    "NoSta2", "Baud",   "ModSer", "DatiCom1", "ProtoCom2", "BRCom2", "TipoAna", "CampoAna"};
constexpr std::string_view Number_characters = "0123456789. -+E";

struct Bytes {
    std::string_view data;
    std::size_t at = 0;
    std::uint8_t next() { return at < data.size() ? static_cast<std::uint8_t>(data[at++]) : 0; }
    int word() { return next() << 8 | next(); }
};

std::string Field_text(Bytes& bytes) {
    std::string text;
    for (int n = bytes.next() % 12; n > 0; --n) {
        const std::uint8_t b = bytes.next();
        text += b < 0xE0 ? Number_characters[b % Number_characters.size()] : static_cast<char>(b);
    }
    return text;
}

bool Is_upper_hex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// A whole request line to `address`; gives its function code and data.
std::pair<std::string, std::string> Check_line(const std::string& line, int address) {
    RZ_REQUIRE(line.size() >= 11 && line.front() == ':' && line.ends_with("\r\n"));
    const std::string_view body = std::string_view(line).substr(1, line.size() - 5);
    RZ_REQUIRE(body.size() % 2 == 0 && Is_upper_hex(body));
    RZ_REQUIRE(Compute_lrc(body) == line.substr(line.size() - 4, 2));
    RZ_REQUIRE(body.substr(0, 2) == Address_part(address));
    return {std::string(body.substr(2, 2)), std::string(body.substr(4))};
}

int Hex_at(const std::string& data, std::size_t at, std::size_t digits) {
    return static_cast<int>(Hex_value(std::string_view(data).substr(at, digits)));
}

// The block of the group: its start, its count of registers and the values' length.
void Check_block(const std::string& line, const Group_spec& layout, int address) {
    const auto [function, data] = Check_line(line, address);
    RZ_REQUIRE(function == layout.write_function);
    if (function == "06") {
        RZ_REQUIRE(data.size() == 8 && Hex_at(data, 0, 4) == layout.start);
        return;
    }
    RZ_REQUIRE(function == "10");
    RZ_REQUIRE(data.size() >= 10);
    const int count = Hex_at(data, 4, 4);
    RZ_REQUIRE(Hex_at(data, 0, 4) == layout.start && count == layout.count);
    RZ_REQUIRE(Hex_at(data, 8, 2) == 2 * count);
    RZ_REQUIRE(data.size() == 10 + 4 * static_cast<std::size_t>(count));
}

// The analog block's trims: the window's when it has both, otherwise the instrument's.
void Check_trims(const std::string& line, const Param_set& set, const Write_target& target) {
    const std::string data = line.substr(5, line.size() - 9);
    const std::string zero = data.substr(10 + 3 * 4, 4), full_scale = data.substr(10 + 4 * 4, 4);
    if (Analog_offsets_set(set)) {
        RZ_REQUIRE(zero == Encode_offset(set.OffZero) && full_scale == Encode_offset(set.OffFS));
    } else {
        RZ_REQUIRE(zero == Hex4(target.held_offsets->zero));
        RZ_REQUIRE(full_scale == Hex4(target.held_offsets->full_scale));
    }
}

void Check_group(const Group_spec& layout, const Param_set& set, const Write_target& target) {
    const std::optional<Group_frames> frames = Group_write_frames(layout.group, set, target);
    if (Group_fault(layout.group, set) != Param_fault::None ||
        (Needs_held_offsets(layout.group, set) && !target.held_offsets)) {
        RZ_REQUIRE(!frames);
        return;
    }
    RZ_REQUIRE(frames.has_value());
    if (layout.slot == 2) {
        const auto [function, data] = Check_line(frames->slot1, target.address);
        RZ_REQUIRE(function == "06" && data == "08020000");
        Check_block(frames->slot2, layout, target.address);
        if (layout.group == Group::Analog) Check_trims(frames->slot2, set, target);
    } else {
        RZ_REQUIRE(frames->slot2.empty());
        Check_block(frames->slot1, layout, target.address);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes{std::string_view(reinterpret_cast<const char*>(data), size)};
    Write_target target;
    target.address = bytes.next() % 32 + 1;
    target.scaling = Division_scaling(bytes.next() % 16);
    const bool held = bytes.next() & 1;
    const int zero = bytes.word(), full_scale = bytes.word();
    if (held) target.held_offsets = Analog_offsets{zero, full_scale};

    Param_set set = Initial_param_set(target.address);
    for (std::string_view field : Text_fields)
        *Text_member(set, field) = Field_text(bytes);
    for (std::string_view field : List_fields)
        *List_member(set, field) = static_cast<std::int8_t>(bytes.next());

    for (const Group_spec& layout : All_groups())
        Check_group(layout, set, target);
    return 0;
}
