/*
 * Builds MODBUS ASCII request lines and judges reply lines, all as plain text. Hex2 and Hex4 give
 * the digits that Build_request puts together with the address and the LRC. Check_reply runs its
 * checks in a fixed order and stops at the first one that fails. It gets the length a reply should
 * have from Expected_reply_length, which looks up the function in the Function_replies table. The
 * Reply_* readers take fields at fixed character offsets and give 0 when the line is too short.
 */
#include "codec.h"

namespace rz {

namespace {

constexpr char Hex_digits[] = "0123456789ABCDEF";

int Hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Is_frame_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

unsigned long Hex_value(std::string_view digits) {
    unsigned long value = 0;
    // Only the first 8 characters are read, and a non-hex character adds 0, so "1G" gives 16.
    for (char c : digits.substr(0, 8)) {
        const int d = Hex_digit(c);
        value = value * 16 + static_cast<unsigned long>(d < 0 ? 0 : d);
    }
    return value;
}

// Every request is built with these (address, data, LRC): digits by hand, not through the
// formatting machinery of snprintf, which cost a visible share of an exchange.
std::string Hex4(long long value) {
    // Only the low 16 bits are kept, so -1 gives "FFFF".
    const auto v = static_cast<unsigned>(value & 0xFFFF);
    return {Hex_digits[v >> 12], Hex_digits[(v >> 8) & 0xF], Hex_digits[(v >> 4) & 0xF],
            Hex_digits[v & 0xF]};
}

std::string Hex2(long long value) {
    const auto v = static_cast<unsigned>(value & 0xFF);
    return {Hex_digits[v >> 4], Hex_digits[v & 0xF]};
}

std::string Compute_lrc(std::string_view body) {
    unsigned sum = 0;
    // Pairs of digits are summed as bytes. A trailing odd character reaches Hex_value alone and
    // adds that one digit's value.
    for (std::size_t i = 0; i < body.size(); i += 2)
        sum += static_cast<unsigned>(Hex_value(body.substr(i, 2)));
    const unsigned low = sum & 0xFF;
    // The LRC is the two's complement of the byte sum. For "0103" the sum is 4, so the LRC is 256
    // - 4 = 252, which is "FC".
    return Hex2(low == 0 ? 0 : 256 - low);
}

std::string Address_part(int address) {
    return Hex2(address);
}

std::string Build_request(int address, std::string_view function, std::string_view data) {
    std::string body = Address_part(address);
    body += function;
    body += data;
    // For address 1, function "03" and data "00000001", the bytes add up to 5, so the line is
    // ":010300000001FB\r\n".
    return ":" + body + Compute_lrc(body) + "\r\n";
}

Reply_verdict Check_reply(std::string_view reply, std::string_view expected_prefix, Lrc_check lrc) {
    if (reply.empty()) return Reply_verdict::Empty;
    // ":" + address + function + LRC + CR LF
    if (reply.size() < 9 || reply.front() != ':' || !reply.ends_with("\r\n"))
        return Reply_verdict::Too_short;
    // Only the text between ":" and CR LF has to be hex. That part includes the LRC.
    const std::string_view inner = reply.substr(1, reply.size() - 3);
    for (char c : inner)
        if (!Is_frame_char(c)) return Reply_verdict::Bad_characters;
    // The prefix is compared from character 4 on, just after the two address digits.
    if (reply.substr(3, expected_prefix.size()) != expected_prefix)
        return Reply_verdict::Wrong_prefix;
    // A length of 0 means the head does not settle the length, so this check is skipped.
    if (const std::size_t expected = Expected_reply_length(reply);
        expected != 0 && reply.size() != expected)
        return Reply_verdict::Wrong_length;
    if (lrc == Lrc_check::Required) {
        // The body drops the ":" and the trailing LRC with CR LF. The LRC itself sits at size - 4.
        const std::string_view body = reply.substr(1, reply.size() - 5);
        if (Compute_lrc(body) != reply.substr(reply.size() - 4, 2)) return Reply_verdict::Bad_lrc;
    }
    return Reply_verdict::Accepted;
}

int Reply_register(std::string_view reply, int k) {
    // Offset 7 comes after ":", the address, the function and the byte count. So k = 1 reads
    // characters 11 to 14.
    const std::size_t at = 7 + 4 * static_cast<std::size_t>(k);
    if (at + 4 > reply.size()) return 0;
    return static_cast<int>(Hex_value(reply.substr(at, 4)));
}

int Reply_status_byte(std::string_view reply) {
    // Characters 5 and 6 follow the function code directly.
    if (reply.size() < 7) return 0;
    return static_cast<int>(Hex_value(reply.substr(5, 2)));
}

int Reply_data_byte(std::string_view reply) {
    if (reply.size() < 9) return 0;
    return static_cast<int>(Hex_value(reply.substr(7, 2)));
}

namespace {

// The functions this program uses and the length of their replies; 0 where the byte count
// of a read decides.
struct Function_reply {
    std::string_view function;
    std::size_t length;
};
constexpr Function_reply Function_replies[] = {
    {"01", 0}, {"02", 0}, {"03", 0}, {"04", 0}, {"06", 17}, {"07", 11}, {"0F", 17}, {"10", 17},
};

// ":", address, function, byte count, LRC, CR LF around the data of a read.
constexpr std::size_t Read_frame = 11;

} // namespace

bool Is_counted_read(std::string_view function) {
    for (const Function_reply& entry : Function_replies)
        if (entry.function == function) return entry.length == 0;
    return false;
}

std::size_t Reply_length(std::string_view function, std::size_t data_bytes) {
    for (const Function_reply& entry : Function_replies)
        if (entry.function == function)
            return entry.length != 0 ? entry.length : Read_frame + 2 * data_bytes;
    return 0;
}

std::size_t Expected_reply_length(std::string_view head) {
    if (head.size() < 5) return 0;
    const std::string_view function = head.substr(3, 2);
    if (Is_counted_read(function)) {
        if (head.size() < 7) return 0;
        // A read's byte count stands at characters 5 and 6, so the length cannot be known before
        // they arrive.
        return Reply_length(function, Hex_value(head.substr(5, 2)));
    }
    if (const std::size_t length = Reply_length(function, 0); length != 0) return length;
    // A function code with its top bit set is an exception reply: ":", the address, the function,
    // the code, the LRC and CR LF.
    if (Hex_value(function) >= 0x80) return 11; // exception reply
    return 0;
}

const char* Verdict_name(Reply_verdict verdict) {
    switch (verdict) {
    case Reply_verdict::Accepted:
        return "accepted";
    case Reply_verdict::Empty:
        return "no reply";
    case Reply_verdict::Too_short:
        return "too short";
    case Reply_verdict::Bad_characters:
        return "bad characters";
    case Reply_verdict::Wrong_prefix:
        return "wrong prefix";
    case Reply_verdict::Wrong_length:
        return "wrong length";
    case Reply_verdict::Bad_lrc:
        return "bad LRC";
    }
    return "?";
}

} // namespace rz
