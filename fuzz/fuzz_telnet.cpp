// Bytes as a device server in RFC 2217 mode sends them. As they come, in pieces of any size:
// the Telnet layer answers only with whole option replies and keeps the line's data. As option
// talk, one command after another: a server that acknowledges each answer (DO for our WILL,
// DONT for our WONT, ...) gets nothing back, so two sides can never answer each other forever.
// And the settings check reads whatever answers came.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/com_port_settings.h"
#include "link/telnet_codec.h"
#include "require.h"

using namespace rz;
using Codec = Telnet_codec;

namespace {

std::string Command(std::uint8_t verb, std::uint8_t option) {
    return {char(Codec::Iac), char(verb), char(option)};
}

void Require_whole_option_replies(const std::string& answers) {
    RZ_REQUIRE(answers.size() % 3 == 0);
    for (std::size_t at = 0; at < answers.size(); at += 3) {
        RZ_REQUIRE(std::uint8_t(answers[at]) == Codec::Iac);
        const auto verb = std::uint8_t(answers[at + 1]);
        RZ_REQUIRE(verb >= Codec::Will && verb <= Codec::Dont);
    }
}

std::string Acknowledgements(const std::string& answers) {
    std::string out;
    for (std::size_t at = 0; at + 2 < answers.size(); at += 3) {
        const auto verb = std::uint8_t(answers[at + 1]);
        const std::uint8_t mirrored = verb == Codec::Will   ? Codec::Do
                                      : verb == Codec::Wont ? Codec::Dont
                                      : verb == Codec::Do   ? Codec::Will
                                                            : Codec::Wont;
        out += Command(mirrored, std::uint8_t(answers[at + 2]));
    }
    return out;
}

void Raw_bytes(std::string_view input, std::size_t piece) {
    Codec codec;
    codec.ask_com_port();
    std::string data;
    std::vector<Codec::Com_port_answer> com_port;
    for (std::size_t at = 0; at < input.size(); at += piece) {
        codec.feed(input.substr(at, piece), data);
        Require_whole_option_replies(codec.take_answers());
        for (auto& answer : codec.take_com_port_answers())
            com_port.push_back(std::move(answer));
    }
    RZ_REQUIRE(data.size() <= input.size());
    (void)Com_port_settings_answered(com_port);
    (void)Com_port_settings_refusal(com_port);
}

// Each pair of input bytes is one command of the server's: a verb (WILL, WONT, DO, DONT) and an
// option among a few, so that the same options come up again and again.
void Option_talk(std::string_view input) {
    Codec codec;
    const std::string asked = codec.ask_com_port();
    std::string data;
    for (std::size_t at = 0; at + 1 < input.size(); at += 2) {
        const auto verb = std::uint8_t(Codec::Will + std::uint8_t(input[at]) % 4);
        constexpr std::uint8_t Options[] = {0, 1, 3, 24, 44};
        const std::uint8_t option = Options[std::uint8_t(input[at + 1]) % 5];
        codec.feed(Command(verb, option), data);
        const std::string answers = codec.take_answers();
        Require_whole_option_replies(answers);
        codec.feed(Acknowledgements(answers), data);
        RZ_REQUIRE(codec.take_answers().empty());
    }
    RZ_REQUIRE(data.empty());
}

// The line's bytes escaped and fed back come out as they were, with nothing to answer.
void Round_trip(std::string_view data, std::size_t piece) {
    const std::string escaped = Codec::escape(data);
    Codec codec;
    std::string out;
    for (std::size_t at = 0; at < escaped.size(); at += piece)
        codec.feed(std::string_view(escaped).substr(at, piece), out);
    RZ_REQUIRE(out == data);
    RZ_REQUIRE(codec.take_answers().empty());
    RZ_REQUIRE(codec.take_com_port_answers().empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + bytes[0] % 16;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    Raw_bytes(input, piece);
    Option_talk(input);
    Round_trip(input, piece);
    return 0;
}
