/*
 * Builds the RFC 2217 request for the four line settings, checks that the server has answered
 * each, and checks that each answer holds the value asked for. All three walk one table. Answers
 * are matched to a setting by its command number plus the codec's server offset. The refusal check
 * looks at the settings in table order and reports only the first problem: no answer, then a value
 * of the wrong byte count, then a value other than the one sent.
 */
#include "com_port_settings.h"

#include <algorithm>
#include <cstdint>

#include "protocol/reply_timing.h"

namespace rz {

namespace {

using Codec = Telnet_codec;

struct Setting {
    std::uint8_t command;
    std::uint32_t value;
    int width; // bytes of the value: the baud rate takes four, the others one
    const char* name;
    const char* unit;
};
// Parity 1 is NONE, stop size 1 is one stop bit, in RFC 2217's numbering.
constexpr Setting Settings[] = {
    {Codec::Set_baudrate, Line_baud, 4, "baud rate", " baud"},
    {Codec::Set_datasize, 8, 1, "data bits", " data bits"},
    {Codec::Set_parity, 1, 1, "parity", " as parity (1 is none)"},
    {Codec::Set_stopsize, 1, 1, "stop bits", " as stop bits (1 is one)"},
};

// Writes the value big-endian in `width` bytes: 19200 at width 4 gives 00 00 4B 00, and 8 at width
// 1 gives 08.
std::string Value_bytes(const Setting& setting) {
    std::string bytes;
    for (int shift = (setting.width - 1) * 8; shift >= 0; shift -= 8)
        bytes += char((setting.value >> shift) & 0xFF);
    return bytes;
}

// Reads bytes of any length as big-endian, so the caller checks the width first.
std::uint32_t Value_of(const std::string& bytes) {
    std::uint32_t value = 0;
    for (char c : bytes)
        value = (value << 8) | std::uint8_t(c);
    return value;
}

// Returns the first matching answer. The pointer points into `answers` and is good only while that
// vector is unchanged.
const Codec::Com_port_answer* Answer_to(const Setting& setting,
                                        const std::vector<Codec::Com_port_answer>& answers) {
    const auto found =
        std::find_if(answers.begin(), answers.end(), [&](const Codec::Com_port_answer& answer) {
            return answer.command == setting.command + Codec::Server_offset;
        });
    return found == answers.end() ? nullptr : &*found;
}

} // namespace

std::string Com_port_settings_request() {
    std::string request;
    for (const Setting& setting : Settings)
        request += Codec::com_port_command(setting.command, Value_bytes(setting));
    return request;
}

bool Com_port_settings_answered(const std::vector<Codec::Com_port_answer>& answers) {
    return std::all_of(std::begin(Settings), std::end(Settings),
                       [&](const Setting& setting) { return Answer_to(setting, answers); });
}

std::optional<std::string>
Com_port_settings_refusal(const std::vector<Codec::Com_port_answer>& answers) {
    for (const Setting& setting : Settings) {
        const Codec::Com_port_answer* answer = Answer_to(setting, answers);
        if (!answer) return "the server did not answer the setting of " + std::string(setting.name);
        // A value of the wrong length is reported before any comparison, so a short or long answer
        // never reads as a different setting.
        if (answer->value.size() != std::size_t(setting.width))
            return "the server's answer to the setting of " + std::string(setting.name) +
                   " is malformed";
        // The unit completes the sentence, for example "the server keeps 9600 baud".
        if (Value_of(answer->value) != setting.value)
            return "the server keeps " + std::to_string(Value_of(answer->value)) + setting.unit;
    }
    return std::nullopt;
}

} // namespace rz
