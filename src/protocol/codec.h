#pragma once
// MODBUS ASCII framing: building request lines and judging reply lines.
// Pure functions on plain text; nothing here touches a port.

#include <string>
#include <string_view>

namespace rz {

// Longest line a MODBUS ASCII frame can take, ":" to LF included.
inline constexpr std::size_t Max_frame_length = 513;

// Two upper-case hex digits of the LRC of a frame body (the frame without ":", LRC and CR LF).
// A trailing odd character counts as the value of that one digit; a pair that is not hex
// counts as 0, so any text gives an answer.
std::string Compute_lrc(std::string_view body);

// The address part of a request: "01" for 1, "0F" for 15, "10" for 16, "20" for 32.
std::string Address_part(int address);

// A complete request line: ":" + address + function + data + LRC + CR LF.
std::string Build_request(int address, std::string_view function, std::string_view data);

// Four upper-case hex digits of the low 16 bits of a value.
std::string Hex4(long long value);
// Two upper-case hex digits of the low 8 bits of a value.
std::string Hex2(long long value);

// Why a reply was refused; Accepted when it was not.
enum class Reply_verdict {
    Accepted,
    Empty,          // nothing came (time-out)
    Too_short,      // not even address, function, LRC and CR LF
    Bad_characters, // something outside ":", "0"-"9", "A"-"F" between ":" and CR LF
    Wrong_prefix,   // function code (and byte count) differ from the expected ones
    Wrong_length,   // the data do not have the length the function and byte count give
    Bad_lrc,
};

enum class Lrc_check { Required, Skipped };

// Judges a reply line against the expected prefix: the text from character 4 on, that is the
// function code, followed for reads by the byte count ("0302", "040A", "07", "101100").
// The address in the reply is not compared with the one asked.
Reply_verdict Check_reply(std::string_view reply, std::string_view expected_prefix,
                          Lrc_check lrc = Lrc_check::Required);

inline bool Reply_ok(std::string_view reply, std::string_view expected_prefix,
                     Lrc_check lrc = Lrc_check::Required) {
    return Check_reply(reply, expected_prefix, lrc) == Reply_verdict::Accepted;
}

// Register k (from 0) of an accepted register-read reply, unsigned 0..65535.
int Reply_register(std::string_view reply, int k);
// The status byte of an accepted function "07" reply, or the first data byte of a
// coil or input read.
int Reply_status_byte(std::string_view reply);
// The data byte of an accepted coil or discrete-input read (characters 8 and 9).
int Reply_data_byte(std::string_view reply);

// The length of a reply to `function`, ":" to LF: the reads carry `data_bytes` bytes of data,
// the others have a length of their own (07 11, the writes 17). 0 for a function this
// program does not use.
std::size_t Reply_length(std::string_view function, std::size_t data_bytes);

// Whether the function reads data whose length the reply's byte count gives (01 to 04).
bool Is_counted_read(std::string_view function);

// The length a reply will have, ":" to LF, judging from its first characters (address,
// function and, for reads, byte count); 0 while they do not tell yet or the function is unknown.
std::size_t Expected_reply_length(std::string_view head);

// Value of up to 8 hex digits; characters that are not hex count as 0.
unsigned long Hex_value(std::string_view digits);

const char* Verdict_name(Reply_verdict verdict);

} // namespace rz
