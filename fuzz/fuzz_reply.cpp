// Bytes as they come off the line: through the collector, judged and read as reply lines, and
// the same bytes as a field text through the conversions.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/division.h"
#include "protocol/codec.h"
#include "protocol/conversions.h"
#include "protocol/reply_collector.h"
#include "require.h"

using namespace rz;

namespace {

// The prefixes the monitor and the setup window wait for, from reads to write echoes.
constexpr std::string_view Prefixes[] = {"0302", "0304", "040A",   "0402",   "0101",
                                         "0201", "07",   "101100", "0F0000", "06"};

bool Is_hex_text(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

void Read_fields(std::string_view reply) {
    for (int k = 0; k < 130; ++k) {
        const int reg = Reply_register(reply, k);
        RZ_REQUIRE(reg >= 0 && reg <= 0xFFFF);
    }
    const int status = Reply_status_byte(reply);
    RZ_REQUIRE(status >= 0 && status <= 0xFF);
    const int data = Reply_data_byte(reply);
    RZ_REQUIRE(data >= 0 && data <= 0xFF);
}

void Judge(std::string_view reply) {
    for (std::string_view prefix : Prefixes) {
        const Reply_verdict verdict = Check_reply(reply, prefix);
        RZ_REQUIRE(Verdict_name(verdict) != nullptr);
        if (verdict != Reply_verdict::Accepted) continue;
        RZ_REQUIRE(Check_reply(reply, prefix, Lrc_check::Skipped) == Reply_verdict::Accepted);
        RZ_REQUIRE(reply.front() == ':' && reply.ends_with("\r\n"));
        RZ_REQUIRE(reply.substr(3, prefix.size()) == prefix);
        RZ_REQUIRE(Compute_lrc(reply.substr(1, reply.size() - 5)) ==
                   reply.substr(reply.size() - 4, 2));
    }
    Read_fields(reply);
}

// The same bytes as the reply wait for a status request of instrument 1 takes them: a line it
// keeps answers that request, and every line it passes over does not.
void Collect_for_request(std::string_view bytes) {
    const std::string request = Build_request(1, "07", "");
    Reply_collector collector(request);
    for (char c : bytes) {
        const bool done = collector.feed(c);
        RZ_REQUIRE(collector.line().size() <= Max_frame_length);
        if (!done) continue;
        RZ_REQUIRE(Match_reply(request, collector.line()) == Reply_match::Belongs);
        collector = Reply_collector(request);
    }
    for (const Reply_collector::Passed_over& passed : collector.passed_over())
        RZ_REQUIRE(Match_reply(request, passed.line) == passed.why &&
                   passed.why != Reply_match::Belongs);
}

void Collect(std::string_view bytes) {
    Reply_collector collector;
    for (char c : bytes) {
        const bool done = collector.feed(c);
        RZ_REQUIRE(collector.line().size() <= Max_frame_length);
        if (!done) continue;
        const std::string& line = collector.line();
        RZ_REQUIRE(collector.complete() && line.front() == ':' && line.ends_with("\r\n"));
        Judge(line);
        collector = Reply_collector{};
    }
}

void Convert(std::string_view text, std::uint8_t selector) {
    RZ_REQUIRE(Is_hex_text(Compute_lrc(text), 2));
    RZ_REQUIRE(Is_hex_text(Text_to_reg(text), 4));
    RZ_REQUIRE(Is_hex_text(Tenths_to_reg(text), 4));
    // Codes 15 and up stand for a division not read yet.
    RZ_REQUIRE(Is_hex_text(Weight_to_reg(text, Division_scaling(selector % 16)), 4));
    const int dec = selector % 4;
    const std::string display = Reg_to_display(text, dec);
    RZ_REQUIRE(display.size() >= 7 && display.size() >= text.size());
    RZ_REQUIRE(!General_format(Numeric_value(text)).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Collect(bytes);
    Collect_for_request(bytes);
    Judge(bytes);
    Convert(bytes, size == 0 ? 0 : data[0]);
    return 0;
}
