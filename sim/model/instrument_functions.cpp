// The MODBUS functions of the instrument: the request's function and data in, the reply's
// function and data out, an exception reply for what the instrument cannot do.
#include "instrument_model.h"

namespace rz::sim {

namespace {

// Exception codes as they go in the reply's data byte; write_refusal hands them back as a plain
// int, and the callers cast that int back to this type.
enum Exception : std::uint8_t {
    Illegal_function = 0x01,
    Illegal_address = 0x02,
    Illegal_value = 0x03,
    Device_failure = 0x04,
};

// Setting the top bit of the function code marks the reply as an exception, so a refused 0x03 read
// becomes {0x83, 0x02}; serve_as_told checks this bit to tell an acknowledgement from a refusal.
Bytes Refuse(std::uint8_t function, Exception code) {
    return {static_cast<std::uint8_t>(function | 0x80), code};
}

// Big-endian: the high byte comes first. The caller has already checked the length, so at + 1 is
// in range.
std::uint16_t Word(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] << 8 | bytes[at + 1]);
}

void Put_word(Bytes& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
}

// Function, start and count: the reply to a multiple write.
Bytes Start_and_count(const Bytes& pdu) {
    return Bytes(pdu.begin(), pdu.begin() + 5);
}

} // namespace

// Faults are looked up by the write's start register. A Refuse fault is counted off before serve,
// so that write is never carried out. A Drop_ack fault is looked up only after an acknowledgement,
// so a write the instrument refuses on its own leaves the Drop_ack count as it was. A write
// shorter than 3 bytes has no start register and goes straight to serve, which refuses it.
std::optional<Bytes> Instrument_model::serve_as_told(const Bytes& pdu) {
    const std::uint8_t function = pdu.front();
    const bool write = function == 0x06 || function == 0x0F || function == 0x10;
    if (!write || pdu.size() < 3) return serve(pdu);
    const std::uint16_t start = Word(pdu, 1);
    if (fault_due(start, Write_fault::Refuse)) return Refuse(function, Device_failure);
    Bytes answer = serve(pdu);
    const bool acknowledged = (answer.front() & 0x80) == 0;
    if (acknowledged && fault_due(start, Write_fault::Drop_ack)) return std::nullopt;
    return answer;
}

Bytes Instrument_model::serve(const Bytes& pdu) {
    const std::uint8_t function = pdu.front();
    switch (function) {
    case 0x01:
        return read_bits(pdu, coils(), Coil_count);
    case 0x02:
        return read_bits(pdu, inputs_, Discrete_inputs);
    case 0x03:
    case 0x04:
        return read_registers(pdu);
    case 0x06:
        return write_single(pdu);
    case 0x07:
        // Function 07 carries no data; status_byte holds at most 8 bits, since extra_flags_ is
        // masked to 0xFF.
        if (pdu.size() != 1) return Refuse(function, Illegal_value);
        return {function, static_cast<std::uint8_t>(status_byte())};
    case 0x0F:
        return write_coils(pdu);
    case 0x10:
        return write_registers(pdu);
    default:
        return Refuse(function, Illegal_function);
    }
}

// Count is checked before address, so an oversized count gives Illegal_value even when the start
// is also out of range. Bit k of the request goes to reply byte k / 8, least significant bit
// first.
Bytes Instrument_model::read_bits(const Bytes& pdu, int bits, int available) const {
    const std::uint8_t function = pdu.front();
    if (pdu.size() != 5) return Refuse(function, Illegal_value);
    const int start = Word(pdu, 1);
    const int count = Word(pdu, 3);
    if (count < 1 || count > 2000) return Refuse(function, Illegal_value);
    if (start + count > available) return Refuse(function, Illegal_address);
    // Example: a count of 9 gives (9 + 7) / 8 = 2 data bytes, zero-filled by the resize below.
    Bytes reply{function, static_cast<std::uint8_t>((count + 7) / 8)};
    reply.resize(2 + reply[1], 0);
    for (int k = 0; k < count; ++k)
        if ((bits >> (start + k)) & 1) reply[2 + k / 8] |= static_cast<std::uint8_t>(1 << (k % 8));
    return reply;
}

