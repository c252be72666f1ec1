#include "protocol/reply_judgement.h"

#include "protocol/codec.h"

namespace rz {

std::string Expected_prefix(std::string_view request) {
    if (request.size() < 5 || request.front() != ':') return {};
    const std::string_view function = request.substr(3, 2);
    if (Is_counted_read(function)) {
        if (request.size() < 13) return std::string(function);
        const unsigned long count = Hex_value(request.substr(9, 4));
        const bool registers = function == "03" || function == "04";
        return std::string(function) +
               Hex2(static_cast<long long>(registers ? 2 * count : (count + 7) / 8));
    }
    // A write is acknowledged with its register (and for a single register, its value too:
    // only the register is required here).
    if (request.size() >= 9 && (function == "06" || function == "10" || function == "0F"))
        return std::string(request.substr(3, 6));
    return std::string(function);
}

Reply_failure Judge_reply(std::string_view request, std::string_view reply) {
    switch (Check_reply(reply, Expected_prefix(request))) {
    case Reply_verdict::Accepted:
        return Reply_failure::None;
    case Reply_verdict::Empty:
        return Reply_failure::Timeout;
    case Reply_verdict::Too_short:
    case Reply_verdict::Bad_characters:
        return Reply_failure::Malformed;
    case Reply_verdict::Wrong_length:
        return Reply_failure::Wrong_length;
    case Reply_verdict::Bad_lrc:
        return Reply_failure::Bad_lrc;
    case Reply_verdict::Wrong_prefix:
        break;
    }
    // The function as the request asked it, with the exception bit: the instrument refused.
    if (request.size() >= 5 && reply.size() >= 5) {
        const unsigned long asked = Hex_value(request.substr(3, 2));
        if (Hex_value(reply.substr(3, 2)) == (asked | 0x80)) return Reply_failure::Exception;
        // Same function, another byte count or register: not the data asked for.
        if (reply.substr(3, 2) == request.substr(3, 2)) return Reply_failure::Wrong_length;
    }
    return Reply_failure::Malformed;
}

namespace {

// ":", address, function, register and value (06) or count (0F, 10).
constexpr std::size_t Echo_length = 13;
// ":", address, function with its high bit, exception code, LRC, CR LF.
constexpr std::size_t Exception_length = 11;

} // namespace

bool Acknowledges(std::string_view request, std::string_view reply) {
    if (request.size() < Echo_length || reply.size() < Echo_length) return false;
    if (Judge_reply(request, reply) != Reply_failure::None) return false;
    return reply.substr(0, Echo_length) == request.substr(0, Echo_length);
}

int Exception_code(std::string_view request, std::string_view reply) {
    if (Judge_reply(request, reply) != Reply_failure::Exception) return 0;
    // Judged by its function alone so far: a spoilt frame gives no code to go by.
    if (reply.size() != Exception_length || reply.substr(1, 2) != request.substr(1, 2) ||
        !Reply_ok(reply, reply.substr(3, 2)))
        return 0;
    return static_cast<int>(Hex_value(reply.substr(5, 2)));
}

const char* Failure_name(Reply_failure failure) {
    switch (failure) {
    case Reply_failure::None:
        return "ok";
    case Reply_failure::Timeout:
        return "time-out";
    case Reply_failure::Bad_lrc:
        return "bad LRC";
    case Reply_failure::Malformed:
        return "malformed";
    case Reply_failure::Wrong_length:
        return "wrong length";
    case Reply_failure::Exception:
        return "exception";
    }
    return "";
}

} // namespace rz
