#pragma once
// The register console's requests and what it shows: any range of holding or input
// registers, or the status byte, of one address, and a write of one register or a block the
// user typed. Every request is checked before it is built, so a register out of range, a
// count of 0 or 17, a value over 65535 or a write to an input register reaches no instrument.
// Each register read is shown as hex, unsigned and signed, with what the register map says
// it is and its value as the setup window shows it.

#include <optional>
#include <string>
#include <vector>

#include "core/language.h"

namespace rz {

enum class Register_table { Holding, Input, Status };

inline constexpr int Console_most_registers = 16;

struct Console_read {
    int address = 1;
    Register_table table = Register_table::Holding;
    int start = 0;
    int count = 1; // not used for the status byte
};

struct Console_write {
    int address = 1;
    Register_table table = Register_table::Holding;
    int start = 0;
    std::vector<long long> values; // one: function 06; more: a block, function 16
};

// Why a request is refused, as the catalogue's key ("Console.refused.count"); none when it
// may go out.
std::optional<std::string> Read_refusal(const Console_read& read);
std::optional<std::string> Write_refusal(const Console_write& write);

// The request lines, CR LF included.
std::string Read_frame(const Console_read& read);
std::string Write_frame(const Console_write& write);

// A register number as the user types it: decimal, or hex with 0x in front or h behind;
// none when it is not a number.
std::optional<long long> Parse_register_number(const std::string& text);

struct Register_row {
    int reg = 0;
    int value = 0; // 0..65535
    std::string group; // empty where the register map does not know the register
    std::string name;
    std::string decoded;
};

// Whether decoding the range needs the instrument's division (it holds a weight).
bool Needs_division(Register_table table, int start, int count);

// The registers read, from `start`, decoded as the setup window shows them. A weight is
// decoded with `division_code` (register 0x1050) and left undecoded without it; a field of
// two registers only when both were read.
std::vector<Register_row> Decode_registers(Register_table table, int start,
                                           const std::vector<int>& values,
                                           std::optional<int> division_code, Language language);

// The status byte's set bits by their meaning, "stable, gross weight negative".
std::string Status_meaning(int status_byte, Language language);

// What the register map says a holding register is, "Parameters: Filtro (FILTER)"; empty
// where it does not know it.
std::string Register_description(int reg);

} // namespace rz