// Registers are checked one by one as they are read, so the first missing one refuses the whole
// read and no partial reply goes out.
Bytes Instrument_model::read_registers(const Bytes& pdu) const {
    const std::uint8_t function = pdu.front();
    if (pdu.size() != 5) return Refuse(function, Illegal_value);
    const int start = Word(pdu, 1);
    const int count = Word(pdu, 3);
    if (count < 1 || count > 125) return Refuse(function, Illegal_value);
    Bytes reply{function, static_cast<std::uint8_t>(2 * count)};
    for (int reg = start; reg < start + count; ++reg) {
        const auto at = static_cast<std::uint16_t>(reg);
        if (function == 0x03) {
            // With start 0xFFFF and count 2, reg reaches 0x10000, and the 16-bit cast would wrap
            // it to 0; the range test stops that.
            if (reg > 0xFFFF || !readable_holding(at)) return Refuse(function, Illegal_address);
            Put_word(reply, holding(at));
        } else {
            if (reg >= Input_registers) return Refuse(function, Illegal_address);
            Put_word(reply, input(at));
        }
    }
    return reply;
}

Bytes Instrument_model::write_single(const Bytes& pdu) {
    if (pdu.size() != 5) return Refuse(pdu.front(), Illegal_value);
    const Bytes value(pdu.begin() + 3, pdu.end());
    if (const int refusal = write_refusal(Word(pdu, 1), value))
        return Refuse(pdu.front(), static_cast<Exception>(refusal));
    apply_writes(Word(pdu, 1), value);
    return pdu;
}

Bytes Instrument_model::write_registers(const Bytes& pdu) {
    const std::uint8_t function = pdu.front();
    if (pdu.size() < 6) return Refuse(function, Illegal_value);
    const int count = Word(pdu, 3);
    // At most 123 registers, so the byte count stays within one byte. Example: a count of 2 needs
    // pdu[5] == 4 and a PDU size of 10.
    if (count < 1 || count > 123 || pdu[5] != 2 * count || pdu.size() != 6u + pdu[5])
        return Refuse(function, Illegal_value);
    const Bytes values(pdu.begin() + 6, pdu.end());
    // Every register is checked before any is applied, so a refusal leaves nothing written.
    if (const int refusal = write_refusal(Word(pdu, 1), values))
        return Refuse(function, static_cast<Exception>(refusal));
    apply_writes(Word(pdu, 1), values);
    return Start_and_count(pdu);
}

Bytes Instrument_model::write_coils(const Bytes& pdu) {
    const std::uint8_t function = pdu.front();
    if (pdu.size() < 6) return Refuse(function, Illegal_value);
    const int start = Word(pdu, 1);
    const int count = Word(pdu, 3);
    // Example: a count of 10 needs pdu[5] == 2 and a PDU size of 8.
    if (count < 1 || count > 1968 || pdu[5] != (count + 7) / 8 || pdu.size() != 6u + pdu[5])
        return Refuse(function, Illegal_value);
    if (start + count > Coil_count) return Refuse(function, Illegal_address);
    // Outside the output test the set-points drive the relays: the write is taken and has no
    // effect, as the instrument's own logic would overwrite it at once.
    if (commands_[reg::Test_mode - reg::Command] == 5) {
        for (int k = 0; k < count; ++k) {
            const int bit = 1 << (start + k);
            // The same bit order as read_bits: bit k/8 of the data, least significant bit first.
            const bool on = (pdu[6 + k / 8] >> (k % 8)) & 1;
            test_coils_ = on ? test_coils_ | bit : test_coils_ & ~bit;
        }
    }
    return Start_and_count(pdu);
}

// All addresses are checked before any value, so Illegal_address wins when both apply.
int Instrument_model::write_refusal(std::uint16_t start, const Bytes& values) const {
    const std::size_t count = values.size() / 2;
    for (std::size_t k = 0; k < count; ++k) {
        // size_t keeps start + k from wrapping at 16 bits.
        const std::size_t reg = start + k;
        if (reg > 0xFFFF || !writable_holding(static_cast<std::uint16_t>(reg)))
            return Illegal_address;
    }
    for (std::size_t k = 0; k < count; ++k)
        if (Refused_value(static_cast<std::uint16_t>(start + k), Word(values, 2 * k)))
            return Illegal_value;
    return 0;
}

// Peak is worked out from the weighing and never stored in holding_. The command registers are
// writable but not readable here.
bool Instrument_model::readable_holding(std::uint16_t reg) const {
    return reg == reg::Peak || holding_.contains(reg);
}

bool Instrument_model::writable_holding(std::uint16_t reg) const {
    return Is_command_register(reg) || holding_.contains(reg);
}

} // namespace rz::sim
